/*
 * Reaches the back manager through Globals and does nothing when either is absent.
 */
#include "game/frontend/BackActionTrigger.h"

#include "game/services/BackManager.h"
#include "game/services/Globals.h"

void BackActionTrigger::TriggerBackAction() {
    Globals* globals = Globals::instance();
    if (globals && globals->backManager) globals->backManager->InvokeBackAction();
}
