/*
 * Paints the career screens' sprites on a PixelCanvas out of signed distance shapes, with y
 * pointing up and negative distances meaning inside. BuildCareerSprite turns a name into a call to
 * one painter, and each painter ends in Finish, which wraps the canvas as a sprite of that name.
 * CareerSpriteNames lists what can be asked for, so the list and the name matching have to change
 * together. Variation comes from hashed coordinates instead of a random generator, so a name gives
 * the same picture on each build. MapRoadHeight is shared by the landscape painter and callers
 * outside, which keeps buttons on the painted road.
 */
#include "content/art/CareerArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/ColorOps.h"
#include "content/art/PixelCanvas.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr Color kGold{1.0f, 0.78f, 0.15f, 1};
constexpr Color kGoldRim{0.6f, 0.34f, 0.0f, 1};
constexpr Color kSocket{0.16f, 0.18f, 0.24f, 0.9f};
constexpr int kMapWidth = 1024, kMapHeight = 448;


// Mixes a grid position and a seed by unsigned arithmetic, where overflow and negative coordinates
// wrap in a defined way. The low 16 bits divided by 65535 give a value from 0 to 1, both ends
// included.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Noise(float x, float y, int seed) {
    // floor rather than a plain cast keeps the fractions within 0 to 1 for negative coordinates
    // too.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name) {
    auto sprite = engine::Sprite::Create(
        c.ToTexture(name), {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())},
        {0.5f, 0.5f}, 100.0f, {});
    sprite->name = name;
    return sprite;
}

// A shape that holds the whole plane: the distance is far below zero everywhere, so FillWith
// colours the full canvas without a soft edge.
Sdf All() {
    return [](Vector2) { return -1e6f; };
}

// Each landscape: its grass, its fields' colour and the water's course.
struct MapStyle {
    Color grass;
    Color field;
    // Shift in radians of the river's broad wave; the small ripple in RiverHeight ignores it.
    float riverPhase;
    // Noise limit for trees, not a count: MapLandscape drops a tree where the noise exceeds this
    // plus 0.25. At 0.85 the limit is 1.1, which noise cannot reach, so that landscape loses no
    // trees this way; at 0.35 it is 0.6.
    float treeDensity;
};
// Indexed by the zero-based style. Raising kCareerMapArtCount without adding a row still compiles
// and leaves the new landscape with default values.
constexpr MapStyle kStyles[kCareerMapArtCount] = {
    {{0.34f, 0.62f, 0.26f, 1}, {0.78f, 0.7f, 0.32f, 1}, 0.6f, 0.55f},  // green English shires
    {{0.4f, 0.66f, 0.3f, 1}, {0.86f, 0.78f, 0.38f, 1}, 2.1f, 0.35f},   // Danish farmland
    {{0.24f, 0.5f, 0.28f, 1}, {0.55f, 0.62f, 0.3f, 1}, 3.7f, 0.85f},   // Swedish forest
    {{0.42f, 0.6f, 0.24f, 1}, {0.82f, 0.6f, 0.3f, 1}, 5.0f, 0.45f},    // Czech hills
    {{0.36f, 0.64f, 0.22f, 1}, {0.9f, 0.74f, 0.24f, 1}, 1.3f, 0.6f},   // Polish plains
};

// River's centre line as a share of the map's height. The two waves add up to at most 0.42, so it
// stays between 0.08 and 0.92, about 36 pixels clear of the top and bottom.
float RiverHeight(const MapStyle& s, float u) {
    return 0.5f + 0.36f * std::sin(u * 5.3f + s.riverPhase) + 0.06f * std::sin(u * 17.0f);
}

