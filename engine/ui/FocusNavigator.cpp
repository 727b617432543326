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
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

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

Rect ScreenRect() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectTransform& ViewOf(ScrollRect& s) {
    return s.viewport ? *s.viewport : RectTransform::Of(s.gameObject());
}

// The part of a scroll list's view that shows on the screen, in screen pixels.
Rect VisibleView(ScrollRect& s) { return Intersect(ViewOf(s).GetWorldRect(), ScreenRect()); }

// The scroll list whose content holds b, if any.
ScrollRect* ListOf(const Button& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (auto* s = t->gameObject().GetComponent<ScrollRect>())
            return s->isActiveAndEnabled() && s->content && Within(&b.gameObject(), &s->content->gameObject()) ? s
                                                                                                             : nullptr;
    return nullptr;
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
    if (r.width <= 1 || r.height <= 1 || !ScreenRect().Contains(c)) return false;
    return Within(events.Raycast(c).gameObject.get(), &b.gameObject());
}

std::vector<Button*> FocusNavigator::Reachable(const EventSystem& events) {
    std::vector<Button*> out;
    for (Button* b : FindObjectsOfType<Button>())
        if (CanFocus(*b, events) || ScrolledAway(*b, events)) out.push_back(b);
    return out;
}

ScrollRect* FocusNavigator::ScrolledAway(const Button& b, const EventSystem& events) {
    if (!b.navigable || !b.IsInteractable()) return nullptr;
    ScrollRect* list = ListOf(b);
    if (!list) return nullptr;
    const Rect r = RectTransform::Of(b.gameObject()).GetWorldRect();
    const Rect view = VisibleView(*list);
    if (r.width <= 1 || r.height <= 1 || view.width <= 1 || view.height <= 1) return nullptr;
    if (view.Contains(r.center())) return nullptr;  // in view: on top or covered, not scrolled away
    // The list must be the thing on top where it shows, not under a panel.
    return Within(events.Raycast(view.center()).gameObject.get(), &list->gameObject()) ? list : nullptr;
}

void FocusNavigator::ScrollIntoView(const Button& b) {
    ScrollRect* list = ListOf(b);
    if (!list) return;
    RectTransform& content = *list->content;
    const Rect view = VisibleView(*list);
    if (view.width <= 0 || view.height <= 0) return;
    // With room for the focus frame round it.
    Rect r = RectTransform::Of(b.gameObject()).GetWorldRect();
    const Canvas* canvas = b.GetComponentInParent<Canvas>();
    const float pad = kFramePadding * (canvas ? canvas->scaleFactor() : 1.0f);
    r = {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
    // The least move, in screen pixels, that puts r inside the view (its start edge first when
    // it is the larger).
    auto shift = [](float lo, float hi, float viewLo, float viewHi) {
        if (hi - lo > viewHi - viewLo || lo < viewLo) return viewLo - lo;
        if (hi > viewHi) return viewHi - hi;
        return 0.0f;
    };
    Vector2 move{list->horizontal ? shift(r.xMin(), r.xMax(), view.xMin(), view.xMax()) : 0.0f,
                 list->vertical ? shift(r.yMin(), r.yMax(), view.yMin(), view.yMax()) : 0.0f};
    if (move.x == 0 && move.y == 0) return;
    // Screen pixels to the units of the content's parent, where its anchored position lives.
    if (const Transform* parent = content.transform().parent())
        if (auto* p = parent->gameObject().GetComponent<RectTransform>()) {
            const Rect local = p->rect(), world = p->GetWorldRect();
            if (world.width > 0) move.x *= local.width / world.width;
            if (world.height > 0) move.y *= local.height / world.height;
        }
    list->StopMovement();
    content.SetAnchoredPosition(content.anchoredPosition() + move);
}

Button* FocusNavigator::Nearest(const std::vector<Button*>& buttons, Vector2 from, Vector2 dir,
                                const Button* skip) {
    Button* best = nullptr;
    bool bestInCone = false;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == skip) continue;
        const Vector2 d = Centre(*b) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;  // not in that direction
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Within 45 degrees of the direction first; then straight ahead beats a nearer button
        // far off to the side.
        const bool inCone = across <= along;
        const float score = along + 2.0f * across;
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore))
            best = b, bestInCone = inCone, bestScore = score;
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
    if (input.lastDevice() == D::Keyboard && InputField::Focused()) {
        if (focused_) ShowFrame();  // the keys are the field's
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
            ScrollIntoView(*next);
            focused_ = next;
            current = next;
        }
        break;
    }
    if (current) ShowFrame();
    if (current && input.GetActionDown(InputAction::Confirm)) current->Press();
}

}  // namespace engine
