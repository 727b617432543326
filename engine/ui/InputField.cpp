/*
 * Turns clicks, typed text, editing keys and IME text into edits of a one-line string, and shows
 * the result in a label with a caret, an underline and a highlight. Edits change chars_, the text
 * as code points; text_ is its UTF-8 copy, brought up to date by Edited or by a silent Assign.
 * Refresh then pushes this state to the label and marks, and PlaceCaret positions the marks from
 * the label's new text. ActivateInputField and DeactivateInputField bracket an edit: they claim
 * and release the focus kept in the current Runtime and switch TextInputHook with it, and Update
 * reads input only between them.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputHook.h"

namespace engine {

namespace {
// Invalid bytes become U+FFFD so one bad byte cannot swallow the rest.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length marker from the lead byte, and each continuation byte then
        // adds six bits. C3 A9 has length 2: C3 & 1F is 3, and (3 << 6) | 29 gives E9, which is é.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsAsciiLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Letters beyond ASCII (accented Latin, Cyrillic, CJK from an IME) pass as letters.
bool IsLetter(char32_t c) { return IsAsciiLower(c) || IsAsciiUpper(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

// Byte offset just past the first `codepoints` characters, found by stepping over one byte and
// then its continuation bytes (10xxxxxx). For "aé" (3 bytes) a count of 1 gives 1 and 2 gives 3; a
// larger count stops at the end of the string.
size_t CodepointBytes(const std::string& s, int codepoints) {
    size_t i = 0;
    for (int k = 0; k < codepoints && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// The field's rectangle for the IME's candidate window, as fractions of the screen from its
// top-left corner.
Rect ScreenFraction(const RectTransform& rt) {
    const Rect r = rt.GetWorldRect();
    const float sw = std::max(static_cast<float>(Screen::width()), 1.0f);
    const float sh = std::max(static_cast<float>(Screen::height()), 1.0f);
    // World y grows upward and the fraction grows downward, so the top edge is flipped: yMax 270
    // on a screen 1080 high gives 1 - 0.25 = 0.75.
    return {r.xMin() / sw, 1.0f - r.yMax() / sh, r.width / sw, r.height / sh};
}

struct Focus {
    Ref<InputField> field;
};
Focus& FocusState() {
    return Runtime::current().RunState<Focus>();
}
}  // namespace

InputField* InputField::Focused() {
    return FocusState().field.get();
}

char32_t InputField::Validate(const std::u32string& chars, int pos, char32_t c) const {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return 0;  // one line, printable only
    const size_t p = static_cast<size_t>(pos);
    const char32_t prev = p > 0 ? chars[p - 1] : 0;
    const char32_t next = p < chars.size() ? chars[p] : 0;
    switch (contentType) {
        case ContentType::Standard:
            return c;
        case ContentType::IntegerNumber:
            // Nothing may go in front of a leading minus: with "-5", a 3 is refused at position 0
            // but taken at 1, giving "-35".
            if (IsDigit(c)) return pos == 0 && next == '-' ? 0 : c;
            return c == '-' && pos == 0 && next != '-' ? c : 0;
        case ContentType::Alphanumeric:
            return IsAsciiLower(c) || IsAsciiUpper(c) || IsDigit(c) ? c : 0;
        case ContentType::Name: {
            auto gap = [](char32_t x) { return x == ' ' || x == '\''; };
            // Only ASCII letters change case. Typed in order, "mary o'neil" becomes "Mary O'neil",
            // since a lower-case letter is raised only at the start or after a space; "O'Neil"
            // keeps its N because a capital may also follow an apostrophe.
            if (IsLetter(c)) {
                if (IsAsciiLower(c) && (pos == 0 || prev == ' ')) return c - 'a' + 'A';
                if (IsAsciiUpper(c) && pos > 0 && !gap(prev)) return c - 'A' + 'a';
                return c;
            }
            if (c == '\'') {
                if (chars.find(U'\'') != std::u32string::npos) return 0;
                return (pos > 0 && gap(prev)) || gap(next) ? 0 : c;
            }
            if (c == ' ') return pos == 0 || gap(prev) || gap(next) ? 0 : c;
            return 0;
        }
    }
    return 0;
}

// Replays the input as if typed at the end, so each character is judged against what has been
// accepted so far. Refused ones do not use up the limit: with a limit of 3, "a-b-c-d" as
// Alphanumeric gives "abc".
void InputField::Assign(const std::u32string& chars, bool notify) {
    std::u32string valid;
    for (char32_t c : chars) {
        if (characterLimit > 0 && static_cast<int>(valid.size()) >= characterLimit) break;
        if (char32_t v = Validate(valid, static_cast<int>(valid.size()), c)) valid.push_back(v);
    }
    const bool changed = valid != chars_;
    chars_ = std::move(valid);
    caret_ = static_cast<int>(chars_.size());
    if (notify)
        Edited(changed);
    else
        text_ = EncodeUtf8(chars_), Refresh();
}

void InputField::SetText(const std::string& utf8) {
    Assign(DecodeUtf8(utf8), true);
}

void InputField::SetTextWithoutNotify(const std::string& utf8) {
    Assign(DecodeUtf8(utf8), false);
}

// Out-of-range positions are clamped, so the arrow keys can pass caret_ - 1 or caret_ + 1
// unchecked. The caret mark moves only at the next Refresh.
void InputField::SetCaretPosition(int p) {
    caret_ = std::clamp(p, 0, static_cast<int>(chars_.size()));
    blinkStart_ = Time::unscaledTime();
}

bool InputField::caretVisible() const {
    if (!focused_ || selectedAll_) return false;
    if (caretBlinkInterval <= 0) return true;
    const float t = std::max(Time::unscaledTime() - blinkStart_, 0.0f);
    // Shown in the first half of each period. With 0.53 the period is 1.06 s: at 0.6 s the caret
    // is off, at 1.2 s (0.14 into the next period) it is on.
    return std::fmod(t, 2.0f * caretBlinkInterval) < caretBlinkInterval;
}

std::string InputField::shownText() const {
    if (composition_.empty()) return text_;
    // caret_ counts code points and substr counts bytes; cutting at caret_ itself could split a
    // character.
    const size_t at = CodepointBytes(text_, caret_);
    return text_.substr(0, at) + composition_ + text_.substr(at);
}

bool InputField::Insert(char32_t c) {
    if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) return false;
    const char32_t v = Validate(chars_, caret_, c);
    if (!v) return false;
    chars_.insert(chars_.begin() + caret_, v);
    ++caret_;
    return true;
}

bool InputField::TakeSelection() {
    if (!selectedAll_) return false;
    selectedAll_ = false;
    if (chars_.empty()) return false;
    chars_.clear();
    caret_ = 0;
    return true;
}

// Leaves caret_ alone: Backspace erases at caret_ - 1 and then steps the caret back, Delete erases
// at caret_ and keeps it.
bool InputField::EraseAt(int pos) {
    if (pos < 0 || pos >= static_cast<int>(chars_.size())) return false;
    chars_.erase(chars_.begin() + pos);
    return true;
}

void InputField::Edited(bool changed) {
    blinkStart_ = Time::unscaledTime();
    if (!changed) {
        Refresh();
        return;
    }
    // text_ comes first because Refresh builds the label from it; the event comes last, so
    // listeners find the text, label and marks already in step.
    text_ = EncodeUtf8(chars_);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = shownText();
    if (Graphic* p = placeholder.get()) p->SetEnabled(chars_.empty() && composition_.empty());
    if (Graphic* c = caret.get()) c->SetEnabled(caretVisible());
    if (Graphic* u = compositionUnderline.get()) u->SetEnabled(focused_ && !composition_.empty());
    if (Graphic* h = selectionHighlight.get()) h->SetEnabled(focused_ && selectedAll_ && !chars_.empty());
    if (focused_) PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* label = textComponent.get();
    if (!label) return;
    const std::string shown = label->text;
    // Offsets given to CaretX are bytes into the shown string. Take "ab" with caret_ 1 and a
    // composition of two 3-byte characters, its cursor at 1: before is 1, at is 1 + 3 = 4, and the
    // underline runs from 1 to 7.
    const size_t before = CodepointBytes(text_, caret_);
    const size_t at = before + CodepointBytes(composition_, compositionCursor_);
    const Rect rc = label->rectTransform().rect();
    // The size the label shows its text at: a best-fit label shrinks it.
    const float size = TextInputHook::ShownFontSize(*label, shown);
    const float lineHeight = size * 1.2f;
    // Three alignment values make a row: row 0 puts the line at the top, 1 in the middle, anything
    // else at the bottom. So value 4 gives 4 / 3 = 1, the middle.
    const int row = static_cast<int>(label->alignment) / 3;
    const float midY = row == 0 ? rc.yMax() - lineHeight * 0.5f
                       : row == 1 ? rc.center().y
                                  : rc.yMin() + lineHeight * 0.5f;
    // Both marks hang from the label's centre with their own pivot at their centre.
    auto put = [&](Graphic& g, float x0, float x1, float y, float h) {
        RectTransform& rt = g.rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
        rt.SetSizeDelta({std::max(x1 - x0, caretWidth), h});
        rt.SetAnchoredPosition({(x0 + x1) * 0.5f - rc.center().x, y - rc.center().y});
    };
    if (Graphic* c = caret.get()) {
        const float x = TextInputHook::CaretX(*label, shown, at);
        put(*c, x - caretWidth * 0.5f, x + caretWidth * 0.5f, midY, lineHeight);
    }
    if (Graphic* u = compositionUnderline.get(); u && !composition_.empty()) {
        const float x0 = TextInputHook::CaretX(*label, shown, before);
        const float x1 = TextInputHook::CaretX(*label, shown, before + composition_.size());
        const float thick = std::max(1.0f, size * 0.07f);
        put(*u, x0, x1, midY - lineHeight * 0.42f, thick);
    }
    if (Graphic* h = selectionHighlight.get(); h && selectedAll_ && !chars_.empty()) {
        const float x0 = TextInputHook::CaretX(*label, shown, 0);
        const float x1 = TextInputHook::CaretX(*label, shown, shown.size());
        put(*h, x0, x1, midY, lineHeight);
    }
}

void InputField::TakeComposition() {
    const InputSystem& in = Runtime::current().GetSystem<InputSystem>();
    // Only a change is taken over. A composition that ActivateInputField noted as already seen
    // therefore stays out of this field until the input system reports something different.
    if (in.compositionString() == seenComposition_ && in.compositionCursor() == seenCursor_) return;
    seenComposition_ = in.compositionString();
    seenCursor_ = in.compositionCursor();
    composition_ = seenComposition_;
    compositionCursor_ =
        std::min(in.compositionCursor(), static_cast<int>(DecodeUtf8(composition_).size()));
    blinkStart_ = Time::unscaledTime();
}

void InputField::MakeMarks() {
    Text* label = textComponent.get();
    if (!label) return;
    auto make = [&](const char* name, Color color) -> Graphic* {
        auto& img = RectTransform::Create(name, &label->transform()).gameObject().AddComponent<Image>();
        img.color = color;
        img.raycastTarget = false;
        img.SetEnabled(false);
        return &img;
    };
    if (!caret) caret = make("Caret", label->color);
    if (!compositionUnderline) compositionUnderline = make("Composition", label->color);
    if (!selectionHighlight) selectionHighlight = make("Selection", selectionColor);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || readOnly) return;
    Focus& f = FocusState();
    // The old field closes while it still owns the shared focus, so it switches the hook off and
    // raises its onEndEdit before this one takes over and switches the hook on again. Were the
    // focus claimed first, it would skip its hook cleanup.
    if (InputField* other = f.field.get(); other && other != this) other->DeactivateInputField();
    f.field = this;
    focused_ = true;
    original_ = text_;
    composition_.clear();
    compositionCursor_ = 0;
    // A composition left from before the focus is not this field's.
    const InputSystem& in = Runtime::current().GetSystem<InputSystem>();
    seenComposition_ = in.compositionString();
    seenCursor_ = in.compositionCursor();
    SetCaretPosition(static_cast<int>(chars_.size()));
    selectedAll_ = onFocusSelectAll && !chars_.empty();
    TextInputHook::SetRect(ScreenFraction(RectTransform::Of(gameObject())));
    TextInputHook::SetActive(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else: if an onEndEdit listener calls back in here or disables the
    // field, the check above returns at once and the edit ends only once.
    focused_ = false;
    selectedAll_ = false;
    composition_.clear();
    compositionCursor_ = 0;
    Focus& f = FocusState();
    if (f.field.get() == this) {
        f.field = nullptr;
        TextInputHook::SetActive(false);
    }
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Read before ActivateInputField changes it, to tell a focusing click from a later one. A
    // focusing click still places the caret when it left nothing selected.
    const bool wasFocused = focused_;
    ActivateInputField();
    // The focusing click leaves the text selected; a later one puts the insertion point where
    // it lands (not while the IME composes).
    if (focused_ && composition_.empty() && (wasFocused || !selectedAll_)) {
        selectedAll_ = false;
        SetCaretPosition(CaretIndexAt(e.position));
        blinkStart_ = Time::unscaledTime();
        Refresh();
    }
}

int InputField::CaretIndexAt(Vector2 screen) {
    Text* label = textComponent.get();
    if (!label || chars_.empty()) return static_cast<int>(chars_.size());
    // Screen pixels to the label's own units (an overlay canvas only scales and moves them).
    RectTransform& rt = label->rectTransform();
    const Rect world = rt.GetWorldRect(), local = rt.rect();
    if (world.width <= 0) return caret_;
    // With a world rect starting at 100 and 200 wide, and a local one starting at -50 and 100
    // wide, screen x 150 becomes -50 + 50 * 100 / 200 = -25.
    const float x = local.xMin() + (screen.x - world.xMin()) * local.width / world.width;
    const std::string shown = label->text;
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i <= static_cast<int>(chars_.size()); ++i) {
        // Offsets into text_ fit the label's string only while nothing is being composed, which
        // OnPointerClick checks first. On a tie the earlier position stays, as only a smaller
        // distance replaces it.
        const float d = std::abs(TextInputHook::CaretX(*label, shown, CodepointBytes(text_, i)) - x);
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

void InputField::Start() {
    if (!textComponent) {
        // The first label below the field that is not the placeholder.
        for (Text* t : GetComponentsInChildren<Text>())
            if (t != placeholder.get()) {
                textComponent = t;
                break;
            }
    }
    if (textComponent) {
        // Typed text is shown as typed: a '<' must not start a tag.
        textComponent->richText = false;
        // Text already in the label becomes the field's starting text, through the content type's
        // rules and without an event; text set before Start takes precedence.
        if (chars_.empty() && !textComponent->text.empty()) SetTextWithoutNotify(textComponent->text);
    }
    MakeMarks();
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // A press somewhere else takes the focus away.
    const RectTransform& rt = RectTransform::Of(gameObject());
    bool pressedOutside = Input::GetMouseButtonDown(0) && !rt.ContainsScreenPoint(Input::mousePosition());
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began && !rt.ContainsScreenPoint(t.position)) pressedOutside = true;
    }
    if (pressedOutside) {
        // Returning here leaves the frame's typed text unread, so onEndEdit gets the text as it
        // stood before the press.
        DeactivateInputField();
        return;
    }

    bool changed = false;
    bool end = false;
    const int caretBefore = caret_;
    const bool selectedBefore = selectedAll_;
    bool erased = false;  // the selection was cleared by an erase: that erase does no more
    for (char32_t c : DecodeUtf8(Input::inputString())) {
        if (c == '\b') {
            if (TakeSelection()) changed = erased = true;
            else if (!erased && caret_ > 0 && EraseAt(caret_ - 1)) --caret_, changed = true;
        } else if (c == '\n' || c == '\r') {
            end = true;
            break;
        } else {
            // The selection goes first, so the character is judged by the limit and the content
            // rules against an empty text.
            changed |= TakeSelection();
            changed |= Insert(c);
        }
    }
    if (!end) {
        const bool erase = Input::GetKeyDown(KeyCode::Backspace) || Input::GetKeyDown(KeyCode::Delete);
        if (erase && TakeSelection()) {
            changed = erased = true;
        } else if (!erased) {
            if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0 && EraseAt(caret_ - 1)) --caret_, changed = true;
            if (Input::GetKeyDown(KeyCode::Delete)) changed |= EraseAt(caret_);
        }
        // With all selected, Left and Home go to the start, Right and End to the end.
        const bool moveKey = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::RightArrow) ||
                             Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::End);
        if (selectedAll_ && moveKey) {
            selectedAll_ = false;
            const bool toStart = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::Home);
            SetCaretPosition(toStart ? 0 : static_cast<int>(chars_.size()));
        } else {
            if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
            if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
            if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
            if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(static_cast<int>(chars_.size()));
        }
    }
    TakeComposition();
    TextInputHook::SetRect(ScreenFraction(rt));
    if (changed) {
        Edited(true);
    } else {
        if (caret_ != caretBefore || selectedAll_ != selectedBefore) blinkStart_ = Time::unscaledTime();
        Refresh();
    }
    if (end || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        DeactivateInputField();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before the edit ends, so onEndEdit receives the original text; onValueChanged
        // is raised as well if the text differed.
        SetText(original_);
        DeactivateInputField();
    }
}

}  // namespace engine
