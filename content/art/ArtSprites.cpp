/*
 * Paints the UI sprites in code from signed distance shapes that are negative inside. A builder
 * function makes a PixelCanvas, lays layers on it from back to front (shadow, rim, body, gloss,
 * symbol) and hands it to Finish, which turns the pixels into a named sprite. Entries() pairs
 * names with builders. ArtSpriteNames lists that table plus the names of the sibling art modules,
 * and BuildArtSprite looks a name up in the table first and then asks those modules in turn.
 * Nothing is painted until a sprite is asked for.
 */
#include "content/art/ArtSprites.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/art/CareerArt.h"
#include "content/art/MenuSprites.h"
#include "content/art/PanelArt.h"
#include "content/art/StartUpArt.h"
#include "content/art/ColorOps.h"
#include "content/art/PixelCanvas.h"
#include "content/art/RaceHudArt.h"
#include "content/art/TutorialArt.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector4;

namespace {

// Black at 35% opacity, shared by the drop shadows here so that the sprites look lit alike. Label
// is the exception: it tints its shadow with the rim colour.
constexpr Color kShadow{0, 0, 0, 0.35f};


// The half-plane above height y, negative (inside) where p.y > y: Above(58) gives -2 at p.y = 60.
// Intersected with a shape it keeps only the upper part, which is how the gloss on buttons, stars
// and chest lids is cut.
Sdf Above(float y) {
    return [y](Vector2 p) { return y - p.y; };
}

// Last step of the builders here. `border` is the nine-slice margin in pixels, zero for sprites
// that don't stretch; `pivot` is a fraction of the canvas, its centre by default.
std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name, Vector4 border = {},
                                       Vector2 pivot = {0.5f, 0.5f}) {
    // The rect covers the whole canvas, so the empty margin around a shape counts towards the
    // sprite's size: an icon on a 128 pixel canvas is 1.28 units wide at 100 pixels per unit.
    auto sprite = engine::Sprite::Create(c.ToTexture(name), {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())},
                                         pivot, 100.0f, border);
    sprite->name = name;
    return sprite;
}

// Text centred on `centre` (its middle height), with a darker rim for contrast.
void Label(PixelCanvas& c, std::string_view text, Vector2 centre, float height, float thickness, Color fill,
           Color rim) {
    // Text is placed by its lower left corner, so the measured width and the height are halved to
    // centre it: height 62 around y = 94 starts at y = 63.
    const float w = sdf::TextWidth(text, height);
    const Vector2 origin{centre.x - w * 0.5f, centre.y - height * 0.5f};
    const Sdf shape = sdf::Text(text, origin, height, thickness);
    c.Shadow(shape, {0, -3}, 3, Alpha(rim, 0.5f));
    // The rim grows with the stroke, 4.5 pixels for thickness 15 and 3.3 for 11. It is a full
    // enlarged copy of the text, so it has to go down before the fill.
    c.Fill(sdf::Offset(shape, thickness * 0.3f), rim);
    c.Fill(shape, fill);
}

// Raised rounded button face; pressed sits lower without its lip.
std::shared_ptr<engine::Sprite> Button(const std::string& name, Color face, bool pressed) {
    PixelCanvas c(96, 96);
    const Vector2 half{44, 38};
    // Pressed, the lift is 0 and the face lies exactly over the lip and hides it; raised, 6 pixels
    // of lip show below. The canvas and borders stay the same, so swapping the two sprites doesn't
    // shift the layout.
    const float lift = pressed ? 0.0f : 6.0f;
    const Sdf lip = sdf::RoundRect({48, 44}, half, 20);
    const Sdf top = sdf::RoundRect({48, 44 + lift}, half, 20);
    c.Shadow(lip, {0, -2}, 4, kShadow);
    c.Fill(lip, Shade(face, 0.62f));
    c.FillVertical(top, Shade(face, pressed ? 0.78f : 0.95f), Tint(face, pressed ? 0.05f : 0.3f), 10, 86);
    c.Fill(sdf::Intersect(sdf::Offset(top, -5), Above(58 + lift)), Alpha(kWhite, pressed ? 0.08f : 0.22f));
    c.Outline(top, 2, Alpha(Shade(face, 0.5f), 0.9f));
    // The 32 pixel borders must hold the whole rounded corners. The lip's lower corners end at y =
    // 26 and the raised face's upper ones begin at y = 68, above the slice line at 96 - 32 = 64. A
    // larger radius or lift would let the curve stretch.
    return Finish(c, name, {32, 32, 32, 32});
}

// Nine-slice window background. The box spans x 6 to 122 and y 8 to 124 with radius 22, so its
// corners end within 30 pixels of the canvas edge and stay inside the 40 pixel borders.
std::shared_ptr<engine::Sprite> Panel(const std::string& name, Color fill, Color rim) {
    PixelCanvas c(128, 128);
    const Sdf box = sdf::RoundRect({64, 66}, {58, 58}, 22);
    c.Shadow(box, {0, -4}, 6, kShadow);
    c.FillVertical(box, Shade(fill, 0.85f), Tint(fill, 0.08f), 8, 124);
    c.Outline(sdf::Offset(box, -2), 3, rim);
    return Finish(c, name, {40, 40, 40, 40});
}

