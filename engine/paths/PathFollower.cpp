/*
 * Keeps one handler registered with the followed PathCreator while the component is enabled, and
 * remembers in subscribed_ where it was added so it can be removed there.
 */
#include "engine/paths/PathFollower.h"

#include "engine/core/GameObject.h"
#include "engine/paths/PathCreator.h"

namespace engine {

namespace {
using Handler = Delegate<void()>;
}  // namespace

void PathFollower::SetPathCreator(PathCreator* creator) {
    if (creator == pathCreator_.get()) return;
    Unsubscribe();
    pathCreator_ = creator;
    // While disabled only the reference changes; OnEnable subscribes to it later.
    if (isActiveAndEnabled()) Subscribe();
}

void PathFollower::Awake() {
    if (!pathCreator_) pathCreator_ = GetComponent<PathCreator>();
}

void PathFollower::OnEnable() { Subscribe(); }
void PathFollower::OnDisable() { Unsubscribe(); }

void PathFollower::Subscribe() {
    // The subscribed_ test keeps a repeated call from adding the handler twice.
    if (subscribed_ || !pathCreator_) return;
    pathCreator_->pathUpdated.Add(Handler::Bind<&PathFollower::Notify>(this));
    subscribed_ = pathCreator_;
}

void PathFollower::Unsubscribe() {
    if (subscribed_) subscribed_->pathUpdated.Remove(Handler::Bind<&PathFollower::Notify>(this));
    subscribed_ = nullptr;
}

}  // namespace engine
