/*
 * Builds the career prize scene when the scene manager asks for it by the name registered at the
 * end. The builder starts the menu managers and skin art, sets up camera and sun, then places the
 * stadium, the podium blocks and one rider template per finishing place. The canvas follows, with
 * spots and templates for the banner and prize list and a row of hidden buttons. The builder reads
 * no race result itself: it ends by storing these pieces in a view component and handing that view
 * to the prize scene controller. Blocks and riders share one table of positions, so the two stay
 * aligned.
 */
#include "content/scenes/PrizeScene.h"

#include <array>
#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/MeshBuilder.h"
#include "content/art/SkinArt.h"
#include "content/scenes/MainMenuScene.h"
#include "content/templates/AssistMark.h"
#include "content/templates/MenuKit.h"
#include "content/templates/PanelKit.h"
#include "content/templates/PrizeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/SceneNames.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/StoryModePrizeSceneController.h"
#include "game/frontend/UI_PlacePanelsFactory.h"
#include "game/frontend/UI_PrizePanelsFactory.h"
#include "game/frontend/UI_PrizeSceneView.h"
#include "game/scenery/MaterialDescription.h"
#include "game/services/AdsController.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Where each place stands: on its block of the podium (the winner highest, in the middle),
// the fourth on the ground beside it; all turned a little towards the camera.
struct Spot {
    // Relative to the podium object, with y as the height of the rider's feet.
    Vector3 at;
    // In degrees; 180 would look straight back along -z, where the camera stands, so the winner's
    // 158 is 22 degrees off it.
    float yaw;
};
// Indexed by place minus one. The first three heights must equal kBlockHeights, or riders float
// above their blocks or sink into them; the fourth has no block and stands at 0.
constexpr std::array<Spot, 4> kSpots = {{
    {{0.0f, 1.2f, 0.0f}, 158.0f},
    {{-2.6f, 0.8f, 0.4f}, 150.0f},
    {{2.6f, 0.5f, 0.4f}, 166.0f},
    {{4.9f, 0.0f, -0.6f}, 172.0f},
}};
// Three entries, one per block. The loop in PodiumBlocks runs over this array and uses the same
// index for kPlateColours and kSpots, so neither may be shorter.
constexpr std::array<float, 3> kBlockHeights = {1.2f, 0.8f, 0.5f};
constexpr std::array<Color, 3> kPlateColours = {
    Color{1.0f, 0.76f, 0.16f, 1}, Color{0.74f, 0.78f, 0.84f, 1}, Color{0.8f, 0.48f, 0.22f, 1}};

std::shared_ptr<engine::Material> Toon(const char* name, Color color) {
    return MaterialDescription{.name = name, .shader = "Toon", .color = color}.Get();
}

// Material i paints submesh i, so the list must follow the order in which the mesh's submeshes
// were built.
GameObject& MeshObject(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                       std::vector<std::shared_ptr<engine::Material>> materials) {
    GameObject& go = GameObject::Create(name, parent);
    go.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
    return go;
}

// The podium's three blocks, white with a plate of the place's colour in front.
void PodiumBlocks(engine::Transform& parent) {
    for (size_t i = 0; i < kBlockHeights.size(); ++i) {
        const float h = kBlockHeights[i];
        MeshBuilder b;
        // Centred at half its height, the box runs from 0 up to h, which puts its top at the
        // rider's feet.
        b.Box({0, h * 0.5f, 0}, {2.5f, h, 2.6f});
        // What follows goes into the second submesh and so takes the second material, the plate's
        // colour.
        b.SetSubMesh(1);
        // The block's front face is at z = -1.3 and the plate spans -1.33 to -1.29, so it stands
        // 0.03 proud and the two surfaces never coincide. On the winner's block it covers heights
        // 0.3 to 1.02.
        b.Box({0, h * 0.55f, -1.31f}, {1.6f, h * 0.6f, 0.04f});
        GameObject& block = MeshObject("Block" + std::to_string(i + 1), &parent, b.Build("podium_block"),
                                       {Toon("Podium_Block", {0.2f, 0.27f, 0.45f, 1}),
                                        Toon(i == 0 ? "Podium_Gold" : i == 1 ? "Podium_Silver" : "Podium_Bronze",
                                             kPlateColours[i])});
        const Vector3 at = kSpots[i].at;
        // The spot's height is dropped because the mesh already rises from the ground. The 0.2
        // pushes the block back, leaving the rider slightly nearer the camera than its centre.
        block.transform().SetLocalPosition({at.x, 0, at.z + 0.2f});
    }
}

