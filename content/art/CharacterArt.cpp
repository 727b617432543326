/*
 * Paints the skill icons, the previews of skins and skin sets, and a pointing hand, and registers
 * them with ArtLibrary under the names the game data uses. RegisterCharacterArt is the way in: it
 * walks the skills and the skins library and hands Register a name with a painter. Register runs
 * the painter just when the cache has no sprite, so an edited painter has no effect while an older
 * picture is still found there. Helmet and suit colours are read from ArtLibrary's materials
 * before painting, so those materials have to be registered first, or the previews come out in the
 * neutral grey.
 */
#include "content/art/CharacterArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/art/ColorOps.h"
#include "content/art/PixelCanvas.h"
#include "content/cache/GeneratedAssetCache.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/core/PlayerSkills.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/SkinsLibrary.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

// Many shapes below use literal coordinates for a 160 pixel canvas, with y pointing up, so
// changing this alone would leave them off centre.
constexpr int kSize = 160;
constexpr float kC = kSize * 0.5f;
constexpr Color kInk{0.08f, 0.1f, 0.18f, 1};
constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr Color kRubber{0.12f, 0.12f, 0.14f, 1};
constexpr Color kSteel{0.7f, 0.74f, 0.8f, 1};

std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name) {
    auto sprite = engine::Sprite::Create(c.ToTexture(name),
                                         {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())},
                                         {0.5f, 0.5f}, 100.0f, {});
    sprite->name = name;
    return sprite;
}

// Painted once per generator version, read back from the cache afterwards.
void Register(const std::string& name, const std::function<void(PixelCanvas&)>& paint) {
    // The cache key swaps slashes and spaces for underscores: "Skills/Engine" becomes
    // "character_Skills_Engine". Two names that differ in nothing but those characters would share
    // one picture.
    std::string key = "character_" + name;
    for (char& ch : key)
        if (ch == '/' || ch == ' ') ch = '_';
    std::shared_ptr<engine::Sprite> sprite = GeneratedAssetCache::ReadSprite(key);
    if (!sprite) {
        PixelCanvas canvas(kSize, kSize);
        paint(canvas);
        sprite = Finish(canvas, key);
        GeneratedAssetCache::WriteSprite(key, *sprite);
    }
    // Finish named a new sprite after its cache key, so the name is set here, after the cache
    // write, to the one the game looks up.
    sprite->name = name;
    ArtLibrary::RegisterSprite(name, sprite);
}

// A shape with its soft shadow, a dark rim and a lighter top.
void Solid(PixelCanvas& c, const Sdf& shape, Color color) {
    // The shadow goes first so the fill covers its inner part. The gradient spans the canvas and
    // not the shape, so a small shape shows a slice of it: at y = 80 the colour is halfway between
    // the two.
    c.Shadow(shape, {0, -5}, 6, kShadow);
    c.FillVertical(shape, Shade(color, 0.8f), Tint(color, 0.25f), 10, kSize - 10);
    c.Outline(shape, 2.5f, Shade(color, 0.45f));
}

// --- skill icons: a white glyph on a round badge, equipment blue and rider skills green ---

Sdf Gear(Vector2 at, float r) {
    // A round body with eight small squares set on its rim and a hole through the middle. With r =
    // 40 the squares are centred at 36.8 and reach 43.2 along the axes, and the hole has a radius
    // of 13.6.
    Sdf teeth = sdf::Regular(at, r, 8, 22.5f);
    Sdf body = sdf::Union(sdf::Circle(at, r * 0.82f), sdf::Intersect(teeth, sdf::Circle(at, r)));
    for (int i = 0; i < 8; ++i) {
        const float a = engine::Mathf::Deg2Rad * (45.0f * static_cast<float>(i));
        body = sdf::Union(body, sdf::RoundRect(at + Vector2{std::cos(a), std::sin(a)} * (r * 0.92f),
                                               {r * 0.16f, r * 0.16f}, 3));
    }
    return sdf::Subtract(body, sdf::Circle(at, r * 0.34f));
}

