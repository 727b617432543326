/*
 * Forwards a button press to BackManager; without a manager nothing happens.
 */
#include "game/frontend/BackAction.h"

#include "game/services/BackManager.h"

void BackAction::InvokeBackAction() {
    if (BackManager* manager = BackManager::instance()) manager->InvokeBackAction();
}
