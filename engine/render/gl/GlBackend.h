// The OpenGL backend: draws the scene for every enabled camera (by depth, each into its
// viewport rect) and then the UI, into the window's default framebuffer. Made only once a
// Window is open, and set with RenderSystem::SetBackend; headless runs keep the null backend.
//
// What it reads:
//  - MeshRenderer / SkinnedMeshRenderer on active objects in the camera's culling mask:
//    sub-mesh i with material i (extra materials draw the last sub-mesh again).
//  - Materials by shader name: "Toon" (ramp lighting), "Unlit", "Particles", "UI" (drawn as
//    unlit); a null material or shader draws magenta. Properties: _Color, _MainTex,
//    _MainTex_ST (tiling xy, offset zw), _TwoSided (1 = no back-face culling), _Additive
//    (Particles: 1 = additive blending, else alpha). A render queue from 2500 on is
//    transparent: blended, drawn back to front after the opaque queue, no depth writes.
//  - Toon lighting: the globals "_lightPrimaryColor", "_lightSecondaryColor", "_rampTexture"
//    and "_lightDir" (the way the light travels); when unset, the scene's directional light
//    (RenderSettings' sun first) gives the direction and the colour (× intensity; the
//    secondary is 35% of it) and a built-in three-step ramp shades. RenderSettings ambient
//    light and fog apply to every world shader.
//  - ParticleSystem + ParticleSystemRenderer (billboards, stretched, horizontal, vertical or
//    a mesh per particle), TrailRenderer and LineRenderer (camera-facing ribbons) and
//    SpriteRenderer, all blended; particles without a texture use a soft round sprite.
//
// Engine camera space and GL clip space are both left-handed with y up, and
// Camera::projectionMatrix already maps to GL's clip volume, so the only conversion is the
// winding: the engine's front faces wind clockwise on screen.
#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/EffectGeometry.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStream.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine {
class Camera;
class Renderer;
class Window;
}  // namespace engine

namespace engine::gl {

class GlBackend final : public RenderBackend {
public:
    // The window's context must be current. Logs and stays inert when a shader fails.
    explicit GlBackend(const Window& window);
    ~GlBackend() override;

    void Draw() override;
    // The UI program built: the backend draws (a scene program that fails to build when first
    // needed is logged, and what it draws is left out).
    bool ok() const { return ok_; }
    // Builds every scene program in every fog mode now (they are otherwise built when first
    // drawn with); false when one fails to build.
    bool BuildAllPrograms();
    // Measuring only: wait for the GPU (glFinish) at the end of the scene and of the UI, so
    // that lastTimings() holds what each phase costs where the driver rasterises at the
    // flush (software GL) rather than only the time to hand the commands over.
    void SetFinishPhases(bool on) { finishPhases_ = on; }

    // What the last Draw sent, over all cameras: draw calls (a mesh's sub-mesh, a particle
    // system, a trail, line or sprite, a UI batch), meshes left out as outside the view, and
    // the world's triangles (meshes and effects; the UI's are not counted). Beside them what
    // can make one frame slower than the next: textures uploaded, programs built, the UI's
    // blended area (screen pixels) and the glyph atlas's height.
    struct DrawStats {
        int draws = 0, culled = 0;
        long long triangles = 0;
        int uploads = 0, programsBuilt = 0, atlasRows = 0;
        double uiPixels = 0;
    };
    const DrawStats& lastStats() const { return stats_; }

    GlMeshCache& meshes() { return meshes_; }
    GlTextureCache& textures() { return textures_; }
    GlyphAtlas& glyphAtlas() { return ui_.atlas(); }

private:
    enum class Kind { Mesh, Particles, ParticleMesh, Ribbon, Sprite };
    enum class ShaderKind { Toon, Unlit, Particles, ToonVertexLit };
    static constexpr int kShaderKinds = 4;
    static constexpr int kFogModes = 4;  // off, linear, exponential, exponential squared
    struct Item {
        Kind kind;
        Renderer* renderer;
        const GlMesh* mesh;
        GlMesh::Range range;  // meshes: the triangles this draw takes
        Material* material;
        GlProgram* program;
        Matrix4x4 model;
        int queue;
        float distance;  // squared, from the camera to the bounds' centre
        float reach;     // squared, from the camera to the farthest corner of the bounds
        float groupReach;  // opaque: the least reach among the draws of the same program
        bool warmOnly = false;  // an effect with nothing to show yet: its state, no pixels
    };
    struct Lighting {
        Vector3 direction;
        Color primary, secondary, ambient;
        GLuint ramp;
    };

    void DrawCamera(Camera& camera, int framebufferWidth, int framebufferHeight);
    void Collect(Camera& camera);
    Lighting SceneLighting();
    // The variant for a material with this frame's fog: compiled on first use, falling back
    // to the fog-less one if it does not build.
    // vertexLit: Toon lit per vertex (one-sided triangles whose corner normals agree).
    GlProgram* ProgramFor(const Material* material, bool textured, bool vertexLit = false);
    GlProgram& Variant(ShaderKind kind, bool textured, int fogMode);
    void PrepareProgram(GlProgram& p, const Lighting& lighting);
    void SetMaterial(GlProgram& p, const Material& m, bool particles);
    void DrawItem(const Item& item, const Lighting& lighting);

    std::weak_ptr<void> context_;
    bool gles_ = false;
    bool ok_ = false;
    bool finishPhases_ = false;
    int flushTriangles_ = 0;  // hand the scene to the driver after this many (0: at the swap)
    // World programs by shader kind, textured or not, and fog mode.
    struct ProgramVariant {
        GlProgram program;
        bool tried = false;
    };
    ProgramVariant variants_[kShaderKinds][2][kFogModes];
    int fogMode_ = 0;  // this frame's RenderSettings fog
    GlStream stream_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlUiRenderer ui_;

    std::shared_ptr<Texture2D> white_, ramp_, softParticle_;
    std::shared_ptr<Material> defaultParticle_, defaultSprite_, error_;

    DrawStats stats_;
    // Per camera.
    Matrix4x4 view_, projection_;
    Frustum frustum_;
    ViewFrame frame_;
    std::vector<Item> items_;
    struct Group {
        GlProgram* program;
        int queue;
        float reach;  // the least among its draws
    };
    std::vector<Group> groups_;
    std::vector<GlProgram*> prepared_;
    std::vector<StreamVertex> vertices_;
    std::vector<RibbonPoint> ribbon_;
    // Effects drawn once with nothing in them (program and material), see Collect.
    std::set<std::pair<const GlProgram*, const Material*>> warmed_;
    long long frames_ = 0;
};

}  // namespace engine::gl