// Returns the white shape for a skill, in canvas coordinates and sized to fit the badge's radius
// of 70. A value without a case gets a plain dot, so a new skill still has an icon.
Sdf SkillGlyph(SkillTypes type) {
    const Vector2 c{kC, kC};
    switch (type) {
        case SkillTypes::Engine: return Gear(c, 40);
        case SkillTypes::Tires:
            return sdf::Union(sdf::Arc(c, 34, 16, 0, 360), sdf::Circle(c, 9));
        case SkillTypes::SteeringWheel:
            return sdf::Union(sdf::Polyline({{36, 96}, {60, 84}, {100, 84}, {124, 96}}, 10),
                              sdf::Segment({80, 84}, {80, 44}, 12));
        case SkillTypes::Turbo:
            return sdf::Polygon({{88, 128}, {48, 76}, {76, 76}, {68, 32}, {112, 88}, {84, 88}});
        case SkillTypes::Body:
            // The path returns to its first point to close the outline, then runs on to the upper
            // right corner as a diagonal brace.
            return sdf::Polyline({{40, 52}, {72, 100}, {112, 100}, {120, 52}, {40, 52}, {112, 100}}, 9);
        case SkillTypes::ExhaustSystem:
            return sdf::Union(sdf::RoundRect({72, 68}, {34, 12}, 10),
                              sdf::Union(sdf::Circle({116, 84}, 10), sdf::Circle({126, 106}, 7)));
        case SkillTypes::Clutch:
            return sdf::Union(sdf::Arc(c, 34, 10, 200, 340), sdf::Segment({80, 80}, {118, 118}, 12));
        case SkillTypes::Goggles:
            return sdf::Union(sdf::Union(sdf::Ellipse({58, 82}, {22, 16}), sdf::Ellipse({102, 82}, {22, 16})),
                              sdf::Segment({34, 84}, {126, 84}, 5));
        case SkillTypes::Negotiations:
            return sdf::Union(sdf::Union(sdf::RoundRect({80, 56}, {34, 8}, 6), sdf::RoundRect({80, 76}, {34, 8}, 6)),
                              sdf::RoundRect({80, 96}, {34, 8}, 6));
        case SkillTypes::Gloves: {
            Sdf hand = sdf::RoundRect({80, 66}, {28, 24}, 10);
            // Four fingers 14.5 apart and 12 wide, which leaves gaps of 2.5 pixels between them.
            for (int i = 0; i < 4; ++i)
                hand = sdf::Union(hand, sdf::RoundRect({58.0f + 14.5f * static_cast<float>(i), 102}, {6, 16}, 6));
            return sdf::Union(hand, sdf::Segment({54, 70}, {38, 92}, 12));
        }
        case SkillTypes::Skate:
            return sdf::Polygon({{40, 50}, {124, 50}, {124, 62}, {92, 74}, {76, 112}, {52, 112}, {48, 70}});
        case SkillTypes::Suit:
            return sdf::Polygon({{60, 120}, {100, 120}, {124, 100}, {112, 84}, {104, 92}, {104, 40}, {56, 40},
                                 {56, 92}, {48, 84}, {36, 100}});
    }
    return sdf::Circle(c, 20);
}

void SkillIcon(PixelCanvas& c, SkillTypes type) {
    // The enum's numeric values carry the grouping: below 200 is equipment with a blue badge, 200
    // and up a rider skill with a green one. Renumbering the skills would change their colours.
    const bool bike = static_cast<int>(type) < 200;
    const Color badge = bike ? Color{0.16f, 0.42f, 0.9f, 1} : Color{0.14f, 0.62f, 0.38f, 1};
    const Sdf disc = sdf::Circle({kC, kC}, 70);
    c.Shadow(disc, {0, -5}, 6, kShadow);
    c.FillRadial(disc, {kC, kC + 20}, 80, Tint(badge, 0.3f), Shade(badge, 0.7f));
    c.Outline(disc, 3, Shade(badge, 0.4f));
    const Sdf glyph = SkillGlyph(type);
    c.Shadow(glyph, {0, -3}, 3, kShadow);
    c.Fill(glyph, kWhite);
    c.Outline(glyph, 1.5f, kInk);
}

// --- skin previews ---

Sdf Helmet() {
    // The square's lower edge at y = 38 cuts the sphere flat, and the bar below, from 34 to 54,
    // covers the cut as a rim.
    return sdf::Union(sdf::Intersect(sdf::Circle({80, 78}, 54), sdf::RoundRect({80, 98}, {60, 60}, 0)),
                      sdf::RoundRect({80, 44}, {52, 10}, 8));
}
// Set right of the middle, from x 62 to 130, so the helmet faces right.
Sdf Visor() { return sdf::RoundRect({96, 76}, {34, 14}, 12); }
Sdf Suit() {
    return sdf::Polygon({{58, 134}, {102, 134}, {134, 110}, {120, 88}, {108, 98}, {108, 24}, {52, 24}, {52, 98},
                         {40, 88}, {26, 110}});
}

