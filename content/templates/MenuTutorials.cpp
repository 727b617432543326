#include "content/templates/MenuTutorials.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/templates/CareerTemplates.h"
#include "content/templates/MenuKit.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/career/TutorialsHelper.h"
#include "game/career/WorldsData.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/PanelBounce.h"
#include "game/frontend/UI_CareerMenu.h"
#include "game/frontend/UI_CountryPanelController.h"
#include "game/frontend/UI_CountryTutorial.h"
#include "game/frontend/UI_PlayerDevelopmentTutorial.h"
#include "game/frontend/UI_TopPanelBehaviour.h"
#include "game/frontend/UI_WorldLevelTutorial.h"
#include "game/frontend/UI_WorldMapLevel.h"

namespace content {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

constexpr engine::Color kDim{0.0f, 0.01f, 0.05f, 0.74f};
// The hand at its sprite's size in canvas units; its pivot is the fingertip.
constexpr Vector2 kHandSize{160.0f, 200.0f};
// The fingertip's place in the sprite, 78 across and 193 up, as fractions of its size. With the
// pivot there, positioning and turning the hand both happen about the tip.
constexpr float kHandTipPivotX = 78.0f / 160.0f, kHandTipPivotY = 193.0f / 200.0f;
// 200 * 193 / 200 = 193 units from the tip to the far end of the hand, used to reserve room for
// it.
constexpr float kHandLength = kHandSize.y * kHandTipPivotY, kHandWidth = kHandSize.x;  // from the tip, across
constexpr float kGap = 10.0f;
// Tall enough for two lines of the hint at the largest text size, with the frame round them.
constexpr float kHintMaxWidth = 760.0f, kHintMinWidth = 460.0f, kHintHeight = 200.0f;
constexpr float kScreenMargin = 24.0f;
constexpr float kRingOutset = 18.0f;
constexpr float kPulseHz = 1.3f;
// How far the hand moves away from its resting place at the peak of each pulse.
constexpr float kBobUnits = 18.0f;

// Also centres the pivot, which the MenuKit function of the same name leaves alone.
void FillParent(RectTransform& rect) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

// Puts `rect` at `r`, in units from the bottom-left corner of its parent.
void Place(RectTransform& rect, const Rect& r) {
    // With anchors and pivot in the bottom left corner, position and size are the rectangle's own
    // numbers. An empty Rect gives zero size, which is how unused shades and the blocker are
    // hidden.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.SetAnchoredPosition({r.x, r.y});
    rect.SetSizeDelta({std::max(r.width, 0.0f), std::max(r.height, 0.0f)});
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// Clamps the edges rather than the position, so a rectangle wholly off the area collapses to zero
// width or height. Outside ignores such cuts.
Rect Clamp(const Rect& r, float w, float h) {
    const float x0 = std::clamp(r.xMin(), 0.0f, w), y0 = std::clamp(r.yMin(), 0.0f, h);
    const float x1 = std::clamp(r.xMax(), 0.0f, w), y1 = std::clamp(r.yMax(), 0.0f, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Moves every edge outwards: growing by 18 makes the rectangle 36 wider and higher.
Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The part of the w x h area outside every rectangle of `cuts`, as rectangles: band by band
// between the cuts' lower and upper edges, the gaps between the cuts crossing each band.
std::vector<Rect> Outside(float w, float h, const std::vector<Rect>& cuts) {
    // In a 100 x 100 area, a cut from 40 to 60 both ways gives the heights 0, 40, 60, 100 and so
    // three bands. The outer two stay whole and the middle one splits into left and right, four
    // rectangles in all.
    std::vector<float> ys{0.0f, h};
    for (const Rect& c : cuts)
        if (c.width > 0 && c.height > 0) {
            ys.push_back(std::clamp(c.yMin(), 0.0f, h));
            ys.push_back(std::clamp(c.yMax(), 0.0f, h));
        }
    std::sort(ys.begin(), ys.end());
    // Cuts sharing an edge, or clamped to the border, repeat a height; without this step they
    // would produce bands of zero height.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<Rect> out;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const float y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<float, float>> across;
        for (const Rect& c : cuts)
            if (c.width > 0 && c.height > 0 && c.yMin() < y1 && c.yMax() > y0) across.emplace_back(c.xMin(), c.xMax());
        // Sorted by left edge, so one sweep from left to right finds all gaps of the band.
        std::sort(across.begin(), across.end());
        float x = 0;
        for (const auto& [x0, x1] : across) {
            if (x0 > x) out.push_back({x, y0, std::min(x0, w) - x, y1 - y0});
            // max keeps x from moving back when one cut lies inside another: after 10 to 50, a cut
            // from 20 to 30 leaves x at 50.
            x = std::max(x, x1);
            if (x >= w) break;
        }
        if (x < w) out.push_back({x, y0, w - x, y1 - y0});
    }
    return out;
}

// On the object a spotlight belongs to: the spotlight, drawn elsewhere, goes when it goes.
class SpotlightAnchor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> spotlight;

protected:
    // Needed because MoveToLayer takes the spotlight out of this object's tree, so destroying the
    // owner no longer destroys it by itself.
    void OnDestroy() override {
        if (spotlight) engine::Object::Destroy(*spotlight);
    }
};

// A spotlight's cover and frame under `owner`; FinishSpotlight adds the rest once the
// stand-in is in.
TutorialSpotlight& MakeSpotlight(engine::GameObject& owner, bool passThrough) {
    RectTransform& rect = m::Stretch("Spotlight", owner.transform());
    auto& spot = rect.gameObject().AddComponent<TutorialSpotlight>();
    spot.group = &rect.gameObject().AddComponent<engine::CanvasGroup>();
    spot.owner = &owner;
    owner.AddComponent<SpotlightAnchor>().spotlight = &rect.gameObject();
    spot.passThrough = passThrough;
    // The options stay within reach: their button is an opening of every cover, and the
    // spotlight stands aside while their panel is open.
    struct TopPanelLink {
        engine::Ref<UI_TopPanelBehaviour> top;
        // The search runs once, even if it finds nothing, since the callbacks ask every frame. The
        // top panel therefore has to exist by the first call.
        bool searched = false;
        UI_TopPanelBehaviour* get() {
            if (!searched) top = engine::FindObjectOfType<UI_TopPanelBehaviour>();
            searched = true;
            return top.get();
        }
    };
    // Shared by both callbacks below, so they use one search result, and it lives as long as
    // either of them.
    auto link = std::make_shared<TopPanelLink>();
    spot.findOpenings = [link]() -> std::vector<RectTransform*> {
        UI_TopPanelBehaviour* top = link->get();
        // A missing or hidden options button gives no opening, and the shades then cover that
        // place as well.
        if (!top || !top->OptionsButton || !top->OptionsButton->gameObject().activeInHierarchy()) return {};
        return {&RectTransform::Of(top->OptionsButton->gameObject())};
    };
    spot.standAside = [link] {
        UI_TopPanelBehaviour* top = link->get();
        return top && top->optionsPanelInstance;
    };
    if (!passThrough) {
        RectTransform& blocker = m::Stretch("Blocker", rect.transform());
        // Fully transparent but still a raycast target, so it stops presses without being seen.
        m::Block(blocker, {1, 1, 1, 0}).raycastTarget = true;
        spot.blocker = &blocker;
    }
    // Four shades frame a hole; more are added when openings need them.
    for (int i = 0; i < 4; ++i) {
        RectTransform& shade = RectTransform::Create("Shade", &rect.transform());
        m::Block(shade, kDim).raycastTarget = true;
        spot.shades.emplace_back(&shade);
    }
    RectTransform& ring = RectTransform::Create("Ring", &rect.transform());
    m::Picture(ring, "tutorial_ring");
    spot.ring = &ring;
    return spot;
}

// The hand and the hint `textId` go last, over the stand-in; the spotlight waits hidden until
// its step shows it.
void FinishSpotlight(TutorialSpotlight& spot, std::string_view textId) {
    engine::Transform& parent = spot.transform();
    RectTransform& hand = RectTransform::Create("Hand", &parent);
    hand.SetSizeDelta(kHandSize);
    hand.pivot = {kHandTipPivotX, kHandTipPivotY};
    // The size is already set to the sprite's own, so the image may fill the rectangle exactly and
    // the pivot fractions hold.
    m::Picture(hand, "tutorial_hand").preserveAspect = false;
    spot.hand = &hand;
    RectTransform& hint = RectTransform::Create("Hint", &parent);
    m::Picture(hint, "tutorial_hint");
    m::Translated(m::Stretch("Text", hint.transform(), 36, 36, 20, 24), textId,
                  {.fontSize = 42, .color = m::kInk, .minSize = 24});
    spot.hint = &hint;
    // Switching it off is the final step; OnEnable does the move to the layer and the first layout
    // when the object is shown.
    spot.gameObject().SetActive(false);
}

// Returns null when the asset is missing or no world holds the tutorial level, so callers check
// before use.
const WorldData* TutorialWorld() {
    const auto* all = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
    return all ? all->GetWorldOfLevel(TutorialsHelper::kTutorialLevelId) : nullptr;
}

}  // namespace

void TutorialSpotlight::OnEnable() {
    // The move comes first because Layout measures the spotlight's own rectangle, which changes
    // with the parent.
    MoveToLayer();
    Layout();
}

// Runs after the frame's Update calls, so a target scrolled or scaled there is measured where it
// now is. A spotlight whose owner has gone removes itself.
void TutorialSpotlight::LateUpdate() {
    if (!owner) {
        engine::Object::Destroy(gameObject());
        return;
    }
    StandAside(standAside && standAside());
    // Layout goes on while the spotlight stands aside, so it is in the right place when it
    // returns.
    Layout();
}

// Hides through the CanvasGroup instead of deactivating the object: an inactive object would get
// no LateUpdate and could not notice when to come back.
void TutorialSpotlight::StandAside(bool aside) {
    aside_ = aside;
    if (!group) return;
    group->alpha = aside ? 0.0f : 1.0f;
    group->blocksRaycasts = !aside;
    group->interactable = !aside;
}

void TutorialSpotlight::PlaceShades(const std::vector<Rect>& dimmed) {
    // The list of shades only grows. Shades not needed in this frame get an empty rectangle below
    // and stay available for the next.
    while (shades.size() < dimmed.size()) {
        // Beside the others, under the ring, the stand-in, the hand and the hint.
        const int at = shades.empty() || !shades.back() ? 0 : shades.back()->transform().GetSiblingIndex() + 1;
        RectTransform& shade = RectTransform::Create("Shade", &transform());
        shade.transform().SetSiblingIndex(at);
        m::Block(shade, kDim).raycastTarget = true;
        shades.emplace_back(&shade);
    }
    for (size_t i = 0; i < shades.size(); ++i)
        if (shades[i]) Place(*shades[i], i < dimmed.size() ? dimmed[i] : Rect{});
}

// Climbs to the topmost transform and looks for the layer there. Without a layer, or when already
// in it, the spotlight stays where it is.
void TutorialSpotlight::MoveToLayer() {
    engine::Transform* top = &transform();
    while (top->parent()) top = top->parent();
    engine::Transform* layer = top->Find(std::string(kLayerName));
    if (!layer || transform().parent() == layer) return;
    // The world position is not kept; FillParent then resets anchors and offsets so that the
    // spotlight covers the whole layer.
    transform().SetParent(layer, false);
    FillParent(RectTransform::Of(gameObject()));
}

void TutorialSpotlight::Layout() {
    RectTransform& self = RectTransform::Of(gameObject());
    const Rect area = self.rect();
    const Rect screen = self.GetWorldRect();
    // An area without size would make the scale below divide by zero, so nothing is placed until
    // there is one.
    if (area.width <= 0 || area.height <= 0) return;
    const float s = screen.width / area.width;  // screen pixels per unit
    const float w = area.width, h = area.height;
    // Subtracts the corner and divides by the scale. At s = 0.5, a target 300 pixels from the left
    // edge starts at 600 units.
    auto toUnits = [&](const Rect& r) {
        return Rect{(r.x - screen.x) / s, (r.y - screen.y) / s, r.width / s, r.height / s};
    };

    std::vector<Rect> clear;  // the openings, then the hole
    if (findOpenings)
        for (RectTransform* opening : findOpenings())
            if (opening) clear.push_back(Clamp(toUnits(opening->GetWorldRect()), w, h));

    RectTransform* target = findTarget ? findTarget() : nullptr;
    // Unscaled time keeps the pulse running when game time is slowed or stopped.
    const float t = engine::Time::unscaledTime();
    // Shifts the sine from -1..1 to 0..1; it drives both the ring's opacity and the hand's
    // movement.
    const float wave = 0.5f + 0.5f * std::sin(t * 2.0f * engine::Mathf::PI * kPulseHz);
    if (!target) {
        // Nothing to point at yet: the screen dimmed but for the openings, the hint in the middle.
        hole_.reset();
        PlaceShades(Outside(w, h, clear));
        if (blocker) Place(*blocker, {});
        if (ring) ring->gameObject().SetActive(false);
        if (hand) hand->gameObject().SetActive(false);
        if (hint) {
            const float hw = std::min(kHintMaxWidth, w - 2 * kScreenMargin);
            Place(*hint, {(w - hw) * 0.5f, (h - kHintHeight) * 0.5f, hw, kHintHeight});
        }
        return;
    }

    const Rect own = toUnits(target->GetWorldRect());
    // The hole takes in what hangs off the target (a level's name plate under its medallion).
    Rect reach = own;
    for (engine::Transform* child : target->transform().children())
        if (child->gameObject().activeSelf())
            if (auto* r = child->gameObject().GetComponent<RectTransform>()) reach = Union(reach, toUnits(r->GetWorldRect()));
    const Rect hole = Clamp(Grow(reach, padding), w, h);
    // The reverse of toUnits: the hole is stored in screen pixels.
    hole_ = Rect{screen.x + hole.x * s, screen.y + hole.y * s, hole.width * s, hole.height * s};

    clear.push_back(hole);
    PlaceShades(Outside(w, h, clear));
    // The blocker covers just the hole, because the shades already catch presses around it.
    if (blocker) Place(*blocker, hole);
    if (ring) {
        ring->gameObject().SetActive(true);
        Place(*ring, Clamp(Grow(hole, kRingOutset), w, h));
        // The opacity swings between 0.6 and 1, so the ring never fades out.
        if (auto* image = ring->gameObject().GetComponent<engine::Image>()) image->color.a = 0.6f + 0.4f * wave;
    }
    if (standIn) {
        // Centred on the target with the target's own size, so the copy lies exactly over the
        // original every frame.
        standIn->anchorMin = standIn->anchorMax = {0, 0};
        standIn->pivot = {0.5f, 0.5f};
        standIn->SetAnchoredPosition({own.x + own.width * 0.5f, own.y + own.height * 0.5f});
        standIn->SetSizeDelta({own.width, own.height});
    }

    // The hand and the hint go to the first side with room for both, else where there is most.
    const float along = kHandLength + 2 * kGap;
    // Space left below, above, right and left after hand and hint; negative when they do not fit.
    // The index is cast to Side, so this order must match that enum. With a hole from 500 up,
    // below has 500 - 213 - 200 = 87 units, more than the margin of 24, and is taken at once.
    const float rooms[] = {hole.yMin() - along - kHintHeight, h - hole.yMax() - along - kHintHeight,
                           w - hole.xMax() - along - kHintMinWidth, hole.xMin() - along - kHintMinWidth};
    int pick = 0;
    for (int i = 0; i < 4; ++i)
        if (rooms[i] >= kScreenMargin) {
            pick = i;
            break;
        } else if (rooms[i] > rooms[pick]) {
            pick = i;
        }
    side_ = static_cast<Side>(pick);

    const Vector2 centre{hole.x + hole.width * 0.5f, hole.y + hole.height * 0.5f};
    // away is a unit vector, so multiplying it by a length moves straight out from the target on
    // whichever side was picked.
    Vector2 tip, away;  // the finger's tip at rest, and the way from the target to the hand
    float angle = 0;    // degrees anticlockwise from finger up
    switch (side_) {
        case Side::Below: tip = {centre.x, hole.yMin() - kGap}, away = {0, -1}, angle = 0; break;
        case Side::Above: tip = {centre.x, hole.yMax() + kGap}, away = {0, 1}, angle = 180; break;
        case Side::Right: tip = {hole.xMax() + kGap, centre.y}, away = {1, 0}, angle = 90; break;
        case Side::Left: tip = {hole.xMin() - kGap, centre.y}, away = {-1, 0}, angle = -90; break;
    }
    if (hand) {
        hand->gameObject().SetActive(true);
        // Keep the hand's sides on the screen whatever the target's position.
        const float half = kHandWidth * 0.5f + kScreenMargin;
        // The tip swings 0 to 18 units outwards from rest and so never closes the gap to the hole.
        Vector2 at = tip + away * (kBobUnits * wave);
        // Only the axis across the pointing direction is clamped; clamping the other would push
        // the hand into the target. half is 80 + 24 = 104 units.
        if (away.y != 0) at.x = std::clamp(at.x, half, w - half);
        else at.y = std::clamp(at.y, half, h - half);
        hand->anchorMin = hand->anchorMax = {0, 0};
        hand->SetAnchoredPosition(at);
        hand->transform().SetLocalEulerAngles({0, 0, angle});
    }
    if (hint) {
        // 193 + 18 + 10 = 221 units beyond the resting tip, so the hint clears the hand even at
        // its furthest swing.
        const Vector2 base = tip + away * (kHandLength + kBobUnits + kGap);
        Rect box;
        if (away.y != 0) {
            const float hw = std::min(kHintMaxWidth, w - 2 * kScreenMargin);
            box = {centre.x - hw * 0.5f, away.y < 0 ? base.y - kHintHeight : base.y, hw, kHintHeight};
        } else {
            // Beside the target the width follows the free room, between 460 and 760 units; on a
            // narrow screen the lower limit drops to what fits between the margins.
            const float room = away.x > 0 ? w - base.x - kScreenMargin : base.x - kScreenMargin;
            const float hw = std::clamp(room, std::min(kHintMinWidth, w - 2 * kScreenMargin), kHintMaxWidth);
            box = {away.x > 0 ? base.x : base.x - hw, centre.y - kHintHeight * 0.5f, hw, kHintHeight};
        }
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // requires, when the box is larger than the screen allows.
        box.x = std::clamp(box.x, kScreenMargin, std::max(kScreenMargin, w - kScreenMargin - box.width));
        box.y = std::clamp(box.y, kScreenMargin, std::max(kScreenMargin, h - kScreenMargin - box.height));
        Place(*hint, box);
    }
}

// MoveToLayer finds this object by the same name constant. Its place among the canvas's children
// decides what the spotlights cover.
engine::RectTransform& MenuTutorials::Layer(engine::Transform& canvas) {
    return m::Stretch(std::string(TutorialSpotlight::kLayerName), canvas);
}

engine::Template MenuTutorials::CountryTutorial() {
    return {"CountryTutorial", [](engine::GameObject& root) {
                root.name = "CountryTutorial";
                FillParent(RectTransform::Of(root));
                auto& tutorial = root.AddComponent<UI_CountryTutorial>();
                if (const WorldData* world = TutorialWorld()) tutorial.world = *world;
                TutorialSpotlight& spot = MakeSpotlight(root, false);

                // Instantiated under the spotlight before FinishSpotlight, which puts it above the
                // shades and ring but below the hand and hint.
                engine::GameObject& copy = engine::Instantiate(CareerTemplates::CountryPanel(), &spot.transform());
                copy.name = "Country";
                spot.standIn = &RectTransform::Of(copy);
                tutorial.countryToInitialize = copy.GetComponent<UI_CountryPanelController>();
                // The callbacks hold a Ref because the spotlight, living in another tree, may call
                // them when the tutorial is gone.
                engine::Ref<UI_CountryTutorial> self(&tutorial);
                if (auto* button = copy.GetComponent<engine::Button>())
                    button->onClick += [self] {
                        if (self) self->DisableTutorial();
                    };
                // The real panel of the same country, wherever the row has scrolled it.
                spot.findTarget = [self]() -> RectTransform* {
                    if (!self) return nullptr;
                    auto* career = self->gameObject().GetComponentInParent<UI_CareerMenu>();
                    // Returning null is a normal state: until the menu and its panel exist, Layout
                    // dims the screen and centres the hint.
                    if (!career) return nullptr;
                    // Panels are matched by world ID, so their order in the row does not matter.
                    for (const auto& panel : career->Panels())
                        if (panel && panel->World().worldID == self->world.worldID)
                            return &RectTransform::Of(panel->gameObject());
                    return nullptr;
                };
                tutorial.tutorialObjects = {&spot.gameObject()};
                FinishSpotlight(spot, Id("Tutorial_Country"));
            }};
}

engine::Template MenuTutorials::WorldLevelTutorial() {
    return {"WorldLevelTutorial", [](engine::GameObject& root) {
                root.name = "WorldLevelTutorial";
                FillParent(RectTransform::Of(root));
                auto& tutorial = root.AddComponent<UI_WorldLevelTutorial>();
                TutorialSpotlight& spot = MakeSpotlight(root, false);

                // Stays a default LevelData if the world or its level 0 is not found, so the
                // button can still be built.
                LevelData first;
                if (const WorldData* world = TutorialWorld())
                    if (const LevelData* level = world->GetWorldLevel(0)) first = *level;
                // Position and size are provisional; Layout replaces them with the target's.
                RectTransform& button = m::Pin("Level", spot.transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {200, 220});
                UI_WorldMapLevel& copy = CareerTemplates::LevelButton(button, first, 1);
                spot.standIn = &button;
                tutorial.level = &copy;
                engine::Ref<UI_WorldLevelTutorial> self(&tutorial);
                if (copy.button)
                    copy.button->onClick += [self] {
                        if (self) self->DisableLevelButton();
                    };
                spot.findTarget = [self]() -> RectTransform* {
                    // Asked again on each layout, so the button may appear later than the
                    // tutorial; null selects the centred hint.
                    UI_WorldMapLevel* own = self ? self->MapLevelButton() : nullptr;
                    return own ? &RectTransform::Of(own->gameObject()) : nullptr;
                };
                tutorial.tutorialObjects = {&spot.gameObject()};
                FinishSpotlight(spot, Id("Tutorial_Level"));
            }};
}

void MenuTutorials::PlayerDevelopmentTutorial(engine::Transform& layer, engine::RectTransform& characterTab) {
    RectTransform& root = m::Stretch("PlayerDevelopmentTutorial", layer);
    auto& tutorial = root.gameObject().AddComponent<UI_PlayerDevelopmentTutorial>();
    TutorialSpotlight& spot = MakeSpotlight(root.gameObject(), true);
    // The Ref yields null once the tab is destroyed, and Layout then treats it as no target.
    spot.findTarget = [tab = engine::Ref<RectTransform>(&characterTab)] { return tab.get(); };
    // The bounce sits on the tab itself, outside the tutorial's tree, so the tutorial keeps a
    // reference to it. The target scale enlarges the tab by 10 % across and up.
    auto& bounce = characterTab.gameObject().AddComponent<PanelBounce>();
    bounce.targetScale = {1.1f, 1.1f, 1.0f};
    bounce.animationTime = 0.45f;
    bounce.easeType = engine::Ease::InOutQuad;
    tutorial.playerButtonBounce = &bounce;
    // The whole spotlight is the cover; FinishSpotlight then leaves it hidden.
    tutorial.coverObject = &spot.gameObject();
    FinishSpotlight(spot, Id("Tutorial_PlayerDevelopment"));
}

}  // namespace content
