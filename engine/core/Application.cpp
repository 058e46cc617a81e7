/*
 * Keeps the application's flags and settings in the current context's core state, reached afresh
 * through S() on each access. Quit only records a request for callers to poll; NotifyQuit
 * separately announces the quit. The three notifications reach component hooks first, then event
 * listeners.
 */
#include "engine/core/Application.h"

#include <utility>

#include "engine/core/CoreStates.h"
#include "engine/core/Lifecycle.h"

namespace engine {

namespace {

using detail::ApplicationState;

ApplicationState& S() { return Context::CurrentCore().application; }

}  // namespace

void Application::Quit() { S().quitRequested = true; }
bool Application::IsQuitRequested() { return S().quitRequested; }
// Zero and negative rates collapse to -1: 0 and -30 both store -1, while 60 stays 60.
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps > 0 ? fps : -1; }
int Application::GetTargetFrameRate() { return S().targetFrameRate; }
void Application::SetCursor(ObjectHandle texture, Vec2 hotSpot) {
    S().cursorTexture = texture;
    S().cursorHotSpot = hotSpot;
}
ObjectHandle Application::GetCursorTexture() { return S().cursorTexture; }
Vec2 Application::GetCursorHotSpot() { return S().cursorHotSpot; }
bool Application::IsInBackground() { return S().background; }
void Application::SetPersistentDataPath(std::string path) { S().persistentDataPath = std::move(path); }
const std::string& Application::persistentDataPath() { return S().persistentDataPath; }

void Application::NotifyBackground() {
    if (S().background) return;
    // Set before the hooks run, so a nested NotifyBackground returns at once and listeners already
    // see IsInBackground as true.
    S().background = true;
    Lifecycle::SendApplicationEvent(ApplicationEvent::Background);
    S().backgrounded.Invoke();
}

void Application::NotifyForeground() {
    if (!S().background) return;
    S().background = false;
    Lifecycle::SendApplicationEvent(ApplicationEvent::Foreground);
    S().foregrounded.Invoke();
}

void Application::NotifyQuit() {
    if (S().quitNotified) return;
    // Stays set until Reset, so repeated calls announce the quit only once.
    S().quitNotified = true;
    Lifecycle::SendApplicationEvent(ApplicationEvent::Quit);
    S().quitting.Invoke();
}

Event<>& Application::Backgrounded() { return S().backgrounded; }
Event<>& Application::Foregrounded() { return S().foregrounded; }
Event<>& Application::Quitting() { return S().quitting; }

// Listeners registered on the three events are kept.
void Application::Reset() {
    ApplicationState& s = S();
    s.quitRequested = false;
    s.background = false;
    s.quitNotified = false;
    s.targetFrameRate = -1;
    s.cursorTexture = {};
    s.cursorHotSpot = {};
    s.persistentDataPath.clear();
}

}  // namespace engine
