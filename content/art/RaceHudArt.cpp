/*
 * Paints the race HUD's pictures from distance shapes. A shape is a function of a point that is
 * negative inside, y runs upward, and layers go on from back to front, so the order of the fills
 * decides what hides what. A request enters through BuildRaceHudArtSprite, which finds the name in
 * the table of Entries and runs its builder; the builder draws on its own PixelCanvas and hands it
 * to Finish for a named sprite. RaceHudArtSpriteNames reads the same table, so the listed names
 * and the buildable ones agree.
 */
#include "content/art/RaceHudArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/art/ColorOps.h"
#include "content/art/PixelCanvas.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Vector2;

namespace {

constexpr Color kShadow{0, 0, 0, 0.38f};


// The place colours: gold, silver, bronze and a steel blue for fourth.
constexpr Color kPlaceColours[4] = {
    {1.0f, 0.76f, 0.16f, 1}, {0.74f, 0.78f, 0.84f, 1}, {0.8f, 0.48f, 0.22f, 1}, {0.33f, 0.45f, 0.64f, 1}};
constexpr Color kRed{0.86f, 0.16f, 0.12f, 1};
constexpr Color kBlue{0.16f, 0.4f, 0.86f, 1};

std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name) {
    auto sprite = engine::Sprite::Create(
        c.ToTexture(name), {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())}, {0.5f, 0.5f}, 100.0f);
    sprite->name = name;
    return sprite;
}

// A banner ribbon: a raised band with folded tails behind it at both ends.
std::shared_ptr<engine::Sprite> Ribbon(const std::string& name, Color colour) {
    PixelCanvas c(static_cast<int>(RibbonLayout::kWidth), static_cast<int>(RibbonLayout::kHeight));
    // The right tail mirrors the left about x = 256, as in 512 - 112 = 400. Both run 28 pixels
    // under the band, which starts at 84, so no gap shows at the join.
    const Sdf tails = sdf::Union(sdf::Polygon({{6, 22}, {112, 22}, {112, 96}, {6, 96}, {40, 59}}),
                                 sdf::Polygon({{506, 22}, {400, 22}, {400, 96}, {506, 96}, {472, 59}}));
    const Sdf folds = sdf::Union(sdf::Polygon({{84, 22}, {112, 22}, {112, 8}}), sdf::Polygon({{428, 22}, {400, 22}, {400, 8}}));
    // Centre 256 with half-width 172 spans x = 84 to 428, the same numbers as kBandLeft and
    // kBandRight; move one and the other must follow, or a title placed by them misses the band.
    const Sdf band = sdf::RoundRect({256, 76}, {172, 54}, 10);
    c.Shadow(sdf::Union(tails, band), {0, -6}, 7, kShadow);
    c.Fill(sdf::Offset(tails, 3), Shade(colour, 0.32f));
    c.FillVertical(tails, Shade(colour, 0.55f), Shade(colour, 0.75f), 22, 96);
    c.Fill(folds, Shade(colour, 0.3f));
    c.Fill(sdf::Offset(band, 4), Shade(colour, 0.38f));
    c.FillVertical(band, Shade(colour, 0.8f), Tint(colour, 0.32f), 22, 130);
    // The half-plane is negative above y = 104, so cutting the band shrunk by 6 with it leaves a
    // gloss strip from 104 up to 130 - 6 = 124.
    c.Fill(sdf::Intersect(sdf::Offset(band, -6), [](Vector2 p) { return 104.0f - p.y; }), Alpha(kWhite, 0.14f));
    c.Outline(sdf::Offset(band, -9), 2.5f, Alpha(kWhite, 0.55f));
    return Finish(c, name);
}

