// Anti-aliased 2D drawing into RGBA pixels for the procedural sprites and icons. Shapes are
// signed distance functions in pixels (negative inside, y up from the bottom row); a pixel's
// coverage is how far its centre lies inside the edge, so edges come out smooth at any size.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace content {

using Sdf = std::function<float(engine::Vector2)>;

namespace sdf {
Sdf Circle(engine::Vector2 centre, float radius);
Sdf Ellipse(engine::Vector2 centre, engine::Vector2 radii);
// Rectangle of `halfSize` around `centre` with corners rounded by `radius`.
Sdf RoundRect(engine::Vector2 centre, engine::Vector2 halfSize, float radius);
// Closed polygon (any winding, may be concave).
Sdf Polygon(std::vector<engine::Vector2> points);
// Stroke of `thickness` along a line with round ends.
Sdf Segment(engine::Vector2 a, engine::Vector2 b, float thickness);
// Round-jointed stroke along connected points.
Sdf Polyline(std::vector<engine::Vector2> points, float thickness);
// Ring of `thickness` centred on `radius`, from `fromDeg` to `toDeg` anticlockwise (0 = +x),
// with flat ends.
Sdf Arc(engine::Vector2 centre, float radius, float thickness, float fromDeg, float toDeg);
// Star with `points` tips, first tip straight up.
Sdf Star(engine::Vector2 centre, float outerRadius, float innerRadius, int points = 5);
// Regular polygon with `sides`, first corner up, rotated by `rotationDeg`.
Sdf Regular(engine::Vector2 centre, float radius, int sides, float rotationDeg = 0);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);  // a without b
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf a, float grow);  // positive grows the shape
Sdf Translate(Sdf a, engine::Vector2 by);
// Block capitals and digits ("0"-"9", "A"-"Z", "!") drawn as strokes, left edge at `origin.x`,
// baseline at `origin.y`, `height` tall; letters are 0.6 × height wide plus spacing.
Sdf Text(std::string_view text, engine::Vector2 origin, float height, float thickness);
// Width Text() takes for `text` at `height`.
float TextWidth(std::string_view text, float height);
}  // namespace sdf

class PixelCanvas {
public:
    PixelCanvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(const Sdf& shape, engine::Color color);
    // Colour from `bottom` at y0 to `top` at y1 (pixels).
    void FillVertical(const Sdf& shape, engine::Color bottom, engine::Color top, float y0, float y1);
    // Colour from `inner` at the centre to `outer` at `radius`.
    void FillRadial(const Sdf& shape, engine::Vector2 centre, float radius, engine::Color inner, engine::Color outer);
    // A band `width` wide just inside and outside the edge.
    void Outline(const Sdf& shape, float width, engine::Color color);
    // Soft shadow of the shape moved by `offset`, blurred over `blur` pixels.
    void Shadow(const Sdf& shape, engine::Vector2 offset, float blur, engine::Color color);
    // Any per-pixel colour inside the shape.
    void FillWith(const Sdf& shape, const std::function<engine::Color(engine::Vector2)>& paint);

    // Later drawing touches only the pixels in [x0, x1) x [y0, y1), so small shapes on a large
    // canvas cost only their own area; ResetClip draws on the whole canvas again.
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip() { SetClip(0, 0, width_, height_); }

    engine::Color At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    std::shared_ptr<engine::Texture2D> ToTexture(std::string name) const;

private:
    void Blend(int x, int y, engine::Color c, float coverage);
    // Bounding rows/columns worth visiting: the whole canvas (shapes are cheap enough).
    int width_, height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
    std::vector<engine::Color> pixels_;
};

}  // namespace content
