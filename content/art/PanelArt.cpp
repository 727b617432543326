/*
 * Paints a fixed set of interface and promotion pictures in code and hands them out by name.
 * PanelArtSpriteNames and BuildPanelArtSprite both read the one table from Entries, which pairs a
 * name with the function that paints it. Each painter makes its own PixelCanvas, lays shapes on it
 * from back to front, and passes it to Finish, which turns the pixels into a sprite. Coordinates
 * are canvas pixels with y up, and later calls cover earlier ones, so the order of calls is part
 * of the picture. The table and the name list are kept after first use, but sprites are not.
 */
#include "content/art/PanelArt.h"

#include <cmath>
#include <cstdint>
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


// A repeatable 0..1 value for an integer cell (crowds, dirt grain).
float Hash(int x, int y, uint32_t salt = 0) {
    // Unsigned arithmetic wraps on overflow, so the large products are well defined and negative
    // cells work too. A different salt gives the same cell an unrelated value, which lets one grid
    // drive several choices.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 24 bits, which a float holds exactly. Both 0 and 1 can come out, so code that
    // scales the result to an index must stay just under the count.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Wraps the whole canvas in one sprite with its pivot in the middle. The name goes on both the
// texture and the sprite and repeats the painter's key in Entries, so a rename has to touch both
// places.
std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name,
                                       engine::Vector4 border = {}) {
    auto sprite = engine::Sprite::Create(c.ToTexture(name),
                                         {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())},
                                         {0.5f, 0.5f}, 100.0f, border);
    sprite->name = name;
    return sprite;
}

// A capsule around `centre`: straights of 2 * halfStraight and bends of `radius`.
Sdf Capsule(Vector2 centre, float halfStraight, float radius) {
    // The corner radius equals the half height, which turns the short sides into half circles.
    // With halfStraight 160 and radius 150 the box is 620 by 300. Capsules sharing a centre and
    // halfStraight keep an even gap all the way round, which Track relies on for its rings.
    return sdf::RoundRect(centre, {halfStraight + radius, radius}, radius);
}

// The badge every panel picture sits on: a glossy disc of `colour` with a light rim.
void Badge(PixelCanvas& c, Color colour) {
    // The centre and radii are fixed for a 192 x 192 canvas, so callers must use that size and
    // call this first, before their own symbol.
    const Vector2 m{96, 96};
    c.Shadow(sdf::Circle(m, 86), {0, -5}, 8, kShadow);
    c.Fill(sdf::Circle(m, 88), Tint(colour, 0.55f));
    // The face is 6 px smaller than the disc under it, which leaves that disc showing as the rim.
    // The gradient runs over exactly the face's height: 96 - 82 = 14 to 96 + 82 = 178.
    c.FillVertical(sdf::Circle(m, 82), Shade(colour, 0.7f), Tint(colour, 0.2f), 14, 178);
    // The gloss is the part of a wide ellipse that lies within a smaller circle, so it follows the
    // disc's curve and never reaches the rim.
    c.Fill(sdf::Intersect(sdf::Circle(m, 76), sdf::Ellipse({96, 150}, {58, 26})), Alpha(kWhite, 0.16f));
}

// The modal window: the game's panel look, opaque, so nothing of the screen under it shows
// through its words. Nine-sliced.
std::shared_ptr<engine::Sprite> ModalWindow() {
    PixelCanvas c(128, 128);
    // The box spans 6 to 122 across and 8 to 124 up. The space below holds the shadow, which ends
    // at 8 - 4 - 3 = 1 and so is not cut off by the canvas.
    const Sdf box = sdf::RoundRect({64, 66}, {58, 58}, 22);
    const Color fill{0.1f, 0.14f, 0.26f, 1};
    c.Shadow(box, {0, -4}, 6, {0, 0, 0, 0.5f});
    c.FillVertical(box, Shade(fill, 0.85f), Tint(fill, 0.08f), 8, 124);
    // Moving the edge in by 2 before drawing a 3 px band puts the line between 0.5 and 3.5 px
    // inside the box, so it does not widen the silhouette.
    c.Outline(sdf::Offset(box, -2), 3, {0.45f, 0.6f, 0.9f, 0.9f});
    // The slices must hold the whole rounded corner: it ends 6 + 22 = 28 px from the left, within
    // the 40 px border, so stretching the middle leaves the corners undistorted.
    return Finish(c, "panel_modal", {40, 40, 40, 40});
}