// A place medal on its neck ribbon, the place's digit struck on it.
std::shared_ptr<engine::Sprite> Medal(const std::string& name, int place) {
    // Places count from 1 and the array from 0, so place 4 reads index 3, the steel blue. Callers
    // must pass 1 to 4, as the rows of the table do.
    const Color metal = kPlaceColours[place - 1];
    PixelCanvas c(192, 192);
    // The straps end near y = 92, under the disc, whose top is at 74 + 64 = 138; painting them
    // first lets the disc hide the ends.
    const Sdf strapL = sdf::Polygon({{58, 190}, {88, 190}, {112, 98}, {88, 92}});
    const Sdf strapR = sdf::Polygon({{134, 190}, {104, 190}, {80, 98}, {104, 92}});
    c.Fill(strapL, Shade(kBlue, 0.85f));
    c.Fill(strapR, Tint(kRed, 0.05f));
    const Vector2 m{96, 74};
    c.Shadow(sdf::Circle(m, 62), {0, -5}, 7, kShadow);
    c.Fill(sdf::Circle(m, 64), Shade(metal, 0.45f));
    c.FillVertical(sdf::Circle(m, 58), Shade(metal, 0.78f), Tint(metal, 0.38f), 16, 132);
    c.Outline(sdf::Circle(m, 46), 4, Alpha(Shade(metal, 0.45f), 0.7f));
    const std::string digit = std::to_string(place);
    const float h = 56.0f;
    // The text is placed by its lower left corner, so half the measured width and half the height
    // come off the centre: with h = 56 the digit stands from y = 46 to 102.
    const Sdf glyph = sdf::Text(digit, {m.x - sdf::TextWidth(digit, h) * 0.5f, m.y - h * 0.5f}, h, 12);
    c.Fill(sdf::Translate(glyph, {2, -3}), Alpha(kWhite, 0.45f));
    c.Fill(glyph, Shade(metal, 0.35f));
    c.Fill(sdf::Intersect(sdf::Circle(m, 56), sdf::Ellipse({78, 112}, {30, 13})), Alpha(kWhite, 0.35f));
    return Finish(c, name);
}

// The badge the emblems stand on: a glossy disc with a light rim.
void Badge(PixelCanvas& c, Color colour) {
    // Fixed for a 192 by 192 canvas, which each caller makes. Badge has to run before the emblem
    // is drawn, since it paints over what is there.
    const Vector2 m{96, 96};
    c.Shadow(sdf::Circle(m, 86), {0, -5}, 8, kShadow);
    c.Fill(sdf::Circle(m, 88), Tint(colour, 0.5f));
    c.FillVertical(sdf::Circle(m, 82), Shade(colour, 0.62f), Tint(colour, 0.18f), 14, 178);
    c.Fill(sdf::Intersect(sdf::Circle(m, 76), sdf::Ellipse({96, 150}, {58, 26})), Alpha(kWhite, 0.16f));
}

// A chequered flag on its pole: the race of a basic level.
std::shared_ptr<engine::Sprite> Flag() {
    PixelCanvas c(192, 192);
    Badge(c, {0.12f, 0.55f, 0.3f, 1});
    const Sdf pole = sdf::Segment({58, 36}, {58, 160}, 8);
    const Sdf cloth = sdf::Polygon({{62, 160}, {150, 148}, {146, 96}, {62, 104}});
    c.Shadow(sdf::Union(pole, cloth), {0, -3}, 4, kShadow);
    c.Fill(pole, {0.92f, 0.92f, 0.95f, 1});
    c.Fill(cloth, kWhite);
    // Squares of 14 pixels, dark where column plus row is even. At (76, 110) the column is 14 / 14
    // = 1 and the row is floor(15.96 / 14) = 1; the sum 2 gives a dark square.
    c.FillWith(cloth, [](Vector2 p) {
        const int cx = static_cast<int>(std::floor((p.x - 62.0f) / 14.0f));
        // The 0.14 slants the rows with the cloth, whose top edge drops 12 pixels over 88: at x =
        // 150 it adds 12.3 and so cancels the drop.
        const int cy = static_cast<int>(std::floor((p.y - 96.0f + (p.x - 62.0f) * 0.14f) / 14.0f));
        return (cx + cy) % 2 == 0 ? Color{0.08f, 0.08f, 0.1f, 1} : Color{1, 1, 1, 1};
    });
    c.Outline(cloth, 2, Alpha(Shade(kWhite, 0.3f), 0.8f));
    return Finish(c, "icon_flag");
}

