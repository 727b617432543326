/*
 * Keeps references to registered objects in one vector and, on a frame where the back action goes
 * down, walks it from the end to the first live entry. One press reaches at most one object.
 */
#include "game/services/BackManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

bool BackManager::RegisterObject(IBackAction* backObject) {
    if (!backObject) return false;
    for (const auto& entry : backObjects)
        if (entry.Is(backObject)) return false;
    backObjects.emplace_back(backObject);
    return true;
}

bool BackManager::UnregisterObject(IBackAction* backObject) {
    for (size_t i = 0; i < backObjects.size(); ++i) {
        if (backObjects[i].Is(backObject)) {
            backObjects.erase(backObjects.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void BackManager::InvokeBackAction() {
    for (size_t i = backObjects.size(); i-- > 0;) {
        IBackAction* action = backObjects[i].get();
        if (!action) {
            // Erasing here shifts only entries already visited, so the falling index stays right:
            // in [live, dead] index 1 goes and index 0 is next.
            backObjects.erase(backObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The walk ends straight after this call, so the action may unregister itself without
        // upsetting the index.
        action->OnBackAction();
        return;
    }
}

void BackManager::Update() {
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) return;
    if (engine::Input::GetActionDown(engine::InputAction::Back)) InvokeBackAction();
}