// Takes the zero-based style, which must be below kCareerMapArtCount, while the sprite's name
// counts from 1. The ground is coloured in one pass over the pixels and the trees are then drawn
// on top.
std::shared_ptr<engine::Sprite> MapLandscape(int style) {
    const MapStyle& s = kStyles[style];
    PixelCanvas c(kMapWidth, kMapHeight);
    const float w = static_cast<float>(kMapWidth), h = static_cast<float>(kMapHeight);
    const Color road{0.72f, 0.52f, 0.32f, 1}, roadEdge{0.45f, 0.3f, 0.18f, 1};
    const Color water{0.22f, 0.52f, 0.82f, 1};
    // Later steps in this callback overwrite earlier ones, so their order is the stacking: grass,
    // fields, river, road, vignette. With the road after the river, it runs unbroken across the
    // water.
    c.FillWith(All(), [&](Vector2 p) {
        const float u = p.x / w, v = p.y / h;
        // Coarse and fine noise weighted 0.6 and 0.4, so n stays within 0 to 1 and the grass
        // brightness within 0.85 to 1.15.
        const float n = Noise(p.x / 40.0f, p.y / 40.0f, style) * 0.6f +
                        Noise(p.x / 9.0f, p.y / 9.0f, style + 7) * 0.4f;
        Color col = Shade(s.grass, 0.85f + 0.3f * n);
        // Patchwork fields in a coarse grid, some ploughed in stripes.
        const int fx = static_cast<int>(p.x / 110.0f),
                  fy = static_cast<int>((p.y + 30 * std::sin(p.x / 90.0f)) / 90.0f);
        // One hash per cell gives the whole field a single kind: above 0.62 a crop field, below
        // 0.12 darker grass, and plain grass in between.
        const float pick = Hash(fx, fy, style + 3);
        if (pick > 0.62f) {
            // Adding 0.6 of y to x slants the furrows. The blend weight below reaches at most 0.6
            // + 0.2 = 0.8.
            const float stripe = 0.5f + 0.5f * std::sin((p.x + p.y * 0.6f) * 0.35f);
            col = Color::Lerp(s.field, Shade(s.field, 0.8f), stripe * 0.6f + n * 0.2f);
        } else if (pick < 0.12f) {
            col = Shade(s.grass, 0.7f + 0.2f * n);
        }
        // The river, with sandy banks.
        const float dr = std::abs(v - RiverHeight(s, u)) * h;
        // Distances here are vertical pixels from the centre line. Water turns from its pale tint
        // to full colour over the outer 8 pixels: at 12 the blend is (16 - 12) / 8 = 0.5. The next
        // 4 pixels are sand.
        if (dr < 16)
            col = Color::Lerp(Tint(water, 0.25f), water, std::clamp((16 - dr) / 8, 0.0f, 1.0f));
        else if (dr < 20)
            col = Color::Lerp(col, {0.85f, 0.8f, 0.6f, 1}, 0.7f);
        // The road: a dirt band with darker ruts along its edges.
        const float dy = std::abs(v - MapRoadHeight(style, u)) * h;
        // Slope of the road in pixels per pixel, from the heights 0.002 to either side; the
        // divisor is that span across the map, 0.004 * 1024 = 4.1 pixels.
        const float slope = (MapRoadHeight(style, u + 0.002f) - MapRoadHeight(style, u - 0.002f)) *
                            h / (0.004f * w);
        // Turns the vertical distance into an approximate distance at right angles to the road,
        // without which the road would look thinner on steep parts. With slope 1, a point 21
        // pixels above gives 21 / 1.41 = 14.8 and still counts as road.
        const float d = dy / std::sqrt(1 + slope * slope);
        if (d < 15)
            col = d > 11 ? roadEdge : Shade(road, 0.92f + 0.16f * n);
        else if (d < 19)
            col = Color::Lerp(col, roadEdge, 0.35f);
        // Field edges, a soft vignette at the top and bottom.
        const float edge = std::min(v, 1 - v);
        // Brightness runs from 0.75 at the very edge to 1 at 8 percent of the height; halfway, at
        // 0.04, it is 0.875. Reaching exactly 1 there avoids a visible line.
        if (edge < 0.08f) col = Shade(col, 0.75f + 0.25f * edge / 0.08f);
        return col;
    });
    // Trees in clumps, never on the road or in the water.
    for (int i = 0; i < 420; ++i) {
        // Both coordinates are hashed from the tree's number, with different second arguments so
        // that x and y are unrelated.
        const float x = Hash(i, 1, style + 11) * w, y = Hash(i, 2, style + 11) * h;
        const float u = x / w, v = y / h;
        // Slowly varying noise, 120 pixels to a cell, makes neighbouring candidates share their
        // fate, which is what forms clumps and clearings.
        if (Noise(x / 120.0f, y / 120.0f, style + 5) > s.treeDensity + 0.25f) continue;
        if (std::abs(v - MapRoadHeight(style, u)) * h < 34 ||
            std::abs(v - RiverHeight(s, u)) * h < 28)
            continue;
        const float r = 7 + 6 * Hash(i, 3, style);
        const Sdf crown = sdf::Circle({x, y}, r);
        // Limits drawing to the crown's own box, at most 42 pixels wide for the largest radius of
        // 13. The margin of 8 leaves room for the shadow's drop of 4 plus its softness of 4.
        c.SetClip(static_cast<int>(x - r - 8), static_cast<int>(y - r - 8),
                  static_cast<int>(x + r + 8), static_cast<int>(y + r + 8));
        c.Shadow(crown, {3, -4}, 4, kShadow);
        c.FillRadial(crown, {x - r * 0.3f, y + r * 0.3f}, r * 1.4f,
                     Tint(Shade(s.grass, 0.75f), 0.15f), Shade(s.grass, 0.45f));
    }
    c.ResetClip();
    return Finish(c, "map_world_" + std::to_string(style + 1));
}

