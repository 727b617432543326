#include "content/art/TutorialArt.h"

#include <cmath>
#include <functional>

#include "content/art/PixelCanvas.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector4;

namespace {

constexpr Color kShadow{0, 0, 0, 0.4f};
constexpr Color kInk{0.08f, 0.1f, 0.18f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};

std::shared_ptr<engine::Sprite> Finish(const PixelCanvas& c, const std::string& name, Vector4 border = {}) {
    auto sprite = engine::Sprite::Create(
        c.ToTexture(name), {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())}, {0.5f, 0.5f},
        100.0f, border);
    sprite->name = name;
    return sprite;
}

// A white glove, index finger up: the palm, three folded fingers, the thumb across the palm and
// a cuff, each with a dark rim so the hand reads on the dim cover and on the bright map alike.
std::shared_ptr<engine::Sprite> Hand() {
    PixelCanvas c(160, 200);
    const Sdf finger = sdf::Segment({78, 112}, {78, 178}, 30);
    const Sdf palm = sdf::RoundRect({88, 88}, {40, 36}, 20);
    const Sdf folded = sdf::Union(sdf::Union(sdf::Segment({100, 112}, {104, 104}, 24),
                                             sdf::Segment({118, 106}, {120, 98}, 22)),
                                  sdf::Segment({130, 96}, {130, 86}, 20));
    const Sdf thumb = sdf::Segment({56, 80}, {38, 112}, 24);
    const Sdf cuff = sdf::RoundRect({90, 40}, {38, 16}, 7);
    const Sdf glove = sdf::Union(sdf::Union(finger, palm), sdf::Union(folded, thumb));
    const Sdf hand = sdf::Union(glove, cuff);
    c.Shadow(hand, {6, -6}, 7, kShadow);
    c.Fill(sdf::Offset(hand, 5), kInk);
    c.FillVertical(glove, {0.82f, 0.85f, 0.92f, 1}, {1, 1, 1, 1}, 40, 190);
    // Creases between the folded fingers and along the thumb.
    c.Fill(sdf::Segment({92, 100}, {110, 96}, 3), {0.55f, 0.6f, 0.72f, 1});
    c.Fill(sdf::Segment({110, 92}, {126, 88}, 3), {0.55f, 0.6f, 0.72f, 1});
    c.Fill(sdf::Segment({50, 92}, {66, 74}, 3), {0.55f, 0.6f, 0.72f, 1});
    // A shine along the finger.
    c.Fill(sdf::Segment({71, 128}, {71, 172}, 6), {1, 1, 1, 0.9f});
    c.FillVertical(cuff, {0.85f, 0.45f, 0.05f, 1}, {1.0f, 0.72f, 0.2f, 1}, 24, 56);
    c.Fill(sdf::Segment({58, 40}, {122, 40}, 3), {1.0f, 0.9f, 0.55f, 0.8f});
    return Finish(c, "tutorial_hand");
}

// A rounded frame of gold light: a bright core line with a soft glow inside and out, sliced so
// it wraps any rectangle.
std::shared_ptr<engine::Sprite> Ring() {
    PixelCanvas c(160, 160);
    const Sdf frame = sdf::RoundRect({80, 80}, {69, 69}, 22);
    c.FillWith(sdf::Offset(frame, 9), [&frame](Vector2 p) {
        const float d = std::abs(frame(p));
        const float glow = std::exp(-d * d / 60.0f);
        const float core = 1.0f - Mathf::Clamp01((d - 3.0f) / 2.0f);
        const Color warm = Color::Lerp({1.0f, 0.6f, 0.1f, 1}, {1.0f, 0.98f, 0.8f, 1}, core);
        return Color{warm.r, warm.g, warm.b, Mathf::Clamp01(std::max(core, glow * 0.8f))};
    });
    return Finish(c, "tutorial_ring", {56, 56, 56, 56});
}

// The hint's box: deep blue with a gold rim and a lighter band at its top.
std::shared_ptr<engine::Sprite> Hint() {
    PixelCanvas c(128, 128);
    const Sdf box = sdf::RoundRect({64, 66}, {58, 58}, 24);
    c.Shadow(box, {0, -5}, 7, kShadow);
    c.FillVertical(box, {0.05f, 0.08f, 0.2f, 0.97f}, {0.12f, 0.18f, 0.4f, 0.97f}, 8, 124);
    c.Outline(sdf::Offset(box, -2), 4, kGold);
    c.Fill(sdf::Intersect(sdf::Offset(box, -8), sdf::RoundRect({64, 112}, {60, 8}, 0)), {1, 1, 1, 0.08f});
    return Finish(c, "tutorial_hint", {44, 44, 44, 44});
}

struct Entry {
    const char* name;
    std::function<std::shared_ptr<engine::Sprite>()> build;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"tutorial_hand", Hand},
        {"tutorial_ring", Ring},
        {"tutorial_hint", Hint},
    };
    return entries;
}

}  // namespace

const std::vector<std::string>& TutorialSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries()) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

std::shared_ptr<engine::Sprite> BuildTutorialSprite(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return e.build();
    return nullptr;
}

}  // namespace content
