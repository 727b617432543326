/*
 * Steps the registered particle systems and trails each frame, then lets the backend draw.
 * Registering appends a slot and unregistering only empties one; OnRender drops empty slots after
 * both walks, so indices stay valid while callbacks change the lists.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Emitter.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

RenderSystem::RenderSystem() : backend_(std::make_unique<RenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Runtime::current().GetSystem<RenderSystem>(); }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null installs a plain RenderBackend, so backend() and OnRender can dereference backend_
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<RenderBackend>();
}

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // A second slot for the same item would advance it twice per frame.
    for (auto& r : list)
        if (r.get() == &item) return;
    list.emplace_back(&item);
}

// Unregistering only empties the slot: the lists may be walked while a callback runs.
template <class T>
void Forget(std::vector<Ref<T>>& list, T& item) {
    for (auto& r : list)
        if (r.get() == &item) r.Reset();
}

}  // namespace

void RenderSystem::Register(ParticleSystem& ps) { AddOnce(particleSystems_, ps); }
void RenderSystem::Unregister(ParticleSystem& ps) { Forget(particleSystems_, ps); }
void RenderSystem::Register(TrailRenderer& tr) { AddOnce(trails_, tr); }
void RenderSystem::Unregister(TrailRenderer& tr) { Forget(trails_, tr); }

void RenderSystem::OnRender() {
    // size() is read again on every pass, so a system registered during the walk is appended and
    // still advanced this frame.
    const float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Index loops: a stop action may disable or enable systems while we walk.
    for (size_t i = 0; i < particleSystems_.size(); ++i)
        if (ParticleSystem* ps = particleSystems_[i].get()) ps->Advance(dt, unscaled);
    for (size_t i = 0; i < trails_.size(); ++i)
        if (TrailRenderer* tr = trails_[i].get()) tr->Advance(dt);
    std::erase_if(particleSystems_, [](const Ref<ParticleSystem>& r) { return !r; });
    std::erase_if(trails_, [](const Ref<TrailRenderer>& r) { return !r; });

    // Simulation has already run by here, so framesDrawn_ counts only frames handed to the
    // backend.
    if (!drawing_) return;
    backend_->Draw();
    ++framesDrawn_;
}

}  // namespace engine