// The money icon: a dark disc of radius 64 under a gold one of 57, which leaves a 7 pixel rim,
// then an inner ring, the sign and a gloss patch.
std::shared_ptr<engine::Sprite> Coin() {
    PixelCanvas c(160, 160);
    const Vector2 m{80, 82};
    c.Shadow(sdf::Circle(m, 62), {0, -5}, 8, kShadow);
    const Color dark{0.7f, 0.42f, 0.04f, 1}, gold{0.96f, 0.7f, 0.14f, 1}, pale{1.0f, 0.9f, 0.45f, 1};
    c.Fill(sdf::Circle(m, 64), dark);
    c.FillVertical(sdf::Circle(m, 57), gold, pale, 25, 139);
    c.Outline(sdf::Circle(m, 45), 4, Alpha(dark, 0.55f));
    const Sdf dollar = sdf::Union(sdf::Text("S", {m.x - 16, m.y - 26}, 52, 11), sdf::Segment({m.x, m.y - 34}, {m.x, m.y + 34}, 7));
    // A pale copy of the sign, 2 pixels right and down, goes under the dark one. Only its lower
    // right edge stays visible, which makes the sign look stamped into the metal.
    c.Fill(sdf::Translate(dollar, {2, -2}), Alpha(kWhite, 0.5f));
    c.Fill(dollar, dark);
    c.Fill(sdf::Intersect(sdf::Circle(m, 55), sdf::Ellipse({60, 118}, {30, 14})), Alpha(kWhite, 0.35f));
    return Finish(c, "icon_money");
}

// The gem icon: one silhouette with a vertical gradient, then translucent facets over it. The
// facets share the corners (62, 98) and (98, 98) on the line at y = 98, so moving one of these
// points means moving it in each facet that uses it.
std::shared_ptr<engine::Sprite> Gem() {
    PixelCanvas c(160, 160);
    const Sdf gem = sdf::Polygon({{24, 98}, {46, 122}, {114, 122}, {136, 98}, {80, 26}});
    const Color deep{0.04f, 0.22f, 0.55f, 1}, mid{0.12f, 0.58f, 0.96f, 1}, pale{0.62f, 0.92f, 1.0f, 1};
    c.Shadow(gem, {0, -5}, 8, kShadow);
    c.Fill(sdf::Offset(gem, 5), deep);
    c.FillVertical(gem, mid, pale, 26, 122);
    c.Fill(sdf::Polygon({{46, 122}, {62, 98}, {80, 122}}), Alpha(kWhite, 0.45f));
    c.Fill(sdf::Polygon({{80, 122}, {98, 98}, {114, 122}}), Alpha(kWhite, 0.25f));
    c.Fill(sdf::Polygon({{62, 98}, {80, 28}, {98, 98}}), Alpha(pale, 0.55f));
    // Only the lower left facet is darkened; the lower right one keeps the bare gradient, so the
    // two sides differ.
    c.Fill(sdf::Polygon({{24, 98}, {62, 98}, {80, 28}}), Alpha(deep, 0.25f));
    c.Fill(sdf::Segment({26, 98}, {134, 98}, 2.5f), Alpha(kWhite, 0.7f));
    c.Fill(sdf::Star({118, 128}, 16, 4, 4), kWhite);
    return Finish(c, "icon_gem");
}

// A card whose rarity shows in its emblem and in the number of studs on its top edge. `pips` picks
// both: 1 gives a circle, 2 a four-sided figure and other values a star.
std::shared_ptr<engine::Sprite> Card(const std::string& name, Color colour, int pips) {
    PixelCanvas c(160, 160);
    const Sdf card = sdf::RoundRect({80, 82}, {50, 66}, 12);
    c.Shadow(card, {0, -5}, 7, kShadow);
    c.Fill(sdf::Offset(card, 4), Shade(colour, 0.5f));
    c.FillVertical(card, Shade(colour, 0.85f), Tint(colour, 0.25f), 16, 148);
    const Sdf window = sdf::RoundRect({80, 94}, {38, 42}, 8);
    c.FillRadial(window, {80, 96}, 56, Tint(colour, 0.55f), Shade(colour, 0.7f));
    c.Outline(window, 3, Alpha(kWhite, 0.8f));
    const Sdf emblem = pips == 1   ? sdf::Circle({80, 94}, 20)
                       : pips == 2 ? sdf::Regular({80, 94}, 26, 4)
                                   : sdf::Star({80, 96}, 30, 13);
    c.Shadow(emblem, {0, -3}, 4, kShadow);
    c.Fill(emblem, kWhite);
    // The pips stand on the card's top edge, so their count shows in its outline too.
    for (int i = 0; i < pips; ++i) {
        // Centres the row on x = 80 with 24 pixels between studs: one stands at 80, two at 68 and
        // 92, three at 56, 80 and 104.
        const float x = 80.0f + (static_cast<float>(i) - static_cast<float>(pips - 1) * 0.5f) * 24.0f;
        // The card's top edge is at y = 82 + 66 = 148, so half of each stud rises above it.
        c.Fill(sdf::Circle({x, 148}, 9), Shade(colour, 0.45f));
        c.Fill(sdf::Circle({x, 149}, 6.5f), kWhite);
    }
    return Finish(c, name);
}

