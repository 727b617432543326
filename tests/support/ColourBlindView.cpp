#include "tests/support/ColourBlindView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/UiLayoutWalk.h"

namespace colourblind {

namespace {

constexpr float kOpaque = 0.5f;  // alpha at which a pixel counts as part of the outline

// From the root's lower left corner, so that two like widgets side by side compare alike.
std::string Where(engine::Graphic& g, engine::Vector2 origin) {
    engine::Rect r = g.rectTransform().GetWorldRect();
    r.x -= origin.x;
    r.y -= origin.y;
    float turn = std::fmod(g.transform().eulerAngles().z, 360.0f);
    if (turn < 0) turn += 360.0f;
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f} {:.0f}deg)", r.x, r.y, r.width, r.height, turn);
}

}  // namespace

namespace {

struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> in;  // 1 where the sprite is opaque
};

Mask MaskOf(const engine::Sprite& sprite) {
    const engine::Texture2D& texture = *sprite.texture();
    const engine::Rect r = sprite.rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = std::min(texture.width(), static_cast<int>(r.x + r.width));
    const int y1 = std::min(texture.height(), static_cast<int>(r.y + r.height));
    Mask m;
    m.width = std::max(0, x1 - x0);
    m.height = std::max(0, y1 - y0);
    m.in.resize(static_cast<size_t>(m.width) * static_cast<size_t>(m.height));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.in[static_cast<size_t>(y * m.width + x)] = texture.GetPixel(x0 + x, y0 + y).a >= kOpaque ? 1 : 0;
    return m;
}

// Two outlines are the same shape unless they differ somewhere by more than a sliver: pixels
// where they differ count only when their whole 3 x 3 neighbourhood differs too, so a halo or
// a soft edge that moves the rim by a pixel or two is not a shape.
bool SameShape(const Mask& a, const Mask& b) {
    if (a.width != b.width || a.height != b.height) return false;
    auto differs = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y * a.width + x);
        return a.in[i] != b.in[i];
    };
    for (int y = 1; y + 1 < a.height; ++y)
        for (int x = 1; x + 1 < a.width; ++x) {
            if (!differs(x, y)) continue;
            bool solid = true;
            for (int dy = -1; dy <= 1 && solid; ++dy)
                for (int dx = -1; dx <= 1 && solid; ++dx) solid = differs(x + dx, y + dy);
            if (solid) return false;
        }
    return true;
}

// Every outline met in this run, numbered in the order met; sprites are kept so that the
// numbers hold for the whole run.
struct Shapes {
    std::vector<Mask> masks;
    std::vector<std::pair<std::shared_ptr<engine::Sprite>, size_t>> seen;
};

Shapes& Known() {
    static Shapes shapes;
    return shapes;
}

}  // namespace

std::string Outline(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture()) return "plain";
    Shapes& shapes = Known();
    for (const auto& [known, index] : shapes.seen)
        if (known == sprite) return fmt::format("shape{}", index);
    const Mask mask = MaskOf(*sprite);
    size_t index = shapes.masks.size();
    for (size_t i = 0; i < shapes.masks.size(); ++i)
        if (SameShape(shapes.masks[i], mask)) {
            index = i;
            break;
        }
    if (index == shapes.masks.size()) shapes.masks.push_back(mask);
    shapes.seen.emplace_back(sprite, index);
    return fmt::format("shape{}", index);
}

std::vector<std::string> View(engine::GameObject& root) {
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector2 origin{};
    if (auto* rect = root.GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->GetWorldRect();
        origin = {r.x, r.y};
    }
    std::vector<std::string> lines;
    for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>()) {
        if (!uiwalk::IsVisible(*g)) continue;
        if (auto* text = dynamic_cast<engine::Text*>(g)) {
            lines.push_back(fmt::format("text {} \"{}\"", Where(*g, origin), text->text));
        } else if (auto* image = dynamic_cast<engine::Image*>(g)) {
            std::string fill;
            if (image->type == engine::Image::Type::Filled)
                fill = fmt::format(" fill {}/{}/{}/{:.2f}", static_cast<int>(image->fillMethod), image->fillOrigin,
                                   image->fillClockwise ? "cw" : "ccw", image->fillAmount);
            lines.push_back(fmt::format("image {} {}{}", Where(*g, origin), Outline(image->sprite), fill));
        } else {
            lines.push_back(fmt::format("graphic {}", Where(*g, origin)));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string Difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    for (const std::string& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end()) out += "  only first:  " + line + "\n";
    for (const std::string& line : b)
        if (std::find(a.begin(), a.end(), line) == a.end()) out += "  only second: " + line + "\n";
    return out.empty() ? "  (the same view)\n" : out;
}

}  // namespace colourblind
