// Tween helpers for UI elements.
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Shared by the helpers below. hasFrom stays false, so the tween starts from whatever `read`
// returns when it begins, after any delay. `apply` and `read` must cast to the subject's real
// type, since they receive it as a plain Object.
Tween Create(Object& subject, Vector4 to, float seconds, void (*apply)(Object&, const Vector4&),
             Vector4 (*read)(Object&)) {
    TweenSpec def;
    def.subject = &subject;
    def.apply = apply;
    def.read = read;
    def.to = to;
    def.duration = seconds;
    return Runtime::current().GetSystem<TweenSystem>().Create(std::move(def));
}

}  // namespace

// The alpha travels in x; the other components stay zero and are ignored on writing.
Tween Tween::Alpha(CanvasGroup& group, float to, float seconds) {
    return Create(
        group, {to, 0, 0, 0}, seconds,
        [](Object& o, const Vector4& v) { static_cast<CanvasGroup&>(o).alpha = v.x; },
        [](Object& o) { return Vector4{static_cast<CanvasGroup&>(o).alpha, 0, 0, 0}; });
}

// Writes only the alpha channel, so a colour change made during the fade is kept.
Tween Tween::Alpha(Graphic& graphic, float to, float seconds) {
    return Create(
        graphic, {to, 0, 0, 0}, seconds,
        [](Object& o, const Vector4& v) { static_cast<Graphic&>(o).color.a = v.x; },
        [](Object& o) { return Vector4{static_cast<Graphic&>(o).color.a, 0, 0, 0}; });
}

Tween Tween::AnchoredPosition(RectTransform& rect, Vector2 to, float seconds) {
    return Create(
        rect, {to.x, to.y, 0, 0}, seconds,
        [](Object& o, const Vector4& v) {
            // Both axes are written each time, so a change made to either one elsewhere is
            // overwritten while this runs.
            static_cast<RectTransform&>(o).SetAnchoredPosition({v.x, v.y});
        },
        [](Object& o) {
            const Vector2 p = static_cast<RectTransform&>(o).anchoredPosition();
            return Vector4{p.x, p.y, 0, 0};
        });
}

}  // namespace engine
