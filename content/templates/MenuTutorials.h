// The menu tutorials as the screens carry them, and the spotlight they are drawn with:
//
//   CountryTutorial            "CountryTutorial" in the career menu: "Spotlight" with a copy of
//                              the first country's panel ("Spotlight/Country")
//   WorldLevelTutorial         "WorldLevelTutorial" in the country map screen: "Spotlight" with
//                              a copy of the first level's button ("Spotlight/Level")
//   PlayerDevelopmentTutorial  "PlayerDevelopmentTutorial" in the main menu's tutorial layer:
//                              "Spotlight" with a hole over the character tab, which bounces
//
// A spotlight is a dimmed cover with a hole round its target, a glowing frame round the hole,
// a pointing hand bobbing towards it and the hint's box beside it, laid out anew every frame
// from where the target is (so a scrolled, resized or turned screen keeps it on its target).
// It is drawn in the main menu's tutorial layer ("Tutorials", over the bars and under every
// panel opened later), and goes away with the screen that showed it.
//
// The top panel's options button stays clear and reachable through every cover, so privacy,
// nickname and the rest are never out of reach; while the options panel is open the
// spotlight stands aside (hidden, taking no press) and comes back as it was when it closes.
#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class PanelBounce;

namespace content {

class TutorialSpotlight : public engine::Behaviour {
public:
    static constexpr std::string_view kLayerName = "Tutorials";

    // What to point at; asked each frame, nullptr while there is nothing (the cover stays).
    std::function<engine::RectTransform*()> findTarget;
    // The screen the step belongs to: when it is gone, so is the spotlight.
    engine::Ref<engine::GameObject> owner;
    // Placed over the target at the target's size (the tutorial's copy of it).
    engine::Ref<engine::RectTransform> standIn;
    // Presses in the hole reach what lies under it; otherwise only the stand-in takes them.
    bool passThrough = false;
    float padding = 22.0f;  // canvas units of clear space round the target
    // Left clear of the cover and reachable through it; asked each frame.
    std::function<std::vector<engine::RectTransform*>()> findOpenings;
    // While this holds (a panel opened from an opening is up) the spotlight is hidden and takes
    // no presses.
    std::function<bool()> standAside;

    // The dimmed rectangles round the hole and the openings (as many as the layout needs).
    std::vector<engine::Ref<engine::RectTransform>> shades;
    engine::Ref<engine::RectTransform> blocker;  // over the hole: takes the presses it would let through
    engine::Ref<engine::CanvasGroup> group;      // on the spotlight, for standing aside
    engine::Ref<engine::RectTransform> ring;
    engine::Ref<engine::RectTransform> hand;  // finger up, pivot at its tip
    engine::Ref<engine::RectTransform> hint;

    enum class Side { Below, Above, Right, Left };
    // Where the hand and the hint went in the last layout, from the target.
    Side HintSide() const { return side_; }
    // The hole in screen pixels as last laid out; empty before the first layout or without a target.
    std::optional<engine::Rect> Hole() const { return hole_; }
    bool IsStandingAside() const { return aside_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void MoveToLayer();
    void Layout();
    void PlaceShades(const std::vector<engine::Rect>& dimmed);
    void StandAside(bool aside);

    Side side_ = Side::Below;
    std::optional<engine::Rect> hole_;
    bool aside_ = false;
};

struct MenuTutorials {
    static engine::Template CountryTutorial();
    static engine::Template WorldLevelTutorial();
    // Under `layer` (the main menu's tutorial layer): the cover round `characterTab`, which
    // gets the bounce the step plays.
    static void PlayerDevelopmentTutorial(engine::Transform& layer, engine::RectTransform& characterTab);
    // The layer the spotlights are drawn in, under `canvas`, to be made after the bars.
    static engine::RectTransform& Layer(engine::Transform& canvas);
};

}  // namespace content
