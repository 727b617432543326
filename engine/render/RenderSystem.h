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
    // Wall time of the last Draw's two phases in seconds (steady clock): the 3D scene of every
    // camera, then the UI. The null backend draws nothing and reports zeros.
    struct Timings {
        double scene = 0, ui = 0;
    };

    virtual ~RenderBackend() = default;
    virtual void Draw() {}
    const Timings& lastTimings() const { return timings_; }

protected:
    Timings timings_;
};

class RenderSystem : public System {
public:
    static constexpr SystemKind kind = SystemKind::Render;
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& Get();  // of the current runtime

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    long long framesDrawn() const { return framesDrawn_; }
    // Off: frames still advance particles and trails but the backend draws no picture (a
    // replay running ahead to a lap draws only where it stops).
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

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
    bool drawing_ = true;
};

}  // namespace engine