// `rank` 1, 2, 3 (common, epic, legendary) sets the crest on the lid, the same emblems as the
// cards of those rarities (a stud, a diamond, a star): the chest's kind shows in its outline,
// not only in its colours.
std::shared_ptr<engine::Sprite> Chest(const std::string& name, Color body, Color metal, float glow, int rank) {
    PixelCanvas c(192, 192);
    const Vector2 m{96, 0};
    // The glow comes first so that it stays behind the chest. It fades from `glow` opacity in the
    // middle to nothing at radius 94; a glow of 0 skips it.
    if (glow > 0) c.FillRadial(sdf::Circle({96, 96}, 94), {96, 96}, 94, Alpha(Tint(body, 0.5f), glow), Alpha(body, 0));
    const Sdf box = sdf::RoundRect({m.x, 66}, {70, 38}, 8);
    // The lid is a flat slab from y = 98 to 126 joined to the top of an ellipse that reaches y =
    // 150. Its lower 6 pixels overlap the box, which ends at 104, so no gap opens between them.
    const Sdf lid = sdf::Union(sdf::RoundRect({m.x, 112}, {72, 14}, 6),
                               sdf::Intersect(sdf::Ellipse({m.x, 120}, {72, 30}), Above(112)));
    const Sdf chest = sdf::Union(box, lid);
    c.Shadow(chest, {0, -6}, 8, kShadow);
    c.Fill(sdf::Offset(chest, 4), Shade(body, 0.35f));
    c.FillVertical(box, Shade(body, 0.7f), body, 28, 104);
    c.FillVertical(lid, body, Tint(body, 0.25f), 98, 150);
    // The plank lines run across the whole canvas and are clipped to the box, so they follow its
    // sides if its width changes.
    for (float y : {52.0f, 76.0f})  // planks
        c.Fill(sdf::Intersect(box, sdf::Segment({0, y}, {192, y}, 2.5f)), Alpha(Shade(body, 0.45f), 0.6f));
    c.Fill(sdf::Intersect(sdf::Offset(lid, -4), Above(132)), Alpha(kWhite, 0.18f));
    // Straps and rim, then the lock plate with its keyhole.
    for (float x : {54.0f, 138.0f})
        c.FillVertical(sdf::Intersect(chest, sdf::RoundRect({x, 96}, {8, 80}, 2)), Shade(metal, 0.75f), Tint(metal, 0.3f), 28, 150);
    // The metal rim, y 95 to 105, covers the seam where lid and box meet. It is painted after the
    // straps so that it crosses over them.
    c.FillVertical(sdf::RoundRect({m.x, 100}, {74, 5}, 2), Shade(metal, 0.7f), Tint(metal, 0.3f), 95, 105);
    const Sdf plate = sdf::RoundRect({m.x, 90}, {17, 21}, 5);
    c.Fill(sdf::Offset(plate, 3), Shade(metal, 0.4f));
    c.FillVertical(plate, Shade(metal, 0.8f), Tint(metal, 0.4f), 70, 110);
    c.Fill(sdf::Union(sdf::Circle({m.x, 94}, 5.5f), sdf::Polygon({{m.x - 3.5f, 93}, {m.x + 3.5f, 93}, {m.x + 5, 78}, {m.x - 5, 78}})),
           Shade(body, 0.2f));
    // The star crest reaches from y = 138 to 186 and its dark rim to 189.5, just inside the 192
    // pixel canvas. Its lower part overlaps the lid, which ends at 150, so it looks attached.
    // Raising or enlarging it would clip the tip.
    const Vector2 crestAt{m.x, 162};
    const Sdf crest = rank >= 3   ? sdf::Star(crestAt, 24, 11)
                      : rank == 2 ? sdf::Regular(crestAt, 19, 4)
                                  : sdf::Circle(crestAt, 12);
    c.Shadow(crest, {0, -3}, 4, kShadow);
    c.Fill(sdf::Offset(crest, 3.5f), Shade(metal, 0.4f));
    c.FillVertical(crest, Shade(metal, 0.85f), Tint(metal, 0.45f), crestAt.y - 24, crestAt.y + 24);
    return Finish(c, name);
}

// A star drawn for a 128 pixel canvas and scaled to `size`. `glossy` adds shadow, gradient and
// shine; without it the star is flat, as for the empty slot.
std::shared_ptr<engine::Sprite> StarIcon(const std::string& name, Color fill, Color rim, bool glossy, int size) {
    PixelCanvas c(size, size);
    // Each length below is multiplied by this factor, so the proportions hold at any size: at 160
    // it is 1.25 and the outer radius of 52 becomes 65. A new measure without it would fit only
    // the 128 pixel version.
    const float s = static_cast<float>(size) / 128.0f;
    // Growing the star by a few pixels rounds its points; the rim then grows this rounded shape
    // again.
    const Sdf rounded = sdf::Offset(sdf::Star({64 * s, 62 * s}, 52 * s, 23 * s), 3 * s);
    if (glossy) c.Shadow(rounded, {0, -4 * s}, 6 * s, kShadow);
    c.Fill(sdf::Offset(rounded, 4 * s), rim);
    if (glossy) {
        c.FillVertical(rounded, Shade(fill, 0.85f), Tint(fill, 0.35f), 10 * s, 118 * s);
        c.Fill(sdf::Intersect(sdf::Offset(rounded, -8 * s), Above(72 * s)), Alpha(kWhite, 0.3f));
    } else {
        c.Fill(rounded, fill);
    }
    return Finish(c, name);
}

// Diagonal stripes `period` pixels apart, `width` wide: cut out of a band they hatch it, so the
// band tells itself from the rest of the scale by its pattern as well as its colour.
Sdf Stripes(float period, float width) {
    return [period, width](Vector2 p) {
        // Position within one period, centred on 0. The added 4096 periods keep the argument
        // positive for canvas coordinates, since fmod of a negative number is negative and would
        // shift the pattern.
        const float u = std::fmod(p.x + p.y + 4096.0f * period, period) - period * 0.5f;
        // The factor 0.7071 (1/√2) turns the step along x into the distance square to the
        // diagonal. With period 16 and width 5, a pixel where x + y = 8 gives -2.5, the middle of
        // a stripe, and x + y = 16 gives about 3.2, outside. `period` is measured along an axis,
        // so the stripes lie about 11.3 pixels apart across.
        return std::fabs(u) * 0.7071f - width * 0.5f;
    };
}

