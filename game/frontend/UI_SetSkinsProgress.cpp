/*
 * Writes unlocked and total counts into a text, for example "3/12" for 3 of 12 helmets. Without a
 * text or a SkinsManager instance the call does nothing and the label keeps what it showed.
 */
#include "game/frontend/UI_SetSkinsProgress.h"

#include "game/core/StringFormater.h"
#include "game/economy/SkinsManager.h"

namespace {
constexpr const char* kCounter = "{0}/{1}";
}

void UI_SetSkinsProgress::Refresh() {
    const SkinsManager* skins = SkinsManager::instance();
    if (text && skins)
        text->text = StringFormater::Format(kCounter, skins->SkinsUnlocked(skinType), skins->SkinsCount(skinType));
}

void UI_SetSkinSetsProgress::Refresh() {
    const SkinsManager* skins = SkinsManager::instance();
    if (text && skins) text->text = StringFormater::Format(kCounter, skins->UnlockedSets(), skins->SetsCount());
}
