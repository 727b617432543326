/*
 * Paints each menu sprite in code and hands it out by name. A shape is a distance function,
 * negative inside, and shapes are combined first and then filled, outlined or shadowed on a canvas
 * in painter's order, so later calls cover earlier ones. Coordinates are canvas pixels with y
 * pointing up. A request goes through BuildMenuSprite, which finds the name in the Entries table
 * and runs that entry's painter; the painter ends in Finish, which turns the canvas into a sprite.
 * Apart from the static name and entry tables nothing is kept between calls, and the noise is
 * repeatable, so the same name gives the same picture.
 */
#include "content/art/MenuSprites.h"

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

constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr Color kInk{0.08f, 0.1f, 0.18f, 1};  // rims of white glyphs
constexpr Color kRed{0.92f, 0.16f, 0.14f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.15f, 1};

// Eased ramp from 0 at e0 to 1 at e1, flat at both ends; Smooth(0, 1, 0.25) is 0.0625 * 2.5 =
// 0.156. The edges may be given in falling order, which makes the ramp fall as x grows, but they
// must differ or the division is by zero.
float Smooth(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// Repeatable noise in 0..1 for a cell.
float Hash(int x, int y) {
    // The casts to unsigned make negative cells and overflowing products wrap in a defined way, so
    // a cell hashes alike on each run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are used, so both 0 and 1 can be returned; cell (0, 0) gives exactly 0.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise in 0..1 with features about one unit apart.
float Noise(float x, float y) {
    // floor, not a plain cast, keeps the cells even below zero: -0.5 belongs to cell -1 with a
    // fraction of 0.5, where a cast would give cell 0 and a negative fraction.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(0, 1, x - fx), ty = Smooth(0, 1, y - fy);
    // Neighbouring cells share these corner values, and the eased weights reach 0 and 1 at the
    // borders, so the noise has no seams between cells.
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return Mathf::Lerp(Mathf::Lerp(a, b, tx), Mathf::Lerp(c, d, tx), ty);
}

// Half-plane used to cut shapes through Intersect: Above(30) gives -20 (inside) at y = 50 and +20
// (outside) at y = 10.
Sdf Above(float y) {
    return [y](Vector2 p) { return y - p.y; };
}
Sdf Below(float y) {
    return [y](Vector2 p) { return p.y - y; };
}
// A constant far below zero puts every pixel deep inside, so a fill reaches the canvas edges with
// no soft border.
Sdf Everywhere() {
    return [](Vector2) { return -1e6f; };
}

// Wraps the whole canvas as one sprite with its pivot in the middle. Texture and sprite both take
// `name`, which the painters spell separately from the key in Entries; nothing compares the two,
// so rename both together.
std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name,
                                       Vector4 border = {}) {
    auto sprite = engine::Sprite::Create(
        c.ToTexture(name),
        {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())}, {0.5f, 0.5f},
        100.0f, border);
    sprite->name = name;
    return sprite;
}

// A glyph in `fill` with a dark rim and a soft drop shadow, as the HUD's icons are drawn.
void DrawGlyph(PixelCanvas& c, const Sdf& shape, Color fill, Color rim = kInk) {
    // The order matters: the shadow lies lowest, then the shape grown by 4 pixels in the rim
    // colour, then the shape itself, which leaves only a 4-pixel band of rim in sight. Shapes
    // therefore need a margin to the canvas edge for rim and shadow.
    c.Shadow(shape, {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(shape, 4), rim);
    // The gradient spans the canvas height, not the shape's, so a low or short shape shows only
    // part of it.
    c.FillVertical(shape, Shade(fill, 0.86f), Tint(fill, 0.2f), 0, static_cast<float>(c.height()));
}

// The red bar across a switch that is off.
void DrawSlash(PixelCanvas& c) {
    // The white copy grown by 4 pixels parts the red bar from the glyph beneath, so this has to
    // run after the glyph is drawn.
    const Sdf bar = sdf::Segment({24, 104}, {104, 24}, 13);
    c.Fill(sdf::Offset(bar, 4), kWhite);
    c.Fill(bar, kRed);
}

std::shared_ptr<engine::Sprite> GlyphIcon(const std::string& name, const Sdf& shape,
                                          Color fill = kWhite, bool slashed = false) {
    PixelCanvas c(128, 128);
    DrawGlyph(c, shape, fill);
    if (slashed) DrawSlash(c);
    return Finish(c, name);
}

// The right half is the left one moved by (48, 10): head 42 to 90 and 34 to 44, stem 55 to 103 and
// 66 to 76. The beam ends flush with the outer stem edges, 55 - 4.5 = 50.5 and 103 + 4.5 = 107.5,
// so moving a stem means moving the beam too.
Sdf Note() {
    const Sdf heads = sdf::Union(sdf::Ellipse({42, 34}, {17, 12}), sdf::Ellipse({90, 44}, {17, 12}));
    const Sdf stems = sdf::Union(sdf::RoundRect({55, 66}, {4.5f, 32}, 2),
                                 sdf::RoundRect({103, 76}, {4.5f, 32}, 2));
    const Sdf beam = sdf::Polygon({{50.5f, 98}, {107.5f, 110}, {107.5f, 94}, {50.5f, 82}});
    return sdf::Union(heads, sdf::Union(stems, beam));
}

Sdf Speaker(bool waves) {
    Sdf shape = sdf::Offset(sdf::Polygon({{20, 52}, {40, 52}, {64, 30}, {64, 98}, {40, 76}, {20, 76}}), 3);
    if (waves)
        shape = sdf::Union(shape, sdf::Union(sdf::Arc({66, 64}, 22, 9, -48, 48),
                                             sdf::Arc({66, 64}, 40, 9, -52, 52)));
    return shape;
}

Sdf Corners(bool outward) {
    // Four corner brackets; outward they point to the screen's corners (full screen).
    const float a = outward ? 20.0f : 44.0f, b = outward ? 46.0f : 20.0f;
    Sdf shape;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            // dx and dy count inwards from the canvas edges nearest to this corner: dx = 20 gives
            // x = 20 on the left (sx = -1) and x = 108 on the right.
            auto at = [&](float dx, float dy) { return Vector2{64 + sx * (64 - dx), 64 + sy * (64 - dy)}; };
            // The elbow sits at (a, a) in both cases. Outward it is at 20, near the canvas corner,
            // with arms running in to 46; inward it is at 44, near the middle, with arms running
            // out to 20.
            const Sdf corner = outward ? sdf::Polyline({at(a, b), at(a, a), at(b, a)}, 12)
                                       : sdf::Polyline({at(b, a), at(a, a), at(a, b)}, 12);
            // `shape` starts out empty and cannot be evaluated, so the first corner is assigned
            // and only the later ones are joined to it.
            shape = shape ? sdf::Union(shape, corner) : corner;
        }
    return sdf::Union(shape, sdf::RoundRect({64, 64}, {14, 10}, 3));
}

