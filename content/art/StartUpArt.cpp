/*
 * Draws the start-up pictures in code: a builder makes a PixelCanvas, lays shapes on it from back
 * to front and passes it to Finish for a named sprite. BuildStartUpSprite looks the name up in
 * kEntries and runs that builder, and StartUpSpriteNames lists the same table. Shapes are
 * functions of a point that are negative inside, with y upward, so they can be cut, grown, moved
 * and turned before a pixel is painted. The builders keep no state between calls, so a name gives
 * the same picture each time.
 */
#include "content/art/StartUpArt.h"

#include <cmath>
#include <functional>

#include "content/art/ColorOps.h"
#include "content/art/PixelCanvas.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector4;

namespace {

constexpr Color kShadow{0, 0, 0, 0.4f};
constexpr Color kNightTop{0.03f, 0.045f, 0.11f, 1};
constexpr Color kNightMid{0.09f, 0.14f, 0.3f, 1};
constexpr Color kDusk{0.22f, 0.13f, 0.26f, 1};
constexpr Color kFloodlight{1.0f, 0.93f, 0.72f, 1};
constexpr Color kGold{1.0f, 0.74f, 0.16f, 1};
constexpr Color kDirt{0.73f, 0.36f, 0.17f, 1};


std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name, Vector4 border = {}) {
    auto sprite = engine::Sprite::Create(c.ToTexture(name),
                                         {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())},
                                         {0.5f, 0.5f}, 100.0f, border);
    sprite->name = name;
    return sprite;
}

// The shape turned by `degrees` (anticlockwise) about `pivot`.
Sdf Rotate(Sdf shape, Vector2 pivot, float degrees) {
    // The sampling point is turned the other way, hence the minus, and the unturned shape is asked
    // there. At 90 degrees the point 10 above the pivot is looked up 10 to its right, so what was
    // on the right now shows on top.
    const float a = -degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    // Copies are captured because the returned function outlives this call; references would
    // dangle. Turning keeps distances, so the result can still be grown or outlined evenly.
    return [=](Vector2 p) {
        const Vector2 d = p - pivot;
        return shape({pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c});
    };
}

// The night sky over a floodlit stadium, dark at the top, dusky where the lights glow;
// stretched over any screen, so it holds nothing with a shape of its own.
std::shared_ptr<engine::Sprite> Backdrop() {
    PixelCanvas c(32, 512);
    c.FillWith(sdf::RoundRect({16, 256}, {100, 400}, 0), [](Vector2 p) {
        // t runs from 0 at the bottom to 1 at the top. Both blends give kNightMid at 0.35, so no
        // step shows there; at y = 256, t is 0.5 and the sky is 0.15 / 0.65, or 23 percent, of the
        // way to kNightTop.
        const float t = p.y / 512.0f;
        Color sky = t < 0.35f ? Color::Lerp(kDusk, kNightMid, t / 0.35f)
                              : Color::Lerp(kNightMid, kNightTop, (t - 0.35f) / 0.65f);
        // A bell curve round t = 0.3, about 154 pixels up: 0.22 of orange at the peak and 0.08
        // where t is 0.09 above or below it.
        const float glow = std::exp(-std::pow((t - 0.3f) / 0.09f, 2.0f)) * 0.22f;
        return Color::Lerp(sky, {1.0f, 0.6f, 0.3f, 1}, glow);
    });
    return Finish(c, "startup_backdrop");
}

