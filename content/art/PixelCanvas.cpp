/*
 * Rasterises shapes given as distance functions into a grid of float colours and turns the grid
 * into a texture. The sdf functions return closures that own copies of their inputs, so shapes can
 * be nested and kept freely; building one is cheap, and the cost comes when a canvas calls it for
 * each pixel. Fill, FillVertical, FillRadial and Outline all go through FillWith, which turns
 * distance into coverage, while Shadow has its own wider falloff. Both end in Blend, which lays
 * the colour over what is already there. The clip rectangle limits all drawing, and ToTexture may
 * be called at any point.
 */
#include "content/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/Mathf.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Vector2;

namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Vector2 Min2(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Max2(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

// Projects p onto the line and clamps to 0..1 so that points past an end measure to that end,
// which gives strokes their round caps. A segment of zero length would divide by zero, so it
// counts as the point a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? Mathf::Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h);
}

// Points along an elliptical arc, angles in degrees (may run either way).
void ArcPoints(std::vector<Vector2>& out, Vector2 c, Vector2 r, float fromDeg, float toDeg, int steps = 12) {
    // Both ends are included, giving steps + 1 points. They are appended to `out`, so an arc
    // continues a stroke already begun there.
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
    }
}

using Strokes = std::vector<std::vector<Vector2>>;

// Glyph strokes in a unit box (x and y 0..1, baseline at 0).
const std::map<char, Strokes>& Glyphs() {
    static const std::map<char, Strokes> glyphs = [] {
        std::map<char, Strokes> g;
        // Joins leading points, an arc and trailing points into one unbroken stroke. 'D' goes up
        // its stem, round the bowl from 90 to -90 degrees and back to the foot of the stem.
        auto arc = [](Vector2 c, Vector2 r, float a, float b, std::vector<Vector2> pre = {},
                      std::vector<Vector2> post = {}) {
            std::vector<Vector2> pts = std::move(pre);
            ArcPoints(pts, c, r, a, b, 14);
            pts.insert(pts.end(), post.begin(), post.end());
            return pts;
        };
        g['0'] = {arc({0.5f, 0.5f}, {0.42f, 0.5f}, 0, 360)};
        g['1'] = {{{0.22f, 0.76f}, {0.58f, 1.0f}, {0.58f, 0.0f}}};
        g['2'] = {arc({0.5f, 0.7f}, {0.4f, 0.3f}, 160, -35, {}, {{0.08f, 0.0f}, {0.94f, 0.0f}})};
        g['3'] = {arc({0.5f, 0.76f}, {0.38f, 0.24f}, 155, -90), arc({0.5f, 0.27f}, {0.44f, 0.27f}, 90, -155)};
        g['4'] = {{{0.72f, 0.0f}, {0.72f, 1.0f}, {0.04f, 0.32f}, {0.96f, 0.32f}}};
        g['G'] = {arc({0.5f, 0.5f}, {0.45f, 0.5f}, 40, 330, {}, {{0.95f, 0.45f}, {0.56f, 0.45f}})};
        g['O'] = {arc({0.5f, 0.5f}, {0.45f, 0.5f}, 0, 360)};
        g['S'] = {arc({0.5f, 0.75f}, {0.4f, 0.25f}, 15, 270), arc({0.5f, 0.25f}, {0.42f, 0.25f}, 90, -165)};
        g['T'] = {{{0.0f, 1.0f}, {1.0f, 1.0f}}, {{0.5f, 1.0f}, {0.5f, 0.0f}}};
        g['N'] = {{{0.08f, 0.0f}, {0.08f, 1.0f}, {0.92f, 0.0f}, {0.92f, 1.0f}}};
        g['D'] = {arc({0.42f, 0.5f}, {0.5f, 0.5f}, 90, -90, {{0.08f, 0.0f}, {0.08f, 1.0f}}, {{0.08f, 0.0f}})};
        g['R'] = {arc({0.5f, 0.74f}, {0.4f, 0.26f}, 90, -90, {{0.08f, 0.0f}, {0.08f, 1.0f}}, {{0.08f, 0.48f}}),
                  {{0.48f, 0.48f}, {0.94f, 0.0f}}};
        g['H'] = {{{0.08f, 0.0f}, {0.08f, 1.0f}}, {{0.92f, 0.0f}, {0.92f, 1.0f}}, {{0.08f, 0.5f}, {0.92f, 0.5f}}};
        g['!'] = {{{0.5f, 1.0f}, {0.5f, 0.3f}}, {{0.5f, 0.02f}, {0.5f, 0.0f}}};
        return g;
    }();
    return glyphs;
}

