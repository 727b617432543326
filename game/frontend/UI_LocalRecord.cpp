/*
 * Fills the row from the level's stored record and pairs it with a character that Initialize makes
 * and OnDisable destroys, so a row switched on again needs a new Initialize call to get its
 * character back.
 */
#include "game/frontend/UI_LocalRecord.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/career/LevelData.h"
#include "game/career/RecordsManager.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"

void UI_LocalRecord::Initialize(const LevelData& level) {
    RecordsManager* records = RecordsManager::instance();
    // A missing manager reads as 0, which selects the no-record text below.
    const float best = records ? records->GetRecord(level.LevelID()).Record() : 0.0f;
    if (recordText) {
        if (best > 0.0f) {
            recordText->text = StringFormater::FormatSecondsWithMilliseconds(best);
        } else {
            const LanguageController* language = LanguageController::instance();
            recordText->text = language ? language->GetStringWithSpaces(kNoRecordTextId) : std::string();
        }
    }
    if (!localRecordCharacter && localRecordCharacterTemplate)
        localRecordCharacter = &engine::Instantiate(localRecordCharacterTemplate, &transform());
}

void UI_LocalRecord::OnDisable() {
    if (localRecordCharacter) engine::Object::Destroy(localRecordCharacter.get());
    // Cleared so that the next Initialize makes a new character.
    localRecordCharacter = nullptr;
}
