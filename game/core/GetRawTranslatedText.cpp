/*
 * Looks up sectionName in LanguageController and passes the result to the virtual SetText, where a
 * subclass can redirect it; without a controller the label keeps its old text.
 */
#include "game/core/GetRawTranslatedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"

void GetRawTranslatedText::Awake() { SetPanelText(); }

void GetRawTranslatedText::SetPanelText() {
    const LanguageController* language = LanguageController::instance();
    if (language == nullptr) return;
    SetText(language->GetString(sectionName));
}

void GetRawTranslatedText::SetText(const std::string& text) {
    if (engine::Text* label = GetComponent<engine::Text>()) label->text = text;
}