// The stadium around the podium: grass, the stands behind and the floodlights.
void Stadium() {
    GameObject& ground = GameObject::Create("Ground");
    MeshBuilder grass;
    grass.Grid(120.0f, 120.0f, 1, 1, {24, 24});
    ground.AddComponent<engine::MeshFilter>().sharedMesh = grass.Build("prize_ground");
    ground.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Art::Material("infield_grass"));

    GameObject& stands = GameObject::Create("Stands");
    for (float x : {-13.0f, 0.0f, 13.0f}) {
        GameObject& stand = MeshObject("Grandstand", &stands.transform(), Art::Mesh("grandstand"),
                                       Art::MaterialsFor("grandstand"));
        stand.transform().SetPosition({x, 0, 15.0f});  // facing the podium
    }
    // Behind the stands, lamps turned to the podium: they stand in a tall window's sky too.
    for (float x : {-7.5f, 8.5f}) {
        GameObject& mast = MeshObject("Floodlight", &stands.transform(), Art::Mesh("floodlight_mast"),
                                      Art::MaterialsFor("floodlight_mast"));
        mast.transform().SetPosition({x, 0, 19.0f});
        // Both masts turn inwards by 20 degrees from 180: over 19 units of depth that is about 6.9
        // sideways, which brings the left one from -7.5 to about -0.6, near the podium's middle.
        mast.transform().SetEulerAngles({0, x < 0 ? 160.0f : 200.0f, 0});
    }
}

// Makes one button of the bottom row, with an optional icon at its left edge, and returns it
// switched off.
engine::Button& SceneButton(engine::Transform& row, const char* name, std::string_view textId, bool primary,
                            std::string_view icon = {}) {
    // The 96 passed for an icon button is the glyph's left offset of 20 plus its width of 76;
    // change them together.
    engine::Button& button =
        panelkit::RowButton(row, name, textId, {340, 112}, primary, icon.empty() ? 0.0f : 96.0f);
    if (!icon.empty()) {
        RectTransform& glyph = m::Pin("Icon", button.transform(), {0, 0.5f}, {0, 0.5f}, {20, 5}, {76, 76});
        m::Picture(glyph, icon);
    }
    // Stays hidden until something activates it, so a new button needs code that shows it when it
    // applies.
    button.gameObject().SetActive(false);
    return button;
}