// Fractions of the text height. Text moves on by 0.82 of the height per character, and TextWidth
// must use the same two values to agree with it.
constexpr float kGlyphWidth = 0.6f, kGlyphSpacing = 0.22f;

}  // namespace

namespace sdf {

Sdf Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return Length(p - c) - r; };
}

Sdf Ellipse(Vector2 c, Vector2 r) {
    // Scaled-circle approximation: exact on the axes, close enough elsewhere for icons.
    const float k = std::min(r.x, r.y);
    return [=](Vector2 p) {
        const Vector2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        return (Length(q) - 1.0f) * k;
    };
}

Sdf RoundRect(Vector2 c, Vector2 h, float radius) {
    // A radius larger than either half size is cut down, so an oversized one gives a pill instead
    // of a broken shape.
    radius = std::min({radius, h.x, h.y});
    return [=](Vector2 p) {
        // Measures from the inner rectangle left after taking the radius off each side. For half
        // size 58, radius 22 and a point 60 px right of the centre, q.x is 24 and the result is 24
        // - 22 = 2 px outside.
        const Vector2 q{std::abs(p.x - c.x) - h.x + radius, std::abs(p.y - c.y) - h.y + radius};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Finds the nearest edge for the size of the distance and counts crossings for its sign. Needs at
// least one point, since v[0] is read at once, and no two neighbouring points may coincide, the
// last and first included, because an edge's squared length divides.
Sdf Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vector2 e = v[j] - v[i], w = p - v[i];
            const Vector2 b = w - e * Mathf::Clamp01(Dot(w, e) / Dot(e, e));
            d = std::min(d, Dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            // True when the edge crosses the height of p on one particular side of it, going up or
            // down. Each crossing flips the sign, so an odd number means inside, whichever way the
            // points run.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Segment(Vector2 a, Vector2 b, float t) {
    return [=](Vector2 p) { return SegmentDistance(p, a, b) - t * 0.5f; };
}

Sdf Polyline(std::vector<Vector2> pts, float t) {
    return [pts = std::move(pts), t](Vector2 p) {
        // With no points this huge value remains and nothing is drawn. A single point has no
        // segment, so it is handled separately and gives a round dot.
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
        if (pts.size() == 1) d = Length(p - pts[0]);
        return d - t * 0.5f;
    };
}

Sdf Arc(Vector2 c, float r, float t, float fromDeg, float toDeg) {
    const float span = toDeg - fromDeg;
    const float a0 = fromDeg * Mathf::Deg2Rad, a1 = toDeg * Mathf::Deg2Rad;
    const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    return [=](Vector2 p) {
        const Vector2 q = p - c;
        float ang = std::atan2(q.y, q.x) * Mathf::Rad2Deg - fromDeg;
        // Brings the angle, measured from the start of the arc, into 0..360. For an arc from 45 to
        // 135, a point straight down has -90 - 45 = -135, which becomes 225 and lies beyond the
        // span of 90. A full ring has a span of 360 and so accepts every angle. `toDeg` must not
        // be below `fromDeg`.
        ang = ang - 360.0f * std::floor(ang / 360.0f);
        if (ang <= span) return std::abs(Length(q) - r) - t * 0.5f;
        // Outside the span the nearest part is one of the two end faces, each a radial line across
        // the ring's thickness. This is what makes the ends flat.
        const float e0 = SegmentDistance(q, d0 * (r - t * 0.5f), d0 * (r + t * 0.5f));
        const float e1 = SegmentDistance(q, d1 * (r - t * 0.5f), d1 * (r + t * 0.5f));
        return std::min(e0, e1);
    };
}

Sdf Star(Vector2 c, float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so neighbouring points lie 180 / points degrees apart: 36
        // for five tips. Even steps are tips, starting from 90 degrees, straight up.
        const float a = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(v));
}

Sdf Regular(Vector2 c, float r, int sides, float rotationDeg) {
    std::vector<Vector2> v;
    for (int i = 0; i < sides; ++i) {
        const float a = (90.0f + rotationDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * Mathf::Deg2Rad;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(v));
}

// The nearer of two distances is inside if either is. Every level of nesting calls both operands
// for each pixel, so large unions cost accordingly.
Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, which makes this the intersection of a with
    // everything but b.
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}
// Shifts the zero line outwards. Where the input is a true distance, convex corners come out
// rounded by `grow`; a negative value draws the shape in.
Sdf Offset(Sdf a, float grow) {
    return [a = std::move(a), grow](Vector2 p) { return a(p) - grow; };
}
Sdf Translate(Sdf a, Vector2 by) {
    return [a = std::move(a), by](Vector2 p) { return a(p - by); };
}

float TextWidth(std::string_view text, float height) {
    // Returns early because size() - 1 would wrap round for an empty string. Otherwise there is
    // one gap fewer than characters: two at height 100 take 100 * (1.2 + 0.22) = 142.
    if (text.empty()) return 0.0f;
    return height * (kGlyphWidth * static_cast<float>(text.size()) + kGlyphSpacing * static_cast<float>(text.size() - 1));
}

Sdf Text(std::string_view text, Vector2 origin, float height, float thickness) {
    // The strokes' segments grouped by glyph, each group and segment with its bounding box: a
    // pixel skips every group and segment whose box lies no nearer than the best distance so
    // far, which can only be that far or further. The answer is the plain minimum over all.
    struct Segment {
        Vector2 a, b, lo, hi;
    };
    struct Group {
        Vector2 lo, hi;
        size_t first = 0, count = 0;
    };
    std::vector<Segment> segments;
    std::vector<Group> groups;
    float x = origin.x;
    for (char ch : text) {
        auto it = Glyphs().find(ch);
        if (it != Glyphs().end()) {
            // The box starts inside out so that the first segment sets it. The group refers to its
            // segments by index, which stays valid while the vector grows and when it is moved
            // into the closure.
            Group g{{1e9f, 1e9f}, {-1e9f, -1e9f}, segments.size(), 0};
            for (const auto& stroke : it->second) {
                std::vector<Vector2> pts;
                for (Vector2 q : stroke) pts.push_back({x + q.x * kGlyphWidth * height, origin.y + q.y * height});
                for (size_t i = 0; i + 1 < pts.size(); ++i) {
                    const Vector2 lo = Min2(pts[i], pts[i + 1]), hi = Max2(pts[i], pts[i + 1]);
                    segments.push_back({pts[i], pts[i + 1], lo, hi});
                    g.lo = Min2(g.lo, lo);
                    g.hi = Max2(g.hi, hi);
                }
            }
            g.count = segments.size() - g.first;
            if (g.count > 0) groups.push_back(g);
        }
        // Outside the test above, so a character without strokes, such as a space, still takes up
        // its width.
        x += (kGlyphWidth + kGlyphSpacing) * height;
    }
    auto boxSqr = [](Vector2 p, Vector2 lo, Vector2 hi) {
        const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
        const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
        return dx * dx + dy * dy;
    };
    return [segments = std::move(segments), groups = std::move(groups), thickness, boxSqr](Vector2 p) {
        float d = 1e9f;
        for (const Group& g : groups) {
            // Compares squares to avoid a root. This works because d is still the bare distance to
            // the centre line and never negative; the thickness may come off only after the loops.
            if (boxSqr(p, g.lo, g.hi) >= d * d) continue;
            for (size_t i = g.first; i < g.first + g.count; ++i) {
                const Segment& s = segments[i];
                if (boxSqr(p, s.lo, s.hi) >= d * d) continue;
                d = std::min(d, SegmentDistance(p, s.a, s.b));
            }
        }
        return d - thickness * 0.5f;
    };
}

}  // namespace sdf