// A lightning bolt: the tougher field of a semi-boss level.
std::shared_ptr<engine::Sprite> Bolt() {
    PixelCanvas c(192, 192);
    Badge(c, {0.45f, 0.22f, 0.78f, 1});
    const Sdf bolt = sdf::Polygon({{110, 170}, {56, 90}, {92, 90}, {78, 24}, {138, 110}, {100, 110}});
    c.Shadow(bolt, {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(bolt, 4), {0.6f, 0.35f, 0.02f, 1});
    c.FillVertical(bolt, {1.0f, 0.66f, 0.1f, 1}, {1.0f, 0.95f, 0.5f, 1}, 24, 170);
    return Finish(c, "icon_bolt");
}

// A crown: the country's champion on a boss level.
std::shared_ptr<engine::Sprite> Crown() {
    PixelCanvas c(192, 192);
    Badge(c, {0.78f, 0.14f, 0.12f, 1});
    const Sdf crown = sdf::Polygon({{44, 58}, {148, 58}, {160, 136}, {126, 104}, {96, 148}, {66, 104}, {32, 136}});
    const Sdf base = sdf::RoundRect({96, 52}, {54, 11}, 4);
    c.Shadow(sdf::Union(crown, base), {0, -4}, 5, kShadow);
    c.Fill(sdf::Offset(crown, 4), {0.55f, 0.32f, 0.02f, 1});
    c.FillVertical(crown, {0.98f, 0.66f, 0.1f, 1}, {1.0f, 0.93f, 0.5f, 1}, 58, 148);
    c.Fill(sdf::Offset(base, 3), {0.55f, 0.32f, 0.02f, 1});
    c.FillVertical(base, {0.9f, 0.58f, 0.08f, 1}, {1.0f, 0.85f, 0.4f, 1}, 41, 63);
    for (Vector2 tip : {Vector2{32, 136}, Vector2{96, 148}, Vector2{160, 136}}) c.Fill(sdf::Circle(tip, 9), {1.0f, 0.95f, 0.7f, 1});
    c.Fill(sdf::Circle({96, 86}, 11), {0.75f, 0.08f, 0.12f, 1});
    c.Fill(sdf::Circle({66, 80}, 7), {0.1f, 0.45f, 0.85f, 1});
    c.Fill(sdf::Circle({126, 80}, 7), {0.1f, 0.6f, 0.3f, 1});
    return Finish(c, "icon_crown");
}

// A wheel leaving the dirt for the grass: disqualified for riding off the track.
std::shared_ptr<engine::Sprite> Offroad() {
    PixelCanvas c(192, 192);
    Badge(c, kRed);
    const Sdf grass = sdf::RoundRect({96, 52}, {62, 14}, 8);
    c.Fill(grass, {0.25f, 0.7f, 0.25f, 1});
    for (float x : {48.0f, 70.0f, 118.0f, 142.0f})
        c.Fill(sdf::Polygon({{x - 8, 60}, {x + 8, 60}, {x + 2, 84}}), {0.3f, 0.82f, 0.3f, 1});
    const Sdf tyre = sdf::Subtract(sdf::Circle({96, 108}, 40), sdf::Circle({96, 108}, 22));
    c.Shadow(tyre, {0, -4}, 5, kShadow);
    c.Fill(tyre, {0.12f, 0.12f, 0.14f, 1});
    c.Fill(sdf::Circle({96, 108}, 10), {0.8f, 0.82f, 0.88f, 1});
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f * Mathf::Deg2Rad;
        c.Fill(sdf::Segment({96, 108}, {96 + 22 * std::cos(a), 108 + 22 * std::sin(a)}, 3), {0.8f, 0.82f, 0.88f, 1});
    }
    return Finish(c, "icon_offroad");
}

// A U-turn arrow struck through: disqualified for riding the wrong way.
std::shared_ptr<engine::Sprite> WrongWay() {
    PixelCanvas c(192, 192);
    Badge(c, kRed);
    // The half ring has radius 30 about (96, 112), so it ends at x = 126 and x = 66, where the two
    // straight legs meet it.
    const Sdf turn = sdf::Union(sdf::Union(sdf::Segment({66, 48}, {66, 112}, 16), sdf::Arc({96, 112}, 30, 16, 0, 180)),
                                sdf::Segment({126, 112}, {126, 80}, 16));
    const Sdf head = sdf::Polygon({{104, 84}, {148, 84}, {126, 48}});
    const Sdf arrow = sdf::Union(turn, head);
    c.Shadow(arrow, {0, -3}, 4, kShadow);
    c.Fill(arrow, kWhite);
    const Sdf strike = sdf::Segment({44, 150}, {148, 42}, 12);
    c.Fill(sdf::Offset(strike, 4), Shade(kRed, 0.4f));
    c.Fill(strike, {1.0f, 0.85f, 0.2f, 1});
    return Finish(c, "icon_wrong_way");
}

// The round glyph icons of the pause menu: white shapes on a dark disc.
// The drive tutorial's pointer: a gold arrow pointing down at the steering buttons.
std::shared_ptr<engine::Sprite> TipArrow() {
    const Sdf arrow = sdf::Union(sdf::Segment({64, 118}, {64, 60}, 24), sdf::Polygon({{22, 66}, {106, 66}, {64, 14}}));
    PixelCanvas c(128, 128);
    c.Shadow(arrow, {0, -3}, 4, kShadow);
    c.Fill(sdf::Offset(arrow, 4), {0.12f, 0.15f, 0.24f, 1});
    c.Fill(arrow, {1.0f, 0.8f, 0.22f, 1});
    return Finish(c, "icon_tip_arrow");
}

