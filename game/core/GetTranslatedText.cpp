/*
 * Awake and later callers share one path: look up sectionName, then hand the text to the
 * overridable SetText.
 */
#include "game/core/GetTranslatedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"

void GetTranslatedText::Awake() { SetPanelText(); }

void GetTranslatedText::SetPanelText() {
    const LanguageController* language = LanguageController::instance();
    if (language == nullptr) return;
    // Just one marker kind is resolved: withNewLines turns "a#b^c" into two lines, "a" and "b^c".
    SetText(withNewLines ? language->GetStringWithNewLines(sectionName)
                         : language->GetStringWithSpaces(sectionName));
}

void GetTranslatedText::SetText(const std::string& text) {
    if (engine::Text* label = GetComponent<engine::Text>()) label->text = text;
}