// Sizes below 1 are raised to 1, so there is always a pixel. The other members read width_ and
// height_, which must therefore stay declared before them.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), clipX1_(width_), clipY1_(height_),
      pixels_(static_cast<size_t>(width_ * height_), Color::clear()) {}

void PixelCanvas::SetClip(int x0, int y0, int x1, int y1) {
    clipX0_ = std::clamp(x0, 0, width_);
    clipY0_ = std::clamp(y0, 0, height_);
    // The lower bound is the start just stored, so x0 must be set first. Reversed input then gives
    // an empty area, not an invalid loop: 150 to 100 on a canvas 192 wide becomes 150 to 150.
    clipX1_ = std::clamp(x1, clipX0_, width_);
    clipY1_ = std::clamp(y1, clipY0_, height_);
}

// Lays c over the pixel, with colours not multiplied by alpha. Coordinates are not checked; the
// callers' loops keep them within the clip.
void PixelCanvas::Blend(int x, int y, Color c, float coverage) {
    const float a = Mathf::Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    Color& d = pixels_[static_cast<size_t>(y * width_ + x)];
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) return;
    const float k = d.a * (1.0f - a);
    // Dividing by the new alpha undoes the weighting. On an empty pixel k is 0, so the colour is
    // taken unchanged and smooth edges pick up no black. White at half alpha over opaque black
    // gives 0.5 grey, still opaque.
    d = {(c.r * a + d.r * k) / outA, (c.g * a + d.g * k) / outA, (c.b * a + d.b * k) / outA, outA};
}

