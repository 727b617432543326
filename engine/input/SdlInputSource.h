// Turns SDL events into engine input events: keyboard (the Android back key becomes
// Escape), mouse, finger touches, committed text and game controllers (SDL's game controller
// interface: buttons, the sticks and triggers as directions and pulls, plugging in and out).
// It owns no window: the app loop hands it every SDL_Event it polls; without a window
// PollGamepads takes the controllers' events itself.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
public:
    SdlInputSource() = default;
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Starts SDL's game controller subsystem; pads already plugged in then arrive as added.
    // False (logged) when it cannot start: the game plays on without pads.
    bool EnableGamepads();
    // Takes the pending controller events from SDL's queue and leaves every other event in it
    // (headless runs and tests; a windowed run polls everything through the window).
    void PollGamepads();
    // On: Drain polls the controllers first (a run without a window to poll them).
    void SetPollsGamepads(bool on) { pollsGamepads_ = on; }
    int openPads() const { return static_cast<int>(pads_.size()); }

    // A stick or trigger counts as pressed past this share of its travel, and as released
    // again below the lower one, so a stick held near the edge does not flicker.
    static constexpr float kAxisPress = 0.5f;
    static constexpr float kAxisRelease = 0.35f;

    // Translates one event; events that carry no input are ignored.
    void Handle(const SDL_Event& e);
    void Drain(std::vector<InputEvent>& out) override;

    // Mouse coordinates come in window points; they are scaled to Screen pixels by
    // Screen size / window size. 0 x 0 (the default) means the window is the screen.
    void SetWindowSize(int width, int height) { windowW_ = width, windowH_ = height; }

    // The engine key for an SDL key code, KeyCode::None when it has none.
    static KeyCode MapKey(int32_t sdlKeycode);

private:
    Vector2 MousePoint(int x, int y) const;
    int FingerId(int64_t touchId, int64_t fingerId, bool create);
    void ReleaseFinger(int64_t touchId, int64_t fingerId);
    void OpenPad(int deviceIndex);
    void ClosePad(int32_t instanceId);
    void Axis(int32_t instanceId, int axis, int16_t value);

    struct Pad {
        void* controller = nullptr;  // SDL_GameController
        int32_t id = 0;              // SDL's instance id
        uint32_t axisHeld = 0;       // bits by PadButton of the stick directions and triggers held
    };
    std::vector<Pad> pads_;
    bool gamepads_ = false;
    bool pollsGamepads_ = false;

    struct Finger {
        int64_t touchId, fingerId;
        int id;
    };
    std::vector<InputEvent> queue_;
    std::vector<Finger> fingers_;
    int windowW_ = 0, windowH_ = 0;
};

}  // namespace engine
