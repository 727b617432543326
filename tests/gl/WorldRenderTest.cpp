// The world pass: meshes from the main camera, the engine's winding and axes, the toon
// lighting inputs, uploads that follow asset changes, and the effect renderers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Emitter.h"
#include "engine/render/EmitterRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

// The pixel that most of these tests probe. Pictures are read with the same coordinates that
// WorldToScreenPoint returns, x to the right and y up, so a projected point can be used directly
// as a pixel position.
constexpr int kCx = GlTest::kWidth / 2, kCy = GlTest::kHeight / 2;

// For tests about geometry, visibility or uploads. No light enters the result, so the pixel can be
// compared with the material's own colour at the default tolerance.
std::shared_ptr<Material> Unlit(Color c) {
    auto m = Material::Create(Shader::Find("Unlit"), "Unlit");
    m->SetColor(c);
    return m;
}

// For tests of lighting. What reaches the screen also depends on the sun, the ambient light and
// the shader globals, so a test that expects an exact colour has to pin those down first.
std::shared_ptr<Material> Toon(Color c) {
    auto m = Material::Create(Shader::Find("Toon"), "Toon");
    m->SetColor(c);
    return m;
}

using WorldRenderTest = GlTest;

TEST_F(WorldRenderTest, RedCubeInFrontOfTheCameraFillsTheCentreOnTheBackground) {
    MakeCamera({0, 0, -5});
    MakeSun({0, 0, 0});  // shining along +z, onto the face the camera sees
    MakeMeshObject(MakeCube(), Toon(Color::red()));

    const Picture p = Render();
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    const Rgb centre = p.At(kCx, kCy);
    // Loose limits instead of an exact colour, because the ambient light is left at the fixture's
    // setting here and Toon shades the red with it.
    EXPECT_GT(centre.r, 180) << centre;
    EXPECT_LT(centre.g, 60) << centre;
    EXPECT_LT(centre.b, 60) << centre;
    // The corners must keep the clear colour. Without this check a frame filled entirely with red
    // would pass as a cube.
    for (auto [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(p.At(x, y).Near(kBackground)) << x << "," << y << ": " << p.At(x, y);
}

// Scene programs are built when first drawn with, so a scene never shows a broken one that it
// does not use; every one of them, fog modes included, must still build.
TEST_F(WorldRenderTest, EverySceneProgramBuilds) {
    // Ordinary drawing builds just the programs a scene needs, so this call is what brings a
    // compile or link error in a rarely used variant to light.
    EXPECT_TRUE(backend().BuildAllPrograms());
}

TEST_F(WorldRenderTest, EngineAxesReachTheScreenUnmirrored) {
    // Camera at -z looking along +z: +x is to the right of the screen, +y up.
    MakeCamera({0, 0, -5});
    MakeMeshObject(MakeCube(), Unlit(Color::red()), {1.2f, 0, 0});
    MakeMeshObject(MakeCube(), Unlit(Color::green()), {0, 1.2f, 0});

    const Picture p = Render();
    // The camera's own projection says where each cube should be, and the pixel is then read
    // there. This ties WorldToScreenPoint to what is really drawn: if either one flipped an axis,
    // the two would disagree.
    const Camera* cam = Camera::main();
    const Vector3 right = cam->WorldToScreenPoint({1.2f, 0, 0}),
                  up = cam->WorldToScreenPoint({0, 1.2f, 0});
    EXPECT_GT(right.x, kCx);
    EXPECT_GT(up.y, kCy);
    EXPECT_TRUE(p.At(static_cast<int>(right.x), static_cast<int>(right.y)).Near(Color::red()))
        << p.At(static_cast<int>(right.x), static_cast<int>(right.y));
    EXPECT_TRUE(p.At(static_cast<int>(up.x), static_cast<int>(up.y)).Near(Color::green()))
        << p.At(static_cast<int>(up.x), static_cast<int>(up.y));
    // The same distance on the other side of the centre: with kCx at 100 and the red cube at 140,
    // this reads x = 60. A picture mirrored left to right would show red here.
    EXPECT_TRUE(p.At(kCx - (static_cast<int>(right.x) - kCx), kCy).Near(kBackground));
}

// The quad's front faces -z. The third case also backs up the second: it shows that the camera at
// z = 3 does look at the quad, so an empty picture there comes from one-sided drawing and not from
// a camera facing elsewhere.
TEST_F(WorldRenderTest, OneSidedQuadShowsFromTheFrontOnly) {
    struct Case {
        const char* name;
        Vector3 camera;
        float twoSided;
        bool visible;
    };
    for (const Case& c : {Case{"front", {0, 0, -3}, 0, true}, Case{"behind", {0, 0, 3}, 0, false},
                          Case{"behind, two-sided", {0, 0, 3}, 1, true}}) {
        SCOPED_TRACE(c.name);
        // The fixture has already been set up once for the test, so each case tears that down
        // before it starts again. The calls stay paired, since gtest's own TearDown ends the last
        // case. Without the reset, cameras and objects of earlier cases would still be in the
        // scene.
        TearDown();
        SetUp();
        MakeCamera(c.camera);
        auto mat = Unlit(Color::white());
        mat->SetFloat("_TwoSided", c.twoSided);
        MakeMeshObject(MakeQuad(), mat);
        const Rgb centre = Render().At(kCx, kCy);
        EXPECT_EQ(centre.Near(Color::white()), c.visible) << centre;
        // Checked separately from the white, because a hidden quad must leave the background
        // untouched; one drawn in black would also be "not white".
        EXPECT_EQ(centre.Near(kBackground), !c.visible) << centre;
    }
}

// The cases run in order with a full reset between them. The case without globals comes after two
// that set them, so it also relies on the reset clearing shader globals.
TEST_F(WorldRenderTest, ToonShadingFollowsTheLightGlobalsOrTheSceneLight) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        Color expected;  // the lit face, white material, ambient off
        int tolerance;
    };
    const Case cases[] = {
        {"primary colour global",
         [] {
             // The sun in this scene is {0.6, 1, 0.3} at half intensity. Getting {1, 0.5, 0} on
             // screen therefore means that the global replaces both the sun's colour and its
             // intensity and is not multiplied by them.
             Shader::SetGlobalColor("_lightPrimaryColor", {1, 0.5f, 0, 1});
         },
         {1, 0.5f, 0},
         4},
        {"another primary colour",
         [] {
             Shader::SetGlobalColor("_lightPrimaryColor", {0, 0.25f, 1, 1});
         },
         {0, 0.25f, 1},
         4},
        {"no globals: the sun's colour and intensity", [] {}, {0.3f, 0.5f, 0.15f}, 4},
        // The light travels away from the camera's face: it is in shadow, the secondary colour.
        {"light direction global, from behind",
         [] {
             Shader::SetGlobalColor("_lightPrimaryColor", Color::white());
             Shader::SetGlobalColor("_lightSecondaryColor", {0.2f, 0, 0, 1});
             // The scene's sun still shines onto the visible face in this case, so seeing the
             // secondary colour proves that the direction global wins over the sun's own
             // direction.
             Shader::SetGlobalVector("_lightDir", {0, 0, -1, 0});
         },
         {0.2f, 0, 0},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Ambient light would add to each expected colour, so it is switched off before the exact
        // comparison.
        RenderSettings::SetAmbientLight(Color::black());
        MakeCamera({0, 0, -5});
        Light& sun = MakeSun({0, 0, 0}, {0.6f, 1.0f, 0.3f});  // along +z, onto the seen face
        // Half intensity gives the case without globals its expected value: {0.6, 1.0, 0.3} * 0.5
        // = {0.3, 0.5, 0.15}.
        sun.intensity = 0.5f;
        MakeMeshObject(MakeCube(), Toon(Color::white()));
        // Has to come after SetUp, as the reset would otherwise wipe the globals that the case is
        // about.
        c.setUp();
        const Rgb centre = Render().At(kCx, kCy);
        // The tolerance covers rounding to 8 bits: 0.5 of 255 is 127.5, which no channel can hold
        // exactly.
        EXPECT_TRUE(centre.Near(c.expected, c.tolerance)) << centre;
    }
}

TEST_F(WorldRenderTest, ToonRampTextureGlobalShadesTheLitSide) {
    RenderSettings::SetAmbientLight(Color::black());
    MakeCamera({0, 0, -5});
    MakeSun({0, 0, 0});
    MakeMeshObject(MakeCube(), Toon(Color::white()));
    Shader::SetGlobalColor("_lightPrimaryColor", Color::white());
    Shader::SetGlobalColor("_lightSecondaryColor", Color::black());
    // A ramp that is half-way grey everywhere: the lit face comes out half-way between.
    auto ramp = Texture2D::Create(4, 1, Color(0.5f, 0.5f, 0.5f, 1));
    // With primary white and secondary black, the ramp's 0.5 mixes to mid grey. If the ramp were
    // ignored, this fully lit face would come out white.
    Shader::SetGlobalTexture("_rampTexture", ramp);
    // The Render() in the message runs only when the check fails, so a passing test draws a single
    // frame here.
    EXPECT_TRUE(Render().At(kCx, kCy).Near({0.5f, 0.5f, 0.5f}, 4)) << Render().At(kCx, kCy);
}

TEST_F(WorldRenderTest, AmbientAndFogFromRenderSettings) {
    MakeCamera({0, 0, -5});
    auto& cube = MakeMeshObject(MakeCube(), Toon({0.5f, 0.5f, 0.5f, 1}));
    (void)cube;
    // No light at all: only the ambient light shows the cube.
    RenderSettings::SetAmbientLight({0, 1, 0, 1});
    // The material's 0.5 grey times the pure green ambient light gives {0, 0.5, 0}.
    EXPECT_TRUE(Render().At(kCx, kCy).Near({0, 0.5f, 0}, 4)) << Render().At(kCx, kCy);
    // Thick fog swallows it into the fog colour.
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({1, 0, 1, 1});
    RenderSettings::Get().fogMode = FogMode::Linear;
    RenderSettings::Get().fogStartDistance = 0;
    // Linear fog is complete from the end distance on. The cube is about five units from the
    // camera, far beyond 1, so nothing of its own colour may remain.
    RenderSettings::Get().fogEndDistance = 1;
    EXPECT_TRUE(Render().At(kCx, kCy).Near({1, 0, 1}, 4)) << Render().At(kCx, kCy);
}

// Toon is lit per vertex on one-sided triangles whose corners face one way, per pixel
// elsewhere (two-sided materials among them): both must give a flat face the same colour.
TEST_F(WorldRenderTest, FlatFacesShadeTheSameLitPerVertexOrPerPixel) {
    struct Case {
        const char* name;
        Vector3 sunEuler;  // the camera sees the cube's -z face
        bool textured, fog;
    };
    // Yaw turns the sun away from +z. At 0 degrees it meets the visible face head on, at 75 the
    // cosine is only about 0.26, and at 180 it shines from behind the cube. The last case adds a
    // texture and fog, so that those inputs are compared on both paths too.
    const Case cases[] = {
        {"lit face", {0, 0, 0}, false, false},
        {"glancing light, middle band", {0, 75, 0}, false, false},
        {"shadow side", {0, 180, 0}, false, false},
        {"textured, fogged", {20, 10, 0}, true, true},
    };
    auto checker = Texture2D::Create(4, 4, Color::white());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2) checker->SetPixel(x, y, {0.8f, 0.3f, 0.1f, 1});
    // Point filtering keeps the squares' edges hard, so the samples aren't blends of neighbouring
    // texels.
    checker->filterMode = FilterMode::Point;
    checker->Apply();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds the one-sided picture, lit per vertex, and index 1 the two-sided one, lit
        // per pixel. Everything else in the scene is built the same for both.
        Picture pictures[2];
        for (int twoSided = 0; twoSided < 2; ++twoSided) {
            TearDown();
            SetUp();
            RenderSettings::SetAmbientLight({0.1f, 0.1f, 0.15f, 1});
            if (c.fog) {
                RenderSettings::SetFog(true);
                RenderSettings::SetFogColor({0.6f, 0.7f, 0.9f, 1});
                RenderSettings::Get().fogMode = FogMode::Exponential;
                RenderSettings::Get().fogDensity = 0.12f;
            }
            MakeCamera({0, 0, -5});
            MakeSun(c.sunEuler, {0.9f, 0.8f, 0.6f});
            auto mat = Toon({0.7f, 0.9f, 0.5f, 1});
            if (c.textured) mat->SetMainTexture(checker);
            mat->SetFloat("_TwoSided", static_cast<float>(twoSided));
            MakeMeshObject(MakeCube(), mat);
            pictures[twoSided] = Render();
        }
        const Rgb centre = pictures[0].At(kCx, kCy);
        // Two empty pictures would agree everywhere, so the cube must be seen to be there before
        // they are compared.
        EXPECT_FALSE(centre.Near(kBackground)) << centre;
        // A grid of 11 by 7 points around the centre, because a difference in interpolation could
        // cancel out at a single pixel.
        for (int x = kCx - 30; x <= kCx + 30; x += 6)
            for (int y = kCy - 30; y <= kCy + 30; y += 10)
            {
                const Rgb a = pictures[0].At(x, y), b = pictures[1].At(x, y);
                // The limit is for the three channels together: one level off in two channels
                // passes, one level off in all three does not. ASSERT stops at the first bad pixel
                // instead of reporting up to 77.
                ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 2)
                    << x << "," << y << ": " << a << " vs " << b;
            }
    }
}