// withBand paints the default perfect window; the plain face leaves the window to a marker
// laid over it (a radially filled "tacho_band").
std::shared_ptr<engine::Sprite> TachoDial(const std::string& name, bool withBand) {
    PixelCanvas c(256, 256);
    const Vector2 m{128, 128};
    // Angles come from Tacho, so the dial, the needle and the overlay band agree; change the scale
    // there, not here.
    auto at = [](float v) { return Tacho::ValueAngle(v); };
    // A point at angle `deg` (anticlockwise from +x) and radius `r` around the dial's centre.
    auto polar = [m](float deg, float r) {
        const float a = deg * Mathf::Deg2Rad;
        return Vector2{m.x + r * std::cos(a), m.y + r * std::sin(a)};
    };
    c.Shadow(sdf::Circle(m, 122), {0, -4}, 6, kShadow);
    c.FillVertical(sdf::Circle(m, 124), {0.45f, 0.47f, 0.52f, 1}, {0.92f, 0.93f, 0.96f, 1}, 4, 252);
    c.FillRadial(sdf::Circle(m, 116), m, 116, {0.16f, 0.18f, 0.24f, 1}, {0.05f, 0.06f, 0.09f, 1});
    // Angles fall as values rise, so the arcs go from the higher value to the lower: at(1) = -45°
    // anticlockwise to at(0) = 225°. Swapping the two would describe the gap at the bottom instead
    // of the scale.
    c.Fill(sdf::Arc(m, 94, 14, at(1), at(0)), {0.28f, 0.3f, 0.36f, 1});
    // The red zone at the top of the scale, hatched across like the perfect band but finer.
    c.Fill(sdf::Subtract(sdf::Arc(m, 94, 14, at(1), at(0.88f)), Stripes(9, 3)), {0.9f, 0.15f, 0.12f, 1});
    if (withBand) {
        // The perfect shift window: a bright green band with a marker outside it.
        c.Fill(sdf::Arc(m, 94, 20, at(Tacho::kPerfectTo), at(Tacho::kPerfectFrom)), {0.2f, 0.95f, 0.3f, 1});
        // With the window 0.70 to 0.80 the band runs from 9° to 36° and its middle is at 22.5°.
        // The marker's tip points inwards at radius 106, with its base 6° to each side at radius
        // 116.
        const float mid = at((Tacho::kPerfectFrom + Tacho::kPerfectTo) * 0.5f);
        c.Fill(sdf::Polygon({polar(mid, 106), polar(mid - 6, 116), polar(mid + 6, 116)}), {0.2f, 0.95f, 0.3f, 1});
    }
    // 21 ticks, one per 0.05 of the scale, 13.5° apart. Even ones fall on the tenths and are
    // longer, thicker and brighter. They are painted after the coloured bands.
    for (int i = 0; i <= 20; ++i) {
        const float v = static_cast<float>(i) / 20.0f;
        const bool major = i % 2 == 0;
        c.Fill(sdf::Segment(polar(at(v), major ? 66 : 72), polar(at(v), 82), major ? 5.0f : 2.5f),
               Alpha(kWhite, major ? 0.95f : 0.6f));
    }
    c.Fill(sdf::Circle(m, 16), {0.2f, 0.21f, 0.25f, 1});
    c.Outline(sdf::Circle(m, 16), 3, {0.6f, 0.62f, 0.68f, 1});
    return Finish(c, name);
}

// A full ring over the plain dial's scale track, wider than the track so it covers it; cut
// to the band with a radial fill.
std::shared_ptr<engine::Sprite> TachoBand() {
    // The canvas size, centre and scale radius (94) match TachoDial, so the ring lines up when
    // both are shown at the same size. For the window 0.70 to 0.80 the fill is 27° of 360°, or
    // 0.075, and the turn is NeedleAngle(0.80) = -81°, which puts the start at 9°.
    PixelCanvas c(256, 256);
    const Vector2 m{128, 128};
    const Color green{0.2f, 0.95f, 0.3f, 1};
    c.Fill(sdf::Arc(m, 94, 28, 0, 360), Alpha(green, 0.35f));
    // Hatched: the stripes cut through the ring down to its faint halo.
    const Sdf ring = sdf::Subtract(sdf::Arc(m, 94, 20, 0, 360), Stripes(16, 5));
    c.Fill(ring, green);
    // The bright line is intersected with the hatched ring, not drawn as a plain arc, so the
    // stripes cut through it as well.
    c.Fill(sdf::Intersect(sdf::Arc(m, 98, 5, 0, 360), ring), Alpha(kWhite, 0.45f));
    return Finish(c, "tacho_band");
}

// One end of the perfect band: an upright white tick with a dark edge, laid across the scale
// track at the band's lower or upper end.
std::shared_ptr<engine::Sprite> TachoBandEdge() {
    // Uses the default centre pivot, so turning it keeps the middle of the tick on its place on
    // the scale.
    PixelCanvas c(32, 96);
    const Sdf tick = sdf::Segment({16, 12}, {16, 84}, 9);
    c.Fill(sdf::Offset(tick, 3.5f), {0.05f, 0.06f, 0.09f, 1});
    c.FillVertical(tick, {0.82f, 0.84f, 0.88f, 1}, kWhite, 8, 88);
    return Finish(c, "tacho_band_edge");
}