void PixelCanvas::FillWith(const Sdf& shape, const std::function<Color(Vector2)>& paint) {
    for (int y = clipY0_; y < clipY1_; ++y)
        for (int x = clipX0_; x < clipX1_; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Samples the pixel's centre. An edge running through it gives 0.5, and half a pixel
            // further in or out gives 1 or 0, so edges are one pixel soft. `paint` is called only
            // where something shows, and its alpha is scaled by the coverage.
            const float coverage = Mathf::Clamp01(0.5f - shape(p));
            if (coverage > 0.0f) Blend(x, y, paint(p), coverage);
        }
}

void PixelCanvas::Fill(const Sdf& shape, Color color) {
    FillWith(shape, [color](Vector2) { return color; });
}

void PixelCanvas::FillVertical(const Sdf& shape, Color bottom, Color top, float y0, float y1) {
    // y0 and y1 must differ, since their difference divides. They are canvas heights, unrelated to
    // the shape's own extent, so callers have to match them to the shape.
    FillWith(shape, [=](Vector2 p) { return Color::Lerp(bottom, top, (p.y - y0) / (y1 - y0)); });
}

void PixelCanvas::FillRadial(const Sdf& shape, Vector2 centre, float radius, Color inner, Color outer) {
    FillWith(shape, [=](Vector2 p) { return Color::Lerp(inner, outer, Length(p - centre) / radius); });
}

void PixelCanvas::Outline(const Sdf& shape, float width, Color color) {
    // The absolute distance turns the edge into the middle of a band reaching width / 2 to each
    // side. Holding `shape` by reference is enough because Fill finishes before this returns.
    Fill([&shape, width](Vector2 p) { return std::abs(shape(p)) - width * 0.5f; }, color);
}

void PixelCanvas::Shadow(const Sdf& shape, Vector2 offset, float blur, Color color) {
    // At least 1, which avoids dividing by zero and leaves an ordinary smooth edge.
    blur = std::max(blur, 1.0f);
    for (int y = clipY0_; y < clipY1_; ++y)
        for (int x = clipX0_; x < clipX1_; ++x) {
            // Moves the sample point backwards, which moves the shadow forwards by `offset`.
            const Vector2 p{static_cast<float>(x) + 0.5f - offset.x, static_cast<float>(y) + 0.5f - offset.y};
            // Opacity falls from full at blur / 2 inside the edge to none at blur / 2 outside.
            // With a blur of 8, that is 4 px each way and half on the edge. The curve below eases
            // both ends. The shadow is painted beneath the whole shape too, so draw it before the
            // shape.
            const float t = Mathf::Clamp01(0.5f - shape(p) / blur);
            Blend(x, y, color, t * t * (3.0f - 2.0f * t));
        }
}

std::shared_ptr<engine::Texture2D> PixelCanvas::ToTexture(std::string name) const {
    auto tex = engine::Texture2D::Create(width_, height_);
    tex->name = std::move(name);
    // Keeps filtering at the border from mixing in pixels of the opposite side.
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    tex->SetPixels(pixels_);
    tex->Apply();
    return tex;
}

}  // namespace content
