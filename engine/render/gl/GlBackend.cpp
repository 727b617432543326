/*
 * Draws one frame: each camera's scene inside its own rect, then the UI over the whole
 * framebuffer. For a camera, Collect turns the visible renderers into a flat list of items,
 * DrawCamera sorts that list into an opaque and a transparent part, and DrawItem sets the GL state
 * and sends each item. The view matrices, camera frame, frustum and fog mode are members that
 * DrawCamera has to fill before Collect, which reads them to cull, sort and choose programs.
 * Programs are built on first request and kept in a table; meshes and textures come from caches
 * that Draw sweeps at intervals.
 */
#include "engine/render/gl/GlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Emitter.h"
#include "engine/render/EmitterRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

namespace {

// The same bound splits the item list in DrawCamera, turns on blending in DrawItem and limits the
// two-part mesh draw in Collect, so all three must go on using it.
constexpr int kTransparentQueue = 2500;

// The texture starts all white, so a caller that wants plain white writes no pixels; the ones that
// do write finish with Apply.
std::shared_ptr<Texture2D> MakeTexture(const char* name, int w, int h, FilterMode filter,
                                       TextureWrapMode wrap) {
    auto t = Texture2D::Create(w, h, Color::white());
    t->name = name;
    t->filterMode = filter;
    t->wrapMode = wrap;
    return t;
}

// Three flat bands: shadow, half-lit, lit.
std::shared_ptr<Texture2D> MakeRamp() {
    auto t = MakeTexture("Built-in toon ramp", 3, 1, FilterMode::Point, TextureWrapMode::Clamp);
    for (int i = 0; i < 3; ++i) {
        // Gives 0, 0.5 and 1. Point filtering keeps the steps between the three texels hard.
        const float v = static_cast<float>(i) * 0.5f;
        t->SetPixel(i, 0, {v, v, v, 1});
    }
    t->Apply();
    return t;
}

// White disc whose alpha falls smoothly from the centre to the rim.
std::shared_ptr<Texture2D> MakeSoftParticle() {
    constexpr int kSize = 64;
    auto t =
        MakeTexture("Soft particle", kSize, kSize, FilterMode::Bilinear, TextureWrapMode::Clamp);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Maps texel centres to -1..1: x = 0 gives 0.5 / 64 * 2 - 1 = -0.984 and x = 63 gives
            // 0.984, so the disc sits evenly about the middle.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // Without the clamp the corners, farther than 1 from the centre, would get a negative
            // value.
            const float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            // A smoothstep of a, level at both ends, so neither the rim nor the centre shows a
            // crease: 0.5 stays 0.5, and 0.25 becomes 0.0625 * 2.5 = 0.156.
            t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    t->Apply();
    return t;
}

// Inverse transpose of the upper 3x3, column-major, for normals.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 inv = model.inverse();
    // Reading inv(c, r) instead of inv(r, c) does the transpose; c * 3 + r stores the result
    // column by column.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv(c, r);
}

// Expands along the first row. DrawItem needs just the sign, which is negative for a mirroring
// matrix: a scale of (-1, 1, 1) gives -1.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Software GL rasterises only at a flush, on its worker threads, while the vertex work of
// every draw runs on ours: handing over the scene every few thousand triangles lets the two
// overlap. A GPU needs no help. SPEEDWAY_FLUSH_TRIANGLES=<n> overrides (0: never).
int FlushTrianglesFor(const Window& window) {
    // An empty variable counts as unset. Text that is not a number reads as 0 and a negative
    // number is raised to 0, so both mean never.
    if (const char* env = std::getenv("SPEEDWAY_FLUSH_TRIANGLES"); env && *env)
        return std::max(0, std::atoi(env));
    return window.isSoftwareRenderer() ? 4000 : 0;
}

// A null material or shader matches no name, so callers fall through to their default case.
bool IsShader(const Material* m, std::string_view name) {
    return m && m->shader && m->shader->name() == name;
}

}  // namespace

