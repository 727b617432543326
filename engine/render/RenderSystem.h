// Per-runtime render state: advances particle systems and trails once per frame (after
// LateUpdate) and hands the frame to the backend. The default backend is the null one: it
// keeps nothing of its own and draws nothing, so headless runs see the same state a window does.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

// Drawing side of the renderer. The GL backend reads the scene's cameras, renderers, lights,
// RenderSettings and Shader globals in Draw.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw() {}
};

class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& Get();  // of the current runtime

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    long long framesDrawn() const { return framesDrawn_; }

    void OnRender() override;

    // Components that simulate per frame register while they are enabled.
    void Register(ParticleSystem& ps);
    void Unregister(ParticleSystem& ps);
    void Register(TrailRenderer& tr);
    void Unregister(TrailRenderer& tr);

private:
    std::vector<Ref<ParticleSystem>> particleSystems_;
    std::vector<Ref<TrailRenderer>> trails_;
    std::unique_ptr<RenderBackend> backend_;
    long long framesDrawn_ = 0;
};

}  // namespace engine
