// What answers the back key (Escape, the device's back key) while it is the newest
// registration with BackManager.
#pragma once

class IBackAction {
public:
    virtual ~IBackAction() = default;
    virtual void OnBackAction() = 0;
};