// A floodlit oval seen from the stands, a rider broadside through the near bend with the
// dirt flying off the back wheel.
std::shared_ptr<engine::Sprite> StadiumAtNight() {
    constexpr int W = 800, H = 450;
    PixelCanvas c(W, H);
    const Vector2 oval{400, 175};

    // Far stands and the glow of the four floodlights over them.
    c.SetClip(30, 225, W - 30, 310);
    const Sdf stands = sdf::Polygon({{40, 235}, {760, 235}, {700, 300}, {100, 300}});
    c.FillVertical(stands, {0.07f, 0.09f, 0.19f, 1}, {0.12f, 0.15f, 0.3f, 1}, 235, 300);
    for (float y = 248; y < 296; y += 12)
        c.Fill(sdf::Segment({60 + (y - 235) * 0.8f, y}, {740 - (y - 235) * 0.8f, y}, 2.5f), {0.2f, 0.25f, 0.45f, 1});
    const float masts[] = {95, 285, 515, 705};
    for (float x : masts) {
        const float top = x < 200 || x > 600 ? 350.0f : 372.0f;
        // A clip has to take in what is drawn until the next one, or shapes are cut. Here the glow
        // reaches 74 pixels from the lamp and the box 80; at the inner masts its top is 372 + 74 =
        // 446, just under the canvas height of 450.
        c.SetClip(static_cast<int>(x) - 80, 220, static_cast<int>(x) + 80, H);
        c.FillRadial(sdf::Circle({x, top}, 74), {x, top}, 74, Alpha(kFloodlight, 0.45f), Alpha(kFloodlight, 0.0f));
        c.Fill(sdf::Segment({x, 230}, {x, top - 8}, 5), {0.5f, 0.55f, 0.65f, 1});
        c.Fill(sdf::RoundRect({x, top}, {26, 11}, 4), {0.35f, 0.38f, 0.45f, 1});
        for (float dx : {-15.0f, -5.0f, 5.0f, 15.0f}) c.Fill(sdf::Circle({x + dx, top}, 4.2f), kFloodlight);
    }

    // The track: the boards round its outside, the dirt, the white line and the infield.
    c.SetClip(0, 30, W, 320);
    const Sdf outer = sdf::Ellipse(oval, {385, 125});
    const Sdf dirt = sdf::Ellipse(oval, {372, 114});
    // Set 12 pixels above the track's centre, the infield leaves 64 pixels of dirt on the near
    // side and 40 on the far side, which gives the view its depth.
    const Sdf infield = sdf::Ellipse({oval.x, oval.y + 12}, {282, 62});
    c.Shadow(outer, {0, -6}, 10, kShadow);
    c.FillWith(sdf::Subtract(outer, dirt), [oval](Vector2 p) {
        // Dividing by the two radii turns the ellipse into a circle before the angle is taken. 360
        // / 7.5 makes 48 boards, a multiple of the four colours, so the pattern closes where the
        // angle wraps; straight right of the centre, a = 0 gives board 24 and colour 0, red.
        const float a = std::atan2((p.y - oval.y) / 125.0f, (p.x - oval.x) / 385.0f) * Mathf::Rad2Deg;
        const int board = static_cast<int>(std::floor((a + 180.0f) / 7.5f));
        const Color colours[] = {{0.9f, 0.16f, 0.12f, 1}, {1.0f, 0.84f, 0.12f, 1}, {0.12f, 0.45f, 0.9f, 1}, kWhite};
        return Shade(colours[board % 4], 0.9f);
    });
    c.FillVertical(dirt, Shade(kDirt, 0.72f), Tint(kDirt, 0.08f), oval.y - 114, oval.y + 114);
    c.Outline(sdf::Offset(infield, 6), 3.5f, Alpha(kWhite, 0.9f));
    c.FillVertical(infield, {0.16f, 0.42f, 0.2f, 1}, {0.27f, 0.6f, 0.3f, 1}, oval.y - 50, oval.y + 74);
    // Grooves the bikes cut round the bend.
    for (float r : {0.9f, 0.94f, 0.97f})
        c.Outline(sdf::Ellipse(oval, {372 * r + 8, 114 * r + 3}), 1.6f, Alpha(Shade(kDirt, 0.55f), 0.35f));

    c.ResetClip();

    // The rider, leaning into the slide: bike facing left, the left foot trailing forward.
    const Vector2 at{470, 82};
    const float lean = -14.0f;
    // Parts are given relative to the point where the rear tyre meets the ground, moved to `at`,
    // then turned about it; the order matters, as the pivot is in canvas pixels. The rear hub (0,
    // 36) lands near (479, 117), and the front wheel lifts.
    auto part = [&](Sdf s) { return Rotate(sdf::Translate(std::move(s), at), at, lean); };
    const Vector2 rear{0, 36}, front{-122, 33};
    const Sdf rearWheel = part(sdf::Circle(rear, 36)), frontWheel = part(sdf::Circle(front, 33));
    const Sdf frame = part(sdf::Union(sdf::Polygon({{-8, 44}, {-58, 76}, {-104, 66}, {-112, 46}, {-66, 50}, {-28, 32}}),
                                      sdf::Segment(front, {-102, 84}, 8)));
    const Sdf bars = part(sdf::Segment({-102, 84}, {-88, 98}, 7));
    const Vector2 hips{-34, 84}, shoulders{-76, 124}, knee{-66, 62}, foot{-106, 26};
    const Sdf body = part(sdf::Union(sdf::Segment(hips, shoulders, 32),
                                     sdf::Union(sdf::Polyline({hips, knee, foot}, 17), sdf::Segment(shoulders, {-94, 94}, 13))));
    const Sdf helmet = part(sdf::Circle({-90, 146}, 21));
    const Sdf peak = part(sdf::Polygon({{-104, 158}, {-124, 152}, {-102, 146}}));

    // Dirt flung back and up from the rear wheel, thinning with distance.
    uint32_t seed = 12345u;
    // The fixed seed makes the dirt fall the same in each build. The multiply wraps as unsigned
    // arithmetic does, and the top 24 bits over 16777216 give a value from 0 up to but not
    // including 1, exact in a float.
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    // A dot far off the canvas stands for an empty shape, since Union needs something to start
    // from.
    Sdf roost = sdf::Circle({-1000, -1000}, 1);
    Sdf roostFar = roost;
    for (int i = 0; i < 46; ++i) {
        // Three draws per clod, for angle, distance and size, so adding or moving one changes the
        // whole spray. The radius shrinks as d grows: at most 2 + 6 * 0.88 = 7.3 at 30 pixels, and
        // 2.9 at 220.
        const float a = (8.0f + 42.0f * random()) * Mathf::Deg2Rad, d = 30.0f + 190.0f * random();
        const Vector2 p{at.x + 28 + std::cos(a) * d, at.y + 6 + std::sin(a) * d * 0.8f};
        const Sdf blob = sdf::Circle(p, 2.0f + 6.0f * random() * (1.0f - d / 260.0f));
        (d < 120 ? roost : roostFar) = sdf::Union(d < 120 ? roost : roostFar, blob);
    }
    c.SetClip(static_cast<int>(at.x) + 20, static_cast<int>(at.y) - 10, static_cast<int>(at.x) + 260,
              static_cast<int>(at.y) + 190);
    c.Fill(roostFar, Alpha(Tint(kDirt, 0.1f), 0.55f));
    c.Fill(roost, Alpha(Shade(kDirt, 0.9f), 0.9f));

    // One union of the whole rider gives one dark outline round the silhouette; outlining the
    // parts singly would draw lines between them.
    const Sdf rider = sdf::Union(sdf::Union(sdf::Union(rearWheel, frontWheel), sdf::Union(frame, bars)),
                                 sdf::Union(body, sdf::Union(helmet, peak)));
    c.SetClip(static_cast<int>(at.x) - 200, static_cast<int>(at.y) - 30, static_cast<int>(at.x) + 70,
              static_cast<int>(at.y) + 200);
    c.Shadow(part(sdf::Ellipse({-60, 2}, {110, 10})), {0, 0}, 8, {0, 0, 0, 0.55f});
    c.Fill(sdf::Offset(rider, 3), {0.02f, 0.03f, 0.06f, 1});
    const Color suit{0.1f, 0.2f, 0.55f, 1};
    c.Fill(sdf::Union(rearWheel, frontWheel), {0.08f, 0.08f, 0.1f, 1});
    c.Fill(sdf::Union(part(sdf::Circle(rear, 25)), part(sdf::Circle(front, 22))), {0.55f, 0.58f, 0.64f, 1});
    c.Fill(sdf::Union(part(sdf::Circle(rear, 19)), part(sdf::Circle(front, 16))), {0.1f, 0.1f, 0.13f, 1});
    c.Fill(sdf::Union(part(sdf::Circle(rear, 6)), part(sdf::Circle(front, 6))), {0.75f, 0.78f, 0.82f, 1});
    c.FillVertical(frame, {0.6f, 0.08f, 0.06f, 1}, {0.95f, 0.2f, 0.12f, 1}, at.y + 30, at.y + 90);
    c.Fill(bars, {0.75f, 0.78f, 0.82f, 1});
    c.FillVertical(body, Shade(suit, 0.8f), Tint(suit, 0.2f), at.y + 20, at.y + 140);
    c.Fill(part(sdf::Segment(hips, shoulders, 8)), Alpha(kWhite, 0.85f));  // the race bib's stripe
    c.FillVertical(helmet, {0.85f, 0.86f, 0.9f, 1}, kWhite, at.y + 120, at.y + 168);
    c.Fill(sdf::Intersect(helmet, part(sdf::RoundRect({-90, 146}, {30, 5}, 2))), {0.9f, 0.12f, 0.1f, 1});
    c.Fill(peak, {0.9f, 0.12f, 0.1f, 1});
    c.Fill(sdf::Intersect(helmet, part(sdf::RoundRect({-104, 140}, {9, 6}, 3))), {0.08f, 0.1f, 0.16f, 1});
    return Finish(c, "startup_stadium");
}

