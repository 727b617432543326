/*
 * Answers a component's identity queries from its owning GameObject, and hands enabling changes
 * and coroutine requests to the current Runtime together with the behaviour they concern.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is already set when the runtime hears of it; without a current runtime, only the
    // flag changes.
    if (auto* rt = Runtime::currentOrNull()) rt->OnBehaviourEnabledChanged(*this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine&& routine) {
    return Runtime::current().StartCoroutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle h) { Runtime::current().StopCoroutine(*this, h); }

void Behaviour::StopAllCoroutines() { Runtime::current().StopAllCoroutines(*this); }

}  // namespace engine
