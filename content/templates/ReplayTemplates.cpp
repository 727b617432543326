/*
 * Builds the object trees of the replay controls, the ghost bike and the ghost split when their
 * templates are instantiated. Each builder gets a bare root, adds the component that drives the
 * piece if it has one, then makes the children and stores them in that component's fields, so the
 * component need not search by name. Buttons call back into the controls through a weak reference.
 * Register files the three templates under path constants owned by the classes that use them, and
 * has to run before anything looks those paths up.
 */
#include "content/templates/ReplayTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/art/Art.h"
#include "content/art/ArtMeshes.h"
#include "content/art/SkinArt.h"

#include "content/templates/MenuKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/replay/GhostRider.h"
#include "game/replay/UI_GhostSplit.h"
#include "game/replay/UI_ReplayControls.h"

namespace content::ReplayTemplates {

namespace {

using engine::RectTransform;
using engine::Vector2;
namespace menu = content::menu;

// Six of these with five gaps make a row of 6 * 166 + 5 * 8 = 1036 units. A wider button or gap
// soon pushes the row past a canvas 1080 units wide.
constexpr Vector2 kButton{166.0f, 96.0f};
constexpr float kGap = 8.0f;
constexpr float kBottom = 24.0f;
// Under the HUD's laps, time and place, clear of the pause button.
constexpr float kBannerTop = UI_ReplayControls::kBannerTop;
// The split under the laps and time, clear of the replay's banner and the last-lap banner.
constexpr float kSplitTop = UI_GhostSplit::kTop;
constexpr float kSplitLeft = 36.0f;

// Anchored to the middle of the banner's left edge, so `x` is the label's left end. The text
// starts empty and is written later through the reference returned here.
engine::Text& BannerLabel(RectTransform& banner, const char* name, float x, float width) {
    RectTransform& rect = menu::Pin(name, banner.transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {width, 70.0f});
    engine::Text& text = menu::Label(rect, "", {.fontSize = 40, .minSize = 22});
    text.raycastTarget = false;
    return text;
}

// The component comes first because the banner, its labels and the button row are handed to it as
// they are made.
void BuildReplayControls(engine::GameObject& root) {
    menu::FillParent(root);
    auto& controls = root.AddComponent<UI_ReplayControls>();

    RectTransform& banner = menu::Pin("Banner", root.transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kBannerTop},
                                      {860.0f, 84.0f});
    // The backing and its labels take no raycasts, so a touch on the banner reaches whatever lies
    // behind it.
    menu::Block(banner, {0.05f, 0.08f, 0.16f, 0.72f}).raycastTarget = false;
    // The three labels share the 860 units without overlapping: State covers 10 to 310, Speed 320
    // to 630 and Lap 640 to 850, which leaves 10 free at the right.
    controls.stateText = BannerLabel(banner, "State", 10.0f, 300.0f);
    // Room for the longest speed, "TEMPO 0,25 x".
    controls.speedText = BannerLabel(banner, "Speed", 320.0f, 310.0f);
    controls.lapText = BannerLabel(banner, "Lap", 640.0f, 210.0f);
    controls.banner = banner;

    // Has to match the number of button() calls below: it sets only the row's width and the first
    // button's place, so a seventh button would stick out at the right.
    const int count = 6;
    const float width = count * kButton.x + (count - 1) * kGap;
    RectTransform& row = menu::Pin("Buttons", root.transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBottom},
                                   {width, kButton.y});
    controls.buttonRow = row;
    // The click handlers hold this reference instead of a pointer, so a click that arrives after
    // the controls are destroyed does nothing.
    engine::Ref<UI_ReplayControls> self = &controls;
    auto call = [self](void (UI_ReplayControls::*action)()) {
        return [self, action] {
            if (UI_ReplayControls* c = self.get()) (c->*action)();
        };
    };
    // Middle of the first button, measured from the row's centre: -518 + 83 = -435. The next ones
    // follow every 174 units, at -261, -87, 87, 261 and 435.
    float x = -width / 2 + kButton.x / 2;
    // Hands out a place and moves on, so it must run exactly once per button, and the order of the
    // calls below is the order from left to right.
    auto next = [&] {
        const float at = x;
        x += kButton.x + kGap;
        return Vector2{at, 0.0f};
    };
    // Small labels: six buttons side by side fit a phone held upright.
    auto button = [&](const char* name, const char* textId, void (UI_ReplayControls::*action)()) {
        RectTransform& rect = menu::Pin(name, row.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, next(), kButton);
        menu::Picture(rect, "button_normal");
        RectTransform& label = menu::Stretch("Label", rect.transform(), 8, 8, 8, 14);
        engine::Text* text = nullptr;
        // Without a text id the label is plain and empty, for words that change at run time. Both
        // branches set `text`, so the returned pointer is never null.
        if (textId)
            text = &menu::Translated(label, textId, {.fontSize = 28, .minSize = 16});
        else
            text = &menu::Label(label, "", {.fontSize = 28, .minSize = 16});
        menu::MakeButton(rect, call(action));
        return text;
    };
    button("Slower", "Replay_Slower", &UI_ReplayControls::Slower);
    // The one label kept by the controls, since what this button does depends on whether the
    // replay is running.
    controls.pauseLabel = *button("Pause", nullptr, &UI_ReplayControls::TogglePause);
    button("Faster", "Replay_Faster", &UI_ReplayControls::Faster);
    button("PreviousLap", "Replay_PreviousLap", &UI_ReplayControls::PreviousLap);
    button("NextLap", "Replay_NextLap", &UI_ReplayControls::NextLap);
    button("Camera", "Replay_Camera", &UI_ReplayControls::ToggleCamera);
}

