// Image shapes on the CPU: fills cover the share of the rectangle they should, in the
// direction they should; nine slices keep their borders; simple images cut to their ink.
#include "engine/render/gl/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;
using namespace engine::gl;

namespace {

float Area(const std::vector<UiPoint>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

Vector2 Centroid(const std::vector<UiPoint>& tris) {
    Vector2 c;
    float total = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const std::vector<UiPoint> one(tris.begin() + static_cast<long>(i),
                                       tris.begin() + static_cast<long>(i) + 3);
        const float a = Area(one);
        c = c + (tris[i].position + tris[i + 1].position + tris[i + 2].position) * (a / 3.0f);
        total += a;
    }
    return total > 0 ? c * (1.0f / total) : c;
}

ImageShape Filled(Image::FillMethod method, float amount, int origin = 0, bool clockwise = true) {
    ImageShape s;
    s.type = Image::Type::Filled;
    s.fillMethod = method;
    s.fillAmount = amount;
    s.fillOrigin = origin;
    s.fillClockwise = clockwise;
    s.rect = {0, 0, 200, 100};  // not square: fills work in the normalised square
    return s;
}

TEST(ImageGeometryTest, FillsCoverTheirShare) {
    using M = Image::FillMethod;
    struct Case {
        M method;
        float amount;
        int origin;
        float share;  // of the rectangle's area
    };
    const Case cases[] = {
        {M::Radial360, 0.125f, 0, 0.125f}, {M::Radial360, 0.5f, 1, 0.5f},
        {M::Radial360, 0.875f, 2, 0.875f}, {M::Radial360, 1.0f, 3, 1.0f},
        {M::Radial360, 0.0f, 0, 0.0f},     {M::Radial360, 1.5f, 0, 1.0f},
        {M::Radial180, 0.5f, 0, 0.5f},     {M::Radial180, 1.0f, 1, 1.0f},
        {M::Radial90, 0.5f, 2, 0.5f},      {M::Radial90, 1.0f, 3, 1.0f},
        {M::Horizontal, 0.3f, 0, 0.3f},    {M::Vertical, 0.7f, 1, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.method) << " " << c.amount << " origin " << c.origin);
        std::vector<UiPoint> tris;
        BuildImageShape(Filled(c.method, c.amount, c.origin), tris);
        EXPECT_NEAR(Area(tris), c.share * 200 * 100, 1.0f);
    }
}

TEST(ImageGeometryTest, RadialFillsStartAtTheirOriginAndTurnTheirWay) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        Vector2 centroidSide;  // sign of the centroid from the rectangle's middle
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Radial360, 0, true, {-1, -1}},  // from the bottom, clockwise: towards the left
        {M::Radial360, 0, false, {1, -1}},
        {M::Radial360, 2, true, {1, 1}},    // from the top, clockwise: towards the right
        {M::Radial180, 0, true, {-1, -1}},  // bottom edge, clockwise: from the left, low down
        {M::Radial90, 0, true, {-1, 1}},    // bottom-left corner, clockwise: from straight up
        {M::Radial90, 0, false, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << " origin " << c.origin
                                          << " cw " << c.clockwise);
        std::vector<UiPoint> tris;
        BuildImageShape(Filled(c.method, 0.25f, c.origin, c.clockwise), tris);
        const Vector2 d = Centroid(tris) - Vector2{100, 50};
        EXPECT_GT(d.x * c.centroidSide.x, 0.0f) << d.x;
        EXPECT_GT(d.y * c.centroidSide.y, 0.0f) << d.y;
    }
}

TEST(ImageGeometryTest, UvsFollowPositionsAcrossTheSpriteRect) {
    ImageShape s = Filled(Image::FillMethod::Radial360, 0.6f);
    s.uv = {0.25f, 0.5f, 0.5f, 0.25f};
    std::vector<UiPoint> tris;
    BuildImageShape(s, tris);
    for (const UiPoint& p : tris) {
        EXPECT_NEAR(p.uv.x, 0.25f + p.position.x / 200 * 0.5f, 1e-5f);
        EXPECT_NEAR(p.uv.y, 0.5f + p.position.y / 100 * 0.25f, 1e-5f);
    }
}

TEST(ImageGeometryTest, NineSlicesKeepBordersAndShrinkThemWhenTooWide) {
    ImageShape s;
    s.type = Image::Type::Sliced;
    s.rect = {0, 0, 100, 50};
    s.border = {10, 5, 20, 15};
    s.uvBorder = {0.1f, 0.1f, 0.2f, 0.3f};
    std::vector<UiPoint> tris;
    BuildImageShape(s, tris);
    EXPECT_EQ(tris.size(), 9u * 6u);
    EXPECT_NEAR(Area(tris), 100 * 50, 1e-2f);
    // The bottom-left slice is exactly the border box, with the border's uvs.
    EXPECT_EQ(tris[2].position.x, 10.0f);
    EXPECT_EQ(tris[2].position.y, 5.0f);
    EXPECT_FLOAT_EQ(tris[2].uv.x, 0.1f);
    EXPECT_FLOAT_EQ(tris[2].uv.y, 0.1f);

    s.rect = {0, 0, 15, 50};  // narrower than left + right borders: both shrink by half
    tris.clear();
    BuildImageShape(s, tris);
    EXPECT_NEAR(Area(tris), 15 * 50, 1e-2f);
    EXPECT_FLOAT_EQ(tris[2].position.x, 5.0f);
}

