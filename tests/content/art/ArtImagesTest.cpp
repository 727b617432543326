// Procedural textures and UI sprites: the expected sizes, real content, seamless tiling,
// toon ramp steps, and sprites that are clear where they are round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/art/Art.h"
#include "content/art/ArtSprites.h"
#include "content/art/CareerArt.h"
#include "content/art/MenuSprites.h"
#include "engine/testing/World.h"

using engine::Color;

namespace {

// Alpha is left out, so two pixels that differ only in transparency count as equal. With channels
// from 0 to 1 the result runs from 0 (same colour) to 3 (black against white), which is the scale
// for the limits used below.
float Diff(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Compares whole packed pixels, so two colours one step apart in a single channel already count as
// two. That makes it a cheap measure of detail: a flat fill gives 1, while noise gives hundreds.
int DistinctColours(const engine::Texture2D& t) {
    std::set<uint32_t> seen(t.pixels().begin(), t.pixels().end());
    return static_cast<int>(seen.size());
}

TEST(ArtTexturesTest, NamedTexturesHaveTheirSizesAndRealContent) {
    engine::testing::World world;
    struct Case {
        const char* name;
        int width, height, minColours;
    };
    const Case cases[] = {
        {"ramp_toon2", 128, 4, 2}, {"ramp_toon3", 128, 4, 3},    {"track_dirt", 256, 256, 200},
        {"infield_grass", 128, 128, 200}, {"band_boards", 1024, 160, 20}, {"white", 4, 4, 1},
        {"stand_seats", 32, 48, 12},
    };
    // Ties the table to the registry: a texture added to or removed from TextureNames() fails here
    // until its row follows. It is an ASSERT because the loop only looks at names in the table.
    ASSERT_EQ(content::Art::TextureNames().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = content::Art::Texture(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), c.width);
        EXPECT_EQ(t->height(), c.height);
        EXPECT_GE(DistinctColours(*t), c.minColours);
    }
}

TEST(ArtTexturesTest, RampsStepUpFromTheShadowSideToTheLitSide) {
    engine::testing::World world;
    for (auto [name, steps] : {std::pair{"ramp_toon2", 2}, {"ramp_toon3", 3}}) {
        SCOPED_TRACE(name);
        auto t = content::Art::Texture(name);
        float previous = -1;
        int plateaus = 0;
        for (int x = 0; x < t->width(); ++x) {
            const float v = t->GetPixel(x, 0).r;
            // The ramp may never fall from left to right; the small tolerance lets rounding within
            // a plateau pass.
            ASSERT_GE(v, previous - 1e-3f) << "x " << x;
            // A plateau is counted once, at its second pixel: this pixel equals the one before,
            // and that one differs from its own left neighbour. For 0, 0, 0, 1, 1 the count goes
            // up at x = 1 and x = 4 but not at x = 2, giving 2. At x = 1 there is no pixel at x -
            // 2, so the test for x == 1 has to stand before that read.
            if (x > 0 && std::abs(v - previous) < 1e-3f && (x == 1 || std::abs(t->GetPixel(x - 2, 0).r - previous) > 1e-3f))
                ++plateaus;
            previous = v;
        }
        EXPECT_EQ(plateaus, steps);
        EXPECT_LT(t->GetPixel(0, 0).r, 0.05f);
        EXPECT_GT(t->GetPixel(t->width() - 1, 0).r, 0.95f);
    }
}

TEST(ArtTexturesTest, DirtAndGrassTileWithoutASeam) {
    engine::testing::World world;
    for (const char* name : {"track_dirt", "infield_grass"}) {
        SCOPED_TRACE(name);
        auto t = content::Art::Texture(name);
        const int w = t->width(), h = t->height();
        // Across the wrap, neighbours differ no more than neighbours inside the image do.
        float across = 0, inside = 0;
        for (int y = 0; y < h; ++y) {
            across += Diff(t->GetPixel(w - 1, y), t->GetPixel(0, y));
            // The two middle columns serve as the yardstick for how much neighbours normally
            // differ in this texture.
            inside += Diff(t->GetPixel(w / 2 - 1, y), t->GetPixel(w / 2, y));
        }
        for (int x = 0; x < w; ++x) across += Diff(t->GetPixel(x, h - 1), t->GetPixel(x, 0));
        for (int x = 0; x < w; ++x) inside += Diff(t->GetPixel(x, h / 2 - 1), t->GetPixel(x, h / 2));
        // Both sums hold w + h pairs, 512 for a 256 by 256 texture, so they compare directly. The
        // factor and the added 1 leave room for chance differences, as noise never gives two equal
        // sums; a visible seam would raise nearly every pair across the wrap and go well past
        // them.
        EXPECT_LT(across, inside * 1.6f + 1.0f);
    }
}

TEST(ArtSpritesTest, EveryRegisteredSpriteIsDrawnWithClearCornersAndASolidMiddle) {
    engine::testing::World world;
    content::Art::Preload();
    ASSERT_GE(content::Art::SpriteNames().size(), 35u);
    // One sprite per name: a name two painters both use would hide one of them.
    const std::set<std::string> unique(content::Art::SpriteNames().begin(), content::Art::SpriteNames().end());
    EXPECT_EQ(unique.size(), content::Art::SpriteNames().size());
    for (const std::string& name : content::Art::SpriteNames()) {
        SCOPED_TRACE(name);
        auto s = content::Art::Sprite(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, name);
        ASSERT_NE(s->texture(), nullptr);
        const engine::Texture2D& t = *s->texture();
        // Width alone may be as small as 32 as long as the longer side reaches 96, so a narrow
        // upright sprite of 32 by 96 passes.
        EXPECT_GE(t.width(), 32);
        EXPECT_LE(t.width(), 1024);
        EXPECT_GE(std::max(t.width(), t.height()), 96);
        EXPECT_EQ(s->rect().width, static_cast<float>(t.width()));
        // Round shapes: nothing painted in the very corners. Backdrops and bars cover theirs.
        const auto& menuFullBleed = content::FullBleedSpriteNames();
        const auto& maps = content::CareerFullBleedSpriteNames();
        // The exceptions come from three places: two names written here and the lists kept beside
        // the menu and career painters. A new backdrop has to be in one of them, or its painted
        // corners fail below.
        const bool fullBleed = name == "promo_backdrop" || name == "startup_backdrop" ||
                               std::find(menuFullBleed.begin(), menuFullBleed.end(), name) != menuFullBleed.end() ||
                               std::find(maps.begin(), maps.end(), name) != maps.end();
        // The comparison works both ways: a round sprite must have all four corners clear, and a
        // full-bleed one must have all four painted. Listing a sprite as full-bleed by mistake
        // therefore fails too.
        for (auto [x, y] : {std::pair{0, 0}, {t.width() - 1, 0}, {0, t.height() - 1}, {t.width() - 1, t.height() - 1}})
            EXPECT_EQ(t.GetPixel(x, y).a < 0.05f, !fullBleed) << "corner " << x << "," << y;
        int opaque = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.GetPixel(x, y).a > 0.9f) ++opaque;
        // At least a twentieth of the area must be nearly opaque: for 96 by 96 that means more
        // than 460 pixels.
        EXPECT_GT(opaque, t.width() * t.height() / 20) << "hardly anything drawn";
        EXPECT_GE(DistinctColours(t), 16) << "flat placeholder";
    }
}