// A level's medallion: the face in the type's colours, three star sockets above (filled by the
// stars won), a lock over it while locked.
struct LevelLook {
    Color face, rim;
    bool spikes;   // the boss's crown of points
    bool chevron;  // the semi-boss's badge
};

// Draws from back to front: shadow, rim, face, gloss, badge, then the lock, or else the stars and
// tick. The state runs from 0 to 4, and the number of stars won is one less than the state.
std::shared_ptr<engine::Sprite> LevelButton(const std::string& name, const LevelLook& look,
                                            int state, bool pressed) {
    PixelCanvas c(200, 220);
    const Vector2 centre{100, 92};
    const bool locked = state == 0;
    // Pressing darkens the face and rim alone; stars, lock and tick keep their colours, and the
    // gloss is halved further down.
    const float k = pressed ? 0.78f : 1.0f;
    // Grey replaces the type's colours while locked. A locked boss can still be told by its
    // spikes, as the outline below does not look at the state, whereas the chevron is left out.
    Color face = locked ? Color{0.45f, 0.47f, 0.52f, 1} : look.face;
    Color rim = locked ? Color{0.7f, 0.72f, 0.76f, 1} : look.rim;
    face = Shade(face, k);
    rim = Shade(rim, k);
    const Sdf disc = sdf::Circle(centre, 70);
    // The star's inner radius of 76 lies inside the circle of 78, so just the tips, reaching to
    // 92, stand out from a round rim.
    const Sdf outer = look.spikes
                          ? sdf::Union(sdf::Circle(centre, 78), sdf::Star(centre, 92, 76, 14))
                          : sdf::Circle(centre, 78);
    c.Shadow(outer, {0, -6}, 8, kShadow);
    c.FillVertical(outer, Shade(rim, 0.7f), Tint(rim, 0.3f), 10, 180);
    c.Outline(outer, 2.5f, Shade(rim, 0.45f));
    c.FillRadial(disc, {centre.x - 20, centre.y + 24}, 100, Tint(face, 0.35f), Shade(face, 0.7f));
    // The second shape is a half plane, negative above y = 106. Intersected with the circle it
    // leaves a cap of light on the upper part of the face.
    c.Fill(sdf::Intersect(sdf::Circle(centre, 62),
                          [centre](Vector2 p) { return centre.y + 14 - p.y; }),
           {1, 1, 1, pressed ? 0.08f : 0.16f});
    if (look.chevron && !locked)
        c.Fill(sdf::Polyline({{64, 40}, {100, 22}, {136, 40}}, 10), Tint(rim, 0.2f));
    // A locked medallion returns from this block, so it gets neither star sockets nor a tick.
    if (locked) {
        const Vector2 lc{150, 44};
        const Sdf shackle = sdf::Arc({lc.x, lc.y + 12}, 14, 7, 0, 180);
        const Sdf body = sdf::RoundRect({lc.x, lc.y}, {22, 17}, 6);
        c.Shadow(sdf::Union(shackle, body), {0, -3}, 4, kShadow);
        c.Fill(sdf::Offset(shackle, 2), {0.25f, 0.26f, 0.3f, 1});
        c.Fill(shackle, {0.85f, 0.86f, 0.9f, 1});
        c.Fill(sdf::Offset(body, 2.5f), {0.55f, 0.33f, 0.02f, 1});
        c.FillVertical(body, {0.9f, 0.62f, 0.1f, 1}, {1.0f, 0.86f, 0.35f, 1}, lc.y - 17, lc.y + 17);
        return Finish(c, name);
    }
    // A star won is solid; a star still to win is an empty outline, so the two differ in shape
    // and not only in colour.
    const int won = std::max(0, state - 1);
    // From left to right, with the middle star 14 pixels higher to form an arc. Won stars fill
    // from the left: state 3 gives two solid stars and one socket.
    const Vector2 spots[3] = {{48, 180}, {100, 194}, {152, 180}};
    for (int i = 0; i < 3; ++i) {
        const Sdf star = sdf::Offset(sdf::Star(spots[i], 24, 11), 2);
        if (i < won) {
            c.Shadow(star, {0, -3}, 4, kShadow);
            c.Fill(sdf::Offset(star, 3), kGoldRim);
            c.FillVertical(star, Shade(kGold, 0.85f), Tint(kGold, 0.4f), spots[i].y - 24,
                           spots[i].y + 24);
        } else {
            // Growing the star by 3 and cutting out the star shrunk by 3 leaves a band about 6
            // pixels wide with a transparent middle.
            const Sdf socket = sdf::Subtract(sdf::Offset(star, 3), sdf::Offset(star, -3));
            // Drawn first and 1.5 wider on both sides of the band, so it remains as a dark border.
            c.Fill(sdf::Offset(socket, 1.5f), Color{0.1f, 0.12f, 0.16f, 1});
            c.Fill(socket, kSocket);
        }
    }
    // A completed level wears a tick where a locked one has its lock.
    if (state >= 2) {
        const Vector2 tc{150, 44};
        const Sdf disc = sdf::Circle(tc, 22);
        c.Shadow(disc, {0, -3}, 4, kShadow);
        c.Fill(sdf::Offset(disc, 2.5f), {0.04f, 0.3f, 0.12f, 1});
        c.FillVertical(disc, {0.1f, 0.55f, 0.22f, 1}, {0.3f, 0.8f, 0.4f, 1}, tc.y - 22, tc.y + 22);
        c.Fill(sdf::Polyline({{tc.x - 11, tc.y + 1}, {tc.x - 3, tc.y - 8}, {tc.x + 11, tc.y + 9}}, 6), kWhite);
    }
    return Finish(c, name);
}

