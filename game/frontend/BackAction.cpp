/*
 * Forwards a button press to the BackManager singleton, doing nothing without one.
 */
#include "game/frontend/BackAction.h"

#include "game/frontend/BackManager.h"

void BackAction::InvokeBackAction() {
    if (BackManager* manager = BackManager::instance()) manager->InvokeBackAction();
}