// Works on plain vectors through a static function, so it needs neither the fixture nor a window.
TEST(GlMeshCacheTest, TrianglesAreFlatWhenTheirCornerNormalsAgree) {
    using gl::GlMeshCache;
    const Vector3 up = Vector3::up();
    // A unit vector turned from +y towards +x by the given angle, so that the cases vary direction
    // alone.
    auto tilted = [](float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        return Vector3(std::sin(r), std::cos(r), 0);
    };
    struct Case {
        const char* name;
        Vector3 a, b, c;
        bool flat;
    };
    // Only direction counts, not length, and the limit lies somewhere between one and three
    // degrees. Missing normals are flat when all three are missing, but a single missing one among
    // real normals makes the triangle curved.
    const Case cases[] = {
        {"one normal", up, up, up, true},
        {"lengths differ", up, up * 3, up * 0.5f, true},
        {"one degree apart", up, tilted(1), up, true},
        {"three degrees apart", up, up, tilted(3), false},
        {"opposite", up, up, -up, false},
        {"no normals", Vector3::zero(), Vector3::zero(), Vector3::zero(), true},
        {"one missing", up, Vector3::zero(), up, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlMeshCache::FlatTriangle(c.a, c.b, c.c), c.flat) << c.name;
}

TEST_F(WorldRenderTest, MeshesMixingFlatAndCurvedTrianglesDrawThemAll) {
    MakeCamera({0, 0, -5});
    MakeSun({0, 0, 0});
    // Two quads side by side in one sub-mesh: the left one flat, the right one with its
    // corner normals fanned out as on a rounded surface.
    auto mesh = std::make_shared<Mesh>();
    auto quad = MakeQuad();
    // The left quad's vertices become 0 to 3 and the right quad's 4 to 7. The normals and indices
    // below depend on that order.
    for (Vector3 v : quad->vertices) mesh->vertices.push_back(v - Vector3(0.5f, 0, 0));
    for (Vector3 v : quad->vertices) mesh->vertices.push_back(v + Vector3(0.5f, 0, 0));
    mesh->normals.assign(8, Vector3::back());
    // Each normal leans outwards by 0.8 of its corner's offset from the right quad's centre. A
    // corner half a unit out on both axes gets (0.4, 0.4, -1) before normalising, far more than
    // the few degrees that still count as flat.
    for (int i = 4; i < 8; ++i)
        mesh->normals[i] = (Vector3::back() + (mesh->vertices[i] - Vector3(0.5f, 0, 0)) * 0.8f)
                               .normalized();
    std::vector<int> tris = quad->GetTriangles(0);
    // Repeats the first six indices for the second quad: 0 becomes 4, 3 becomes 7. The bound is a
    // fixed 6 because the vector grows in the loop. The sum is a new value, so a reallocation in
    // push_back can't invalidate it.
    for (int i = 0; i < 6; ++i) tris.push_back(tris[i] + 4);
    mesh->SetTriangles(tris);
    mesh->RecalculateBounds();
    auto flatOnly = MakeQuad();
    MakeMeshObject(mesh, Toon(Color::white()));
    MakeMeshObject(flatOnly, Toon(Color::white()), {0, 1.2f, 0});

    const Picture p = Render();
    const Camera* cam = Camera::main();
    for (Vector3 at : {Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(0, 1.2f, 0)}) {
        const Vector3 s = cam->WorldToScreenPoint(at);
        EXPECT_TRUE(p.At(static_cast<int>(s.x), static_cast<int>(s.y)).Near(Color::white(), 8))
            << at.x << "," << at.y << ": " << p.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // The mixed sub-mesh keeps its triangles in order and has a split copy after them; a
    // wholly flat one is not copied.
    const gl::GlMesh* mixed = backend().meshes().Get(mesh);
    ASSERT_NE(mixed, nullptr);
    const gl::GlMesh::SubMesh& m = mixed->subMeshes.at(0);
    // Two quads of two triangles make 12 indices, split into 6 flat and 6 curved. Counting from
    // all.first as 0, the original takes 0 to 11, the flat copy 12 to 17 and the curved copy 18 to
    // 23.
    EXPECT_EQ(m.all.count, 12);
    EXPECT_EQ(m.flat.count, 6);
    EXPECT_EQ(m.curved.count, 6);
    EXPECT_EQ(m.flat.first, m.all.first + 12);
    EXPECT_EQ(m.curved.first, m.flat.first + 6);
    const gl::GlMesh::SubMesh& f = backend().meshes().Get(flatOnly)->subMeshes.at(0);
    // Here the flat range is the very same range as the whole sub-mesh, so no extra indices are
    // stored.
    EXPECT_EQ(f.flat.first, f.all.first);
    EXPECT_EQ(f.flat.count, f.all.count);
    EXPECT_EQ(f.curved.count, 0);
}

// Trilinear textures get mipmaps on GPUs; software GL samples them bilinearly from the full
// size. Switching it over re-samples textures already uploaded.
TEST_F(WorldRenderTest, TrilinearTexturesAreMipmappedWhereTheRendererAffordsIt) {
    EXPECT_EQ(backend().textures().mipmaps(), !window().isSoftwareRenderer());
    auto tex = Texture2D::Create(8, 8, Color::white());
    tex->filterMode = FilterMode::Trilinear;
    tex->Apply();
    // Asks the cache for the texture on each call, since that is where a changed setting gets
    // applied, and then reads the filter back from GL itself. The texture has to be bound first,
    // because the query answers for whatever is bound.
    auto minFilter = [&] {
        const GLuint id = backend().textures().Get(tex);
        glBindTexture(GL_TEXTURE_2D, id);
        GLint f = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f);
        return f;
    };
    backend().textures().SetMipmaps(false);
    EXPECT_EQ(minFilter(), GL_LINEAR);
    backend().textures().SetMipmaps(true);
    EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_LINEAR);
    // There is no Apply after this change: the filter mode must take effect on the next Get,
    // unlike pixels, which wait for Apply.
    tex->filterMode = FilterMode::Bilinear;
    EXPECT_EQ(minFilter(), GL_LINEAR);
}

