/*
 * Plays a timed promotion whose picture is worked out afresh from the elapsed time. Update
 * advances elapsed_ and hands it to Show, which places the bikes, title, taglines and countdown
 * from that one number. The clip ends through Finish, reached either from Update at full duration
 * or from Close, and finished_ lets just the first of them count.
 */
#include "game/services/HousePromoClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/services/BackManager.h"

namespace {

constexpr float kTitlePopSeconds = 0.45f;
constexpr float kTaglineFadeSeconds = 0.25f;
// Each rider a little behind and a little slower than the one before: the leader pulls away.
constexpr float kGap = 0.045f;  // of a lap
// Share of the leader's speed lost per place: at 0.3 laps per second the third bike rides 0.3 * (1
// - 0.07) = 0.279.
constexpr float kPaceLoss = 0.035f;

// Back-out easing: overshoots a little before settling at 1.
float PopOut(float t) {
    // Shifts the range to -1..0, where the cubic gives 0 at the start, peaks near 1.1 at about 58%
    // of the way and ends at 1. The clamp holds it at 1 from then on.
    t = engine::Mathf::Clamp01(t) - 1.0f;
    constexpr float s = 1.70158f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

}  // namespace

void HousePromoClip::Awake() {
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
    if (closeButton)
        closeButton->onClick += [self = engine::Ref<HousePromoClip>(this)] {
            if (HousePromoClip* clip = self.get()) clip->Close();
        };
    // Poses the first frame now, so the clip does not appear as the template left it before Update
    // runs.
    Show(0.0f);
}

void HousePromoClip::Start() {
    if (rewardLabel) rewardLabel->SetActive(rewarded);
}

void HousePromoClip::OnDestroy() {
    // Matches the registration in Awake; the manager would otherwise keep a pointer to a destroyed
    // clip.
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
}

void HousePromoClip::Update() {
    if (finished_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ >= duration) {
        // Held at exactly the duration, so the last picture has 0 on the countdown and an empty
        // ring.
        elapsed_ = duration;
        Show(duration);
        Finish(rewarded);
        return;
    }
    Show(elapsed_);
}

int HousePromoClip::SecondsLeft() const {
    // Rounds up, so 2.4 s left shows 3. The small subtraction stops float error from showing a
    // second too many: 3.00001 left still gives 3, not 4.
    return std::max(0, static_cast<int>(std::ceil(duration - elapsed_ - 1e-4f)));
}

void HousePromoClip::Close() {
    if (!finished_) Finish(false);
}

void HousePromoClip::Finish(bool earned) {
    // Set before the callback, so a Close made from inside it does not finish the clip again.
    finished_ = true;
    if (onFinished) onFinished(earned);
    engine::Object::Destroy(gameObject());
}

// The countdown text reads elapsed_ while the rest uses t, so callers must bring elapsed_ up to
// date first.
void HousePromoClip::Show(float t) {
    if (countdownText) countdownText->text = std::to_string(SecondsLeft());
    if (countdownRing) countdownRing->fillAmount = duration > 0.0f ? 1.0f - t / duration : 0.0f;

    // An oval is long: lying in a landscape screen, standing in a portrait one.
    const bool portrait = engine::Screen::height() > engine::Screen::width();
    if (track) {
        track->transform().SetLocalEulerAngles({0.0f, 0.0f, portrait ? 90.0f : 0.0f});
        const engine::Rect area = engine::RectTransform::Of(gameObject()).rect();
        const engine::Rect oval = track->rect();
        // Turned by 90 degrees, the oval's height lies across the screen, so the two sizes swap.
        const engine::Vector2 shown = portrait ? engine::Vector2{oval.height, oval.width}
                                               : engine::Vector2{oval.width, oval.height};
        const float roomHeight = area.height - (portrait ? portraitReservedHeight : landscapeReservedHeight);
        // The tighter direction decides. In a 1920 x 1080 area a 1000 x 500 oval could grow by
        // 1.80 in width but by (1080 - 366) / 500 = 1.43 in height; the limit below then cuts that
        // to 1.3.
        float scale = std::min(area.width * 0.94f / shown.x, roomHeight / shown.y);
        // The lower bound also catches a negative room height on small screens. maxTrackScale must
        // not be below 0.3, or std::clamp is undefined.
        scale = std::clamp(scale, 0.3f, maxTrackScale);
        track->transform().SetLocalScale({scale, scale, 1.0f});
    }
    for (size_t i = 0; i < bikes.size(); ++i) {
        engine::RectTransform* bike = bikes[i].get();
        if (!bike) continue;
        const float k = static_cast<float>(i);
        // Followers start at a negative fraction, which RacingLine wraps. After 2 s the leader is
        // at 0.6 of a lap and the second bike at 0.3 * 0.965 * 2 - 0.045 = 0.534.
        const LinePoint at = RacingLine(lapsPerSecond * (1.0f - kPaceLoss * k) * t - kGap * k);
        const float lane = i < laneOffsets.size() ? laneOffsets[i] : 0.0f;
        // (y, -x) points to the rider's right, which is outwards when riding anticlockwise: on the
        // lower straight (1, 0) becomes (0, -1), away from the centre.
        bike->SetAnchoredPosition(at.position + engine::Vector2{at.direction.y, -at.direction.x} * lane);
        // The bike art points up (+y).
        const float degrees = std::atan2(at.direction.y, at.direction.x) * engine::Mathf::Rad2Deg - 90.0f;
        bike->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }

    if (title) {
        const float pop = PopOut(t / kTitlePopSeconds);
        // A swell of 3% either way, repeating about every 1.26 s.
        const float beat = 1.0f + 0.03f * std::sin(t * 5.0f);
        const float s = std::max(0.0f, pop * beat);
        title->transform().SetLocalScale({s, s, 1.0f});
        title->SetAnchoredPosition(portrait ? portraitTitlePosition : titlePosition);
    }
    if (!taglines.empty()) {
        // Three lines in a 5 s clip get 1.67 s each; the second fades in from 1.67 s and is gone
        // again by 3.33 s.
        const float slot = duration / static_cast<float>(taglines.size());
        for (size_t i = 0; i < taglines.size(); ++i) {
            engine::CanvasGroup* line = taglines[i].get();
            if (!line) continue;
            const float from = slot * static_cast<float>(i);
            const float to = from + slot;
            const bool last = i + 1 == taglines.size();
            float alpha = engine::Mathf::Clamp01((t - from) / kTaglineFadeSeconds);
            // The last line skips the fade-out and stays up until the clip ends.
            if (!last) alpha = std::min(alpha, engine::Mathf::Clamp01((to - t) / kTaglineFadeSeconds));
            line->alpha = alpha;
        }
    }
}

// Turns the fraction into a distance and takes off one segment after another until the rest falls
// inside one. With the default sizes a lap is 2 * 540 + 2 * 628.3 = 2336.6 units; a quarter lap is
// 584.2, less 270 of straight leaves 314.2, half the first bend, giving (470, 0) heading (0, 1).
HousePromoClip::LinePoint HousePromoClip::RacingLine(float lapFraction) const {
    const float h = straightHalfLength, r = bendRadius;
    const float straight = 2.0f * h, bend = engine::Mathf::PI * r;
    const float lap = 2.0f * straight + 2.0f * bend;
    // floor rounds down for negative numbers too, so -0.045 becomes 0.955 of a lap.
    float s = (lapFraction - std::floor(lapFraction)) * lap;
    // From the middle of the lower straight, riding towards +x (anticlockwise from above).
    if (s < h) return {{s, -r}, {1.0f, 0.0f}};
    s -= h;
    auto onBend = [r](engine::Vector2 centre, float startAngle, float along) {
        // Arc length over radius is the angle in radians; the direction is the tangent at that
        // angle, already of unit length.
        const float a = startAngle + along / r;
        return LinePoint{{centre.x + std::cos(a) * r, centre.y + std::sin(a) * r}, {-std::sin(a), std::cos(a)}};
    };
    if (s < bend) return onBend({h, 0.0f}, -engine::Mathf::PI * 0.5f, s);
    s -= bend;
    if (s < straight) return {{h - s, r}, {-1.0f, 0.0f}};
    s -= straight;
    if (s < bend) return onBend({-h, 0.0f}, engine::Mathf::PI * 0.5f, s);
    s -= bend;
    return {{-h + s, -r}, {1.0f, 0.0f}};
}