std::shared_ptr<engine::Sprite> NoInternet() {
    PixelCanvas c(192, 192);
    Badge(c, {0.16f, 0.3f, 0.62f, 1});
    const Vector2 hub{96, 58};
    Sdf waves = sdf::Circle(hub, 11);
    // Each arc covers 45 to 135 degrees, a fan opening upwards from the hub. Joining them into one
    // shape gives the symbol a single shadow, where separate ones would darken each other.
    for (float r : {34.0f, 58.0f, 82.0f}) waves = sdf::Union(waves, sdf::Arc(hub, r, 13, 45, 135));
    c.Shadow(waves, {0, -3}, 4, kShadow);
    c.Fill(waves, kWhite);
    const Sdf slash = sdf::Segment({50, 44}, {146, 150}, 15);
    // The same stroke grown by 5 px goes down first, so a dark edge separates the slash from the
    // white waves it crosses.
    c.Fill(sdf::Offset(slash, 5), {0.35f, 0.04f, 0.04f, 1});
    c.FillVertical(slash, {0.85f, 0.12f, 0.1f, 1}, {1.0f, 0.38f, 0.3f, 1}, 40, 154);
    return Finish(c, "icon_no_internet");
}

std::shared_ptr<engine::Sprite> ServerProblem() {
    PixelCanvas c(192, 192);
    Badge(c, {0.16f, 0.3f, 0.62f, 1});
    const Color metal{0.72f, 0.76f, 0.84f, 1};
    for (int i = 0; i < 3; ++i) {
        // The units are centred at y 132, 100 and 68. Each is 26 px tall, which leaves gaps of 6
        // px, just enough for the two 3 px rims that meet there.
        const float y = 132.0f - static_cast<float>(i) * 32.0f;
        const Sdf unit = sdf::RoundRect({88, y}, {48, 13}, 5);
        c.Fill(sdf::Offset(unit, 3), Shade(metal, 0.35f));
        c.FillVertical(unit, Shade(metal, 0.8f), Tint(metal, 0.4f), y - 13, y + 13);
        // Only the middle unit shows a red light; the other two are green.
        c.Fill(sdf::Circle({122, y}, 4.5f), i == 1 ? Color{1.0f, 0.25f, 0.2f, 1} : Color{0.3f, 0.95f, 0.4f, 1});
        for (float x : {56.0f, 68.0f, 80.0f}) c.Fill(sdf::Segment({x, y - 5}, {x, y + 5}, 3), Shade(metal, 0.45f));
    }
    // Growing a sharp triangle by 6 px rounds its corners. It also stretches the height from
    // 34..84 to 28..90, the range the gradient below uses. The sign comes after the units because
    // it overlaps their lower right corner.
    const Sdf sign = sdf::Offset(sdf::Polygon({{112, 34}, {168, 34}, {140, 84}}), 6);
    c.Shadow(sign, {0, -3}, 4, kShadow);
    c.Fill(sdf::Offset(sign, 4), {0.45f, 0.25f, 0.0f, 1});
    c.FillVertical(sign, {0.98f, 0.65f, 0.05f, 1}, {1.0f, 0.88f, 0.3f, 1}, 28, 90);
    c.Fill(sdf::Union(sdf::Segment({140, 70}, {140, 52}, 6), sdf::Circle({140, 42}, 4)), {0.3f, 0.16f, 0.0f, 1});
    return Finish(c, "icon_server_problem");
}