GlBackend::GlBackend(const Window& window)
    : context_(window.contextToken()), gles_(window.isGles()),
      flushTriangles_(FlushTrianglesFor(window)) {
    // Scene programs are built when first drawn with: on a software renderer each linked
    // program holds about 2 MB of compiled code, and a scene uses about half of them.
    ok_ = ui_.Create(gles_);
    stream_.Create();
    if (!ok_) Debug::LogError("The GL backend draws nothing: a built-in shader failed (see above)");

    textures_.SetMipmaps(!window.isSoftwareRenderer());
    white_ = MakeTexture("White", 1, 1, FilterMode::Point, TextureWrapMode::Clamp);
    ramp_ = MakeRamp();
    softParticle_ = MakeSoftParticle();
    defaultParticle_ = Material::Create(Shader::Find("Particles"), "Default-Particle");
    defaultSprite_ = Material::Create(Shader::Find("Particles"), "Default-Sprite");
    // Collect swaps this in for a material that is null or has no shader, so the object shows up
    // in magenta instead of vanishing.
    error_ = Material::Create(Shader::Find("Unlit"), "Error");
    error_->SetColor({1, 0, 1, 1});
}

GlBackend::~GlBackend() {
    // With the context gone its objects went with it; there is nothing left to delete.
    if (context_.expired()) return;
    for (auto& byKind : variants_)
        for (auto& byTexture : byKind)
            for (ProgramVariant& v : byTexture) v.program.Delete();
    stream_.Delete();
    ui_.Delete();
    meshes_.DeleteAll();
    textures_.DeleteAll();
}

void GlBackend::Draw() {
    // Cleared before the early returns, so a frame that draws nothing reports zeros and not the
    // figures of the frame before.
    timings_ = {};
    stats_ = {};
    if (!ok_ || context_.expired()) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    int fbW = 0, fbH = 0;
    SDL_GL_GetDrawableSize(window, &fbW, &fbH);
    if (fbW <= 0 || fbH <= 0) return;
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const Clock::time_point start = Clock::now();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box and the colour and depth masks, so whatever the last frame
    // left set is undone before anything is cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbW, fbH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Clearing is otherwise left to the cameras; with none, the UI would be drawn over old
    // contents.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) DrawCamera(*c, fbW, fbH);
    if (finishPhases_) glFinish();
    const Clock::time_point sceneEnd = Clock::now();

    glDisable(GL_SCISSOR_TEST);
    // The last camera leaves its own viewport set, while the UI spans the whole framebuffer.
    glViewport(0, 0, fbW, fbH);
    ui_.Draw(textures_, textures_.Get(white_));
    stats_.draws += ui_.lastBatches();
    stats_.uiPixels = ui_.lastBlendedPixels();
    stats_.atlasRows = ui_.atlas().height();
    // Taken after the UI is drawn, so that uploads caused by the scene and by the UI are both in
    // the count.
    stats_.uploads = textures_.TakeUploads();
    if (finishPhases_) glFinish();
    timings_ = {seconds(sceneEnd - start), seconds(Clock::now() - sceneEnd)};

    // Every 120th drawn frame, about two seconds at 60 frames a second. Frames that return early
    // above do not count.
    if (++frames_ % 120 == 0) {
        meshes_.Sweep();
        textures_.Sweep();
        warmed_.clear();  // a freed material's address may come back; warming again is cheap
    }
}