// A ring of dashes that fade round it, spun as the loading indicator.
std::shared_ptr<engine::Sprite> LoadingRing() {
    PixelCanvas c(160, 160);
    const Vector2 m{80, 80};
    constexpr int kDashes = 12;
    for (int i = 0; i < kDashes; ++i) {
        const float a = static_cast<float>(i) * 360.0f / kDashes * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        // k climbs from 1/12 to 1 and is squared for the colour, so the sixth dash, at 0.5, is a
        // quarter of the way to gold. The brightest dash, at 330 degrees, sits next to the dullest
        // at 0, which marks the head of the ring.
        const float k = static_cast<float>(i + 1) / kDashes;
        const Sdf dash = sdf::Segment(m + d * 56, m + d * 70, 11);
        c.Shadow(dash, {0, -2}, 3, Alpha(kShadow, 0.25f * k));
        c.Fill(dash, Color::Lerp({0.2f, 0.22f, 0.34f, 1}, Tint(kGold, 0.35f), k * k));
    }
    return Finish(c, "startup_loading_ring");
}

// A speedway wheel: knobbly tyre, spoked rim and red hub; turns the other way inside the ring.
std::shared_ptr<engine::Sprite> LoadingWheel() {
    PixelCanvas c(112, 112);
    const Vector2 m{56, 56};
    Sdf tyre = sdf::Subtract(sdf::Circle(m, 44), sdf::Circle(m, 33));
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 22.5f * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        tyre = sdf::Union(tyre, sdf::Segment(m + d * 40, m + d * 47, 6));
    }
    c.Shadow(tyre, {0, -2}, 3, kShadow);
    c.Fill(tyre, {0.1f, 0.1f, 0.12f, 1});
    c.Outline(sdf::Circle(m, 32), 3.5f, {0.8f, 0.82f, 0.86f, 1});
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 36.0f * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        c.Fill(sdf::Segment(m + d * 9, m + d * 31, 2.2f), {0.78f, 0.8f, 0.85f, 1});
    }
    // Painted after the spokes, which start 9 pixels out, so the hub of radius 10 covers their
    // inner ends.
    c.FillRadial(sdf::Circle(m, 10), m + Vector2{-3, 3}, 12, {1.0f, 0.35f, 0.25f, 1}, {0.7f, 0.08f, 0.05f, 1});
    return Finish(c, "startup_loading_wheel");
}

