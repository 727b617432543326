// Routes the back key to the newest registered IBackAction: panels register when they open
// and unregister when they close, so the panel opened last answers. Entries of destroyed
// objects are dropped when the walk meets them. The key is the Back action (Escape, where the
// device's back key arrives, and B on a pad, unless remapped), taken on every platform but
// iOS, which has none.
#pragma once
#include <vector>

#include "game/core/InterfaceRef.h"
#include "game/core/Singleton.h"
#include "game/services/IBackAction.h"

class BackManager : public Singleton<BackManager> {
public:
    std::vector<InterfaceRef<IBackAction>> backObjects;  // in registration order

    // False when already registered.
    bool RegisterObject(IBackAction* backObject);
    // False when absent.
    bool UnregisterObject(IBackAction* backObject);
    // The newest live entry gets OnBackAction(); nothing happens when there is none.
    void InvokeBackAction();

protected:
    void Update() override;
};
