// Tells the platform when the game starts and stops taking typed text, so the window build
// can call SDL_StartTextInput / SDL_StopTextInput (which bring up the on-screen keyboard and
// the IME candidate window) and place the candidate window by the focused field. Headless
// runs leave it unset and need no SDL. Per runtime.
//
// It also measures a label's text for the caret: by default with a fixed-advance estimate
// that needs no font, or with the glyph layout the UI is drawn with once the window build
// sets it (engine::gl::UseFontCaretMeasure).
#pragma once
#include <functional>
#include <string_view>

#include "engine/math/Rect.h"

namespace engine {

class Text;

class TextInputHook {
public:
    using Handler = std::function<void(bool active)>;
    // The field's rectangle as fractions of the screen, origin top-left, y down (as window
    // systems count), so the platform only scales it to its window.
    using RectHandler = std::function<void(const Rect& screenFraction)>;
    // x of the insertion point after the first `bytes` bytes of `shown`, laid out as `label`
    // lays out `shown`, in the label's local units.
    using Measure = std::function<float(const Text& label, std::string_view shown, size_t bytes)>;
    // The font size `label` shows `shown` at (best fit included).
    using SizeMeasure = std::function<float(const Text& label, std::string_view shown)>;

    // The platform's switch; called with the current state at once when text input is on.
    static void SetHandler(Handler h);
    // Turns text input on or off; the handler runs only on a change.
    static void SetActive(bool on);
    static bool active();

    // Where the IME should put its candidate window; the handler runs on a change and at
    // once with the last rectangle when set.
    static void SetRectHandler(RectHandler h);
    static void SetRect(const Rect& screenFraction);
    static Rect rect();

    static void SetMeasure(Measure m);  // empty: the estimate
    static void SetSizeMeasure(SizeMeasure m);  // empty: the estimate
    static float ShownFontSize(const Text& label, std::string_view shown);
    // x where a line of `lineWidth` starts in the label's rectangle for its alignment.
    static float LineStartX(const Text& label, float lineWidth);
    static float CaretX(const Text& label, std::string_view shown, size_t bytes);
    // The estimate: half an em for most characters, a full em for wide (CJK) ones, at the
    // label's font size (or the largest best-fit size that fits its width).
    static float EstimateCaretX(const Text& label, std::string_view shown, size_t bytes);
    static float EstimateFontSize(const Text& label, std::string_view shown);
};

}  // namespace engine