void BuildPrizeScene(engine::Scene&) {
    StartMenuManagers();
    RegisterSkinArt();
    AdsController::instance();  // the controller starts advertising when the scene starts
    ApplyToonLighting({0.3f, -0.75f, 0.6f});

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 42.0f;
    camera.minimumAspect = 1.45f;  // portrait screens keep the whole podium in view
    cameraObject.transform().SetPosition({0.6f, 3.2f, -11.5f});
    // Aimed only after the position is set, since the direction depends on it. The x of 0.6 allows
    // for the fourth rider at 4.9: the group reaches from about -3.85 to 4.9, with its middle near
    // 0.5.
    cameraObject.transform().LookAt({0.6f, 1.0f, 0.0f});
    GameObject& sun = GameObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = 1.1f;
    sun.transform().SetEulerAngles({50.0f, 20.0f, 0.0f});

    Stadium();
    GameObject& podium = GameObject::Create("Podium");
    PodiumBlocks(podium.transform());
    std::array<engine::Ref<GameObject>, 4> riders;
    for (int place = 1; place <= 4; ++place) {
        const Spot& spot = kSpots[static_cast<size_t>(place - 1)];
        GameObject& rider = engine::Instantiate(PrizeTemplates::PodiumRider(place), &podium.transform());
        // The podium object stays at the origin, so these local positions match those of the
        // blocks, which have the same parent.
        rider.transform().SetLocalPosition(spot.at);
        rider.transform().SetLocalEulerAngles({0, spot.yaw, 0});
        riders[static_cast<size_t>(place - 1)] = &rider;
    }

    RectTransform& canvas = m::MenuCanvas(kPrizeCanvasName);
    // Hangs from the top edge, from 16 down to 246, which leaves 12 units before the assist mark
    // at 258.
    RectTransform& bannerSpot = m::Pin("PlaceBanner", canvas.transform(), {0.5f, 1}, {0.5f, 1}, {0, -16}, {900, 230});
    auto& banners = canvas.gameObject().AddComponent<UI_PlacePanelsFactory>();
    // Pushed in finishing order, so the template for place n sits at index n - 1.
    for (int place = 1; place <= 4; ++place) banners.placePanelsTemplates.push_back(PrizeTemplates::PlaceBanner(place));
    banners.disqualificationOffroadTemplate = PrizeTemplates::DisqualificationBanner(DisqualificationType::Offroad);
    banners.disqualificationWrongDirectionTemplate =
        PrizeTemplates::DisqualificationBanner(DisqualificationType::WrongDirection);
    banners.placeTransform = &bannerSpot.transform();
    AssistMark(canvas.transform(), {0.5f, 1}, {0, -258});  // under the banner, when the assist rode

    // Above the buttons as tall as the largest text size makes them.
    RectTransform& prizeSpot = m::Pin("Prizes", canvas.transform(), {0.5f, 0}, {0.5f, 0}, {0, 206}, {880, 266});
    auto& fit = prizeSpot.gameObject().AddComponent<m::FitWidth>();
    fit.maxWidth = 880;
    fit.margin = 30;
    auto& lists = prizeSpot.gameObject().AddComponent<UI_PrizePanelsFactory>();
    lists.podiumPrizePanelTemplate = PrizeTemplates::PrizeList(true);
    lists.lostPrizePanelTemplate = PrizeTemplates::PrizeList(false);

    // Three buttons at most: try again or double it, watch the replay, continue.
    RectTransform& buttons = m::Pin("Buttons", canvas.transform(), {0.5f, 0}, {0.5f, 0}, {0, 18}, {1080, 116});
    engine::TextSizeFitter::Add(buttons, false, true);
    auto& buttonsFit = buttons.gameObject().AddComponent<m::FitWidth>();
    buttonsFit.maxWidth = 1080;
    buttonsFit.margin = 10;
    auto& row = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout only places the buttons; they keep their own size instead of being stretched over
    // the row.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    engine::Button& restart = SceneButton(buttons.transform(), "Restart", Id("Prize_TryAgain"), false);
    engine::Button& doubled = SceneButton(buttons.transform(), "Double", Id("Prize_Double"), false, "icon_video");
    engine::Button& replay = SceneButton(buttons.transform(), "Replay", Id("Replay_WatchShort"), false);
    engine::Button& next = SceneButton(buttons.transform(), "Continue", Id("Prize_Continue"), true);

    GameObject& root = GameObject::Create("PrizeScene");
    auto& view = root.AddComponent<UI_PrizeSceneView>();
    view.placePanelsFactory = &banners;
    view.prizePanelsFactory = &lists;
    view.continueButton = &next;
    view.doublePrizeButton = &doubled;
    view.restartButton = &restart;
    view.replayButton = &replay;
    // Element 0 is the winner's rider and element 3 the fourth's.
    view.podiumDrivers = riders;
    // Added last, so the view it receives already has its factories, buttons and riders.
    root.AddComponent<StoryModePrizeSceneController>().sceneView = &view;
}

}  // namespace

void RegisterPrizeScene() {
    engine::SceneManager::RegisterScene(std::string(SceneNames::SingleplayerPrizeScene), BuildPrizeScene);
}

}  // namespace content
