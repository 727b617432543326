#include "engine/render/gl/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::gl {

namespace {

// Normalised point of the rectangle to a local point with its uv.
UiPoint At(const ImageShape& s, Vector2 n) {
    return {{s.rect.x + n.x * s.rect.width, s.rect.y + n.y * s.rect.height},
            {s.uv.x + n.x * s.uv.width, s.uv.y + n.y * s.uv.height}};
}

void Quad(const ImageShape& s, Vector2 lo, Vector2 hi, std::vector<UiPoint>& out) {
    if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return;
    const UiPoint a = At(s, lo), b = At(s, {lo.x, hi.y}), c = At(s, hi), d = At(s, {hi.x, lo.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from p (inside or on the unit square) leaves the square.
Vector2 Exit(Vector2 p, Vector2 d) {
    float t = 1e9f;
    if (d.x > 1e-7f) t = std::min(t, (1 - p.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - p.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -p.y / d.y);
    return {p.x + d.x * t, p.y + d.y * t};
}

// A fan around `pivot` from angle `start` over `sweep` degrees (negative = clockwise).
void Fan(const ImageShape& s, Vector2 pivot, float start, float sweep, std::vector<UiPoint>& out) {
    if (std::fabs(sweep) < 1e-4f) return;
    // Between two consecutive angles the exit points must lie on one edge, so every corner
    // inside the sweep is an angle of its own.
    std::vector<float> steps{0.0f, 1.0f};
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vector2 c : corners) {
        const Vector2 d{c.x - pivot.x, c.y - pivot.y};
        if (d.x * d.x + d.y * d.y < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg - start;
        // Distance along the sweep's direction, 0..360.
        if (sweep < 0) a = -a;
        a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
        const float f = a / std::fabs(sweep);
        if (f > 1e-5f && f < 1 - 1e-5f) steps.push_back(f);
    }
    std::sort(steps.begin(), steps.end());
    auto pointAt = [&](float f) {
        const float a = (start + sweep * f) * Mathf::Deg2Rad;
        return Exit(pivot, {std::cos(a), std::sin(a)});
    };
    const UiPoint centre = At(s, pivot);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const UiPoint a = At(s, pointAt(steps[i])), b = At(s, pointAt(steps[i + 1]));
        out.insert(out.end(), {centre, a, b});
    }
}

void Filled(const ImageShape& s, std::vector<UiPoint>& out) {
    const float f = Mathf::Clamp01(s.fillAmount);
    if (f <= 0) return;
    const int origin = ((s.fillOrigin % 4) + 4) % 4;
    const float turn = s.fillClockwise ? -1.0f : 1.0f;
    switch (s.fillMethod) {
        case Image::FillMethod::Horizontal:
            if (origin % 2 == 0)
                Quad(s, {0, 0}, {f, 1}, out);
            else
                Quad(s, {1 - f, 0}, {1, 1}, out);
            return;
        case Image::FillMethod::Vertical:
            if (origin % 2 == 0)
                Quad(s, {0, 0}, {1, f}, out);
            else
                Quad(s, {0, 1 - f}, {1, 1}, out);
            return;
        case Image::FillMethod::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right; the fan spans the corner.
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kInward[4] = {45, -45, -135, 135};
            Fan(s, kCorner[origin], kInward[origin] - turn * 45.0f, turn * 90.0f * f, out);
            return;
        }
        case Image::FillMethod::Radial180: {
            // Origins: bottom, left, top, right edge; the fan spans the half facing inwards.
            static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[4] = {90, 0, -90, 180};
            Fan(s, kEdge[origin], kInward[origin] - turn * 90.0f, turn * 180.0f * f, out);
            return;
        }
        case Image::FillMethod::Radial360: {
            // Origins: bottom, right, top, left: the sweep starts pointing there.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            Fan(s, {0.5f, 0.5f}, kStart[origin], turn * 360.0f * f, out);
            return;
        }
    }
}

void Sliced(const ImageShape& s, std::vector<UiPoint>& out) {
    const Rect& r = s.rect;
    float l = s.border.x, b = s.border.y, rt = s.border.z, t = s.border.w;
    // Borders wider than the rectangle shrink together.
    if (l + rt > r.width && l + rt > 0) {
        const float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    const Rect& u = s.uv;
    const float us[4] = {u.xMin(), u.xMin() + s.uvBorder.x, u.xMax() - s.uvBorder.z, u.xMax()};
    const float vs[4] = {u.yMin(), u.yMin() + s.uvBorder.y, u.yMax() - s.uvBorder.w, u.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const UiPoint a{{xs[i], ys[j]}, {us[i], vs[j]}},
                bb{{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}};
            const UiPoint c{{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}},
                d{{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}};
            out.insert(out.end(), {a, bb, c, a, c, d});
        }
}

}  // namespace

void BuildImageShape(const ImageShape& shape, std::vector<UiPoint>& out) {
    const bool hasBorder =
        shape.border.x > 0 || shape.border.y > 0 || shape.border.z > 0 || shape.border.w > 0;
    if (shape.type == Image::Type::Filled)
        Filled(shape, out);
    else if (shape.type == Image::Type::Sliced && hasBorder)
        Sliced(shape, out);
    else
        Quad(shape, {0, 0}, {1, 1}, out);
}

}  // namespace engine::gl