// Every part of the bike and rider in one pale see-through colour, drawn after the world.
void BuildGhostBike(engine::GameObject& root) {
    root.name = "GhostBike";
    engine::GameObject& model = engine::GameObject::Create("Model", &root.transform());
    BuildBikeModel(model.transform(), "Bike_Classic");
    // The rider is two meshes: the body sits at the model's origin and the head is moved up to the
    // neck. Their renderers get no material here because the loop below gives one to every
    // renderer.
    for (auto [name, mesh, at] : {std::tuple{"Body", "rider_body", engine::Vector3{}},
                                  std::tuple{"Head", "rider_head", BikeLayout::kNeck}}) {
        engine::GameObject& part = engine::GameObject::Create(name, &model.transform());
        part.transform().SetLocalPosition(at);
        part.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
        part.AddComponent<engine::MeshRenderer>();
    }
    // One material shared by the whole ghost, so a change to its colour or alpha shows on all
    // parts at once.
    auto look = engine::Material::Create(engine::Shader::Find("Unlit"), "ghost");
    look->SetColor("_Color", {0.65f, 0.85f, 1.0f, 0.38f});
    look->SetRenderQueue(3000);
    // Runs after the bike and rider are complete, since a part added later would keep its own
    // material. Inactive parts are included.
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::MeshFilter* filter = renderer->GetComponent<engine::MeshFilter>();
        // A renderer needs one material per submesh: a mesh with three gets the same pointer three
        // times. A missing mesh, or one that reports none, still gets one.
        const size_t parts = filter && filter->sharedMesh ? static_cast<size_t>(std::max(1, filter->sharedMesh->subMeshCount())) : 1;
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(parts, look));
    }
}

void BuildGhostSplit(engine::GameObject& root) {
    menu::FillParent(root);
    auto& view = root.AddComponent<UI_GhostSplit>();
    // Pinned by its top left corner, 36 units in from the left edge of the screen.
    RectTransform& panel = menu::Pin("Panel", root.transform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {kSplitLeft, -kSplitTop},
                                     {460.0f, 84.0f});
    menu::Block(panel, {0.05f, 0.08f, 0.16f, 0.72f}).raycastTarget = false;
    RectTransform& label = menu::Stretch("Split", panel.transform(), 12, 12, 6, 6);
    engine::Text& text = menu::Label(label, "", {.fontSize = 46, .minSize = 24});
    text.raycastTarget = false;
    view.splitText = text;
    view.panel = &panel.gameObject();
    view.panelRect = panel;
}

}  // namespace

engine::Template ReplayControls() { return engine::Template{"ReplayControls", BuildReplayControls}; }
engine::Template GhostBike() { return engine::Template{"GhostBike", BuildGhostBike}; }
engine::Template GhostSplit() { return engine::Template{"GhostSplit", BuildGhostSplit}; }

void Register() {
    engine::Templates::Register(UI_ReplayControls::kTemplatePath, ReplayControls());
    engine::Templates::Register(GhostRider::kTemplatePath, GhostBike());
    engine::Templates::Register(UI_GhostSplit::kTemplatePath, GhostSplit());
}

}  // namespace content::ReplayTemplates
