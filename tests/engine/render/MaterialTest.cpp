/*
 * Checks the value and sharing rules of materials, shaders and textures without drawing anything.
 * Renderers share a material until one asks for its own, which then fills that renderer's slot.
 * Version numbers tell whether content has changed, so the tests compare them before and after
 * edits. Shader globals live and die with a World, while textures can exist outside one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;

TEST(MaterialTest, RendererMaterialIsAPrivateCopyOfTheSharedOne) {
    World world;
    auto shared = Material::Create(Shader::Find("Toon"), "Paint");
    shared->SetColor(Color::red());
    shared->SetFloat("_Gloss", 0.25f);
    auto& a = GameObject::Create("a").AddComponent<MeshRenderer>();
    auto& b = GameObject::Create("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // Asking for the material is what makes the copy. Reading through sharedMaterial() makes none,
    // which is why b still holds the original below.
    auto mine = a.material();
    ASSERT_TRUE(mine);
    EXPECT_NE(mine, shared);
    EXPECT_EQ(mine->name, "Paint (Instance)");
    EXPECT_EQ(mine->shader, shared->shader);
    EXPECT_FLOAT_EQ(mine->GetFloat("_Gloss"), 0.25f) << "the copy starts with every property";
    mine->SetColor(Color::blue());

    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial(), mine) << "the instance takes the renderer's slot";
    EXPECT_EQ(a.material(), mine) << "later calls return the same instance";
    EXPECT_EQ(a.material()->color(), Color::blue());

    a.SetSharedMaterial(shared);
    // The earlier instance is not brought back for the shared material; the slot's current content
    // decides whether a copy is made.
    EXPECT_NE(a.material(), shared) << "a shared material put back is copied again";
}

TEST(MaterialTest, MaterialsCopiesEverySlotOnce) {
    World world;
    auto m0 = Material::Create(Shader::Find("Toon"), "Body");
    auto m1 = Material::Create(Shader::Find("Unlit"), "Glass");
    auto& r = GameObject::Create("r").AddComponent<MeshRenderer>();
    // The empty third slot must stay in place as null, so that indexes still match the slots.
    r.SetSharedMaterials({m0, m1, nullptr});
    auto first = r.materials();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0], m0);
    EXPECT_NE(first[1], m1);
    EXPECT_EQ(first[1]->shader->name(), "Unlit");
    EXPECT_EQ(first[2], nullptr);
    // Compares pointers, so equality means the second call made no new copies. material() is then
    // the first slot's instance.
    EXPECT_EQ(r.materials(), first);
    EXPECT_EQ(r.material(), first[0]);
    // Without a shader to ask, the queue is 2000.
    EXPECT_EQ(Material::Create(nullptr)->renderQueue(), 2000);
}

TEST(MaterialTest, PropertiesHaveDefaultsAndBumpTheVersion) {
    World world;
    Material m(Shader::Find("Particles"));
    EXPECT_EQ(m.color(), Color::white()) << "unset _Color reads white";
    // Reading the default does not store it: the property remains absent after color() has
    // returned white.
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.renderQueue(), 3000) << "transparent shader queue";
    const uint64_t v = m.version();
    auto tex = Texture2D::Create(2, 2);
    m.SetMainTexture(tex);
    m.SetVector("_Offset", {1, 2, 3, 4});
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
    m.SetRenderQueue(2500);
    // The copy takes over the queue set by hand, not just the shader's 3000, and has its own
    // property table: clearing its _Offset leaves the original's alone.
    Material copy(m);
    EXPECT_EQ(copy.renderQueue(), 2500);
    copy.SetVector("_Offset", {});
    EXPECT_EQ(m.GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
}

TEST(ShaderTest, BuiltInShadersAreFoundByName) {
    World world;
    for (const char* name : {"Toon", "Unlit", "Particles", "UI"}) {
        const Shader* s = Shader::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name(), name);
        EXPECT_EQ(Shader::Find(name), s) << "one object per name";
    }
    EXPECT_EQ(Shader::Find("Standard"), nullptr);
    EXPECT_TRUE(world.log().ContainsSubstring("Standard"));
}

TEST(ShaderTest, GlobalsRoundTripAndBelongToOneRuntime) {
    // Made outside both Worlds, so the texture outlives the first one and a null result later can
    // only mean that the global was dropped.
    auto ramp = Texture2D::Create(4, 1);
    {
        World world;
        Shader::SetGlobalColor("_lightPrimaryColor", Color(0.9f, 0.8f, 0.7f));
        // The same name set again replaces the value, hence the single entry counted in
        // globals().colors below.
        Shader::SetGlobalColor("_lightPrimaryColor", Color(1.0f, 0.5f, 0.25f));
        Shader::SetGlobalVector("_lightDir", {0, -1, 0, 0});
        Shader::SetGlobalFloat("_rampOffset", 0.5f);
        Shader::SetGlobalTexture("_rampTexture", ramp);
        EXPECT_EQ(Shader::GetGlobalColor("_lightPrimaryColor"), Color(1.0f, 0.5f, 0.25f));
        EXPECT_EQ(Shader::GetGlobalVector("_lightDir"), (Vector4{0, -1, 0, 0}));
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_rampOffset"), 0.5f);
        EXPECT_EQ(Shader::GetGlobalTexture("_rampTexture"), ramp);
        EXPECT_EQ(Shader::globals().colors.size(), 1u);
    }
    World world;
    // An unset global colour reads clear, unlike a material's unset _Color, which reads white.
    EXPECT_EQ(Shader::GetGlobalColor("_lightPrimaryColor"), Color::clear());
    EXPECT_EQ(Shader::GetGlobalTexture("_rampTexture"), nullptr);
}

// A texture whose image can be made again lets its pixels go and reads the same after; one
// whose pixels were written keeps them.
TEST(Texture2DTest, UnloadedPixelsAreMadeAgainUnlessWritten) {
    Texture2D tex(2, 1, Color::black());
    EXPECT_FALSE(tex.UnloadPixels()) << "no reloader: nothing could make the pixels again";
    int reloads = 0;
    tex.SetPackedPixels({0x11223344u, 0x55667788u});
    // The lambda counts its runs through a reference, so the checks can tell a reload from pixels
    // that were kept.
    tex.SetReloader([&reloads] {
        ++reloads;
        return std::vector<uint32_t>{0x11223344u, 0x55667788u};
    });
    EXPECT_TRUE(tex.UnloadPixels());
    EXPECT_FALSE(tex.pixelsLoaded());
    // Read while the pixels are out, so the later comparison shows that reloading alone leaves the
    // version as it was.
    const uint64_t version = tex.version();
    EXPECT_EQ(tex.GetPixel(1, 0).ToRGBA8(), 0x55667788u);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(tex.pixels(), (std::vector<uint32_t>{0x11223344u, 0x55667788u}));
    EXPECT_EQ(reloads, 1) << "made once, then kept";
    EXPECT_EQ(tex.version(), version) << "the same image: nothing to upload again";

    EXPECT_TRUE(tex.UnloadPixels());
    // Setting one pixel needs the others first: the reload brings back both, then pixel 0 is
    // overwritten and pixel 1 still reads 0x55667788.
    tex.SetPixel(0, 0, Color::red());
    EXPECT_EQ(reloads, 2) << "a write starts from the image as it was";
    EXPECT_EQ(tex.pixels()[1], 0x55667788u);
    EXPECT_FALSE(tex.UnloadPixels()) << "written pixels are the texture's own";
    EXPECT_EQ(tex.GetPixel(0, 0).ToRGBA8(), Color::red().ToRGBA8());

    Texture2D wrong(3, 1, Color::black());
    // One pixel for a 3 x 1 texture does not fit, so the result is discarded and three zero pixels
    // stand in.
    wrong.SetReloader([] { return std::vector<uint32_t>{1u}; });
    ASSERT_TRUE(wrong.UnloadPixels());
    EXPECT_EQ(wrong.pixels(), (std::vector<uint32_t>(3, 0u))) << "a reload of another shape reads clear";
}

TEST(Texture2DTest, PixelsRoundTripAndApplyBumpsTheVersion) {
    World world;
    Texture2D tex(4, 2, Color::black());
    tex.SetPixel(3, 1, Color::FromBytes(10, 20, 30, 40));
    tex.SetPixel(9, 9, Color::red());  // outside: ignored
    EXPECT_EQ(tex.GetPixel(3, 1).ToRGBA8(), Color::FromBytes(10, 20, 30, 40).ToRGBA8());
    // Row 1 of a texture 4 wide starts at index 4, so x = 3 is index 7. The bytes 10, 20, 30, 40
    // are 0A, 14, 1E, 28 in hex, with red in the highest.
    EXPECT_EQ(tex.pixels()[1 * 4 + 3], 0x0A141E28u) << "rows from the bottom, RGBA8 packed";
    const uint64_t v = tex.version();
    tex.Apply();
    EXPECT_GT(tex.version(), v);

    // Reads outside the texture follow the wrap mode.
    struct Case {
        TextureWrapMode mode;
        int x;
        int expectX;
    };
    // Red values 0, 50, 100 and 150 make every column different, so a wrong wrap cannot match by
    // chance.
    for (int x = 0; x < 4; ++x) tex.SetPixel(x, 0, Color::FromBytes(static_cast<uint8_t>(x * 50), 0, 0));
    // With a width of 4, Repeat takes 5 to 1 and -1 to 3, and Clamp stops at 0 or 3. Mirror
    // repeats the edge texel first, so 4 gives 3 and -1 gives 0.
    const Case cases[] = {{TextureWrapMode::Repeat, 5, 1}, {TextureWrapMode::Repeat, -1, 3},
                          {TextureWrapMode::Clamp, 7, 3},  {TextureWrapMode::Clamp, -2, 0},
                          {TextureWrapMode::Mirror, 4, 3}, {TextureWrapMode::Mirror, -1, 0}};
    for (const Case& c : cases) {
        tex.wrapMode = c.mode;
        EXPECT_EQ(tex.GetPixel(c.x, 0).ToRGBA8(), tex.GetPixel(c.expectX, 0).ToRGBA8())
            << "mode " << static_cast<int>(c.mode) << " x " << c.x;
    }
    tex.wrapMode = TextureWrapMode::Clamp;
    // Texel centres lie at half steps: 0.25 * 4 - 0.5 = 0.5 across, midway between red 0 and 50,
    // and 0.25 * 2 - 0.5 = 0 up, exactly the bottom row. The expected red is 25 / 255, about
    // 0.098.
    EXPECT_NEAR(tex.GetPixelBilinear(0.25f, 0.25f).r, 50.0f / 255.0f * 0.5f, 0.01f)
        << "halfway between texels 0 and 1 of the bottom row";
}