TEST_F(WorldRenderTest, ChangedMeshesAndTexturesAreUploadedAgain) {
    MakeCamera({0, 0, -5});
    auto mesh = MakeCube();
    auto tex = Texture2D::Create(2, 2, Color::green());
    auto mat = Unlit(Color::white());
    mat->SetMainTexture(tex);
    MakeMeshObject(mesh, mat);
    // Also puts the green version on the GPU. The steps below are about replacing an existing
    // upload, so this first frame is needed.
    EXPECT_TRUE(Render().At(kCx, kCy).Near(Color::green()));

    tex->SetPixels(std::vector<Color>(4, Color::red()));
    EXPECT_TRUE(Render().At(kCx, kCy).Near(Color::green())) << "pixels count only once applied";
    tex->Apply();
    EXPECT_TRUE(Render().At(kCx, kCy).Near(Color::red()));

    for (Vector3& v : mesh->vertices) v.x += 3;  // move the cube off the centre
    // The vertices were edited in place through a public vector, which tells nobody, so the mesh
    // has to announce the change itself.
    mesh->MarkChanged();
    const Picture p = Render();
    EXPECT_TRUE(p.At(kCx, kCy).Near(kBackground)) << p.At(kCx, kCy);
    // The new upload must take the place of the old one. A second entry would mean that each
    // change leaves a stale mesh behind in the cache.
    EXPECT_EQ(backend().meshes().size(), 1u);
}

