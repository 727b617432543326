/*
 * Ties an object to a shared life token, filled at construction and cleared at destruction, and
 * passes destroy requests on to the current Runtime.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::atomic<int64_t> g_nextId{1};
}

Object::Object() : token_(std::make_shared<detail::LifeToken>()), instanceId_(g_nextId++) {
    token_->object = this;
}

Object::~Object() { token_->object = nullptr; }

void Object::Destroy(Object* obj, float delaySeconds) {
    // A cleared token means the object is already being torn down, so a repeated request is
    // dropped.
    if (!obj || !obj->token_->object) return;
    Runtime::current().RequestDestroy(*obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->token_->object) return;
    Runtime::current().DestroyNow(*obj);
}

}  // namespace engine