// The player's badge on the nickname scene: a speedway helmet with its peak and goggles on a
// round shield.
std::shared_ptr<engine::Sprite> HelmetBadge() {
    PixelCanvas c(360, 360);
    const Vector2 m{180, 180};
    const Sdf disc = sdf::Circle(m, 160);
    c.Shadow(disc, {0, -8}, 12, kShadow);
    c.Fill(sdf::Offset(disc, 10), Shade(kGold, 0.55f));
    c.FillVertical(sdf::Offset(disc, 6), Shade(kGold, 0.9f), Tint(kGold, 0.45f), 20, 340);
    c.FillRadial(disc, m + Vector2{-40, 60}, 230, {0.2f, 0.36f, 0.78f, 1}, {0.05f, 0.1f, 0.3f, 1});
    // Speed lines behind the helmet.
    for (int i = 0; i < 5; ++i) {
        const float y = 120.0f + 30.0f * static_cast<float>(i);
        c.Fill(sdf::Intersect(disc, sdf::Segment({20, y}, {150 - 12.0f * static_cast<float>(i % 3), y}, 7)),
               Alpha(kWhite, 0.18f));
    }

    // The helmet, facing right: a round shell with a rounded chin, the face port in front.
    const Vector2 h{172, 186};
    const Sdf shell = sdf::Union(sdf::Circle(h, 94), sdf::RoundRect({h.x + 8, h.y - 62}, {86, 46}, 34));
    const Sdf port = sdf::RoundRect({h.x + 78, h.y - 30}, {46, 44}, 24);
    // The port splits the shell in two: this piece takes the paint, and the piece inside the port
    // gets the dark of the face opening. The stripes and the shine are cut by this piece, so they
    // stop at the port.
    const Sdf helmet = sdf::Subtract(shell, port);
    c.Shadow(shell, {0, -6}, 8, kShadow);
    c.Fill(sdf::Offset(shell, 4), {0.06f, 0.06f, 0.1f, 1});
    c.Fill(sdf::Intersect(shell, port), {0.14f, 0.11f, 0.12f, 1});
    c.FillRadial(helmet, h + Vector2{-30, 50}, 170, kWhite, {0.7f, 0.72f, 0.78f, 1});
    // A racing stripe over the crown and down the back, and the shine on top.
    const Sdf stripe = Rotate(sdf::RoundRect({h.x - 10, h.y}, {22, 130}, 0), h, -28);
    c.Fill(sdf::Intersect(helmet, stripe), {0.88f, 0.12f, 0.1f, 1});
    // Turned by the same angle about the same centre as the red stripe, so it stays parallel:
    // before turning, red spans -32 to 12 from the centre and blue 15 to 29, a gap of 3 pixels.
    c.Fill(sdf::Intersect(helmet, Rotate(sdf::RoundRect({h.x + 22, h.y}, {7, 130}, 0), h, -28)), {0.1f, 0.25f, 0.7f, 1});
    c.Fill(sdf::Intersect(helmet, sdf::Ellipse({h.x - 30, h.y + 58}, {40, 18})), Alpha(kWhite, 0.55f));
    // The goggles over the port, their strap round the shell.
    c.Fill(sdf::Intersect(sdf::Offset(shell, 3), sdf::RoundRect({h.x - 20, h.y + 4}, {110, 10}, 4)), {0.15f, 0.15f, 0.18f, 1});
    const Sdf goggles = sdf::RoundRect({h.x + 80, h.y + 2}, {44, 20}, 12);
    c.Fill(sdf::Offset(goggles, 5), {0.15f, 0.15f, 0.18f, 1});
    c.FillVertical(goggles, {0.1f, 0.5f, 0.85f, 1}, {0.55f, 0.85f, 1.0f, 1}, h.y - 18, h.y + 22);
    c.Fill(sdf::Segment({h.x + 56, h.y + 10}, {h.x + 74, h.y + 14}, 4), Alpha(kWhite, 0.8f));
    // The peak over the goggles.
    const Sdf peak = sdf::Polygon({{h.x + 34, h.y + 78}, {h.x + 128, h.y + 56}, {h.x + 124, h.y + 42}, {h.x + 40, h.y + 56}});
    c.Fill(sdf::Offset(peak, 3), {0.06f, 0.06f, 0.1f, 1});
    c.FillVertical(peak, {0.7f, 0.08f, 0.06f, 1}, {0.95f, 0.2f, 0.12f, 1}, h.y + 42, h.y + 78);
    c.Outline(sdf::Offset(disc, 6), 3, Alpha(kWhite, 0.5f));
    return Finish(c, "startup_helmet_badge");
}