TEST_F(WorldRenderTest, SubMeshesDrawWithTheirOwnMaterials) {
    MakeCamera({0, 0, -5});
    // Two quads side by side in one mesh, one sub-mesh each.
    auto mesh = std::make_shared<Mesh>();
    auto left = MakeQuad(), right = MakeQuad();
    mesh->vertices = left->vertices;
    for (Vector3 v : right->vertices) mesh->vertices.push_back(v + Vector3(1, 0, 0));
    // The quads were centred on x = 0 and x = 1; moving both by half a unit puts them at -0.5 and
    // 0.5, on either side of the screen's centre.
    for (Vector3& v : mesh->vertices) v.x -= 0.5f;
    // Sub-mesh 1 has to exist before triangles are assigned to it. Both index lists refer to the
    // one shared vertex array, hence 4 to 7 for the second quad.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
    GameObject& go = MakeMeshObject(mesh, nullptr);
    // Materials pair with sub-meshes by position: the first, red, draws the left quad and the
    // second, green, the right one.
    go.GetComponent<MeshRenderer>()->SetSharedMaterials(
        {Unlit(Color::red()), Unlit(Color::green())});

    const Picture p = Render();
    const Camera* cam = Camera::main();
    const Vector3 l = cam->WorldToScreenPoint({-0.5f, 0, 0}),
                  r = cam->WorldToScreenPoint({0.5f, 0, 0});
    EXPECT_TRUE(p.At(static_cast<int>(l.x), static_cast<int>(l.y)).Near(Color::red()));
    EXPECT_TRUE(p.At(static_cast<int>(r.x), static_cast<int>(r.y)).Near(Color::green()));
}