std::shared_ptr<engine::Sprite> Trophy() {
    PixelCanvas c(128, 128);
    // The cup's parts overlap a little so that their union has no gaps: the bowl's circle reaches
    // down to 84 - 36 = 48 while the stem starts at 50, and the stem ends at 32 inside the base,
    // whose top is 33. As one shape they get one common rim, with no lines between the parts.
    const Sdf bowl = sdf::Union(sdf::RoundRect({64, 100}, {36, 9}, 4),
                                sdf::Intersect(sdf::Circle({64, 84}, 36), Below(100)));
    const Sdf handles = sdf::Union(sdf::Arc({30, 86}, 14, 8, 90, 270), sdf::Arc({98, 86}, 14, 8, -90, 90));
    const Sdf stem = sdf::Polygon({{56, 50}, {72, 50}, {68, 32}, {60, 32}});
    const Sdf base = sdf::RoundRect({64, 24}, {28, 9}, 4);
    const Sdf cup = sdf::Union(sdf::Union(bowl, handles), sdf::Union(stem, base));
    DrawGlyph(c, cup, kGold, {0.45f, 0.25f, 0.0f, 1});
    c.Fill(sdf::Star({64, 78}, 15, 7), Alpha(kWhite, 0.9f));
    // Cutting the highlight with a circle of radius 30 keeps it 6 pixels inside the bowl's radius
    // of 36.
    c.Fill(sdf::Intersect(sdf::Circle({64, 84}, 30), sdf::Ellipse({50, 92}, {9, 5})), Alpha(kWhite, 0.45f));
    return Finish(c, "icon_career");
}

// A shape drawn for a 128-pixel canvas, placed with its middle at `centre`, scaled by `scale`
// and mirrored left to right when asked.
Sdf Placed(Sdf shape, Vector2 centre, float scale, bool mirror) {
    return [shape = std::move(shape), centre, scale, mirror](Vector2 p) {
        // Maps a canvas point back into the shape's own 128-pixel space. With centre (38, 58) and
        // scale 0.56, the point (66, 58) lies 28 pixels to the right, 28 / 0.56 = 50, so the shape
        // is asked at (114, 64). The scale must be above zero.
        Vector2 q = (p - centre) * (1.0f / scale);
        // Flipped while the point is still relative to the middle, so the mirror line is the
        // shape's x = 64.
        if (mirror) q.x = -q.x;
        // Multiplying the result by the scale turns it back into canvas pixels; without that, an
        // Offset of 4 around a shape at scale 0.56 would not come out 4 pixels wide.
        return shape(q + Vector2{64, 64}) * scale;
    };
}