// The text field's face: light, rounded, with an inner shadow along its top.
std::shared_ptr<engine::Sprite> FieldFrame() {
    PixelCanvas c(96, 96);
    const Sdf box = sdf::RoundRect({48, 48}, {44, 40}, 18);
    c.Shadow(box, {0, -3}, 4, kShadow);
    c.Fill(sdf::Offset(box, 3), {0.95f, 0.7f, 0.2f, 1});
    c.FillVertical(box, {0.99f, 0.99f, 1.0f, 1}, {0.88f, 0.9f, 0.95f, 1}, 8, 88);
    c.Fill(sdf::Intersect(box, [](Vector2 p) { return 78.0f - p.y; }), Alpha({0.2f, 0.25f, 0.4f, 1}, 0.12f));
    // The 36-pixel borders leave a middle of 96 - 72 = 24. The rounded corners end at most 8 + 18
    // = 26 pixels in and the shaded top strip 18 pixels down, so both stay inside the borders.
    return Finish(c, "startup_field", {36, 36, 36, 36});
}

// The message box's panel: deep red with a warm rim.
std::shared_ptr<engine::Sprite> WarningPanel() {
    PixelCanvas c(128, 128);
    const Sdf box = sdf::RoundRect({64, 66}, {58, 58}, 22);
    c.Shadow(box, {0, -4}, 6, kShadow);
    c.FillVertical(box, {0.36f, 0.05f, 0.06f, 0.96f}, {0.55f, 0.1f, 0.1f, 0.96f}, 8, 124);
    c.Outline(sdf::Offset(box, -2), 3, {1.0f, 0.62f, 0.4f, 0.95f});
    // Corners of radius 22 end at most 8 + 22 = 30 pixels in, inside the 40-pixel borders; a much
    // larger radius needs larger borders.
    return Finish(c, "startup_warning_panel", {40, 40, 40, 40});
}

