/*
 * Puts a counted phrase into a Text component: PluralRule builds the string from the language
 * controller, the four section names and the number, and the result replaces the old text.
 */
#include "game/economy/MultivalueTranslatedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/core/PluralRule.h"
#include "game/economy/ItemInfo.h"

void MultivalueTranslatedText::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void MultivalueTranslatedText::SetPluralText(int value) {
    const LanguageController* language = LanguageController::instance();
    if (language == nullptr) return;
    // Looked up again here, so a call made before Awake can still find the component.
    if (!text) text = GetComponent<engine::Text>();
    if (!text) return;
    const PluralTextSections sections{mainStringSection, singularNominativeSection,
                                      pluralNominativSection, pluralGenitiveSection};
    text->text = PluralRule::Format(*language, sections, value);
}

void MultivalueTranslatedText::SetItemValue(const ItemInfo& item) { SetPluralText(item.value); }