// An unknown type falls through to the basic look instead of failing.
LevelLook LookOf(std::string_view type) {
    if (type == "semiboss") return {{0.55f, 0.25f, 0.8f, 1}, {0.82f, 0.84f, 0.9f, 1}, false, true};
    if (type == "boss") return {{0.85f, 0.16f, 0.12f, 1}, {1.0f, 0.78f, 0.2f, 1}, true, false};
    return {{0.16f, 0.5f, 0.92f, 1}, {0.95f, 0.96f, 1.0f, 1}, false, false};
}

// Fills the row from the left: with 2 stars the first two are gold and the third is dark. Unlike
// the medallion's sockets, an unwon star here is a filled shape.
std::shared_ptr<engine::Sprite> StadiumStars(int stars) {
    PixelCanvas c(360, 128);
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{60.0f + 120.0f * static_cast<float>(i), i == 1 ? 70.0f : 60.0f};
        const Sdf star = sdf::Offset(sdf::Star(at, 50, 22), 3);
        c.Shadow(star, {0, -4}, 6, kShadow);
        c.Fill(sdf::Offset(star, 4), i < stars ? kGoldRim : Color{0.1f, 0.12f, 0.16f, 1});
        if (i < stars) {
            c.FillVertical(star, Shade(kGold, 0.85f), Tint(kGold, 0.35f), at.y - 50, at.y + 50);
            // Gloss on the upper part of the star, shrunk by 8 to stay clear of the edge.
            c.Fill(
                sdf::Intersect(sdf::Offset(star, -8), [at](Vector2 p) { return at.y + 8 - p.y; }),
                {1, 1, 1, 0.3f});
        } else {
            c.FillVertical(star, {0.2f, 0.22f, 0.28f, 0.95f}, {0.32f, 0.35f, 0.42f, 0.95f},
                           at.y - 50, at.y + 50);
        }
    }
    return Finish(c, "stadium_stars_" + std::to_string(stars));
}