// A rider's helmet facing right, on a 128-pixel canvas.
struct HelmetShapes {
    Sdf helmet, stripe, visor, shine;
};
HelmetShapes HelmetParts() {
    const Sdf dome = sdf::Intersect(sdf::Circle({62, 62}, 46), Above(30));
    const Sdf chin = sdf::RoundRect({72, 34}, {38, 10}, 8);
    const Sdf helmet = sdf::Union(dome, chin);
    const Sdf visor = sdf::Offset(sdf::Polygon({{74, 80}, {112, 74}, {110, 46}, {72, 50}}), 3);
    // The stripe's rectangle runs from y = 10 to 130, past the shell and the canvas, and relies on
    // the cut with the helmet for its curved ends. The shine is cut to the visor in the same way.
    return {helmet, sdf::Intersect(helmet, sdf::RoundRect({46, 70}, {9, 60}, 3)), visor,
            sdf::Intersect(visor, sdf::Ellipse({94, 72}, {14, 4}))};
}

// Paints shell, stripe, visor and shine in that order, each over the last. Only the shapes are
// scaled: the rim and shadow from DrawGlyph keep their pixel sizes, so a small helmet has a
// relatively heavier rim.
void DrawHelmet(PixelCanvas& c, Vector2 centre, float scale, bool mirror, Color shell) {
    const HelmetShapes parts = HelmetParts();
    auto at = [&](const Sdf& shape) { return Placed(shape, centre, scale, mirror); };
    DrawGlyph(c, at(parts.helmet), shell, Shade(shell, 0.3f));
    c.Fill(at(parts.stripe), Alpha(kWhite, 0.85f));
    // The gradient is given in canvas pixels, so its range has to follow the placement by hand: 44
    // to 80 at full size in the middle, about 46.8 to 67 for centre y = 58 and scale 0.56.
    c.FillVertical(at(parts.visor), {0.05f, 0.07f, 0.14f, 1}, {0.25f, 0.35f, 0.55f, 1}, centre.y - 20 * scale,
                   centre.y + 16 * scale);
    c.Fill(at(parts.shine), Alpha(kWhite, 0.5f));
}

std::shared_ptr<engine::Sprite> Helmet() {
    PixelCanvas c(128, 128);
    DrawHelmet(c, {64, 64}, 1.0f, false, {1.0f, 0.5f, 0.08f, 1});
    return Finish(c, "icon_rider");
}

// Two riders' helmets face to face with a spark between them.
std::shared_ptr<engine::Sprite> Rivalry() {
    PixelCanvas c(128, 128);
    // The centres lie 26 pixels either side of x = 64 and the second helmet is mirrored, so the
    // visors meet near the middle, where the bolt is drawn over them.
    DrawHelmet(c, {38, 58}, 0.56f, false, {1.0f, 0.5f, 0.08f, 1});
    DrawHelmet(c, {90, 58}, 0.56f, true, {0.2f, 0.55f, 1.0f, 1});
    const Sdf bolt = sdf::Offset(sdf::Polygon({{70, 122}, {52, 88}, {64, 88}, {56, 60}, {78, 96}, {66, 96}}), 1.5f);
    DrawGlyph(c, bolt, kGold, {0.45f, 0.25f, 0.0f, 1});
    return Finish(c, "icon_rivalry");
}

std::shared_ptr<engine::Sprite> Gamepad() {
    PixelCanvas c(128, 128);
    const Sdf body = sdf::Union(sdf::RoundRect({64, 66}, {48, 24}, 22),
                                sdf::Union(sdf::Circle({34, 48}, 19), sdf::Circle({94, 48}, 19)));
    DrawGlyph(c, body, kWhite);
    c.Fill(sdf::Union(sdf::RoundRect({38, 62}, {15, 5}, 2), sdf::RoundRect({38, 62}, {5, 15}, 2)), kInk);
    c.Fill(sdf::Circle({86, 68}, 7), {0.2f, 0.7f, 0.3f, 1});
    c.Fill(sdf::Circle({100, 56}, 7), kRed);
    return Finish(c, "icon_games");
}

std::shared_ptr<engine::Sprite> Social() {
    PixelCanvas c(128, 128);
    const Sdf bubble = sdf::Union(sdf::RoundRect({64, 72}, {48, 36}, 18),
                                  sdf::Polygon({{34, 44}, {26, 14}, {60, 38}}));
    DrawGlyph(c, bubble, kWhite);
    const Sdf heart = sdf::Union(sdf::Union(sdf::Circle({53, 80}, 12), sdf::Circle({75, 80}, 12)),
                                 sdf::Polygon({{42.5f, 75}, {85.5f, 75}, {64, 50}}));
    c.Fill(heart, kRed);
    return Finish(c, "icon_social");
}

std::shared_ptr<engine::Sprite> ChequeredFlag() {
    PixelCanvas c(128, 128);
    const Sdf pole = sdf::Segment({28, 12}, {28, 116}, 9);
    const Sdf flag = sdf::RoundRect({70, 88}, {40, 26}, 4);
    DrawGlyph(c, sdf::Union(pole, flag), kWhite);
    // Insetting the flag by one pixel leaves a thin white line of the glyph between the squares
    // and the rim.
    c.FillWith(sdf::Offset(flag, -1), [](Vector2 p) {
        // Squares of 13 pixels are counted from the flag's lower left corner, (70 - 40, 88 - 26) =
        // (30, 62); moving the flag means changing these numbers. The point (35, 80) is in column
        // 0, row 1, an odd sum, so it is ink; (50, 80) is in column 1, row 1, so it is white.
        const int cx = static_cast<int>(std::floor((p.x - 30) / 13.0f));
        const int cy = static_cast<int>(std::floor((p.y - 62) / 13.0f));
        return ((cx + cy) & 1) ? kInk : kWhite;
    });
    return Finish(c, "icon_tutorial");
}

