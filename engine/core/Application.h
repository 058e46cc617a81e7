#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"

namespace engine {

// The running application: quitting, the target frame rate, and the background, foreground and
// quit notifications (delivered to components as hooks, and to listeners of the events below).
class Application {
public:
    static void Quit();
    static bool IsQuitRequested();

    // Frames per second the frame loop aims for; -1 means as fast as possible.
    static void SetTargetFrameRate(int fps);
    static int GetTargetFrameRate();

    // The pointer image (a texture asset) with its hot spot in pixels from the top-left corner;
    // the desktop window shows it, touch devices ignore it. A dead handle means the system pointer.
    static void SetCursor(ObjectHandle texture, Vec2 hotSpot);
    static ObjectHandle GetCursorTexture();
    static Vec2 GetCursorHotSpot();

    // The folder that keeps the player's own files (settings, later the save data) between runs.
    // Empty, as after Reset, means none: nothing is read or written there (tests, benchmarks).
    static void SetPersistentDataPath(std::string path);
    static const std::string& persistentDataPath();

    static bool IsEditor() { return false; }
    static bool IsPlaying() { return true; }

    // Raised by the platform layer. Background work must be finished (saved and flushed) when
    // NotifyBackground returns, because the process may be suspended right after.
    static void NotifyBackground();
    static void NotifyForeground();
    static void NotifyQuit();

    static bool IsInBackground();

    static Event<>& Backgrounded();
    static Event<>& Foregrounded();
    static Event<>& Quitting();

    // Forgets the quit request and state (engine start).
    static void Reset();
};

}  // namespace engine