std::shared_ptr<engine::Sprite> Privacy() {
    PixelCanvas c(192, 192);
    Badge(c, {0.14f, 0.5f, 0.45f, 1});
    const Sdf shield = sdf::Offset(sdf::Polygon({{96, 160}, {146, 140}, {140, 80}, {96, 32}, {52, 80}, {46, 140}}), 4);
    c.Shadow(shield, {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(shield, 5), {0.5f, 0.33f, 0.04f, 1});
    c.FillVertical(shield, {0.95f, 0.68f, 0.12f, 1}, {1.0f, 0.9f, 0.5f, 1}, 30, 164);
    // The lambda is a half plane: negative, and so inside, where x is below 96. Intersecting with
    // it lights only the left half of the shield, 10 px in from the edge.
    c.Fill(sdf::Intersect(sdf::Offset(shield, -10), [](Vector2 p) { return p.x - 96; }), Alpha(kWhite, 0.2f));
    const Sdf tick = sdf::Polyline({{72, 98}, {90, 78}, {124, 120}}, 13);
    c.Fill(sdf::Offset(tick, 3), {0.42f, 0.26f, 0.02f, 1});
    c.Fill(tick, kWhite);
    return Finish(c, "icon_privacy");
}

std::shared_ptr<engine::Sprite> RateStars() {
    PixelCanvas c(512, 192);
    const Color gold{1.0f, 0.76f, 0.12f, 1}, rim{0.62f, 0.34f, 0.0f, 1};
    // A warm glow fading out in every direction before the canvas' edges.
    c.FillWith(sdf::Ellipse({256, 96}, {250, 94}), [](Vector2 p) {
        const float dx = (p.x - 256) / 250, dy = (p.y - 96) / 94;
        // The fade is 1 in the middle and 0 on the ellipse, and squaring it softens the outer
        // part. Halfway out it is 0.5, giving an alpha of 0.32 * 0.25 = 0.08.
        const float fade = 1.0f - Mathf::Clamp01(std::sqrt(dx * dx + dy * dy));
        return Color{1.0f, 0.78f, 0.3f, 0.32f * fade * fade};
    });
    // Five stars on a gentle arch, the middle one largest; drawn as one shape so the shadow,
    // rim and gradient are one pass each.
    Sdf stars, shine;
    for (int i = 0; i < 5; ++i) {
        // k runs from -2 to 2 across the row. Sizes come out as 36, 41, 46, 41, 36 and centre
        // heights as 64, 85, 92, 85, 64, because the drop grows with the square of k.
        const float k = static_cast<float>(i) - 2.0f;
        const float size = 46.0f - std::abs(k) * 5.0f;
        const Vector2 at{256 + k * 96, 92 - std::abs(k) * std::abs(k) * 7.0f};
        const Sdf star = sdf::Offset(sdf::Star(at, size, size * 0.45f), 3);
        // Keeps what lies above a line a little over the star's centre, drawn in by 7 px, as the
        // highlight on the upper tips.
        const Sdf top = sdf::Intersect(sdf::Offset(star, -7), [y = at.y + size * 0.15f](Vector2 p) { return y - p.y; });
        // An empty std::function converts to false, so the first star starts the union. Calling an
        // empty one would throw, which is why it is never passed to Union.
        stars = stars ? sdf::Union(stars, star) : star;
        shine = shine ? sdf::Union(shine, top) : top;
    }
    c.Shadow(stars, {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(stars, 4), rim);
    // One gradient spans the whole row, so the lower outer stars take colours nearer the bottom
    // one than the middle star does.
    c.FillVertical(stars, Shade(gold, 0.85f), Tint(gold, 0.45f), 46, 140);
    c.Fill(shine, Alpha(kWhite, 0.3f));
    for (Vector2 p : {Vector2{60, 160}, Vector2{452, 150}, Vector2{160, 24}, Vector2{360, 20}})
        c.Fill(sdf::Star(p, 13, 3, 4), Alpha(kWhite, 0.9f));
    return Finish(c, "rate_stars");
}

std::shared_ptr<engine::Sprite> Close() {
    PixelCanvas c(128, 128);
    const Sdf disc = sdf::Circle({64, 64}, 54);
    c.Shadow(disc, {0, -4}, 6, kShadow);
    c.FillVertical(disc, {0.05f, 0.06f, 0.1f, 0.85f}, {0.2f, 0.22f, 0.3f, 0.85f}, 10, 118);
    // The band lies 0.5 to 5.5 px inside the disc, so the ring stays within the outline that cast
    // the shadow.
    c.Outline(sdf::Offset(disc, -3), 5, Alpha(kWhite, 0.9f));
    const Sdf cross = sdf::Union(sdf::Segment({44, 44}, {84, 84}, 11), sdf::Segment({44, 84}, {84, 44}, 11));
    c.Fill(cross, kWhite);
    return Finish(c, "icon_close");
}

// Paints both states from the same geometry, so swapping one sprite for the other moves only the
// knob and changes the colour.
std::shared_ptr<engine::Sprite> Switch(const std::string& name, bool on) {
    PixelCanvas c(192, 96);
    const Sdf pill = sdf::RoundRect({96, 48}, {86, 38}, 38);
    const Color face = on ? Color{0.2f, 0.78f, 0.3f, 1} : Color{0.42f, 0.44f, 0.5f, 1};
    c.Shadow(pill, {0, -3}, 5, kShadow);
    c.Fill(sdf::Offset(pill, 3), Shade(face, 0.5f));
    c.FillVertical(pill, Shade(face, 0.8f), Tint(face, 0.2f), 10, 86);
    // The knob sits at the centre of the pill's rounded end: 10 + 38 = 48 or 182 - 38 = 144. With
    // radius 30 against 38 it keeps an even 8 px margin there; changing the pill means
    // recalculating both positions.
    const Vector2 knob{on ? 144.0f : 48.0f, 48};
    c.Shadow(sdf::Circle(knob, 30), {0, -3}, 4, kShadow);
    c.FillVertical(sdf::Circle(knob, 30), {0.82f, 0.84f, 0.88f, 1}, kWhite, 18, 78);
    return Finish(c, name);
}

// Night over a stadium: deep blue to violet with the glow of floodlights at the top corners.
std::shared_ptr<engine::Sprite> Backdrop() {
    PixelCanvas c(256, 256);
    // A constant distance of -1 counts as fully inside, so the gradient covers every pixel with no
    // edge.
    const Sdf all = [](Vector2) { return -1.0f; };
    c.FillVertical(all, {0.1f, 0.04f, 0.2f, 1}, {0.03f, 0.08f, 0.2f, 1}, 0, 256);
    for (Vector2 at : {Vector2{24, 236}, Vector2{232, 236}})
        c.FillRadial(sdf::Circle(at, 150), at, 150, {1.0f, 0.85f, 0.55f, 0.35f}, {1.0f, 0.8f, 0.5f, 0});
    // The outer colour keeps the same red, green and blue with alpha 0, so the glow dies away at
    // the circle's edge without a visible rim or a shift in hue.
    c.FillRadial(sdf::Circle({128, 40}, 160), {128, 40}, 160, {0.9f, 0.35f, 0.1f, 0.25f}, {0.9f, 0.35f, 0.1f, 0});
    return Finish(c, "promo_backdrop");
}

// The stadium from above: stands full of spectators, the fence, the dirt oval with its
// racing groove, the grass infield with its kerb, the start line and four floodlights.
std::shared_ptr<engine::Sprite> Track() {
    PixelCanvas c(static_cast<int>(PromoTrack::kWidth), static_cast<int>(PromoTrack::kHeight));
    const Vector2 m{PromoTrack::kWidth * 0.5f, PromoTrack::kHeight * 0.5f};
    const float hs = PromoTrack::kStraightHalfLength;
    // All four rings share the centre and the straights and differ only in radius: 204, 164, 150
    // and 90. Each is filled whole, from the outside in, and the next covers its middle, so this
    // order must be kept.
    const Sdf stands = Capsule(m, hs, 204);
    const Sdf apron = Capsule(m, hs, PromoTrack::kOuterRadius + 14);
    const Sdf outer = Capsule(m, hs, PromoTrack::kOuterRadius);
    const Sdf inner = Capsule(m, hs, PromoTrack::kInnerRadius);

    c.Shadow(stands, {0, -6}, 8, kShadow);
    // Rows of seats filled with a crowd: each small cell a spectator of a random shirt colour.
    const Color shirts[] = {{0.9f, 0.2f, 0.18f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1},
                            {0.95f, 0.95f, 0.95f, 1}, {0.15f, 0.7f, 0.35f, 1}, {0.3f, 0.3f, 0.35f, 1}};
    c.FillWith(stands, [&](Vector2 p) {
        const int cx = static_cast<int>(std::floor(p.x / 7.0f)), cy = static_cast<int>(std::floor(p.y / 7.0f));
        // Position relative to the middle of the 7 px cell. A squared distance above 7 is seat, so
        // each spectator is a dot about 2.6 px in radius.
        const Vector2 inCell{p.x - (static_cast<float>(cx) + 0.5f) * 7.0f, p.y - (static_cast<float>(cy) + 0.5f) * 7.0f};
        const Color seat{0.22f, 0.24f, 0.3f, 1};
        // About 18 in 100 cells stay empty. This uses another salt than the shirt colour; with the
        // same one, the empty cells would always take away the same colours.
        if (Hash(cx, cy, 7) < 0.18f || inCell.x * inCell.x + inCell.y * inCell.y > 7.0f) return seat;
        // Hash can return exactly 1, and 5.999 then still truncates to 5, the last of the six
        // shirts. A change to the list needs this factor changed as well.
        return shirts[static_cast<int>(Hash(cx, cy, 3) * 5.999f)];
    });
    for (float r : {172.0f, 186.0f}) c.Outline(Capsule(m, hs, r), 1.5f, {0.1f, 0.1f, 0.14f, 0.8f});
    c.Outline(stands, 3, {0.55f, 0.58f, 0.66f, 1});

    c.Fill(apron, {0.2f, 0.42f, 0.2f, 1});
    c.FillWith(outer, [&](Vector2 p) {
        // Dividing by 2 gives grains of 2 x 2 px, each lightening the dirt by up to 0.08.
        const float grain = Hash(static_cast<int>(p.x / 2), static_cast<int>(p.y / 2), 11) * 0.08f;
        return Color{0.7f + grain, 0.4f + grain * 0.6f, 0.2f, 1};
    });
    // The groove riders wear in along the inside.
    c.Outline(Capsule(m, hs, PromoTrack::kInnerRadius + 16), 9, {0.55f, 0.3f, 0.14f, 0.7f});
    c.Outline(outer, 3, kWhite);
    c.FillWith(inner, [&](Vector2 p) {
        // Rounding down matters left of the centre: truncation would put -26..26 into stripe 0 and
        // make the middle one double width. Odd negative stripes give -1 here, so the test is
        // against 0, not 1.
        const bool stripe = static_cast<int>(std::floor((p.x - m.x) / 26.0f)) % 2 == 0;
        return stripe ? Color{0.24f, 0.58f, 0.24f, 1} : Color{0.2f, 0.52f, 0.21f, 1};
    });
    c.Outline(inner, 4, kWhite);

    // The start line across the bottom straight, chequered.
    const float y0 = m.y - PromoTrack::kOuterRadius, y1 = m.y - PromoTrack::kInnerRadius;
    // The line spans the track from y 60 to 120 and is 14 px wide, which makes two columns of 7 px
    // squares. It is painted after the grass and edge lines so that it lies on top.
    const Sdf line = sdf::RoundRect({m.x, (y0 + y1) * 0.5f}, {7, (y1 - y0) * 0.5f}, 0);
    c.FillWith(line, [&](Vector2 p) {
        const int a = static_cast<int>(std::floor((p.x - m.x + 7) / 7.0f)), b = static_cast<int>(std::floor((p.y - y0) / 7.0f));
        return (a + b) % 2 == 0 ? kWhite : Color{0.08f, 0.08f, 0.1f, 1};
    });

    for (Vector2 at : {Vector2{m.x - hs - 150, m.y + 150}, Vector2{m.x + hs + 150, m.y + 150},
                       Vector2{m.x - hs - 150, m.y - 150}, Vector2{m.x + hs + 150, m.y - 150}}) {
        c.FillRadial(sdf::Circle(at, 44), at, 44, {1.0f, 0.95f, 0.75f, 0.7f}, {1.0f, 0.9f, 0.6f, 0});
        c.Fill(sdf::RoundRect(at, {10, 10}, 3), {0.85f, 0.86f, 0.9f, 1});
        c.Fill(sdf::RoundRect(at, {6, 6}, 2), {1.0f, 1.0f, 0.85f, 1});
    }
    return Finish(c, "promo_track");
}

// A bike and rider from above, pointing up, white so an Image colour dresses it.
std::shared_ptr<engine::Sprite> Bike() {
    PixelCanvas c(48, 96);
    const Color tyre{0.08f, 0.08f, 0.1f, 1};
    // Used only to cast one shadow for the body and the handlebar together. The parts themselves
    // follow from the ground up, so the body hides the inner ends of the wheels and the rider
    // covers the body.
    const Sdf whole = sdf::Union(sdf::RoundRect({24, 48}, {11, 40}, 8), sdf::RoundRect({24, 58}, {19, 4}, 3));
    c.Shadow(whole, {3, -3}, 4, Alpha(kShadow, 0.5f));
    c.Fill(sdf::RoundRect({24, 80}, {5, 12}, 4), tyre);
    c.Fill(sdf::RoundRect({24, 16}, {6, 13}, 4), tyre);
    c.FillVertical(sdf::RoundRect({24, 47}, {9, 26}, 6), {0.78f, 0.8f, 0.86f, 1}, kWhite, 20, 74);
    c.Fill(sdf::Segment({7, 62}, {41, 62}, 3.5f), {0.25f, 0.26f, 0.3f, 1});  // handlebar
    c.FillVertical(sdf::Ellipse({24, 44}, {12, 15}), {0.8f, 0.82f, 0.88f, 1}, kWhite, 30, 58);  // rider's back
    c.Fill(sdf::Circle({24, 56}, 8.5f), {0.1f, 0.1f, 0.12f, 1});  // helmet
    c.Fill(sdf::Circle({22, 58}, 3), Alpha(kWhite, 0.6f));
    return Finish(c, "promo_bike");
}

// Plain white and a full circle, with the same canvas size, centre, radius and thickness as the
// faint ring in CountdownDisc, so the two line up when drawn at the same place and size.
std::shared_ptr<engine::Sprite> CountdownRing() {
    PixelCanvas c(160, 160);
    c.Fill(sdf::Arc({80, 80}, 66, 12, 0, 360), kWhite);
    return Finish(c, "countdown_ring");
}

std::shared_ptr<engine::Sprite> CountdownDisc() {
    PixelCanvas c(160, 160);
    const Sdf disc = sdf::Circle({80, 80}, 74);
    c.Shadow(disc, {0, -4}, 6, kShadow);
    c.FillVertical(disc, {0.04f, 0.05f, 0.09f, 0.9f}, {0.16f, 0.18f, 0.26f, 0.9f}, 6, 154);
    // The groove spans radii 60 to 72, inside the disc's 74. Keep its numbers equal to those in
    // CountdownRing.
    c.Fill(sdf::Arc({80, 80}, 66, 12, 0, 360), Alpha(kWhite, 0.18f));
    return Finish(c, "countdown_disc");
}

// One row of the table. The name is a bare pointer, so it must outlive the table, as the string
// literals in Entries do.
struct Entry {
    const char* name;
    std::function<std::shared_ptr<engine::Sprite>()> build;
};

// Built on the first call and shared from then on. A new picture needs only a painter and a row
// here; the list of names and the lookup both follow from it, in this order.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"panel_modal", ModalWindow},
        {"icon_no_internet", NoInternet},
        {"icon_server_problem", ServerProblem},
        {"icon_privacy", Privacy},
        {"rate_stars", RateStars},
        {"icon_close", Close},
        {"switch_on", [] { return Switch("switch_on", true); }},
        {"switch_off", [] { return Switch("switch_off", false); }},
        {"promo_backdrop", Backdrop},
        {"promo_track", Track},
        {"promo_bike", Bike},
        {"countdown_ring", CountdownRing},
        {"countdown_disc", CountdownDisc},
    };
    return entries;
}

}  // namespace

// Copies the keys out of Entries once and returns a reference to that same list on later calls, so
// callers may hold on to it.
const std::vector<std::string>& PanelArtSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries()) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

// Walks the table and paints on every match, pixel by pixel, so a caller that needs a picture
// repeatedly should keep the result. The comparison is exact, including case.
std::shared_ptr<engine::Sprite> BuildPanelArtSprite(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return e.build();
    return nullptr;
}

}  // namespace content
