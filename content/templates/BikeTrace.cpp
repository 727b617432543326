/*
 * Keeps the trail in step with the skins controller: Awake subscribes Apply and runs it once for
 * the skin already worn, and OnDestroy unsubscribes.
 */
#include "content/templates/BikeTrace.h"

namespace content {

namespace {
// Subscribing and unsubscribing build the delegate here, so both name the same method and object.
engine::Delegate<void()> Handler(BikeTrace* trace) {
    return engine::Delegate<void()>::Bind<&BikeTrace::Apply>(trace);
}
}  // namespace

void BikeTrace::Awake() {
    if (DriverSkinsController* s = skins.get()) s->OnDriverSkinChanged += Handler(this);
    Apply();
}

void BikeTrace::OnDestroy() {
    if (DriverSkinsController* s = skins.get()) s->OnDriverSkinChanged -= Handler(this);
}

void BikeTrace::Apply() {
    engine::TrailRenderer* t = trail.get();
    DriverSkinsController* s = skins.get();
    if (!t) return;
    const bool worn = s && s->traceSkin;
    if (worn) DriverSkinsController::ApplyTrace(*s->traceSkin, *t);
    t->SetEnabled(worn);
}

}  // namespace content