// Each value finds its source on its own: a global shader property first, then the directional
// light, then a default. A global direction can therefore go together with the light's own
// colours.
GlBackend::Lighting GlBackend::SceneLighting() {
    const ShaderProperties& g = Shader::globals();
    Light* sun = RenderSettings::Get().sun.get();
    // A sun that is inactive or not directional is dropped, and the search below takes the first
    // enabled directional light it meets.
    if (sun && (!sun->isActiveAndEnabled() || sun->type != LightType::Directional)) sun = nullptr;
    if (!sun)
        for (Light* l : FindObjectsOfType<Light>())
            if (l->enabled() && l->type == LightType::Directional) {
                sun = l;
                break;
            }
    Lighting L;
    // Without a light the shaders still get a usable unit vector; the light colour below is black
    // then.
    L.direction = sun ? sun->direction() : Vector3(0.3f, -1.0f, 0.4f).normalized();
    if (auto it = g.vectors.find("_lightDir"); it != g.vectors.end()) {
        const Vector3 d{it->second.x, it->second.y, it->second.z};
        // A vector close to zero has no direction to normalise, so it is ignored and the one
        // chosen above stays.
        if (d.sqrMagnitude() > 1e-8f) L.direction = d.normalized();
    }
    const Color lightColor = sun ? sun->color * sun->intensity : Color::black();
    auto primary = g.colors.find("_lightPrimaryColor");
    auto secondary = g.colors.find("_lightSecondaryColor");
    L.primary = primary != g.colors.end() ? primary->second : lightColor;
    L.secondary = secondary != g.colors.end() ? secondary->second : lightColor * 0.35f;
    auto ramp = g.textures.find("_rampTexture");
    // A global that is present but holds a null texture counts as unset.
    L.ramp = textures_.Get(ramp != g.textures.end() && ramp->second ? ramp->second : ramp_);
    const RenderSettingsState& rs = RenderSettings::Get();
    L.ambient = rs.ambientLight * rs.ambientIntensity;
    return L;
}

// Finds the program by kind, texturing and fog mode, building it on the first request. Callers may
// keep the address of the result, since it is an entry in a fixed array.
GlProgram& GlBackend::Variant(ShaderKind kind, bool textured, int fogMode) {
    ProgramVariant& v = variants_[static_cast<int>(kind)][textured ? 1 : 0][fogMode];
    if (!v.tried) {
        // Set before the build, so a variant that fails is compiled and logged once and not again
        // at every draw.
        v.tried = true;
        ++stats_.programsBuilt;
        // Indexed by ShaderKind, so the order must follow the enum's.
        static constexpr const char* kNames[] = {"Toon", "Unlit", "Particles", "Toon (vertex lit)"};
        const char* vertex = shaders::kMeshVertex;
        const char* fragment = shaders::kParticleFragment;
        switch (kind) {
            case ShaderKind::Toon: fragment = shaders::kToonFragment; break;
            case ShaderKind::Unlit: fragment = shaders::kUnlitFragment; break;
            case ShaderKind::Particles: break;
            case ShaderKind::ToonVertexLit:
                vertex = shaders::kToonVertexLitVertex;
                fragment = shaders::kToonVertexLitFragment;
                break;
        }
        // One pair of sources serves eight variants of a kind, four fog modes each with and
        // without a texture. A textured one in linear fog gets FOG_MODE 1 and MAIN_TEXTURE 1.
        std::string defines = "#define FOG_MODE " + std::to_string(fogMode) + "\n";
        if (textured) defines += "#define MAIN_TEXTURE 1\n";
        if (!v.program.Build(kNames[static_cast<int>(kind)],
                             std::string(shaders::kMeshVertexInputs) + vertex,
                             std::string(shaders::kFogFunction) + fragment, gles_, defines))
            Debug::LogError("The GL backend leaves out what a built-in shader draws (see above)");
    }
    // A fogged variant that did not build gives way to the one without fog. The call goes one
    // level deep at most, since fogMode is 0 there; if that one failed too, the invalid program is
    // what the caller gets.
    if (!v.program.valid() && fogMode != 0) return Variant(kind, textured, 0);
    return v.program;
}

bool GlBackend::BuildAllPrograms() {
    bool all = true;
    for (int k = 0; k < kShaderKinds; ++k)
        for (bool textured : {false, true})
            for (int fog = 0; fog < kFogModes; ++fog) {
                Variant(static_cast<ShaderKind>(k), textured, fog);
                all = variants_[k][textured ? 1 : 0][fog].program.valid() && all;
            }
    return all;
}

