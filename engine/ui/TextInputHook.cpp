/*
 * Keeps the platform's text input callbacks, the last on/off state and the last field rectangle in
 * one per-runtime state, and answers caret and font size queries. Setters store first and notify
 * after, so a handler that reads back sees the new value, and one installed late still learns the
 * current state. Queries go to the installed measure if there is one, otherwise to an estimate
 * built from character widths in ems, the label's font size and its alignment.
 */
#include "engine/ui/TextInputHook.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace engine {

namespace {
struct State {
    TextInputHook::Handler handler;
    bool active = false;
    TextInputHook::RectHandler rectHandler;
    Rect rect;
    TextInputHook::Measure measure;
    TextInputHook::SizeMeasure sizeMeasure;
};
State& Get() {
    return Runtime::current().RunState<State>();
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// rectTransform() has no const form; reading the rectangle changes nothing.
// Width in ems by the estimate: half an em for most characters, a full one for wide ones.
float Ems(std::string_view s) {
    float w = 0;
    // NextCodepoint moves i past the character it reads, so the loop has no step of its own. An
    // "A" followed by U+AC00 gives 0.5 + 1 = 1.5 ems.
    for (size_t i = 0; i < s.size();) w += IsWide(NextCodepoint(s, i)) ? 1.0f : 0.5f;
    return w;
}

Rect LabelRect(const Text& label) {
    return const_cast<Text&>(label).rectTransform().rect();
}

// Where a line of `width` starts in `rc` for the label's alignment.
float LineStart(TextAnchor a, const Rect& rc, float width) {
    // Relies on TextAnchor listing left, center, right within each row: MiddleRight is 5, and 5 %
    // 3 = 2 means right. Reordering the enum would break this.
    const int col = static_cast<int>(a) % 3;
    return col == 0 ? rc.xMin() : col == 1 ? rc.center().x - width * 0.5f : rc.xMax() - width;
}

}  // namespace

void TextInputHook::SetHandler(Handler h) {
    State& s = Get();
    s.handler = std::move(h);
    if (s.active && s.handler) s.handler(true);
}

void TextInputHook::SetActive(bool on) {
    State& s = Get();
    if (s.active == on) return;
    s.active = on;
    if (s.handler) s.handler(on);
}

bool TextInputHook::active() {
    return Get().active;
}

void TextInputHook::SetRectHandler(RectHandler h) {
    State& s = Get();
    s.rectHandler = std::move(h);
    // Runs even before any SetRect, in which case the handler gets a default Rect.
    if (s.rectHandler) s.rectHandler(s.rect);
}

void TextInputHook::SetRect(const Rect& screenFraction) {
    State& s = Get();
    // An unchanged rectangle stops here, so a caller may report it repeatedly without waking the
    // platform.
    if (s.rect == screenFraction) return;
    s.rect = screenFraction;
    if (s.rectHandler) s.rectHandler(s.rect);
}

Rect TextInputHook::rect() {
    return Get().rect;
}

void TextInputHook::SetSizeMeasure(SizeMeasure m) {
    Get().sizeMeasure = std::move(m);
}

float TextInputHook::ShownFontSize(const Text& label, std::string_view shown) {
    const State& s = Get();
    return s.sizeMeasure ? s.sizeMeasure(label, shown) : EstimateFontSize(label, shown);
}

void TextInputHook::SetMeasure(Measure m) {
    Get().measure = std::move(m);
}

float TextInputHook::LineStartX(const Text& label, float lineWidth) {
    return LineStart(label.alignment, LabelRect(label), lineWidth);
}

float TextInputHook::CaretX(const Text& label, std::string_view shown, size_t bytes) {
    // Clamped before the choice, so an installed measure never gets an offset past the end of the
    // text either.
    bytes = std::min(bytes, shown.size());
    const State& s = Get();
    return s.measure ? s.measure(label, shown, bytes) : EstimateCaretX(label, shown, bytes);
}

// The line start comes from the width of the whole text, not just the part before the caret, since
// alignment places the full line. For a centered label whose rectangle is centered on 0, "abcd" at
// size 20 is 40 wide and starts at -20; after 2 bytes the caret is at -20 + 20 = 0.
float TextInputHook::EstimateCaretX(const Text& label, std::string_view shown, size_t bytes) {
    bytes = std::min(bytes, shown.size());
    const float size = EstimateFontSize(label, shown);
    return LineStart(label.alignment, LabelRect(label), Ems(shown) * size) +
           Ems(shown.substr(0, bytes)) * size;
}

// Best fit here looks at the width only. At text scale 1 with limits 10 and 40 and a width of 100,
// 8 narrow characters (4 ems) give 25; 30 of them (15 ems) would give 6 and are held at 10, wider
// than the rectangle.
float TextInputHook::EstimateFontSize(const Text& label, std::string_view shown) {
    if (!label.resizeTextForBestFit) return static_cast<float>(TextScale::Apply(label.fontSize));
    const float fullEms = Ems(shown);
    const Rect rc = LabelRect(label);
    float size = static_cast<float>(TextScale::Apply(label.resizeTextMaxSize));
    // Empty text or a rectangle without width skips the division and keeps the largest size.
    if (fullEms > 0 && rc.width > 0) size = std::min(size, std::floor(rc.width / fullEms));
    return std::max(size, static_cast<float>(TextScale::Apply(label.resizeTextMinSize)));
}

}  // namespace engine