// A floodlit stadium from above: stands, the dirt oval, the white kerb and the green infield.
std::shared_ptr<engine::Sprite> StadiumPreview() {
    PixelCanvas c(512, 288);
    const Vector2 mid{256, 144};
    const Sdf frame = sdf::RoundRect(mid, {248, 136}, 26);
    c.Shadow(frame, {0, -5}, 7, kShadow);
    c.FillWith(frame, [](Vector2 p) {
        const float n = Noise(p.x / 6.0f, p.y / 6.0f, 21);
        return Color{0.22f + 0.1f * n, 0.24f + 0.1f * n, 0.3f + 0.12f * n, 1};  // the crowd
    });
    // A corner radius equal to the half height b rounds the ends into half circles, leaving
    // straights of 2 * (a - b).
    auto oval = [&](float a, float b) {
        return sdf::Union(sdf::RoundRect(mid, {a, b}, b), sdf::RoundRect(mid, {a, b}, b));
    };
    c.Fill(oval(212, 104), {0.85f, 0.85f, 0.88f, 1});
    // On the lower straight the dirt spans y 46 to 96, and the start line drawn later, from 44 to
    // 96, crosses it fully.
    c.FillWith(oval(206, 98), [](Vector2 p) {
        const float n = Noise(p.x / 5.0f, p.y / 5.0f, 9);
        return Color{0.62f + 0.1f * n, 0.4f + 0.08f * n, 0.24f + 0.05f * n, 1};
    });
    // The infield drawn next is 4 pixels smaller all round, and what stays visible of this white
    // oval is the kerb.
    c.Fill(oval(150, 48), kWhite);
    c.FillWith(oval(146, 44), [](Vector2 p) {
        // Alternates between 0 and 1 every 22 pixels, giving mown bands: x = 50 falls in band 2,
        // which yields 0.
        const float stripe = std::fmod(std::floor(p.x / 22.0f), 2.0f);
        return Color{0.22f + 0.06f * stripe, 0.58f + 0.06f * stripe, 0.24f, 1};
    });
    // The start line and four floodlights in the corners.
    c.Fill(sdf::RoundRect({256, 70}, {3, 26}, 1), kWhite);
    for (Vector2 at : {Vector2{40, 40}, Vector2{472, 40}, Vector2{40, 248}, Vector2{472, 248}}) {
        // The glow fades to zero alpha exactly at the circle's radius, so it has no visible rim.
        c.FillRadial(sdf::Circle(at, 22), at, 22, {1, 1, 0.85f, 0.9f}, {1, 0.95f, 0.6f, 0});
        c.Fill(sdf::Circle(at, 7), {1, 1, 0.9f, 1});
    }
    c.Outline(frame, 3, {0.45f, 0.6f, 0.9f, 0.9f});
    return Finish(c, "stadium_preview");
}

