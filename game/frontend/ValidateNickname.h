// The nickname rules, beside the nickname scene's controller. Validate gives "" for an
// acceptable nickname, else the localised message of the first rule it breaks:
//   empty; characters outside the allowed ranges and validCharacters (more than 3: the general
//   text; 1 to 3: the listing text and each character); a leading space; two spaces in a row;
//   longer than maximumLength UTF-16 code units; 3 or fewer characters other than spaces.
// Allowed: digits, Latin letters (with Latin-1 and Latin Extended-A accents), Cyrillic, CJK
// symbols, Hiragana, Katakana, full- and half-width forms, common CJK ideographs, and the
// characters of validCharacters (space, "_", "-", "!", ".").
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/UnicodeCharactersRange.h"

class LanguageController;
class PickAvatarAndNicknameSceneController;

class ValidateNickname : public engine::Behaviour {
public:
    engine::Ref<LanguageController> languageController;  // found when it starts
    engine::Ref<PickAvatarAndNicknameSceneController> sceneController;  // on the same object
    std::array<char16_t, 5> validCharacters{u' ', u'_', u'-', u'!', u'.'};
    int maximumLength = 25;  // UTF-16 code units
    std::vector<UnicodeCharactersRange> charactersRanges;  // filled when it starts

    // "" when acceptable, else the message to show.
    std::string Validate(const std::string& inputText);

    // The allowed ranges in the order they are checked.
    static std::vector<UnicodeCharactersRange> DefaultRanges();

protected:
    void Start() override;

private:
    bool IsAllowed(char16_t unit) const;
    std::string Text(const char* identifier) const;
};
