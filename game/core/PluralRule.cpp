/*
 * Counted texts are built in three steps: Choose turns the number into a form, ChooseSection turns
 * the form into an identifier, and Format looks up both texts and joins them.
 */
#include "game/core/PluralRule.h"

#include "game/core/LanguageController.h"

PluralForm PluralRule::Choose(int value) {
    if (value == 1) return PluralForm::SingularNominative;
    const int lastDigit = value % 10;    // keeps the sign: negatives never match 2 to 4
    const int lastTwoDigits = value % 100;
    // The second test keeps the teens out: 22 passes both and takes the nominative, while 112 ends
    // in 2 but leaves 12 and takes the genitive, as do 0 and 21.
    if ((lastDigit < 2 || lastDigit > 4) || (lastTwoDigits >= 10 && lastTwoDigits <= 19))
        return PluralForm::PluralGenitive;
    return PluralForm::PluralNominative;
}

std::string_view PluralRule::ChooseSection(const PluralTextSections& sections, int value) {
    switch (Choose(value)) {
        case PluralForm::SingularNominative: return sections.singularNominativeSection;
        case PluralForm::PluralNominative: return sections.pluralNominativSection;
        case PluralForm::PluralGenitive: return sections.pluralGenitiveSection;
    }
    // Reached only if the form is none of the three enumerators.
    return sections.pluralGenitiveSection;
}

std::string PluralRule::Format(const LanguageController& language,
                               const PluralTextSections& sections, int value) {
    const std::string form = language.GetStringWithNewLinesAndSpaces(ChooseSection(sections, value));
    return StringFormater::Format(language.GetStringWithNewLinesAndSpaces(sections.mainStringSection),
                                  value, form);
}