GlProgram* GlBackend::ProgramFor(const Material* m, bool textured, bool vertexLit) {
    // Every name other than Toon and Particles ends up as Unlit, and vertexLit makes a difference
    // for Toon alone.
    const ShaderKind kind = IsShader(m, "Toon")
                                ? (vertexLit ? ShaderKind::ToonVertexLit : ShaderKind::Toon)
                            : IsShader(m, "Particles") ? ShaderKind::Particles
                                                       : ShaderKind::Unlit;
    // The address doubles as the program's identity: grouping, sorting, prepared_ and warmed_ all
    // compare it.
    return &Variant(kind, textured, fogMode_);
}

// GL keeps uniform values with each program, so what is the same for a whole camera is set once
// per program. prepared_ lists the programs that have it; DrawCamera empties the list because the
// next camera brings other matrices.
void GlBackend::PrepareProgram(GlProgram& p, const Lighting& L) {
    if (std::find(prepared_.begin(), prepared_.end(), &p) != prepared_.end()) return;
    prepared_.push_back(&p);
    p.Set("uView", view_);
    p.Set("uProjection", projection_);
    // These are texture units: SetMaterial binds the main texture on unit 0, DrawItem the ramp on
    // unit 1.
    p.Set("uMainTex", 0);
    p.Set("uRamp", 1);
    p.Set("uLightDir", L.direction);
    p.SetRgb("uPrimary", L.primary);
    p.SetRgb("uSecondary", L.secondary);
    p.SetRgb("uAmbient", L.ambient);
    const RenderSettingsState& rs = RenderSettings::Get();
    // glUniform writes to the program in use, which is why DrawItem calls Use before
    // PrepareProgram.
    glUniform3f(p.Location("uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
    p.SetRgb("uFogColor", rs.fogColor);
}

void GlBackend::DrawCamera(Camera& camera, int fbW, int fbH) {
    const Rect r = camera.pixelRect();
    // The camera's rect is in screen units, which can differ from framebuffer pixels. A
    // framebuffer 1600 wide over a screen 800 wide gives sx = 2, so a rect starting at 400 starts
    // at pixel 800.
    const float sx = static_cast<float>(fbW) / static_cast<float>(Screen::width());
    const float sy = static_cast<float>(fbH) / static_cast<float>(Screen::height());
    const int x = static_cast<int>(std::lround(r.x * sx)),
              y = static_cast<int>(std::lround(r.y * sy));
    const int w = static_cast<int>(std::lround(r.width * sx)),
              h = static_cast<int>(std::lround(r.height * sy));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, the scissor box does. Without it a camera with a small
    // rect would wipe the whole frame.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        // The sky is one flat colour, so this differs from SolidColor just in where the colour
        // comes from.
        case CameraClearFlags::Skybox: {
            const Color c = RenderSettings::skyboxColor();
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours drawn so far, so this camera's scene lies on top of them whatever
        // their depth.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    view_ = camera.worldToCameraMatrix();
    projection_ = camera.projectionMatrix();
    // Projection times view takes world points to clip space, so the planes come out in world
    // space, where Collect tests its bounds.
    frustum_ = Frustum::FromMatrix(projection_ * view_);
    const RenderSettingsState& rs = RenderSettings::Get();
    // The number is both the last index into variants_ and the FOG_MODE compiled into the shader,
    // so the two uses must keep the same meaning.
    fogMode_ = !rs.fog                              ? 0
               : rs.fogMode == FogMode::Linear      ? 1
               : rs.fogMode == FogMode::Exponential ? 2
                                                    : 3;
    const Transform& ct = camera.transform();
    frame_ = {ct.position(), ct.right(), ct.up(), ct.forward()};
    const Lighting lighting = SceneLighting();
    Collect(camera);

    // The two parts need opposite orders, so they are sorted apart and then drawn in one loop.
    auto opaqueEnd = std::stable_partition(
        items_.begin(), items_.end(), [](const Item& i) { return i.queue < kTransparentQueue; });
    // Opaque: what ends nearest first, so that the ground everything stands on comes last and
    // its hidden pixels fail the depth test before they are shaded (software GL pays for every
    // shaded pixel). Draws of one program stay together (switching costs too); the programs
    // go in the order of their nearest draw.
    // A handful of programs a frame: a short list beats a map.
    groups_.clear();
    // The first loop finds the least reach for each pair of program and queue; the second copies
    // it into the items for the sort to read. If program A has draws at 9 and 100 and B one at 25,
    // both of A's come first, because 9 < 25.
    for (auto i = items_.begin(); i != opaqueEnd; ++i) {
        auto g = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) {
            return x.program == i->program && x.queue == i->queue;
        });
        if (g == groups_.end()) groups_.push_back({i->program, i->queue, i->reach});
        else g->reach = std::min(g->reach, i->reach);
    }
    for (auto i = items_.begin(); i != opaqueEnd; ++i)
        i->groupReach = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) {
                            return x.program == i->program && x.queue == i->queue;
                        })->reach;
    std::stable_sort(items_.begin(), opaqueEnd, [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.groupReach != b.groupReach) return a.groupReach < b.groupReach;
        // Two programs can tie on groupReach; without this step their draws would mix and cost
        // extra switches.
        if (a.program != b.program) return a.program < b.program;
        if (a.reach != b.reach) return a.reach < b.reach;
        // Sub-meshes of one object share its bounds and so tie on reach; this puts equal materials
        // side by side.
        return a.material < b.material;
    });
    // Blending depends on order, so queue and sorting order decide before distance, farthest
    // first. Squared distances sort like plain ones, and full ties keep the order in which Collect
    // found them.
    std::stable_sort(opaqueEnd, items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance > b.distance;
    });

    prepared_.clear();
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass, or a sub-mesh drawn again with an extra material would be rejected
    // by its own first draw.
    glDepthFunc(GL_LEQUAL);
    long long flushedAt = stats_.triangles;
    for (const Item& item : items_) {
        DrawItem(item, lighting);
        // Counted in whole draws: with a limit of 4000, draws of 3000 and 2000 triangles lead to
        // one flush after the second.
        if (flushTriangles_ > 0 && stats_.triangles - flushedAt >= flushTriangles_) {
            glFlush();
            flushedAt = stats_.triangles;
        }
    }
    // The scene's rasterising starts while the UI is built.
    if (flushTriangles_ > 0) glFlush();

    // An element buffer bound later would otherwise be recorded in the last mesh's vertex array.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Collect(Camera& camera) {
    // Items hold raw pointers to renderers, materials and meshes, so the list is rebuilt for each
    // camera and drawn before the scene can change.
    items_.clear();
    const Vector3 eye = frame_.position;
    auto resolve = [&](Material* m) { return m && m->shader ? m : error_.get(); };
    auto add = [&](Kind kind, Renderer& r, const GlMesh* mesh, GlMesh::Range range, Material* mat,
                   const Matrix4x4& model, const Bounds& world, bool vertexLit) {
        int queue = mat->renderQueue();
        // Lifts an effect above the transparent bound even when its material is opaque: queue 2000
        // becomes 3000, while 3100 stays.
        if (kind != Kind::Mesh) queue = std::max(queue, 3000);  // effects blend over the world
        const float d = (world.center - eye).sqrMagnitude();
        // Takes the larger distance to the two faces on each axis, which leads to the farthest
        // corner. For a box from 2 to 5 and the eye at 0 that is max(5, -2) = 5; with the eye
        // inside at 3 it is max(2, 1) = 2.
        const float reach = Vector3::Max(world.max() - eye, eye - world.min()).sqrMagnitude();
        // Effects and sprites always sample a texture (their own or a built-in one).
        const bool textured = kind != Kind::Mesh || mat->mainTexture() != nullptr;
        // reach goes in twice: groupReach starts as the item's own value, and DrawCamera lowers it
        // for opaque items.
        items_.push_back({kind, &r, mesh, range, mat, ProgramFor(mat, textured, vertexLit), model,
                          queue, d, reach, reach});
    };
    // Effects need no range or model here, since DrawItem builds their vertices in world space or
    // makes a matrix for each particle. They are not tested against the frustum; the bounds serve
    // the sort.
    auto addEffect = [&](Kind kind, Renderer& r, const GlMesh* mesh, Material* m) {
        add(kind, r, mesh, {}, resolve(m), {}, r.bounds(), false);
    };
    // A trail or particle system that has nothing to show yet (before the start) is drawn once
    // as a triangle of no size: software GL builds the code for a shader in each new blend
    // and texture state when first drawn with it, a tenth of a second on two cores, which
    // would otherwise fall on the frame where the riders set off.
    auto warmEffect = [&](Kind kind, Renderer& r, Material* m) {
        Material* mat = resolve(m);
        GlProgram* program = ProgramFor(mat, true);
        // insert tells whether the pair is new, so a program and material are warmed together once
        // until Draw empties the set.
        if (!warmed_.insert({program, mat}).second) return;
        add(kind, r, nullptr, {}, mat, {}, r.bounds(), false);
        items_.back().warmOnly = true;
    };
    // Returns a raw pointer, so the renderer or the backend must go on holding the material until
    // the items are drawn.
    auto firstMaterial = [](Renderer& r, const std::shared_ptr<Material>& fallback) {
        std::shared_ptr<Material> m = r.sharedMaterial();
        return m ? m.get() : fallback.get();
    };
    auto addMesh = [&](Renderer& r, const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model) {
        const GlMesh* gm = meshes_.Get(mesh);
        if (!gm || gm->subMeshes.empty()) return;
        const Bounds world = TransformBounds(gm->bounds, model);
        if (!frustum_.Intersects(world)) {
            ++stats_.culled;
            return;
        }
        const size_t subCount = gm->subMeshes.size();
        for (size_t i = 0; i < r.sharedMaterials.size(); ++i) {
            // With two sub-meshes and three materials, i = 2 is held at 1. The loop runs over
            // materials, so a sub-mesh beyond the last material is not drawn, nor is a renderer
            // without materials.
            const GlMesh::SubMesh& sub = gm->subMeshes[std::min(i, subCount - 1)];
            Material* mat = resolve(r.sharedMaterials[i].get());
            // Two-sided surfaces stay lit per pixel: their normal flips on back faces, and which
            // face shows is known only in the fragment shader.
            const bool perVertex = IsShader(mat, "Toon") && mat->GetFloat("_TwoSided") <= 0.5f;
            // Three cases: no curved triangles, so all is lit per vertex; at least three flat
            // indices to each curved one, so the sub-mesh is split; otherwise one draw lit per
            // pixel. Flat 900 with curved 300 is split, flat 800 is not.
            if (perVertex && sub.curved.count == 0) {
                add(Kind::Mesh, r, gm, sub.all, mat, model, world, true);
            } else if (perVertex && sub.flat.count >= 3 * sub.curved.count &&
                       mat->renderQueue() < kTransparentQueue) {
                // Mostly flat (a stand with a few round posts): two draws pay off. Opaque, so
                // the order of the halves does not show.
                add(Kind::Mesh, r, gm, sub.flat, mat, model, world, true);
                add(Kind::Mesh, r, gm, sub.curved, mat, model, world, false);
            } else {
                add(Kind::Mesh, r, gm, sub.all, mat, model, world, false);
            }
        }
    };

    Runtime::current().ForEachObject([&](GameObject& go) {
        if (go.IsDestroyRequested() || !go.activeInHierarchy()) return;
        // A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined,
        // so the range is tested before the shift.
        if (go.layer < 0 || go.layer > 31 || !(camera.cullingMask & (1 << go.layer))) return;
        for (const auto& c : go.components()) {
            auto* r = dynamic_cast<Renderer*>(c.get());
            if (!r || r->IsDestroyRequested() || !r->enabled()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
                addMesh(*mr, mr->drawnMesh(), mr->transform().localToWorldMatrix());
            } else if (auto* smr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
                addMesh(*smr, smr->sharedMesh, smr->drawMatrix());
            } else if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(r)) {
                const ParticleSystem* ps = go.GetComponent<ParticleSystem>();
                // An empty system is warmed here and then skipped by the next line. Mesh mode is
                // left out, because warming draws a streamed triangle and not the particle's mesh.
                if (ps && ps->particleCount() == 0 && pr->renderMode != ParticleSystemRenderMode::Mesh)
                    warmEffect(Kind::Particles, *pr, firstMaterial(*pr, defaultParticle_));
                if (!ps || ps->particleCount() == 0) continue;
                const GlMesh* gm = pr->renderMode == ParticleSystemRenderMode::Mesh
                                       ? meshes_.Get(pr->mesh)
                                       : nullptr;
                // In mesh mode without a usable mesh gm is null, and the system goes on as
                // Particles, through AppendParticles.
                addEffect(gm ? Kind::ParticleMesh : Kind::Particles, *pr, gm,
                          firstMaterial(*pr, defaultParticle_));
            } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
                if (tr->positionCount() > 0)
                    addEffect(Kind::Ribbon, *tr, nullptr, firstMaterial(*tr, defaultParticle_));
                else
                    warmEffect(Kind::Ribbon, *tr, firstMaterial(*tr, defaultParticle_));
            } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
                // A line needs two points to have any length. Unlike a trail, an empty one is not
                // warmed.
                if (lr->positionCount() > 1)
                    addEffect(Kind::Ribbon, *lr, nullptr, firstMaterial(*lr, defaultParticle_));
            } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
                // DrawItem reads the sprite without a check, so a renderer that has none must not
                // get into the list.
                if (sr->sprite)
                    addEffect(Kind::Sprite, *sr, nullptr, firstMaterial(*sr, defaultSprite_));
            }
        }
    });
}

