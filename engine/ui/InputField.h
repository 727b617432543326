// A one-line text field. A click focuses it; while focused it takes the frame's typed text
// (Input::inputString(), UTF-8, committed IME text included), Backspace and Delete, the
// arrow keys, Home and End. Return ends the edit, Escape ends it restoring the text it had
// when focused, and a press anywhere else ends it too. Text input is switched on through
// TextInputHook while a field is focused; one field holds the focus at a time.
//
// Positions and the character limit count code points, not bytes.
//
// While focused a thin caret blinks at the insertion point, and IME text still being
// composed shows at the caret, underlined, without being part of the text until committed.
// Both are Images under the label; without a caret set, the field makes its own at Start.
//
// Focusing a field that holds text selects all of it (onFocusSelectAll), shown by a highlight
// over the text: typing replaces it, Backspace or Delete clears it, an arrow, Home, End or a
// second click puts the caret back. So a suggested text is typed over, not typed into.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,       // anything printable
        IntegerNumber,  // digits, a leading minus
        Alphanumeric,   // ASCII letters and digits
        Name,           // letters, single spaces and one apostrophe; words start upper-case
    };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool readOnly = false;
    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    Ref<Graphic> caret;        // blinked at the insertion point while focused; made at Start if unset
    Ref<Graphic> compositionUnderline;  // under IME text being composed; made at Start if unset
    float caretBlinkInterval = 0.53f;  // seconds on, then as long off (unscaled); 0 keeps it on
    float caretWidth = 2.0f;  // label units
    bool onFocusSelectAll = true;
    Ref<Graphic> selectionHighlight;  // over the selected text; made at Start if unset
    Color selectionColor{0.25f, 0.55f, 1.0f, 0.35f};

    // Raised with the new text whenever it changes (typing or SetText).
    Event<const std::string&> onValueChanged;
    // Raised with the text when an edit ends.
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text through the content type's rules and the limit; the caret moves to the end.
    void SetText(const std::string& utf8);
    void SetTextWithoutNotify(const std::string& utf8);

    bool isFocused() const { return focused_; }
    // The field being edited, if any (one at a time).
    static InputField* Focused();
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int p);
    bool caretVisible() const;
    // The whole text is selected (only a whole-text selection exists).
    bool allSelected() const { return selectedAll_; }
    // IME text being composed at the caret (UTF-8), not part of text().
    const std::string& compositionString() const { return composition_; }
    // The label's string: the text with the composition at the caret.
    std::string shownText() const;

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Assign(const std::u32string& chars, bool notify);
    // The character as the content type lets it in at `pos`, or 0 when it is refused.
    char32_t Validate(const std::u32string& chars, int pos, char32_t c) const;
    bool Insert(char32_t c);
    bool EraseAt(int pos);
    // Clears the text when all of it is selected; true when that changed it.
    bool TakeSelection();
    void Edited(bool changed);
    void Refresh();
    void PlaceCaret();
    // The insertion point nearest a screen position (pixels, origin bottom-left).
    int CaretIndexAt(Vector2 screen);
    void TakeComposition();
    void MakeMarks();

    std::u32string chars_;
    std::string text_;
    std::string original_;  // the text when focused, for Escape
    int caret_ = 0;
    bool focused_ = false;
    bool selectedAll_ = false;
    float blinkStart_ = 0;
    std::string composition_;
    int compositionCursor_ = 0;   // code points into composition_
    std::string seenComposition_;  // the input system's, when last looked at
    int seenCursor_ = 0;
};

}  // namespace engine
