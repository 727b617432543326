// Image shapes on the CPU: fills cover the share of the rectangle they should, in the
// direction they should; nine slices keep their borders.
#include "engine/render/gl/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