// The needle from `low` at the hub to `high` at the tip; `glow` adds a halo (the lit needle).
// The mark of the tab being shown: a light triangle pointing up, at its page (turned over for
// tabs above their page).
std::shared_ptr<engine::Sprite> TabPointer() {
    PixelCanvas c(96, 48);
    // Rounded by 3 pixels and then rimmed by 3 more, the base moves from y = 6 to 0, the canvas's
    // lower edge. There is no room there for a thicker rim.
    const Sdf arrow = sdf::Offset(sdf::Polygon({{14, 6}, {82, 6}, {48, 40}}), 3);
    c.Fill(sdf::Offset(arrow, 3), {0.05f, 0.06f, 0.1f, 1});
    c.FillVertical(arrow, {1.0f, 0.62f, 0.15f, 1}, {1.0f, 0.9f, 0.55f, 1}, 4, 44);
    return Finish(c, "tab_pointer");
}

// `headed` gives the needle a diamond near its tip: the lit needle differs in shape, not only
// in colour.
std::shared_ptr<engine::Sprite> TachoNeedle(const std::string& name, Color low, Color high, float glow,
                                            bool headed) {
    PixelCanvas c(32, 160);
    Sdf needle = sdf::Offset(sdf::Polygon({{11, 26}, {21, 26}, {17, 152}, {15, 152}}), 1.5f);
    // The diamond spans x 5 to 27. The halo's 4 pixels widen that to 1 to 31, which still fits the
    // 32 pixel canvas.
    if (headed) needle = sdf::Union(needle, sdf::Polygon({{16, 104}, {27, 126}, {16, 148}, {5, 126}}));
    if (glow > 0) c.Fill(sdf::Offset(needle, 4), Alpha(high, glow));
    c.Shadow(needle, {1, -2}, 3, kShadow);
    c.FillVertical(needle, low, high, 20, 154);
    // The hub cap is painted last to cover the needle's blunt lower end at y = 26.
    c.FillVertical(sdf::Circle({16, 24}, 12), {0.45f, 0.47f, 0.52f, 1}, {0.9f, 0.91f, 0.95f, 1}, 12, 36);
    // The pivot is the hub cap's centre, (16, 24) on a 32 by 160 canvas, so rotation turns the
    // needle about its hub. If the hub moves, this fraction must move with it.
    return Finish(c, name, {}, {0.5f, 24.0f / 160.0f});
}

// A start signal: a dark rounded housing with a lit lamp and the count on it. `light` tints the
// halo, the lamp and the dark rim of the text.
std::shared_ptr<engine::Sprite> Countdown(const std::string& name, std::string_view text, Color light) {
    PixelCanvas c(192, 192);
    const Vector2 m{96, 96};
    const Sdf housing = sdf::RoundRect(m, {86, 86}, 26);
    c.Shadow(housing, {0, -5}, 8, kShadow);
    c.FillVertical(housing, {0.06f, 0.06f, 0.08f, 1}, {0.2f, 0.2f, 0.24f, 1}, 10, 182);
    c.Outline(sdf::Offset(housing, -3), 3, {0.38f, 0.38f, 0.42f, 1});
    c.FillRadial(sdf::Circle(m, 76), m, 90, Alpha(light, 0.55f), Alpha(light, 0.0f));
    c.Fill(sdf::Circle(m, 68), Shade(light, 0.55f));
    // The gradient starts up and to the left of the lamp's middle, which makes the flat disc look
    // domed.
    c.FillRadial(sdf::Circle(m, 62), {84, 108}, 80, Tint(light, 0.45f), light);
    c.Fill(sdf::Intersect(sdf::Circle(m, 56), sdf::Ellipse({84, 128}, {36, 18})), Alpha(kWhite, 0.35f));
    // Two letters need more width than one digit, so "GO" is set lower, at 62 pixels instead of
    // 78, to fit on the lamp.
    const float h = text.size() > 1 ? 62.0f : 78.0f;
    Label(c, text, {m.x, m.y - 2}, h, 15, kWhite, Shade(light, 0.4f));
    return Finish(c, name);
}

// The perfect start's "GO": the gold sign inside a burst of rays, on a larger canvas so the
// burst shows around the housing.
std::shared_ptr<engine::Sprite> PerfectGo() {
    // The sign repeats Countdown's measures moved by 32 pixels, from centre 96 to 128, so both
    // signs match at the same pixel scale. In a layout this sprite needs a rect 256/192, or 4/3,
    // as large. Changes to the housing or lamp in Countdown have to be made here too.
    PixelCanvas c(256, 256);
    const Vector2 m{128, 128};
    const Color gold{1.0f, 0.78f, 0.15f, 1};
    // The ray tips reach radius 126, 2 pixels short of the canvas edge, while the housing's sides
    // are 86 from the centre, so the rays show all round it.
    c.FillRadial(sdf::Star(m, 126, 70, 12), m, 126, Tint(gold, 0.5f), Alpha(Shade(gold, 0.9f), 0.7f));
    const Sdf housing = sdf::RoundRect(m, {86, 86}, 26);
    c.Shadow(housing, {0, -5}, 8, kShadow);
    c.FillVertical(housing, {0.3f, 0.18f, 0.02f, 1}, {0.55f, 0.36f, 0.05f, 1}, 42, 214);
    c.Outline(sdf::Offset(housing, -3), 4, Tint(gold, 0.3f));
    c.FillRadial(sdf::Circle(m, 76), m, 90, Alpha(gold, 0.6f), Alpha(gold, 0.0f));
    c.Fill(sdf::Circle(m, 68), Shade(gold, 0.55f));
    c.FillRadial(sdf::Circle(m, 62), {116, 140}, 80, Tint(gold, 0.55f), gold);
    c.Fill(sdf::Intersect(sdf::Circle(m, 56), sdf::Ellipse({116, 160}, {36, 18})), Alpha(kWhite, 0.4f));
    Label(c, "GO", {m.x, m.y - 2}, 62, 15, kWhite, Shade(gold, 0.4f));
    return Finish(c, "countdown_go_perfect");
}

