// The grammatical number of a counted noun, as MultivalueTranslatedText chooses it: 1 takes
// the singular; numbers ending in 2, 3 or 4 (but not 12 to 14) the nominative plural; all
// others, and every negative number, the genitive plural. English files give the two plural
// sections the same text.
#pragma once
#include <string>
#include <string_view>

#include "game/core/TextIdentifiers.h"

class LanguageController;

enum class PluralForm { SingularNominative, PluralNominative, PluralGenitive };

struct PluralRule {
    static PluralForm Choose(int value);
    // The section of `sections` for that form.
    static std::string_view ChooseSection(const PluralTextSections& sections, int value);
    // The main text (new lines and spaces resolved) with the value as {0} and the chosen
    // form's text as {1}.
    static std::string Format(const LanguageController& language,
                              const PluralTextSections& sections, int value);
};
