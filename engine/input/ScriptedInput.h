// Input played from a script: tests, demos and replays. Every call queues an event for the
// next frame, or for `framesLater` frames after it; events of one frame apply in call order.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    void PressKey(KeyCode k, int framesLater = 0);
    void ReleaseKey(KeyCode k, int framesLater = 0);

    // Mouse pointer at screen pixels (origin bottom-left); button 0 left, 1 right, 2 middle.
    void PointerMove(Vector2 position, int framesLater = 0);
    void PointerDown(Vector2 position, int button = 0, int framesLater = 0);
    void PointerUp(Vector2 position, int button = 0, int framesLater = 0);
    void Scroll(Vector2 amount, int framesLater = 0);

    // Fingers by id.
    void TouchBegin(int fingerId, Vector2 position, int framesLater = 0);
    void TouchMove(int fingerId, Vector2 position, int framesLater = 0);
    void TouchEnd(int fingerId, Vector2 position, int framesLater = 0);
    void TouchCancel(int fingerId, Vector2 position, int framesLater = 0);

    // A game controller by id: plugged in, buttons (stick directions and triggers count as
    // buttons), unplugged.
    void PadAdded(int pad, int framesLater = 0);
    void PadRemoved(int pad, int framesLater = 0);
    void PressPadButton(int pad, PadButton b, int framesLater = 0);
    void ReleasePadButton(int pad, PadButton b, int framesLater = 0);

    void TypeText(std::string utf8, int framesLater = 0);
    // IME text being composed, not yet typed; an empty string ends the composition.
    void Compose(std::string utf8, int cursor, int selection = 0, int framesLater = 0);
    void ReleaseAll(int framesLater = 0);

    void Queue(InputEvent e, int framesLater = 0);
    bool idle() const { return frames_.empty(); }  // nothing left to play

    void Drain(std::vector<InputEvent>& out) override;

private:
    std::deque<std::vector<InputEvent>> frames_;
};

}  // namespace engine