// A ribbon with a place on it. The notched tails go down first; the band, x 32 to 224, then covers
// their inner ends at 64 and 192, so they seem to pass behind it.
std::shared_ptr<engine::Sprite> PlaceBanner(const std::string& name, std::string_view text, Color colour) {
    PixelCanvas c(256, 128);
    const Sdf tails = sdf::Union(sdf::Polygon({{4, 28}, {64, 28}, {64, 84}, {4, 84}, {24, 56}}),
                                 sdf::Polygon({{252, 28}, {192, 28}, {192, 84}, {252, 84}, {232, 56}}));
    const Sdf band = sdf::RoundRect({128, 68}, {96, 40}, 8);
    // One shadow for the joined shape: two separate ones would darken twice where tails and band
    // overlap.
    c.Shadow(sdf::Union(tails, band), {0, -5}, 6, kShadow);
    c.Fill(sdf::Offset(tails, 3), Shade(colour, 0.35f));
    c.Fill(tails, Shade(colour, 0.7f));
    c.Fill(sdf::Offset(band, 4), Shade(colour, 0.4f));
    c.FillVertical(band, Shade(colour, 0.85f), Tint(colour, 0.35f), 28, 108);
    c.Outline(sdf::Offset(band, -6), 2.5f, Alpha(kWhite, 0.6f));
    Label(c, text, {128, 68}, 48, 11, kWhite, Shade(colour, 0.35f));
    return Finish(c, name);
}

