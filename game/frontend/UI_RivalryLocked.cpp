/*
 * Fills the label once, in Start, with the unlock level set into the localized string; if the
 * text, Globals or the language controller is absent, the label is left as it was.
 */
#include "game/frontend/UI_RivalryLocked.h"

#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/services/Globals.h"

void UI_RivalryLocked::Start() {
    const Globals* globals = Globals::instance();
    const LanguageController* language = LanguageController::instance();
    if (!unlockLevelText || !globals || !language) return;
    unlockLevelText->text = language->GetFormatedString(TextIdentifiers::Id("Rivalry_UnlockLevel"),
                                                        globals->rivalryUnlockLevel);
}