// The offset moves the helmet from the canvas centre and the scale shrinks it about that centre,
// which lets SetPreview reuse the full-size drawing.
void PaintHelmet(PixelCanvas& c, Color color, Vector2 offset = {}, float scale = 1.0f) {
    auto place = [&](Sdf s) {
        // Maps a canvas point back into the shape's own space, then multiplies the distance by the
        // scale so it is again in canvas pixels; otherwise outlines and shadows would change width
        // with the scale. With offset (24, 22), the point (104, 102) maps to the centre (80, 80).
        // The scale must not be zero. The shape is captured by value because the result outlives
        // this call.
        return [s, offset, scale](Vector2 p) { return s((p - offset - Vector2{kC, kC}) / scale + Vector2{kC, kC}) * scale; };
    };
    Solid(c, place(Helmet()), color);
    c.Fill(place(sdf::RoundRect({80, 96}, {56, 5}, 4)), Shade(color, 0.6f));
    // The gradient's heights are canvas heights, chosen around the visor's span of 62 to 90 at
    // full size.
    c.FillVertical(place(Visor()), {0.05f, 0.08f, 0.15f, 1}, {0.35f, 0.45f, 0.6f, 1}, 60, 92);
}

// Places the suit just as PaintHelmet places the helmet, then adds a line down the front and a
// belt.
void PaintSuit(PixelCanvas& c, Color color, Vector2 offset = {}, float scale = 1.0f) {
    auto place = [&](Sdf s) {
        return [s, offset, scale](Vector2 p) { return s((p - offset - Vector2{kC, kC}) / scale + Vector2{kC, kC}) * scale; };
    };
    Solid(c, place(Suit()), color);
    c.Fill(place(sdf::Segment({80, 128}, {80, 30}, 4)), Shade(color, 0.6f));
    c.Fill(place(sdf::RoundRect({80, 40}, {28, 6}, 3)), kInk);
}

// Draws wheels, frame, tank and handlebar in that order, each over the last. The frame's path
// starts and ends at the wheel centres, so moving a wheel means moving those points too.
void PaintBike(PixelCanvas& c, Color paint) {
    for (const Vector2 at : {Vector2{42, 52}, Vector2{118, 52}}) {
        c.Shadow(sdf::Circle(at, 28), {0, -4}, 5, kShadow);
        c.Fill(sdf::Arc(at, 23, 10, 0, 360), kRubber);
        c.Fill(sdf::Circle(at, 6), kSteel);
    }
    const Sdf frame = sdf::Polyline({{42, 52}, {72, 88}, {108, 88}, {118, 52}}, 9);
    c.Fill(frame, paint);
    Solid(c, sdf::RoundRect({84, 92}, {30, 12}, 10), paint);
    c.Fill(sdf::Segment({108, 88}, {120, 116}, 7), kSteel);
    c.Fill(sdf::Segment({112, 118}, {132, 114}, 6), kRubber);
}

void PaintTrace(PixelCanvas& c, Color start, Color end) {
    for (int i = 0; i < 3; ++i) {
        const float y = 52.0f + 28.0f * static_cast<float>(i);
        // The streaks share a centre and shorten upwards, with half widths of 60, 52 and 44.
        const Sdf streak = sdf::RoundRect({80, y}, {60 - 8.0f * static_cast<float>(i), 9}, 9);
        c.FillWith(streak, [&](Vector2 p) {
            // The blend runs from the end colour at the tail, x = 20, to the start colour at the
            // head, x = 140.
            Color k = Color::Lerp(end, start, engine::Mathf::Clamp01((p.x - 20) / 120));
            // Replaces whatever alpha the blend produced, so the fade is the same for all colours:
            // 0.35 at the tail, 0.675 in the middle and 1 at the head.
            k.a = 0.35f + 0.65f * engine::Mathf::Clamp01((p.x - 20) / 120);
            return k;
        });
    }
    c.Fill(sdf::Circle({140, 80}, 9), Tint(start, 0.4f));
}

// The first material decides the colour. A null skin, an empty list or a name ArtLibrary cannot
// find gives the fallback, so callers may pass a failed cast straight in.
Color MaterialColour(const BodySkinData* skin, Color fallback) {
    if (!skin || skin->skinMaterials.empty()) return fallback;
    if (auto material = ArtLibrary::FindMaterial(skin->skinMaterials.front())) return material->color();
    return fallback;
}

