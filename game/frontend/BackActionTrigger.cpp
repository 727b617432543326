/*
 * Forwards a button press to the manager held by Globals, if both exist.
 */
#include "game/frontend/BackActionTrigger.h"

#include "game/frontend/BackManager.h"
#include "game/frontend/Globals.h"

void BackActionTrigger::TriggerBackAction() {
    Globals* globals = Globals::instance();
    if (globals && globals->backManager) globals->backManager->InvokeBackAction();
}