// RGBA8, bottom row first: a disc of ink in a transparent square, one inked texel alone
// in the last column (a repeating sampler reaches it from the first).
std::vector<uint8_t> DiscTexture(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - size * 0.5f, dy = static_cast<float>(y) + 0.5f - size * 0.5f;
            const bool ink = std::sqrt(dx * dx + dy * dy) < size * 0.35f || (x == size - 1 && y == size / 3);
            px[static_cast<size_t>(y * size + x) * 4 + 3] = ink ? 200 : 0;
        }
    return px;
}

// Some of the four texels a bilinear sample at `uv` reads has ink (edges wrap).
bool SampleReadsInk(const std::vector<uint8_t>& px, int size, Vector2 uv) {
    const int x0 = static_cast<int>(std::floor(uv.x * size - 0.5f)), y0 = static_cast<int>(std::floor(uv.y * size - 0.5f));
    for (int y : {y0, y0 + 1})
        for (int x : {x0, x0 + 1}) {
            const int wx = (x % size + size) % size, wy = (y % size + size) % size;
            if (px[static_cast<size_t>(wy * size + wx) * 4 + 3] != 0) return true;
        }
    return false;
}

// How many triangles hold p inside (-1: p lies on an edge).
int Covering(const std::vector<UiPoint>& tris, Vector2 p) {
    int n = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        float s[3];
        for (int k = 0; k < 3; ++k) {
            const Vector2 a = tris[i + k].position, b = tris[i + (k + 1) % 3].position;
            s[k] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (std::fabs(s[k]) < 1e-3f) return -1;
        }
        if ((s[0] > 0 && s[1] > 0 && s[2] > 0) || (s[0] < 0 && s[1] < 0 && s[2] < 0)) ++n;
    }
    return n;
}

// Every point whose sample reads ink is drawn once, nothing is drawn twice, and the cut
// shape is well under the quad: for the whole texture and for a sprite that is part of it.
TEST(ImageGeometryTest, SimpleImagesCutToTheirInkDrawEveryInkedPixelOnce) {
    constexpr int kSize = 40;
    const std::vector<uint8_t> px = DiscTexture(kSize);
    const AlphaSpans spans = MeasureAlphaSpans(px.data(), kSize, kSize);
    ASSERT_TRUE(spans.trims());
    struct Case {
        Rect uv;
        float maxShare;  // of the rectangle's area
    };
    for (const Case& c : {Case{{0, 0, 1, 1}, 0.75f}, Case{{0.25f, 0.1f, 0.75f, 0.5f}, 0.9f}}) {
        SCOPED_TRACE(testing::Message() << "uv " << c.uv.x << ", " << c.uv.y);
        ImageShape s;
        s.rect = {10, 20, 300, 240};
        s.uv = c.uv;
        s.spans = &spans;
        std::vector<UiPoint> tris;
        BuildImageShape(s, tris);
        EXPECT_LT(Area(tris), c.maxShare * s.rect.width * s.rect.height);
        int inked = 0;
        for (float fy = 0.001f; fy < 1; fy += 0.0031f)
            for (float fx = 0.001f; fx < 1; fx += 0.0029f) {
                const Vector2 p{s.rect.x + fx * s.rect.width, s.rect.y + fy * s.rect.height};
                const int n = Covering(tris, p);
                if (n < 0) continue;
                ASSERT_LE(n, 1) << "drawn twice at " << fx << ", " << fy;
                if (!SampleReadsInk(px, kSize, {c.uv.x + fx * c.uv.width, c.uv.y + fy * c.uv.height})) continue;
                ASSERT_EQ(n, 1) << "ink left out at " << fx << ", " << fy;
                ++inked;
            }
        EXPECT_GT(inked, 1000);
    }
    // The lone texel in the last column: a sample at the first column's edge reads it.
    ImageShape s;
    s.rect = {0, 0, 400, 400};
    s.spans = &spans;
    std::vector<UiPoint> tris;
    BuildImageShape(s, tris);
    EXPECT_EQ(Covering(tris, {0.5f, (kSize / 3 + 0.5f) * 10.0f}), 1);
}

TEST(ImageGeometryTest, TexturesInkedAcrossOrNotAtAllAreNotCut) {
    constexpr int kSize = 8;
    std::vector<uint8_t> full(kSize * kSize * 4, 255), empty(kSize * kSize * 4, 0);
    EXPECT_FALSE(MeasureAlphaSpans(full.data(), kSize, kSize).trims());
    EXPECT_FALSE(MeasureAlphaSpans(empty.data(), kSize, kSize).trims());
    const AlphaSpans spans = MeasureAlphaSpans(full.data(), kSize, kSize);
    ImageShape s;
    s.rect = {0, 0, 80, 80};
    s.spans = &spans;
    std::vector<UiPoint> tris;
    BuildImageShape(s, tris);
    EXPECT_EQ(tris.size(), 6u);
}

}  // namespace