TEST(ArtSpritesTest, SlicedSpritesKeepTheirCornersInsideTheBorder) {
    engine::testing::World world;
    for (const char* name : {"button_normal", "button_pressed", "button_disabled", "button_secondary",
                             "button_secondary_pressed", "button_dark", "panel", "panel_light", "menu_pill",
                             "menu_bar_top", "menu_bar_bottom"}) {
        SCOPED_TRACE(name);
        auto s = content::Art::Sprite(name);
        ASSERT_NE(s, nullptr);
        const engine::Vector4 b = s->border();
        const engine::Texture2D& t = *s->texture();
        ASSERT_GT(b.x, 0);
        // The left and right borders together must leave some width over, and likewise the other
        // pair in height; otherwise there would be no middle to stretch and the loop below would
        // have no columns to compare.
        EXPECT_LT(b.x + b.z, static_cast<float>(t.width()));
        EXPECT_LT(b.y + b.w, static_cast<float>(t.height()));
        // The stretched middle is one colour along x: every column between the borders matches.
        const int y = t.height() / 2;
        // Only the row at half height is sampled, against its centre column. ASSERT stops at the
        // first column that differs instead of reporting each one.
        for (int x = static_cast<int>(b.x); x < t.width() - static_cast<int>(b.z); ++x)
            ASSERT_LT(Diff(t.GetPixel(x, y), t.GetPixel(t.width() / 2, y)), 0.02f) << "x " << x;
    }
}

TEST(ArtSpritesTest, TachoNeedleTurnsAboutItsHubAndTheDialShowsThePerfectBand) {
    engine::testing::World world;
    auto needle = content::Art::Sprite("tacho_needle");
    ASSERT_NE(needle, nullptr);
    // The pivot is where the needle is turned, so the pixel under it has to be solid; a pivot
    // beside the drawn hub would make the needle swing around empty space.
    const engine::Vector2 hub = needle->pivotPixels();
    EXPECT_GT(needle->texture()->GetPixel(static_cast<int>(hub.x), static_cast<int>(hub.y)).a, 0.9f);
    EXPECT_FLOAT_EQ(content::Tacho::NeedleAngle(0.5f), 0.0f);  // straight up at mid scale

    auto dial = content::Art::Sprite("tacho_dial");
    const engine::Texture2D& t = *dial->texture();
    // Turns a dial value into a pixel on a circle of radius 94 around (128, 128). An angle of 0
    // degrees gives (222, 128), for instance. The centre and radius are tied to how the dial is
    // painted, so a change of its size or of the band's radius must be followed here.
    auto at = [&](float v) {
        const float a = content::Tacho::ValueAngle(v) * engine::Mathf::Deg2Rad;
        return t.GetPixel(static_cast<int>(128 + 94 * std::cos(a)), static_cast<int>(128 + 94 * std::sin(a)));
    };
    const Color band = at((content::Tacho::kPerfectFrom + content::Tacho::kPerfectTo) * 0.5f);
    // A tenth of a unit below the band's lower edge, far enough from it that the soft edge of the
    // painted band does not matter.
    const Color outside = at(content::Tacho::kPerfectFrom - 0.1f);
    EXPECT_GT(band.g, 0.8f);
    EXPECT_LT(band.r, 0.4f);
    EXPECT_GT(Diff(band, outside), 0.5f);
}

}  // namespace
