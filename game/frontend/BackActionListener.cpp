/*
 * Ties a panel's back handling to its enabled state, so a disabled panel is no longer registered
 * for the key.
 */
#include "game/frontend/BackActionListener.h"

#include "game/services/BackManager.h"

void BackActionListener::OnBackAction() {
    onBackAction.Invoke();
}

void BackActionListener::OnEnable() {
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void BackActionListener::OnDisable() {
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
}