TEST_F(WorldRenderTest, SkinnedMeshDrawsAtItsRootBone) {
    MakeCamera({0, 0, -5});
    GameObject& bone = GameObject::Create("Root bone");
    bone.transform().SetPosition({1.2f, 0, 0});
    auto& skinned = GameObject::Create("Rider").AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = MakeCube();
    skinned.SetSharedMaterial(Unlit(Color::red()));
    // The skinned object itself stays at its default place while the bone is 1.2 to the right, so
    // the two possible drawing positions can be told apart.
    skinned.rootBone = &bone.transform();

    const Picture p = Render();
    const Vector3 at = Camera::main()->WorldToScreenPoint({1.2f, 0, 0});
    EXPECT_TRUE(p.At(static_cast<int>(at.x), static_cast<int>(at.y)).Near(Color::red()));
    EXPECT_TRUE(p.At(kCx - 30, kCy).Near(kBackground)) << "not at the renderer's own place";
}

TEST_F(WorldRenderTest, HiddenRenderersDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(GameObject& cube, Camera& cam)> hide;
    };
    const Case cases[] = {
        {"renderer disabled",
         [](GameObject& go, Camera&) { go.GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"object inactive", [](GameObject& go, Camera&) { go.SetActive(false); }},
        {"layer outside the culling mask",
         [](GameObject& go, Camera& cam) {
             // The mask has one bit per layer. ~(1 << 5) clears bit 5 alone, so the camera goes on
             // drawing all other layers.
             go.layer = 5;
             cam.cullingMask = ~(1 << 5);
         }},
        {"no material",
         [](GameObject& go, Camera&) { go.GetComponent<MeshRenderer>()->sharedMaterials.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Camera& cam = MakeCamera({0, 0, -5});
        GameObject& cube = MakeMeshObject(MakeCube(), Unlit(Color::red()));
        // The cube must be visible first, or the check after hiding it would prove nothing. Hiding
        // it after a drawn frame also shows that nothing kept from that frame brings it back.
        ASSERT_TRUE(Render().At(kCx, kCy).Near(Color::red()));
        c.hide(cube, cam);
        EXPECT_TRUE(Render().At(kCx, kCy).Near(kBackground)) << Render().At(kCx, kCy);
    }
}

// Meshes wholly outside the view are left out before drawing; the box that decides is the
// uploaded vertices', so a mesh whose own bounds were never recalculated still shows.
TEST_F(WorldRenderTest, MeshesOutsideTheViewAreCulledByTheirVertices) {
    MakeCamera({0, 0, -5});
    // The camera stands at z = -5 and looks along +z, so z = -20 is 15 units behind it.
    MakeMeshObject(MakeCube(), Unlit(Color::red()), {0, 0, -20});  // behind the camera
    MakeMeshObject(MakeCube(), Unlit(Color::red()), {40, 0, 0});   // far to the right
    // Vertices 30 units off the object's origin, placed back at the centre; Mesh::bounds()
    // still says the origin, which is off screen.
    auto shifted = MakeCube();
    for (Vector3& v : shifted->vertices) v.x += 30;
    // Makes sure that the stale bounds this case depends on really are stale. If editing vertices
    // ever updated them, the test would no longer tell the two boxes apart.
    ASSERT_EQ(shifted->bounds().center.x, 0.0f);
    // The vertices end up at 30 - 30 = 0, in the middle of the view, while the stale bounds would
    // place the box at x = -30 and have the mesh culled.
    MakeMeshObject(shifted, Unlit(Color::green()), {-30, 0, 0});

    const Picture p = Render();
    EXPECT_TRUE(p.At(kCx, kCy).Near(Color::green())) << p.At(kCx, kCy);
    // The counts belong to the latest frame, so they are read before anything else is rendered.
    // Two culled and one drawn accounts for all three cubes.
    EXPECT_EQ(backend().lastStats().culled, 2);
    EXPECT_EQ(backend().lastStats().draws, 1);
}

// A material without a shader still draws, in a colour that stands out, whereas a renderer with no
// material at all draws nothing.
TEST_F(WorldRenderTest, MissingShaderDrawsMagenta) {
    MakeCamera({0, 0, -5});
    MakeMeshObject(MakeCube(), Material::Create(nullptr, "Broken"));
    EXPECT_TRUE(Render().At(kCx, kCy).Near({1, 0, 1}));
}

TEST_F(WorldRenderTest, EffectsDrawThroughTheCentre) {
    struct Case {
        const char* name;
        std::function<void()> build;
        Color expected;
        int tolerance;
    };
    const Case cases[] = {
        {"line across the view",
         [] {
             auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
             // Runs from x = -2 to 2 through the origin, so the centre pixel falls in the middle
             // of its 0.5 width.
             line.SetPositions({{-2, 0, 0}, {2, 0, 0}});
             line.startWidth = line.endWidth = 0.5f;
             line.startColor = line.endColor = Color::red();
         },
         Color::red(), 3},
        {"particle billboard",
         [] {
             GameObject& go = GameObject::Create("Puff");
             auto& ps = go.AddComponent<ParticleSystem>();
             // Zero speed, no shape and no automatic emission leave exactly one particle, the one
             // from Emit, resting at the origin under the centre pixel. It is emitted last, once
             // its start values are in place.
             ps.main.startSpeed = 0;
             ps.main.startSize = 2.0f;
             ps.main.startColor = Color::green();
             ps.emission.enabled = false;
             ps.shape.enabled = false;
             go.AddComponent<ParticleSystemRenderer>();
             ps.Emit(1);
         },
         // The soft sprite is opaque at its middle.
         Color::green(), 16},
        {"additive particles add onto the background",
         [] {
             GameObject& go = GameObject::Create("Glow");
             auto& ps = go.AddComponent<ParticleSystem>();
             ps.main.startSpeed = 0;
             ps.main.startSize = 2.0f;
             ps.main.startColor = Color::red();
             ps.emission.enabled = false;
             ps.shape.enabled = false;
             auto mat = Material::Create(Shader::Find("Particles"), "Additive");
             // Red is added to what is already there. The red channel saturates at 1, while the 0
             // green and 0.4 blue in the expected colour come from the background alone; ordinary
             // blending would have covered that blue.
             mat->SetFloat("_Additive", 1);
             // A plain white texel keeps the particle at full strength, so the sum doesn't depend
             // on the soft sprite's falloff.
             mat->SetMainTexture(Texture2D::Create(1, 1, Color::white()));
             go.AddComponent<ParticleSystemRenderer>().SetSharedMaterial(mat);
             ps.Emit(1);
         },
         {1, 0, 0.4f},
         3},
        {"trail behind a moving object",
         [] {
             auto& trail = GameObject::Create("Trail").AddComponent<TrailRenderer>();
             trail.startColor = trail.endColor = Color::green();
             trail.startWidth = trail.endWidth = 0.5f;
             trail.transform().SetPosition({-2, 0, 0});
             trail.AddPosition({-2, 0, 0});
             trail.AddPosition({2, 0, 0});  // as if it had passed through the middle
         },
         Color::green(), 3},
        {"sprite",
         [] {
             auto& sr = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
             sr.sprite = Sprite::Create(Texture2D::Create(100, 100, Color::yellow()));
         },
         Color::yellow(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeCamera({0, 0, -5});
        c.build();
        const Picture p = Render();
        EXPECT_TRUE(p.At(kCx, kCy).Near(c.expected, c.tolerance)) << p.At(kCx, kCy);
        // Near the corner the background must remain, so an effect that floods the whole screen
        // doesn't pass.
        EXPECT_TRUE(p.At(2, 2).Near(kBackground));
    }
}

}  // namespace
}  // namespace gltest
