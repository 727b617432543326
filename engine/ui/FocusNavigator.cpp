#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr Color kFrameColor{1.0f, 0.82f, 0.25f, 1.0f};  // warm gold, apart from any panel's blue

bool Within(const GameObject* go, const GameObject* root) {
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

Vector2 Centre(const Button& b) {
    return RectTransform::Of(b.gameObject()).GetWorldRect().center();
}

// A ring with a soft glow outside and in, drawn sliced so it keeps its width on any button.
std::shared_ptr<Sprite> PaintFrame() {
    constexpr int kSize = 64, kBorder = 24;
    auto tex = Texture2D::Create(kSize, kSize);
    const float half = kSize / 2.0f, radius = 14.0f, line = 7.0f, glow = 8.0f;
    const float edge = half - glow - 1.0f;  // the ring's middle, from the centre
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance to a rounded square of half-size `edge`.
            const float px = std::fabs(x + 0.5f - half), py = std::fabs(y + 0.5f - half);
            const float qx = std::max(px - (edge - radius), 0.0f), qy = std::max(py - (edge - radius), 0.0f);
            const float d = std::fabs(std::sqrt(qx * qx + qy * qy) - radius);
            float a = 0.0f;
            if (d < line / 2) {
                a = 1.0f;
            } else if (d < line / 2 + glow) {
                const float t = 1.0f - (d - line / 2) / glow;
                a = 0.55f * t * t;
            }
            const float white = d < line / 2 - 1.5f ? 0.45f : 0.0f;  // a bright core to the line
            Color c = Color::Lerp(kFrameColor, Color::white(), white);
            c.a = a;
            tex->SetPixel(x, y, c);
        }
    }
    tex->Apply();
    return Sprite::Create(tex, Rect{0, 0, kSize, kSize}, {0.5f, 0.5f}, 100.0f,
                          Vector4{kBorder, kBorder, kBorder, kBorder});
}

}  // namespace

bool FocusNavigator::CanFocus(const Button& b, const EventSystem& events) {
    if (!b.navigable || !b.IsInteractable()) return false;
    const Rect r = RectTransform::Of(b.gameObject()).GetWorldRect();
    const Vector2 c = r.center();
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (r.width <= 1 || r.height <= 1 || !screen.Contains(c)) return false;
    return Within(events.Raycast(c).gameObject.get(), &b.gameObject());
}

std::vector<Button*> FocusNavigator::Reachable(const EventSystem& events) {
    std::vector<Button*> out;
    for (Button* b : FindObjectsOfType<Button>())
        if (CanFocus(*b, events)) out.push_back(b);
    return out;
}

Button* FocusNavigator::Nearest(const std::vector<Button*>& buttons, Vector2 from, Vector2 dir,
                                const Button* skip) {
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == skip) continue;
        const Vector2 d = Centre(*b) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;  // not in that direction
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats a nearer button far off to the side.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    return best;
}

bool FocusNavigator::Focus(Button* b, const EventSystem& events) {
    if (!b || !CanFocus(*b, events)) return false;
    focused_ = b;
    ShowFrame();
    return true;
}

void FocusNavigator::Clear() {
    if (GameObject* f = frame_.get()) Object::Destroy(f);
    frame_ = {};
    focused_ = {};
}

void FocusNavigator::ShowFrame() {
    Button* b = focused_.get();
    if (!b) return;
    GameObject* f = frame_.get();
    if (f && f->transform().parent() != &b->transform()) {
        Object::Destroy(f);
        f = nullptr;
    }
    if (!f) {
        if (!frameSprite_) frameSprite_ = PaintFrame();
        f = &GameObject::Create(kFrameName, &b->transform());
        RectTransform& rt = RectTransform::Of(*f);
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 0.5f};
        rt.SetAnchoredPosition({0, 0});
        rt.SetSizeDelta({2 * kFramePadding, 2 * kFramePadding});
        Image& img = f->AddComponent<Image>();
        img.sprite = frameSprite_;
        img.type = Image::Type::Sliced;
        img.raycastTarget = false;
        frame_ = f;
    }
    f->transform().SetAsLastSibling();  // over the button's label
    // A slow breath of the glow, on real time so it moves in a paused race too.
    if (auto* img = f->GetComponent<Image>())
        img->color.a = 0.8f + 0.2f * std::sin(Time::unscaledTime() * 5.0f);
}

void FocusNavigator::Step(const InputSystem& input, const EventSystem& events) {
    using D = InputSystem::Device;
    if (input.lastDevice() == D::Pointer || input.lastDevice() == D::None) {
        if (focused_ || frame_) Clear();
        return;
    }
    Button* current = focused_.get();
    if (current && !CanFocus(*current, events)) {
        Clear();  // covered, hidden or gone: the next press starts again
        current = nullptr;
    }

    struct Move {
        InputAction action;
        Vector2 dir;
    };
    constexpr Move kMoves[] = {{InputAction::MenuUp, {0, 1}},
                               {InputAction::MenuDown, {0, -1}},
                               {InputAction::MenuLeft, {-1, 0}},
                               {InputAction::MenuRight, {1, 0}}};
    for (const Move& m : kMoves) {
        if (!input.GetActionDown(m.action)) continue;
        Vector2 from;
        if (current) {
            from = Centre(*current);
        } else {
            // The first press comes in from the screen's edge opposite the direction.
            const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
            from = {w / 2 - m.dir.x * w / 2, h / 2 - m.dir.y * h / 2};
            from = from - m.dir;  // just outside, so a button at the edge counts
        }
        if (Button* next = Nearest(Reachable(events), from, m.dir, current)) {
            focused_ = next;
            current = next;
        }
        break;
    }
    if (current) ShowFrame();
    if (current && input.GetActionDown(InputAction::Confirm)) current->Press();
}

}  // namespace engine