std::shared_ptr<engine::Sprite> Glyph(const std::string& name, const Sdf& glyph) {
    PixelCanvas c(128, 128);
    c.Shadow(glyph, {0, -3}, 4, kShadow);
    c.Fill(sdf::Offset(glyph, 3), {0.12f, 0.15f, 0.24f, 1});
    c.Fill(glyph, kWhite);
    return Finish(c, name);
}

Sdf PlayShape() { return sdf::Offset(sdf::Polygon({{46, 30}, {46, 98}, {100, 64}}), 4); }

Sdf RestartShape() {
    // The ring leaves out the 70 degrees from 350 round to 60. The head sits on the end at 60
    // degrees, about (80, 90), and points right, so the arrow runs clockwise.
    const Sdf ring = sdf::Arc({64, 62}, 32, 13, 60, 350);
    const Sdf head = sdf::Polygon({{76, 100}, {104, 84}, {76, 70}});
    return sdf::Union(ring, head);
}

Sdf HomeShape() {
    const Sdf roof = sdf::Polyline({{24, 64}, {64, 102}, {104, 64}}, 14);
    // The door spans y = 18 to 50 and the walls start at 20, so it cuts through the bottom edge
    // and leaves an opening, not a closed window.
    const Sdf walls = sdf::Subtract(sdf::RoundRect({64, 46}, {28, 26}, 4), sdf::RoundRect({64, 34}, {9, 16}, 2));
    return sdf::Union(roof, walls);
}

Sdf VideoShape() {
    // The triangle is a hole: the white fill skips it, and the dark copy that Glyph grows by 3
    // pixels closes in on it from its sides.
    const Sdf screen = sdf::Subtract(sdf::RoundRect({64, 64}, {44, 32}, 8), sdf::Polygon({{54, 48}, {54, 80}, {82, 64}}));
    return screen;
}

struct Entry {
    const char* name;
    std::function<std::shared_ptr<engine::Sprite>()> build;
};

const std::vector<Entry>& Entries() {
    // Built on the first call and kept. A name stands twice, as the key here and as the text that
    // reaches Finish; keep both alike, or a sprite found under one name carries another.
    static const std::vector<Entry> entries = {
        {"ribbon_gold", [] { return Ribbon("ribbon_gold", kPlaceColours[0]); }},
        {"ribbon_silver", [] { return Ribbon("ribbon_silver", kPlaceColours[1]); }},
        {"ribbon_bronze", [] { return Ribbon("ribbon_bronze", kPlaceColours[2]); }},
        {"ribbon_blue", [] { return Ribbon("ribbon_blue", kPlaceColours[3]); }},
        {"ribbon_red", [] { return Ribbon("ribbon_red", kRed); }},
        {"ribbon_green", [] { return Ribbon("ribbon_green", {0.14f, 0.62f, 0.3f, 1}); }},
        {"ribbon_purple", [] { return Ribbon("ribbon_purple", {0.5f, 0.25f, 0.82f, 1}); }},
        {"medal_1", [] { return Medal("medal_1", 1); }},
        {"medal_2", [] { return Medal("medal_2", 2); }},
        {"medal_3", [] { return Medal("medal_3", 3); }},
        {"medal_4", [] { return Medal("medal_4", 4); }},
        {"icon_flag", Flag},
        {"icon_bolt", Bolt},
        {"icon_crown", Crown},
        {"icon_offroad", Offroad},
        {"icon_wrong_way", WrongWay},
        {"icon_play", [] { return Glyph("icon_play", PlayShape()); }},
        {"icon_restart", [] { return Glyph("icon_restart", RestartShape()); }},
        {"icon_home", [] { return Glyph("icon_home", HomeShape()); }},
        {"icon_video", [] { return Glyph("icon_video", VideoShape()); }},
        {"icon_tip_arrow", TipArrow},
    };
    return entries;
}

}  // namespace

const std::vector<std::string>& RaceHudArtSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries()) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

std::shared_ptr<engine::Sprite> BuildRaceHudArtSprite(std::string_view name) {
    // Compares text, not pointers, from the top of the table. A hit paints the picture afresh, so
    // ask once and keep the sprite.
    for (const Entry& e : Entries())
        if (name == e.name) return e.build();
    return nullptr;
}

}  // namespace content