// Used both to list the names and to match them. A type added here also needs a case in LookOf, or
// it wears the basic colours.
const char* const kTypes[] = {"basic", "semiboss", "boss"};

}  // namespace

// The waves add up to at most 0.26, so the road stays between 0.24 and 0.76 of the height, clear
// of the darkened borders. The style is zero-based, one less than the number in the sprite's name.
// Any change here moves both the painted road and whatever is placed by it.
float MapRoadHeight(int style, float u) {
    const float phase = 0.9f * static_cast<float>(style);
    return 0.5f + 0.2f * std::sin(u * 7.2f + phase) + 0.06f * std::sin(u * 15.0f + 2 * phase);
}

// Wraps worlds round the landscapes: world 5 shows map 5 and world 6 shows map 1. Zero and
// negative ids count as world 1, which also keeps the remainder from going negative.
std::string MapSpriteName(int worldID) {
    const int style = ((std::max(worldID, 1) - 1) % kCareerMapArtCount) + 1;
    return "map_world_" + std::to_string(style);
}

const std::vector<std::string>& CareerFullBleedSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= kCareerMapArtCount; ++i) n.push_back("map_world_" + std::to_string(i));
        return n;
    }();
    return names;
}

// Built on the first call and kept, so the reference stays valid. It holds 40 names: 5 maps, 3
// types * 5 states * 2 for the buttons, 4 star rows and the stadium.
const std::vector<std::string>& CareerSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = CareerFullBleedSpriteNames();
        for (const char* type : kTypes)
            for (int state = 0; state < 5; ++state) {
                const std::string base =
                    std::string("map_level_") + type + "_" + std::to_string(state);
                n.push_back(base);
                n.push_back(base + "_pressed");
            }
        for (int stars = 0; stars <= 3; ++stars)
            n.push_back("stadium_stars_" + std::to_string(stars));
        n.push_back("stadium_preview");
        return n;
    }();
    return names;
}

// Paints anew on each call and keeps nothing, so holding on to the result is up to the caller.
// Unknown names give nullptr.
std::shared_ptr<engine::Sprite> BuildCareerSprite(std::string_view name) {
    constexpr std::string_view kMap = "map_world_", kLevel = "map_level_",
                               kStars = "stadium_stars_";
    if (name == "stadium_preview") return StadiumPreview();
    if (name.starts_with(kMap)) {
        // The copy into a string gives atoi the terminating zero a string_view lacks. Text without
        // a leading number reads as 0, which the range check below rejects.
        const int n = std::atoi(std::string(name.substr(kMap.size())).c_str());
        if (n >= 1 && n <= kCareerMapArtCount) return MapLandscape(n - 1);
        return nullptr;
    }
    if (name.starts_with(kStars)) {
        const int n = std::atoi(std::string(name.substr(kStars.size())).c_str());
        // Zero is a valid count here, so the range check alone would accept an empty ending, which
        // atoi reads as 0. The length test demands exactly one character.
        if (n >= 0 && n <= 3 && name.size() == kStars.size() + 1) return StadiumStars(n);
        return nullptr;
    }
    if (name.starts_with(kLevel)) {
        for (const char* type : kTypes)
            for (int state = 0; state < 5; ++state)
                for (bool pressed : {false, true}) {
                    // Compares against each of the 30 full names instead of parsing, so just an
                    // exact match gets painted.
                    const std::string full = std::string(kLevel) + type + "_" +
                                             std::to_string(state) + (pressed ? "_pressed" : "");
                    if (name == full) return LevelButton(full, LookOf(type), state, pressed);
                }
    }
    return nullptr;
}

}  // namespace content