void GlBackend::SetMaterial(GlProgram& p, const Material& m, bool particles) {
    p.Set("uColor", m.color());
    const auto& vectors = m.properties().vectors;
    auto st = vectors.find("_MainTex_ST");
    // Tiling 1 and offset 0 leave the texture coordinates as they are.
    p.Set("uMainTexST", st != vectors.end() ? st->second : Vector4{1, 1, 0, 0});
    const std::shared_ptr<Texture2D> tex = m.mainTexture();
    glActiveTexture(GL_TEXTURE0);
    // The material's own texture comes first, then the soft disc for particles, then white.
    // Something is bound in each case, so no draw samples what the one before it left.
    glBindTexture(GL_TEXTURE_2D, textures_.Get(tex ? tex : particles ? softParticle_ : white_));
    if (&p == &Variant(ShaderKind::Particles, true, fogMode_))
        p.Set("uAdditive", m.GetFloat("_Additive") > 0.5f ? 1 : 0);
}

void GlBackend::DrawItem(const Item& item, const Lighting& lighting) {
    const Material& mat = *item.material;
    GlProgram& p = *item.program;
    p.Use();
    PrepareProgram(p, lighting);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting.ramp);

    const bool blended = item.queue >= kTransparentQueue;
    if (blended) {
        glEnable(GL_BLEND);
        // Additive adds colour times alpha and leaves the alpha underneath alone: 0.8 at alpha 0.5
        // adds 0.4. The other mode covers what lies below, and its separate alpha factors keep an
        // opaque target opaque: 0.5 + 1 * (1 - 0.5) = 1.
        if (IsShader(&mat, "Particles") && mat.GetFloat("_Additive") > 0.5f)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        // Still tested against depth, but not written, so a transparent surface cannot hide one
        // drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    float normal[9];
    switch (item.kind) {
        case Kind::Mesh: {
            // Clockwise is the engine's front; a mirroring scale turns it round. Set for
            // two-sided materials too: the toon shader flips the normal on back faces.
            glFrontFace(Determinant3(item.model) < 0 ? GL_CCW : GL_CW);
            if (mat.GetFloat("_TwoSided") > 0.5f) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            }
            p.Set("uModel", item.model);
            // Under an uneven scale the model matrix itself would tilt normals off their surface.
            NormalMatrix(item.model, normal);
            p.SetMatrix3("uNormalMatrix", normal);
            SetMaterial(p, mat, false);
            const GlMesh::Range& range = item.range;
            if (range.count == 0) return;
            glBindVertexArray(item.mesh->vao);
            // The last argument is a byte offset into the vertex array's index buffer: first = 300
            // gives 300 * 4 = 1200.
            glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) *
                                                         sizeof(uint32_t)));
            ++stats_.draws;
            stats_.triangles += range.count / 3;
            return;
        }
        case Kind::ParticleMesh: {
            glDisable(GL_CULL_FACE);
            // Collect queues this kind only after finding a ParticleSystem on the same object, so
            // the pointer can be followed.
            const auto& ps = *item.renderer->GetComponent<ParticleSystem>();
            const Matrix4x4 toWorld = ps.simulationToWorld();
            SetMaterial(p, mat, false);
            const Color tint = mat.color();
            const GlMesh::Range& range = item.mesh->subMeshes.front().all;
            glBindVertexArray(item.mesh->vao);
            for (const Particle& pt : ps.particles()) {
                // toWorld moves the position alone. Rotation is about z and size is taken as it
                // is, so the system's own rotation and scale do not turn or stretch the meshes.
                const Matrix4x4 model =
                    Matrix4x4::TRS(toWorld.MultiplyPoint3x4(pt.position),
                                   Quaternion::Euler(0, 0, pt.rotation), Vector3::one() * pt.size);
                p.Set("uModel", model);
                NormalMatrix(model, normal);
                p.SetMatrix3("uNormalMatrix", normal);
                // Replaces the uColor that SetMaterial wrote, so SetMaterial has to run before the
                // loop.
                p.Set("uColor", tint * pt.color);
                glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) *
                                                             sizeof(uint32_t)));
                ++stats_.draws;
                stats_.triangles += range.count / 3;
            }
            return;
        }
        case Kind::Particles:
        case Kind::Ribbon:
        case Kind::Sprite:
            break;
    }

    // Geometry made here, in world space.
    glDisable(GL_CULL_FACE);
    vertices_.clear();
    Renderer& r = *item.renderer;
    if (item.warmOnly) {
        // Three equal corners cover no pixel, yet the draw goes through with the effect's program,
        // blending and texture. It returns before the counters, so the statistics leave it out.
        vertices_.assign(3, StreamVertex::Make(frame_.position, {0, 0}, Color::clear()));
        SetMaterial(p, mat, item.kind == Kind::Particles);
        stream_.Draw(vertices_);
        return;
    }
    if (item.kind == Kind::Particles) {
        AppendParticles(*r.GetComponent<ParticleSystem>(), static_cast<ParticleSystemRenderer&>(r),
                        frame_, vertices_);
    } else if (item.kind == Kind::Ribbon) {
        // Ribbon items come from trails and lines alone, so when this cast fails the renderer is a
        // LineRenderer.
        if (auto* tr = dynamic_cast<TrailRenderer*>(&r))
            TrailPoints(*tr, ribbon_);
        else
            LinePoints(static_cast<LineRenderer&>(r), ribbon_);
        AppendRibbon(ribbon_, frame_.position, vertices_);
    } else {
        AppendSprite(static_cast<SpriteRenderer&>(r), vertices_);
    }
    if (vertices_.empty()) return;
    // The vertices are in world space already. The identity must still be set, since a mesh drawn
    // earlier with the same program may have left its own matrices there.
    p.Set("uModel", Matrix4x4::identity());
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    p.SetMatrix3("uNormalMatrix", identity);
    SetMaterial(p, mat, item.kind == Kind::Particles);
    // Has to follow SetMaterial, whose texture on unit 0 it replaces with the sprite's own; colour
    // and tiling still come from the material.
    if (item.kind == Kind::Sprite) {
        const auto& sprite = static_cast<SpriteRenderer&>(r).sprite;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(sprite->texture() ? sprite->texture() : white_));
    }
    stream_.Draw(vertices_);
    ++stats_.draws;
    // Each triangle has three vertices of its own, so a quad of 6 vertices counts as 2.
    stats_.triangles += static_cast<long long>(vertices_.size() / 3);
}

}  // namespace engine::gl