std::shared_ptr<engine::Sprite> Shield() {
    PixelCanvas c(128, 128);
    const Sdf shield =
        sdf::Offset(sdf::Polygon({{64, 116}, {104, 102}, {100, 58}, {64, 12}, {28, 58}, {24, 102}}), 3);
    DrawGlyph(c, shield, {0.3f, 0.62f, 1.0f, 1}, {0.03f, 0.12f, 0.35f, 1});
    const Sdf check = sdf::Polyline({{44, 66}, {58, 50}, {86, 84}}, 13);
    c.Fill(sdf::Offset(check, 3), Alpha(kInk, 0.6f));
    c.Fill(check, kWhite);
    return Finish(c, "icon_shield");
}

std::shared_ptr<engine::Sprite> Pencil() {
    PixelCanvas c(128, 128);
    // Along the diagonal from the tip (lower left) to the eraser (upper right).
    auto along = [](float t, float side) {
        // d and n are unit vectors at right angles, so `t` and `side` are plain pixel distances
        // from the tip at (22, 22). Negative `side` is the lower right of the pencil, where the
        // darker strip goes.
        const Vector2 a{22, 22}, d{0.7071f, 0.7071f}, n{-0.7071f, 0.7071f};
        return a + d * t + n * side;
    };
    const Sdf body = sdf::Polygon({along(26, -13), along(96, -13), along(96, 13), along(26, 13)});
    const Sdf tip = sdf::Polygon({along(0, 0), along(26, -13), along(26, 13)});
    const Sdf eraser = sdf::Polygon({along(100, -13), along(118, -13), along(118, 13), along(100, 13)});
    // Body and eraser stand 4 pixels apart, from 96 to 100; growing the union by 2 closes that
    // gap, so shadow and rim follow one outline. The parts are then painted at their bare size,
    // each in its own colour, which is why DrawGlyph is not used here.
    const Sdf pencil = sdf::Offset(sdf::Union(sdf::Union(body, tip), eraser), 2);
    c.Shadow(pencil, {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(pencil, 4), kInk);
    c.Fill(body, {1.0f, 0.8f, 0.15f, 1});
    c.Fill(sdf::Polygon({along(26, -13), along(96, -13), along(96, -4), along(26, -4)}), {0.95f, 0.62f, 0.05f, 1});
    c.Fill(tip, {0.98f, 0.86f, 0.62f, 1});
    c.Fill(sdf::Polygon({along(0, 0), along(9, -4.5f), along(9, 4.5f)}), kInk);
    c.Fill(eraser, {1.0f, 0.55f, 0.62f, 1});
    c.Fill(sdf::Polygon({along(96, -13), along(100, -13), along(100, 13), along(96, 13)}), {0.7f, 0.72f, 0.78f, 1});
    return Finish(c, "icon_nickname");
}

// Bars of the main menu: dark glass with a warm edge towards the middle of the screen.
std::shared_ptr<engine::Sprite> Bar(const std::string& name, bool top) {
    PixelCanvas c(96, 96);
    const Color deep{0.03f, 0.05f, 0.12f, 0.94f}, light{0.08f, 0.11f, 0.24f, 0.8f};
    c.FillVertical(Everywhere(), top ? light : deep, top ? deep : light, 0, 96);
    const float edge = top ? 2.5f : 93.5f;
    // The line starts and ends 10 pixels outside the canvas so that its ends are never seen.
    c.Fill(sdf::Segment({-10, edge}, {106, edge}, 3), {1.0f, 0.58f, 0.15f, 0.9f});
    // The 8-pixel borders contain the whole coloured line, so it keeps its thickness when the bar
    // is drawn sliced and stretched.
    return Finish(c, name, {8, 8, 8, 8});
}

std::shared_ptr<engine::Sprite> Pill() {
    PixelCanvas c(128, 64);
    const Sdf pill = sdf::RoundRect({64, 32}, {60, 26}, 26);
    c.FillVertical(pill, {0.02f, 0.03f, 0.08f, 0.9f}, {0.1f, 0.13f, 0.26f, 0.9f}, 6, 58);
    c.Outline(sdf::Offset(pill, -1.5f), 3, {0.45f, 0.6f, 0.95f, 0.75f});
    // The border of 30 is the 4-pixel margin plus the corner radius of 26, so the round ends stay
    // out of the stretched part. Change it together with the pill's shape.
    return Finish(c, "menu_pill", {30, 30, 30, 30});
}

// A round button face (back, options): blue glass with a white rim.
std::shared_ptr<engine::Sprite> RoundButton() {
    PixelCanvas c(128, 128);
    const Sdf disc = sdf::Circle({64, 66}, 54);
    c.Shadow(disc, {0, -4}, 6, kShadow);
    // The darker disc is the same size but 4 pixels lower, so only a crescent of it shows beneath
    // the face, like the button's thickness.
    c.Fill(sdf::Circle({64, 62}, 54), {0.05f, 0.14f, 0.35f, 1});
    c.FillVertical(disc, {0.1f, 0.3f, 0.7f, 1}, {0.35f, 0.6f, 1.0f, 1}, 12, 120);
    c.Fill(sdf::Intersect(sdf::Offset(disc, -6), Above(76)), Alpha(kWhite, 0.18f));
    c.Outline(sdf::Offset(disc, -2), 4, Alpha(kWhite, 0.85f));
    return Finish(c, "button_round");
}

// The count badge on a tab (new chests): a red disc with a white rim.
std::shared_ptr<engine::Sprite> NoticeBadge() {
    PixelCanvas c(96, 96);
    const Sdf disc = sdf::Circle({48, 49}, 42);
    c.Shadow(disc, {0, -3}, 5, kShadow);
    c.FillVertical(disc, {0.75f, 0.06f, 0.08f, 1}, {1.0f, 0.35f, 0.3f, 1}, 8, 90);
    c.Outline(sdf::Offset(disc, -2), 5, kWhite);
    return Finish(c, "notice_badge");
}

std::shared_ptr<engine::Sprite> LevelBadge() {
    PixelCanvas c(128, 128);
    const Sdf disc = sdf::Circle({64, 64}, 58);
    c.Shadow(disc, {0, -3}, 5, kShadow);
    c.FillRadial(disc, {56, 74}, 70, {0.16f, 0.2f, 0.36f, 1}, {0.03f, 0.05f, 0.12f, 1});
    // The track for LevelRing, which uses the same centre, radius and width; change both together
    // or the ring will no longer cover it.
    c.Fill(sdf::Arc({64, 64}, 49, 12, 0, 360), Alpha(kWhite, 0.12f));
    c.Outline(disc, 3, {0.45f, 0.6f, 0.95f, 0.9f});
    return Finish(c, "level_badge");
}

// A full ring over the badge's track; the badge cuts it with a radial fill.
std::shared_ptr<engine::Sprite> LevelRing() {
    PixelCanvas c(128, 128);
    c.FillWith(sdf::Arc({64, 64}, 49, 12, 0, 360), [](Vector2 p) {
        const float a = std::atan2(p.y - 64, p.x - 64);
        // The blend follows the sine of the angle, so it is gold at the top, green at the bottom
        // and half-way at the sides, with no seam where atan2 jumps from pi to -pi.
        return Color::Lerp({0.25f, 0.95f, 0.4f, 1}, kGold, 0.5f + 0.5f * std::sin(a));
    });
    return Finish(c, "level_ring");
}

// A sunburst: twelve warm rays, solid near the middle and fading towards their tips.
std::shared_ptr<engine::Sprite> GlowRays() {
    PixelCanvas c(256, 256);
    const Vector2 m{128, 128};
    c.FillWith(Everywhere(), [m](Vector2 p) {
        const Vector2 d = p - m;
        // 1 is reached 126 pixels out, just inside the 128-pixel half-width, so the rays have
        // faded to nothing before the canvas edge.
        const float r = std::sqrt(d.x * d.x + d.y * d.y) / 126.0f;
        const float a = std::atan2(d.y, d.x);
        // cos(12a) peaks twelve times in a turn; the narrow ramp around zero makes each ray about
        // as wide as the gap beside it, with soft sides.
        const float ray = Smooth(-0.15f, 0.15f, std::cos(a * 12.0f));
        const float fade = 1.0f - Smooth(0.45f, 1.0f, r);
        const float core = 1.0f - Smooth(0.1f, 0.35f, r);
        // The core fills the gaps between rays near the middle. At r = 0.2 the core is about 0.65,
        // so a gap has that alpha while a ray is solid; from r = 0.35 only the rays are left.
        return Color{1.0f, 0.86f, 0.42f, Mathf::Clamp01(std::max(ray * fade, core))};
    });
    return Finish(c, "glow_rays");
}

// The stadium at night behind every menu: sky, grandstands, floodlights and the oval below.
// Square, so that any screen shape crops a part of it.
std::shared_ptr<engine::Sprite> Backdrop() {
    constexpr int kSize = 640;
    PixelCanvas c(kSize, kSize);
    const float horizon = 0.46f;
    // All in fractions of the canvas: the pole's place, the height of the lamp bank and the bank's
    // full width.
    struct Light {
        float x, top, width;
    };
    const Light lights[] = {{0.1f, 0.8f, 0.08f}, {0.33f, 0.7f, 0.06f}, {0.67f, 0.7f, 0.06f}, {0.9f, 0.8f, 0.08f}};
    // Works out each pixel by layers, back to front: sky or oval, stands, floodlights, then the
    // darkening. A layer moved earlier would be painted over by those after it.
    c.FillWith(Everywhere(), [&](Vector2 px) {
        const float u = px.x / kSize, v = px.y / kSize;
        Color col;
        if (v > horizon) {
            // Night sky: deep blue above, a warm haze over the stands.
            const float h = (v - horizon) / (1.0f - horizon);
            // The haze has gone by h = 0.55 and the darker upper blue sets in from 0.5, so the two
            // blends overlap without a visible band.
            col = Color::Lerp({0.42f, 0.18f, 0.32f, 1}, {0.04f, 0.06f, 0.16f, 1}, Smooth(0.0f, 0.55f, h));
            col = Color::Lerp(col, {0.02f, 0.02f, 0.08f, 1}, Smooth(0.5f, 1.0f, h));
            // Stars: one in a few cells, a small round dot off the cell's middle.
            const int sx = static_cast<int>(px.x / 9), sy = static_cast<int>(px.y / 9);
            // About one cell in ten holds a star, and none appear in the lowest 30 percent of the
            // sky, where the haze is.
            if (h > 0.3f && Hash(sx, sy) > 0.9f) {
                // The star's middle stays 1.8 to 7.2 pixels into its 9-pixel cell and its dot
                // fades out at 1.1 pixels, so it never crosses into the next cell and each pixel
                // need only test its own.
                const Vector2 at{(static_cast<float>(sx) + 0.2f + 0.6f * Hash(sy, sx)) * 9.0f,
                                 (static_cast<float>(sy) + 0.2f + 0.6f * Hash(sx + 7, sy)) * 9.0f};
                const float d = std::sqrt((px.x - at.x) * (px.x - at.x) + (px.y - at.y) * (px.y - at.y));
                col = Color::Lerp(col, kWhite, (0.35f + 0.5f * Hash(sy, sx + 3)) * (1.0f - Smooth(0.3f, 1.1f, d)));
            }
        } else {
            // The oval: infield grass inside a dirt ring, in perspective below the stands.
            const float dx = (u - 0.5f) / 0.78f, dy = (v - 0.1f) / 0.3f;
            // Distance in units of an ellipse centred at (0.5, 0.1): grass up to 0.62, dirt
            // beyond, fence from 1.02. Straight up the middle the grass ends at v = 0.1 + 0.62 *
            // 0.3 = 0.286.
            const float e = std::sqrt(dx * dx + dy * dy);
            // Mown stripes on the grass; the dirt streaked along the bends.
            const float stripes = 0.5f + 0.5f * std::sin(u * 60.0f);
            if (e < 0.62f)
                col = Color::Lerp({0.06f, 0.27f, 0.12f, 1}, {0.1f, 0.38f, 0.16f, 1},
                                  0.25f * stripes + 0.3f * Noise(px.x / 6, px.y / 6));
            else
                col = Color::Lerp({0.48f, 0.25f, 0.11f, 1}, {0.68f, 0.4f, 0.19f, 1},
                                  0.55f * Noise(px.x / 9 + e * 40, px.y / 3) + 0.2f * Noise(px.x / 2, px.y / 2));
            // The white line straddles the border of grass and dirt, so it comes after both are
            // coloured.
            if (std::abs(e - 0.62f) < 0.012f) col = {0.92f, 0.92f, 0.9f, 1};
            if (e > 1.02f) col = Color::Lerp(col, {0.12f, 0.1f, 0.14f, 1}, 0.8f);  // the fence and the terraces
            col = Color::Lerp(col, {0.0f, 0.0f, 0.0f, 1}, 0.35f * (1.0f - v / horizon));
        }
        // Grandstands: a stepped dark band along the horizon with lit spectators.
        const int bay = static_cast<int>(u * 14);
        // Each of the 14 bays hashes to its own constant height, which gives the stepped roof,
        // between 0.52 and 0.555 of the canvas.
        const float roof = horizon + 0.06f + 0.035f * Hash(bay, 7);
        // Starting 0.02 below the horizon lets the stands cover the seam between oval and sky.
        if (v > horizon - 0.02f && v < roof) {
            col = {0.07f, 0.06f, 0.13f, 1};
            // The crowd: rows of small lit faces and shirts.
            const float row = std::fmod(px.y, 4.0f);
            if (v < roof - 0.012f && row < 2.2f) {
                // The second coordinate is the same for all pixels of a 4-pixel row, so a
                // spectator keeps one brightness over the row's height, while the next row gets
                // different noise.
                const float crowd = Noise(px.x / 1.6f, std::floor(px.y / 4.0f) * 3.1f);
                col = Color::Lerp(col, Color::Lerp({0.85f, 0.62f, 0.45f, 1}, {0.35f, 0.45f, 0.85f, 1}, Noise(px.x / 5, px.y)),
                                  0.45f * Smooth(0.45f, 0.85f, crowd));
            }
        }
        // Floodlights: poles, lamp banks and their glow.
        for (const Light& l : lights) {
            const float ax = std::abs(u - l.x);
            if (ax < 0.004f && v > horizon && v < l.top) col = {0.05f, 0.05f, 0.09f, 1};
            if (ax < l.width * 0.5f && std::abs(v - l.top) < 0.018f) col = {1.0f, 0.97f, 0.85f, 1};
            const float d = std::sqrt(ax * ax + (v - l.top) * (v - l.top));
            // The glow is strongest at the lamps, a 45 percent blend, and drops quickly: at 0.1 of
            // the canvas away it is about 5 percent.
            col = Color::Lerp(col, {1.0f, 0.92f, 0.7f, 1}, 0.45f * std::exp(-d * 22.0f));
            // The beam falling onto the track.
            if (v < l.top && v > 0.0f) {
                const float spread = (l.top - v) * 0.45f + l.width * 0.5f;
                // The edges are given in falling order, so the beam is full near its axis and
                // fades outwards. For a lamp at 0.8 with width 0.08, at v = 0.4 the spread is
                // 0.22: full strength within 0.066, nothing beyond 0.22.
                const float beam = Smooth(spread, spread * 0.3f, ax) * 0.08f;
                col = Color::Lerp(col, {1.0f, 0.95f, 0.8f, 1}, beam);
            }
        }
        // Darker towards the edges so the menus read well over it.
        const float vx = u - 0.5f, vy = v - 0.5f;
        // The blend grows with the squared distance from the middle: 0.275 half-way along an edge,
        // 0.55 in a corner.
        col = Color::Lerp(col, {0.0f, 0.0f, 0.02f, 1}, Mathf::Clamp01((vx * vx + vy * vy) * 1.1f));
        col.a = 1.0f;
        return col;
    });
    return Finish(c, "menu_background");
}

// Flags 3:2 with rounded corners, named as the worlds' icons.
std::shared_ptr<engine::Sprite> Flag(const std::string& name,
                                     const std::function<Color(float u, float v)>& paint) {
    PixelCanvas c(192, 128);
    const Sdf cloth = sdf::RoundRect({96, 66}, {88, 58}, 10);
    c.Shadow(cloth, {0, -4}, 6, kShadow);
    // Turns the cloth's rectangle, 8 to 184 by 8 to 124, into u and v from 0 to 1 with v = 1 at
    // the top, so `paint` needs no pixel sizes. The numbers must follow the cloth's shape.
    c.FillWith(cloth, [&](Vector2 p) { return paint((p.x - 8) / 176.0f, (p.y - 8) / 116.0f); });
    // Cloth shading: a soft highlight and a darker lower edge.
    c.FillWith(cloth, [](Vector2 p) {
        const float k = 0.5f + 0.5f * std::sin(p.x * 0.045f + 0.6f);
        return Color{1, 1, 1, 0.1f * k};
    });
    c.Outline(cloth, 3, {0, 0, 0, 0.35f});
    return Finish(c, name);
}

Color NordicCross(float u, float v, Color field, Color cross, Color inner, float innerWidth) {
    const float cu = 0.36f, cv = 0.5f;
    const float du = std::abs(u - cu), dv = std::abs(v - cv);
    // Tested before the wider cross, which would otherwise hide it. The factor 0.66 is the cloth's
    // 116 / 176, so both arms come out equally thick in pixels; a width of 0 leaves the inner
    // cross out.
    if (innerWidth > 0 && (du < innerWidth * 0.66f || dv < innerWidth)) return inner;
    if (du < 0.09f || dv < 0.14f) return cross;
    return field;
}

Color UnionFlag(float u, float v) {
    const Color blue{0.0f, 0.14f, 0.42f, 1}, red{0.8f, 0.07f, 0.18f, 1};
    // x runs from -1 to 1 and y from -2/3 to 2/3, one common unit for both, so distances are not
    // distorted by the flag's shape.
    const float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 2.0f * (2.0f / 3.0f);
    // Distance to the two diagonals, in the flag's proportions.
    const float d1 = std::abs(x * 0.5547f - y * 0.8321f), d2 = std::abs(x * 0.5547f + y * 0.8321f);
    Color col = blue;
    if (std::min(d1, d2) < 0.1f) col = kWhite;
    // Red diagonals offset (counterchanged) as the flag has them.
    if ((x * y > 0 ? d1 : d2) < 0.034f) col = red;
    // The upright cross is laid over the diagonals, white before red. The product for y works out
    // at 0.255, against 0.15 for the red bar, so white shows on both sides of it.
    if (std::abs(x) < 0.17f || std::abs(y) < 0.17f * 1.5f * (2.0f / 3.0f) * 1.5f) col = kWhite;
    if (std::abs(x) < 0.1f || std::abs(y) < 0.1f * 1.5f) col = red;
    return col;
}

struct Entry {
    const char* name;
    std::function<std::shared_ptr<engine::Sprite>()> build;
};

// The one table behind both the names and the building, made on the first call and kept for the
// whole run. Adding a sprite means adding an entry here.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"menu_background", Backdrop},
        {"menu_bar_top", [] { return Bar("menu_bar_top", true); }},
        {"menu_bar_bottom", [] { return Bar("menu_bar_bottom", false); }},
        {"menu_pill", Pill},
        {"button_round", RoundButton},
        {"notice_badge", NoticeBadge},
        {"level_badge", LevelBadge},
        {"level_ring", LevelRing},
        {"glow_rays", GlowRays},
        {"icon_career", Trophy},
        {"icon_rider", Helmet},
        {"icon_rivalry", Rivalry},
        {"icon_music_on", [] { return GlyphIcon("icon_music_on", Note()); }},
        {"icon_music_off", [] { return GlyphIcon("icon_music_off", Note(), kWhite, true); }},
        {"icon_sound_on", [] { return GlyphIcon("icon_sound_on", Speaker(true)); }},
        {"icon_sound_off", [] { return GlyphIcon("icon_sound_off", Speaker(false), kWhite, true); }},
        {"icon_fullscreen_on", [] { return GlyphIcon("icon_fullscreen_on", Corners(true)); }},
        {"icon_fullscreen_off", [] { return GlyphIcon("icon_fullscreen_off", Corners(false)); }},
        {"icon_rate", [] { return GlyphIcon("icon_rate", sdf::Offset(sdf::Star({64, 62}, 52, 23), 3), kGold); }},
        {"icon_games", Gamepad},
        {"icon_social", Social},
        {"icon_tutorial", ChequeredFlag},
        {"icon_shield", Shield},
        {"icon_nickname", Pencil},
        {"icon_text_size",
         [] {
             // A small letter A beside a large one.
             auto letter = [](Vector2 apex, float half, float height, float width) {
                 const Vector2 left{apex.x - half, apex.y - height}, right{apex.x + half, apex.y - height};
                 // At 62 percent of the way down, the legs are 62 percent of `half` from the
                 // middle, so the same factor makes the crossbar end on them. Both letters stand
                 // on one baseline: 70 - 46 = 24 and 106 - 82 = 24.
                 const float bar = apex.y - height * 0.62f, inset = half * 0.62f;
                 return sdf::Union(sdf::Union(sdf::Segment(apex, left, width), sdf::Segment(apex, right, width)),
                                   sdf::Segment({apex.x - inset, bar}, {apex.x + inset, bar}, width));
             };
             return GlyphIcon("icon_text_size",
                              sdf::Union(letter({34, 70}, 17, 46, 11), letter({82, 106}, 28, 82, 15)));
         }},
        {"icon_cross",
         [] {
             return GlyphIcon("icon_cross", sdf::Union(sdf::Segment({34, 34}, {94, 94}, 20),
                                                       sdf::Segment({34, 94}, {94, 34}, 20)));
         }},
        {"Flags/Country_Poland",
         [] {
             return Flag("Flags/Country_Poland", [](float, float v) {
                 return v > 0.5f ? kWhite : Color{0.86f, 0.08f, 0.24f, 1};
             });
         }},
        {"Flags/Country_Denmark",
         [] {
             return Flag("Flags/Country_Denmark", [](float u, float v) {
                 return NordicCross(u, v, {0.78f, 0.06f, 0.18f, 1}, kWhite, kWhite, 0);
             });
         }},
        {"Flags/Country_Sweden",
         [] {
             return Flag("Flags/Country_Sweden", [](float u, float v) {
                 return NordicCross(u, v, {0.0f, 0.35f, 0.62f, 1}, {1.0f, 0.8f, 0.0f, 1}, {1.0f, 0.8f, 0.0f, 1}, 0);
             });
         }},
        {"Flags/Country_CzechRepublic",
         [] {
             return Flag("Flags/Country_CzechRepublic", [](float u, float v) {
                 // The wedge is tested first, since it lies over both stripes. It reaches u = 0.5
                 // at mid-height and narrows to 0 at the top and bottom edges.
                 if (u < 0.5f * (1.0f - std::abs(v - 0.5f) * 2.0f)) return Color{0.07f, 0.27f, 0.5f, 1};
                 return v > 0.5f ? kWhite : Color{0.84f, 0.08f, 0.16f, 1};
             });
         }},
        {"Flags/Country_GreatBritain", [] { return Flag("Flags/Country_GreatBritain", UnionFlag); }},
    };
    return entries;
}

}  // namespace

// Copied once from the table, in its order; the returned reference stays valid for the rest of the
// run.
const std::vector<std::string>& MenuSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries()) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

// Kept by hand, apart from Entries: a new sprite painted to its edges has to be added here as
// well.
const std::vector<std::string>& FullBleedSpriteNames() {
    static const std::vector<std::string> names = {"menu_background", "menu_bar_top", "menu_bar_bottom"};
    return names;
}

// Searches the table in order and paints anew on each call, with no cache here. The backdrop alone
// computes 640 * 640 = 409,600 pixels, so callers should hold on to the result.
std::shared_ptr<engine::Sprite> BuildMenuSprite(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return e.build();
    return nullptr;
}

}  // namespace content