// The bike paints, as the bike models wear them.
Color BikePaint(std::string_view skin) {
    static constexpr std::array<std::pair<std::string_view, Color>, 6> kPaints{{
        {"Bike_Classic", {0.86f, 0.12f, 0.1f, 1}},
        {"Bike_Red", {0.92f, 0.08f, 0.2f, 1}},
        {"Bike_Blue", {0.15f, 0.35f, 0.88f, 1}},
        {"Bike_Tiger", {1.0f, 0.55f, 0.08f, 1}},
        {"Bike_Carbon", {0.17f, 0.17f, 0.19f, 1}},
        {"Bike_Gold", {1.0f, 0.8f, 0.22f, 1}},
    }};
    for (const auto& [name, paint] : kPaints)
        if (name == skin) return paint;
    // An unlisted bike gets the first paint, so the order of the table matters for its first row.
    return kPaints.front().second;
}

// Skips a null skin or one without a preview name, as that name is what the picture is registered
// under. Colours are worked out first and captured by value, so a painter does not depend on the
// skin object.
void SkinPreview(const std::shared_ptr<SkinData>& skin) {
    if (!skin || skin->previewImage.empty()) return;
    const Color neutral{0.8f, 0.8f, 0.82f, 1};
    switch (skin->skinType) {
        case SkinType::Helmet: {
            // The cast gives null when the skin is not a BodySkinData, and MaterialColour then
            // answers with the neutral grey.
            const Color color = MaterialColour(dynamic_cast<const BodySkinData*>(skin.get()), neutral);
            Register(skin->previewImage, [color](PixelCanvas& c) { PaintHelmet(c, color); });
            break;
        }
        case SkinType::Body: {
            const Color color = MaterialColour(dynamic_cast<const BodySkinData*>(skin.get()), neutral);
            Register(skin->previewImage, [color](PixelCanvas& c) { PaintSuit(c, color); });
            break;
        }
        case SkinType::Bike: {
            const Color paint = BikePaint(skin->name);
            Register(skin->previewImage, [paint](PixelCanvas& c) { PaintBike(c, paint); });
            break;
        }
        case SkinType::Trace: {
            // A skin that is not a TraceSkinData gets a white trail.
            const auto* trace = dynamic_cast<const TraceSkinData*>(skin.get());
            const Color start = trace ? trace->traceData.startColor : kWhite;
            Color end = trace ? trace->traceData.endColor : kWhite;
            end.a = 1.0f;
            Register(skin->previewImage, [start, end](PixelCanvas& c) { PaintTrace(c, start, end); });
            break;
        }
    }
}

// A set: its suit behind and its helmet in front.
void SetPreview(const std::shared_ptr<SkinsSet>& set) {
    if (!set || set->previewImage.empty()) return;
    const Color neutral{0.8f, 0.8f, 0.82f, 1};
    // Either part of the set may be missing; it is then painted in the neutral grey and not left
    // out.
    const Color helmet = MaterialColour(set->headSkin.get(), neutral);
    const Color suit = MaterialColour(set->bodySkin.get(), neutral);
    Register(set->previewImage, [helmet, suit](PixelCanvas& c) {
        // The suit's centre lands at (58, 66) and the helmet's at (104, 102), so the two overlap
        // in part. The helmet must be painted second to stay in front.
        PaintSuit(c, suit, {-22, -14}, 0.8f);
        PaintHelmet(c, helmet, {24, 22}, 0.62f);
    });
}

void Hand(PixelCanvas& c) {
    // The palm with one long raised finger reaching y = 146; the loop adds three folded ones that
    // stop at 108, which makes the hand point upwards.
    Sdf hand = sdf::Union(sdf::RoundRect({84, 62}, {34, 30}, 14), sdf::RoundRect({66, 112}, {10, 34}, 10));
    for (int i = 0; i < 3; ++i)
        hand = sdf::Union(hand, sdf::RoundRect({88.0f + 16.0f * static_cast<float>(i), 92}, {8, 16}, 8));
    Solid(c, hand, {1.0f, 0.86f, 0.7f, 1});
    c.Fill(sdf::RoundRect({84, 26}, {30, 10}, 4), {0.16f, 0.42f, 0.9f, 1});
}

}  // namespace

// Without a skins library the icons and the hand are still registered and just the previews are
// left out. The default set is passed separately from the list of sets, and SetPreview ignores it
// when null.
void RegisterCharacterArt() {
    for (const SkillTypeName& skill : kAllSkillTypes)
        Register("Skills/" + std::string(skill.name), [type = skill.type](PixelCanvas& c) { SkillIcon(c, type); });
    if (std::shared_ptr<SkinsLibrary> library = SkinsLibrary::Shared()) {
        for (const auto& skin : library->skins) SkinPreview(skin);
        for (const auto& set : library->skinSets) SetPreview(set);
        SetPreview(library->defaultSkinSet);
    }
    Register("Character/Hand", Hand);
}

}  // namespace content