// A yellow warning triangle with its exclamation mark.
std::shared_ptr<engine::Sprite> WarningIcon() {
    PixelCanvas c(128, 128);
    const Sdf triangle = sdf::Offset(sdf::Polygon({{64, 112}, {116, 22}, {12, 22}}), 6);
    c.Shadow(triangle, {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(triangle, 4), {0.45f, 0.25f, 0.0f, 1});
    c.FillVertical(triangle, {0.95f, 0.62f, 0.05f, 1}, {1.0f, 0.88f, 0.3f, 1}, 16, 116);
    c.Fill(sdf::Union(sdf::Segment({64, 86}, {64, 54}, 13), sdf::Circle({64, 36}, 8)), {0.2f, 0.1f, 0.0f, 1});
    return Finish(c, "startup_warning_icon");
}

struct Entry {
    const char* name;
    std::shared_ptr<engine::Sprite> (*build)();
};

// Plain function pointers suffice, as the builders take nothing, and the table needs no set-up at
// run time. A new picture needs a row here whose name matches the one its builder gives to Finish.
constexpr Entry kEntries[] = {
    {"startup_backdrop", Backdrop},           {"startup_stadium", StadiumAtNight},
    {"startup_loading_ring", LoadingRing},    {"startup_loading_wheel", LoadingWheel},
    {"startup_helmet_badge", HelmetBadge},    {"startup_field", FieldFrame},
    {"startup_warning_panel", WarningPanel},  {"startup_warning_icon", WarningIcon},
};

}  // namespace

const std::vector<std::string>& StartUpSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : kEntries) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

std::shared_ptr<engine::Sprite> BuildStartUpSprite(std::string_view name) {
    // A hit runs the builder again, so a second request for the stadium repaints it; keep the
    // sprite instead of asking repeatedly.
    for (const Entry& e : kEntries)
        if (name == e.name) return e.build();
    return nullptr;
}

}  // namespace content