// A round race control with a white symbol. `glyph` is in canvas pixels and isn't scaled or
// centred here, so it must be drawn for the same `size`: around (80, 80) for 160, (96, 96) for
// 192.
std::shared_ptr<engine::Sprite> RoundControl(const std::string& name, const Sdf& glyph, Color face, int size) {
    PixelCanvas c(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    const Sdf disc = sdf::Circle({h, h}, h - 8);
    c.Shadow(disc, {0, -4}, 6, kShadow);
    // The opacity of `face` is set again on both shades, so a see-through control such as the
    // arrows, at 0.55, has the same opacity over the whole disc.
    c.FillVertical(disc, Alpha(Shade(face, 0.7f), face.a), Alpha(Tint(face, 0.25f), face.a), 8, 2 * h - 8);
    c.Outline(sdf::Offset(disc, -3), 5, Alpha(kWhite, 0.85f));
    c.Shadow(glyph, {0, -3}, 4, kShadow);
    c.Fill(glyph, kWhite);
    return Finish(c, name);
}

Sdf Chevron(float cx, float cy, float w, float h, bool right) {
    const float s = right ? 1.0f : -1.0f;
    return sdf::Offset(sdf::Polygon({{cx - s * w * 0.4f, cy - h * 0.5f}, {cx + s * w * 0.6f, cy}, {cx - s * w * 0.4f, cy + h * 0.5f}}),
                       5);
}

// The common look of the flat icons. The rim adds 4 pixels around the shape, so the shape needs
// more margin than that. The gradient spans the canvas and not the shape, so equal heights get
// equal shading across icons of one size.
std::shared_ptr<engine::Sprite> Icon(const std::string& name, const Sdf& shape, Color fill, Color rim, int size = 128) {
    PixelCanvas c(size, size);
    c.Shadow(shape, {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(shape, 4), rim);
    c.FillVertical(shape, Shade(fill, 0.85f), Tint(fill, 0.2f), 0, static_cast<float>(size));
    return Finish(c, name);
}

// The settings symbol: a disc with eight teeth, one every 45°, and a hole of radius 15.
Sdf Gear() {
    Sdf gear = sdf::Circle({64, 64}, 38);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const Vector2 c{64, 64};
        // Each tooth tapers from 24 pixels wide at radius 30 to 16 at radius 54. Its base corners
        // lie at about radius 32, inside the disc of 38, so the union leaves no gap.
        gear = sdf::Union(gear, sdf::Polygon({c + d * 30 - n * 12, c + d * 54 - n * 8, c + d * 54 + n * 8, c + d * 30 + n * 12}));
    }
    return sdf::Subtract(gear, sdf::Circle({64, 64}, 15));
}

// The lock icon. The shackle's legs run down to y = 56, below the body's top edge at 72; the body
// is painted afterwards and hides their ends.
std::shared_ptr<engine::Sprite> Lock() {
    PixelCanvas c(128, 128);
    const Sdf shackle = sdf::Union(sdf::Arc({64, 72}, 24, 11, 0, 180),
                                   sdf::Union(sdf::Segment({40, 72}, {40, 56}, 11), sdf::Segment({88, 72}, {88, 56}, 11)));
    const Sdf body = sdf::RoundRect({64, 42}, {38, 30}, 9);
    c.Shadow(sdf::Union(shackle, body), {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(shackle, 3), {0.25f, 0.26f, 0.3f, 1});
    c.FillVertical(shackle, {0.55f, 0.57f, 0.62f, 1}, {0.9f, 0.91f, 0.95f, 1}, 50, 100);
    c.Fill(sdf::Offset(body, 3.5f), {0.55f, 0.33f, 0.02f, 1});
    c.FillVertical(body, {0.9f, 0.62f, 0.1f, 1}, {1.0f, 0.86f, 0.35f, 1}, 12, 72);
    c.Fill(sdf::Union(sdf::Circle({64, 48}, 7), sdf::Polygon({{60, 46}, {68, 46}, {70, 28}, {58, 28}})), {0.35f, 0.2f, 0.02f, 1});
    return Finish(c, "icon_lock");
}

// A sprite's name and the function that paints it. The name is also written inside the builder,
// which puts it on the sprite, so the two have to be kept the same.
struct Entry {
    const char* name;
    std::function<std::shared_ptr<engine::Sprite>()> build;
};

// The table of sprites painted here, filled on the first call and kept for the whole run. The
// lambdas that use the shared colours capture them by value, because these locals are gone by the
// time a builder runs. Adding a row is enough to have the sprite both listed and built.
const std::vector<Entry>& Entries() {
    const Color orange{1.0f, 0.55f, 0.1f, 1}, blue{0.15f, 0.45f, 0.9f, 1}, grey{0.55f, 0.56f, 0.6f, 1};
    const Color green{0.2f, 0.78f, 0.3f, 1}, red{0.95f, 0.15f, 0.1f, 1}, amber{1.0f, 0.55f, 0.05f, 1};
    const Color yellow{1.0f, 0.84f, 0.1f, 1}, gold{1.0f, 0.78f, 0.15f, 1};
    static const std::vector<Entry> entries = {
        {"button_normal", [=] { return Button("button_normal", orange, false); }},
        {"button_pressed", [=] { return Button("button_pressed", orange, true); }},
        {"button_disabled", [=] { return Button("button_disabled", grey, false); }},
        {"button_secondary", [=] { return Button("button_secondary", blue, false); }},
        {"button_secondary_pressed", [=] { return Button("button_secondary_pressed", blue, true); }},
        {"button_dark", [] { return Button("button_dark", {0.17f, 0.22f, 0.38f, 1}, false); }},
        {"panel", [] { return Panel("panel", {0.1f, 0.14f, 0.26f, 0.94f}, {0.45f, 0.6f, 0.9f, 0.9f}); }},
        {"panel_light", [] { return Panel("panel_light", {0.95f, 0.95f, 0.97f, 1}, {0.7f, 0.72f, 0.78f, 1}); }},
        {"icon_money", Coin},
        {"icon_gem", Gem},
        {"card_normal", [] { return Card("card_normal", {0.5f, 0.6f, 0.72f, 1}, 1); }},
        {"card_special", [] { return Card("card_special", {0.6f, 0.28f, 0.88f, 1}, 2); }},
        {"card_legendary", [] { return Card("card_legendary", {1.0f, 0.6f, 0.08f, 1}, 3); }},
        {"chest_common", [] { return Chest("chest_common", {0.62f, 0.38f, 0.18f, 1}, {0.55f, 0.57f, 0.62f, 1}, 0, 1); }},
        {"chest_epic", [] { return Chest("chest_epic", {0.48f, 0.2f, 0.75f, 1}, {0.82f, 0.84f, 0.9f, 1}, 0.45f, 2); }},
        {"chest_legendary",
         [] { return Chest("chest_legendary", {0.78f, 0.12f, 0.1f, 1}, {1.0f, 0.8f, 0.2f, 1}, 0.7f, 3); }},
        {"icon_xp", [] { return StarIcon("icon_xp", {0.25f, 0.6f, 1.0f, 1}, {0.05f, 0.15f, 0.45f, 1}, true, 160); }},
        {"star_filled", [=] { return StarIcon("star_filled", gold, {0.6f, 0.34f, 0.0f, 1}, true, 128); }},
        {"star_empty", [] { return StarIcon("star_empty", {0.2f, 0.22f, 0.28f, 0.8f}, {0.5f, 0.53f, 0.6f, 1}, false, 128); }},
        {"tacho_dial", [] { return TachoDial("tacho_dial", true); }},
        {"tacho_needle",
         [] { return TachoNeedle("tacho_needle", {0.85f, 0.25f, 0.05f, 1}, {1.0f, 0.55f, 0.15f, 1}, 0, false); }},
        {"countdown_3", [=] { return Countdown("countdown_3", "3", red); }},
        {"countdown_2", [=] { return Countdown("countdown_2", "2", amber); }},
        {"countdown_1", [=] { return Countdown("countdown_1", "1", yellow); }},
        {"countdown_go", [=] { return Countdown("countdown_go", "GO", green); }},
        {"place_1", [=] { return PlaceBanner("place_1", "1ST", gold); }},
        {"place_2", [] { return PlaceBanner("place_2", "2ND", {0.72f, 0.75f, 0.8f, 1}); }},
        {"place_3", [] { return PlaceBanner("place_3", "3RD", {0.78f, 0.47f, 0.22f, 1}); }},
        {"place_4", [] { return PlaceBanner("place_4", "4TH", {0.35f, 0.45f, 0.6f, 1}); }},
        {"arrow_left", [] { return RoundControl("arrow_left", Chevron(76, 80, 50, 64, false), {0.05f, 0.08f, 0.15f, 0.55f}, 160); }},
        {"arrow_right", [] { return RoundControl("arrow_right", Chevron(84, 80, 50, 64, true), {0.05f, 0.08f, 0.15f, 0.55f}, 160); }},
        {"button_throttle",
         [=] {
             // Two upward chevrons, the lower one a copy 28 pixels down. The pressed version
             // repeats these points and only darkens the face, so a change to the symbol belongs
             // in both.
             const Sdf up = sdf::Union(sdf::Polyline({{60, 84}, {96, 118}, {132, 84}}, 18),
                                       sdf::Polyline({{60, 56}, {96, 90}, {132, 56}}, 18));
             return RoundControl("button_throttle", up, green, 192);
         }},
        {"button_throttle_pressed",
         [=] {
             const Sdf up = sdf::Union(sdf::Polyline({{60, 84}, {96, 118}, {132, 84}}, 18),
                                       sdf::Polyline({{60, 56}, {96, 90}, {132, 56}}, 18));
             return RoundControl("button_throttle_pressed", up, Shade(green, 0.7f), 192);
         }},
        {"icon_pause",
         [] {
             // The bars span x 31 to 57 and 71 to 97, even about the middle at 64. Of the 14 pixel
             // gap the two rims take 8, leaving 6 clear.
             return Icon("icon_pause",
                         sdf::Union(sdf::RoundRect({44, 64}, {13, 42}, 5), sdf::RoundRect({84, 64}, {13, 42}, 5)),
                         kWhite, {0.15f, 0.18f, 0.25f, 1});
         }},
        {"icon_settings", [] { return Icon("icon_settings", Gear(), {0.82f, 0.84f, 0.88f, 1}, {0.2f, 0.22f, 0.28f, 1}); }},
        {"icon_back",
         [] {
             // Shaft and head are joined into one shape before Icon adds the rim, so no rim line
             // crosses the arrow where they meet.
             return Icon("icon_back",
                         sdf::Union(sdf::Segment({38, 64}, {102, 64}, 18), sdf::Polyline({{70, 98}, {34, 64}, {70, 30}}, 18)),
                         kWhite, {0.15f, 0.18f, 0.25f, 1});
         }},
        {"icon_lock", Lock},
        {"icon_check",
         [=] { return Icon("icon_check", sdf::Polyline({{28, 66}, {54, 38}, {102, 94}}, 20), green, {0.05f, 0.3f, 0.1f, 1}); }},
        {"icon_assist",
         [] {
             // A steering wheel: the rim, the hub and three spokes.
             const engine::Vector2 c{64, 64};
             // The level segment through the hub makes two of the spokes, and the one down from
             // the centre makes the third.
             const Sdf spokes = sdf::Union(sdf::Segment({28, 64}, {100, 64}, 12), sdf::Segment(c, {64, 26}, 12));
             const Sdf wheel = sdf::Union(sdf::Subtract(sdf::Circle(c, 50), sdf::Circle(c, 37)),
                                          sdf::Union(sdf::Circle(c, 13), spokes));
             return Icon("icon_assist", wheel, kWhite, {0.1f, 0.2f, 0.45f, 1});
         }},
        {"tacho_dial_plain", [] { return TachoDial("tacho_dial_plain", false); }},
        {"tacho_band", TachoBand},
        {"tacho_band_edge", TachoBandEdge},
        {"tab_pointer", TabPointer},
        {"tacho_needle_active",
         [] { return TachoNeedle("tacho_needle_active", {0.1f, 0.7f, 0.2f, 1}, {0.55f, 1.0f, 0.55f, 1}, 0.35f, true); }},
        {"countdown_go_perfect", PerfectGo},
    };
    return entries;
}

}  // namespace

// The names are collected once, on the first call, and the returned reference stays valid until
// the program ends. Duplicates between modules aren't removed. A new art module has to be added
// here and in BuildArtSprite, or its sprites are either unlisted or can't be built.
const std::vector<std::string>& ArtSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries()) n.emplace_back(e.name);
        for (const std::string& panelSprite : PanelArtSpriteNames()) n.push_back(panelSprite);
        for (const std::string& menu : MenuSpriteNames()) n.push_back(menu);
        for (const std::string& startUp : StartUpSpriteNames()) n.push_back(startUp);
        for (const std::string& career : CareerSpriteNames()) n.push_back(career);
        for (const std::string& hud : RaceHudArtSpriteNames()) n.push_back(hud);
        for (const std::string& tutorial : TutorialSpriteNames()) n.push_back(tutorial);
        return n;
    }();
    return names;
}

// Paints the sprite anew on each call and keeps no copy, so callers that need it often should hold
// on to the result. The first match wins, so a name in the table here hides the same name in
// another module.
std::shared_ptr<engine::Sprite> BuildArtSprite(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return e.build();
    // A null result means that the module doesn't know the name, and the search goes on to the
    // next one.
    if (auto panel = BuildPanelArtSprite(name)) return panel;
    if (auto startUp = BuildStartUpSprite(name)) return startUp;
    if (auto career = BuildCareerSprite(name)) return career;
    if (auto hud = BuildRaceHudArtSprite(name)) return hud;
    if (auto tutorial = BuildTutorialSprite(name)) return tutorial;
    // The last module's answer is returned as it is, so a name that is unknown here too ends as
    // its null result.
    return BuildMenuSprite(name);
}

}  // namespace content
