#pragma once

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

namespace canvastest {

// A world with one canvas covering a screen of the given size (one canvas unit per pixel).
class CanvasWorld {
public:
    explicit CanvasWorld(int width = 1280, int height = 720) {
        engine::Input::Reset();
        engine::Screen::SetSize(width, height);
        root = world.CreateObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        events = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~CanvasWorld() {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // An element with fixed anchors at a point of its parent (the lower-left corner by default).
    engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                                bool image = true) {
        engine::GameObject* go = world.CreateObject(name, parent ? parent : root);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        if (image) go->AddComponent<engine::Image>();
        return go;
    }

    // Applies the queued input and runs one frame.
    void Frame() {
        engine::Input::BeginFrame(world.FrameTime());
        world.Step();
    }

    engine::testing::World world;
    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace canvastest
