#include "tests/support/ColourBlindView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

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

std::string Where(engine::Graphic& g) {
    const engine::Rect r = g.rectTransform().GetWorldRect();
    float turn = std::fmod(g.transform().eulerAngles().z, 360.0f);
    if (turn < 0) turn += 360.0f;
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f} {:.0f}deg)", r.x, r.y, r.width, r.height, turn);
}

}  // namespace

std::string Outline(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture()) return "plain";
    const engine::Texture2D& texture = *sprite->texture();
    const engine::Rect r = sprite->rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = std::min(texture.width(), static_cast<int>(r.x + r.width));
    const int y1 = std::min(texture.height(), static_cast<int>(r.y + r.height));
    // FNV-1a over the bits, with the size, so outlines of other sizes never meet.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    mix(static_cast<uint64_t>(x1 - x0));
    mix(static_cast<uint64_t>(y1 - y0));
    int opaque = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool in = texture.GetPixel(x, y).a >= kOpaque;
            opaque += in ? 1 : 0;
            mix(in ? 1u : 2u);
        }
    return fmt::format("{:016x}/{}", hash, opaque);
}

std::vector<std::string> View(engine::GameObject& root) {
    engine::Canvas::ForceUpdateCanvases();
    std::vector<std::string> lines;
    for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>()) {
        if (!uiwalk::IsVisible(*g)) continue;
        if (auto* text = dynamic_cast<engine::Text*>(g)) {
            lines.push_back(fmt::format("text {} \"{}\"", Where(*g), text->text));
        } else if (auto* image = dynamic_cast<engine::Image*>(g)) {
            std::string fill;
            if (image->type == engine::Image::Type::Filled)
                fill = fmt::format(" fill {}/{}/{}/{:.2f}", static_cast<int>(image->fillMethod), image->fillOrigin,
                                   image->fillClockwise ? "cw" : "ccw", image->fillAmount);
            lines.push_back(fmt::format("image {} {}{}", Where(*g), Outline(image->sprite), fill));
        } else {
            lines.push_back(fmt::format("graphic {}", Where(*g)));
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
