/*
 * Builds the whole chest-opening scene in code: the 3D stage and camera first, then the canvas,
 * then the two components that run it. The static helpers make meshes, the reveal animation and
 * the row buttons, and BuildOpenLootboxScene joins them. The panel component receives the chest
 * models, prize cards and the spots they go to, while the scene controller receives that panel,
 * the animator and the buttons. The builder installs no click handlers itself and passes null
 * where one could go. Object names and animation paths are tied together by plain strings, so a
 * rename has to be made in both places.
 */
#include "content/scenes/OpenLootboxScene.h"

#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/MeshBuilder.h"
#include "content/art/SkinArt.h"
#include "content/scenes/MainMenuScene.h"
#include "content/templates/LootboxTemplates.h"
#include "content/templates/MenuKit.h"
#include "content/templates/PanelKit.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/SceneNames.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/ItemsSprites.h"
#include "game/frontend/OpenChestSceneController.h"
#include "game/frontend/UI_OpenLootboxPanel.h"
#include "game/scenery/MaterialDescription.h"
#include "game/services/AdsController.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using TextIdentifiers::Id;
using Target = engine::AnimatedProperty::Target;
namespace m = menu;

namespace {

// Besides sizing each button, these two values give the row its width and the controller its three
// shift distances, so the layout follows when they change.
constexpr Vector2 kButtonSize{320, 112};
constexpr float kButtonSpacing = 20;

std::shared_ptr<engine::Material> Toon(const char* name, Color color) {
    return MaterialDescription{.name = name, .shader = "Toon", .color = color}.Get();
}

// A null parent puts the object at the top level of the scene, as the stands and masts do.
// Materials are matched to the mesh's submeshes by position, so their order matters.
GameObject& MeshObject(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                       std::vector<std::shared_ptr<engine::Material>> materials) {
    GameObject& go = GameObject::Create(name, parent);
    go.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
    return go;
}

// The stadium at night around a round stage: grass, the stands behind, the floodlights
// turned on the stage, and a ring of lamps on its rim.
engine::Transform& Stage() {
    GameObject& ground = GameObject::Create("Ground");
    MeshBuilder grass;
    grass.Grid(120.0f, 120.0f, 1, 1, {24, 24});
    ground.AddComponent<engine::MeshFilter>().sharedMesh = grass.Build("chest_ground");
    ground.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Art::Material("infield_grass"));
    // Three copies of one stand, 13 units apart and centred on the stage, form the backdrop at z =
    // 16. The masts stand behind them at z = 19.
    for (float x : {-13.0f, 0.0f, 13.0f}) {
        GameObject& stand =
            MeshObject("Grandstand", nullptr, Art::Mesh("grandstand"), Art::MaterialsFor("grandstand"));
        stand.transform().SetPosition({x, 0, 16.0f});
    }
    for (float x : {-8.0f, 8.0f}) {
        GameObject& mast =
            MeshObject("Floodlight", nullptr, Art::Mesh("floodlight_mast"), Art::MaterialsFor("floodlight_mast"));
        mast.transform().SetPosition({x, 0, 19.0f});
        // The two yaws lie 20 degrees either side of 180, so the masts mirror each other and both
        // turn inwards. Moving a mast sideways calls for a new angle.
        mast.transform().SetEulerAngles({0, x < 0 ? 160.0f : 200.0f, 0});
    }

    GameObject& stage = GameObject::Create("Stage");
    MeshBuilder disc;
    disc.Cylinder({0, 0, 0}, {0, 0.3f, 0}, 2.3f, 2.1f, 40);
    // Whatever is added from here on goes to the second submesh. The cylinder stays in the first,
    // so the rim and lamps can have a material of their own.
    disc.SetSubMesh(1);
    disc.Torus({0, 0.3f, 0}, {0, 1, 0}, 2.15f, 0.06f, 48, 8);
    // Twelve lamps at steps of pi / 6, or 30 degrees, close the circle without doubling the first.
    // Lamp 3, for example, has a = pi / 2 and lands at about x = 0, z = 2.2, on the rim's ring.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
        disc.Sphere({2.2f * std::cos(a), 0.34f, 2.2f * std::sin(a)}, 0.09f, 6, 8);
    }
    MeshObject("Disc", &stage.transform(), disc.Build("chest_stage"),
               {Toon("ChestStage_Top", {0.16f, 0.18f, 0.36f, 1}), Toon("ChestStage_Lamps", {1.0f, 0.84f, 0.35f, 1})});
    GameObject& spot = GameObject::Create("ChestSpot", &stage.transform());
    // The height of 0.3 is the top of the disc, so a chest placed at this spot's origin stands on
    // the surface. The scale of 2.3 is passed on to whatever is parented here, which lets the
    // chest models keep their own size.
    spot.transform().SetLocalPosition({0, 0.3f, 0});
    spot.transform().SetLocalScale({2.3f, 2.3f, 2.3f});
    return spot.transform();
}

// The controller is built on the first call and shared by later ones, so a change made to the
// returned object would show in each later opening of the scene. Paths inside are relative to the
// object holding the Animator, and an empty path means that object itself.
std::shared_ptr<engine::AnimatorController> RevealAnimation() {
    static const std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter(OpenChestSceneController::kPlayTrigger, engine::AnimatorController::ParameterType::Trigger);
        auto& layer = c->AddLayer("Base Layer");
        layer.AddState("Hidden", 1.0f).Animate("", Target::CanvasGroupAlpha, {{0, 0}, {1, 0}});
        auto& play = layer.AddState("Play", 1.0f);
        // The group fades in within a quarter of a second while the card rises from 320 units
        // below its place. The card overshoots at 0.45 s, with scale 1.15 and 20 units too high,
        // then settles by 1 s. The title stays at scale 0 until 0.5 s, so it pops up only after
        // the card has arrived.
        play.Animate("", Target::CanvasGroupAlpha, {{0, 0}, {0.25f, 1}, {1, 1}});
        play.Animate("CardSpot", Target::UniformScale, {{0, 0.15f}, {0.45f, 1.15f}, {0.7f, 0.95f}, {1, 1}});
        play.Animate("CardSpot", Target::AnchoredPositionY, {{0, -320}, {0.45f, 20}, {1, 0}});
        play.Animate("CardSpot", Target::RotationZ, {{0, -25}, {0.45f, 6}, {0.7f, -2}, {1, 0}});
        play.Animate("Title", Target::UniformScale, {{0, 0}, {0.5f, 0}, {0.8f, 1.1f}, {1, 1}});
        // The event sits on the last key of the state, at the same moment as the exit to Shown. If
        // the clip gets longer, move the keys, this time and the exit together, or the controller
        // hears of the end too early.
        play.AddEvent(1.0f, OpenChestSceneController::kAnimationFinishedEvent);
        auto& shown = layer.AddState("Shown", 4.0f);
        shown.loop = true;
        // A quarter turn in 4 seconds, then the loop jumps from -90 back to 0. The jump goes
        // unnoticed only if the rays look the same after a quarter turn.
        shown.Animate("CardSpot/Rays", Target::RotationZ, {{0, 0}, {4, -90}});
        play.AddTransition("Shown").ExitTime(1.0f);
        // Starting from any state lets the trigger replay the reveal from Shown as well as from
        // Hidden, as opening another chest needs.
        layer.AddAnyStateTransition("Play").When(OpenChestSceneController::kPlayTrigger);
        return c;
    }();
    return controller;
}

// The extra iconRoom is for pictures beside the word; the default of 0 suits a button with text
// alone.
engine::Button& SceneButton(engine::Transform& row, const char* name, std::string_view textId, bool primary,
                            float iconRoom = 0) {
    return panelkit::RowButton(row, name, textId, kButtonSize, primary, iconRoom);
}

// The managers come first, and only those not yet there are made, so the scene can also be started
// without passing through the main menu. The art and item icons are registered before the objects
// that show them are built.
void BuildOpenLootboxScene(engine::Scene&) {
    StartMenuManagers();
    RegisterSkinArt();
    LootboxTemplates::RegisterItemIcons();
    AdsController::instance();
    ApplyToonLighting({0.25f, -0.8f, 0.55f});

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.03f, 0.04f, 0.12f, 1.0f};
    camera.fieldOfView = 44.0f;
    camera.minimumAspect = 1.3f;  // a tall screen still shows the whole stage
    // From 6.8 units back and 3 up, looking at height 1.7, the camera tilts down by about 11
    // degrees. This shows the top of the stage and leaves space above the chest for the card.
    cameraObject.transform().SetPosition({0.0f, 3.0f, -6.8f});
    cameraObject.transform().LookAt({0.0f, 1.7f, 0.0f});
    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>().intensity = 1.15f;
    sun.transform().SetEulerAngles({48.0f, 15.0f, 0.0f});
    engine::Transform& chestSpot = Stage();

    RectTransform& canvas = m::MenuCanvas(kOpenLootboxCanvasName);
    // A tap anywhere while the chest is shut speeds the opening up.
    RectTransform& speedUp = m::Stretch("SpeedUp", canvas.transform());
    // The block is fully transparent but must stay a raycast target, since that is what lets an
    // invisible area catch taps over the whole screen.
    m::Block(speedUp, {0, 0, 0, 0}).raycastTarget = true;
    engine::Button& speedUpButton = m::MakeButton(speedUp, nullptr);
    speedUpButton.transition = engine::Selectable::Transition::None;
    // Clear of the buttons row as tall as the largest text size makes it.
    RectTransform& hint = m::Pin("Hint", speedUp.transform(), {0.5f, 0}, {0.5f, 0}, {0, 210}, {700, 70});
    m::Translated(hint, Id("OpenChest_Tap"), {.fontSize = 48, .color = m::kSoftInk, .minSize = 28});

    RectTransform& reveal = m::Stretch("Reveal", canvas.transform());
    auto& group = reveal.gameObject().AddComponent<engine::CanvasGroup>();
    // Starts at zero to match the first key of both Hidden and Play, so the panel does not flash
    // before the animator has set a value.
    group.alpha = 0.0f;
    group.blocksRaycasts = true;
    auto& animator = reveal.gameObject().AddComponent<engine::Animator>();
    animator.SetController(RevealAnimation());
    // "Title" here and "CardSpot" below are the names the reveal animation looks for directly
    // under this panel. Renaming or nesting them deeper would cut them off from their curves.
    RectTransform& title = m::Pin("Title", reveal.transform(), {0.5f, 1}, {0.5f, 1}, {0, -30}, {900, 110});
    m::Translated(title, Id("OpenChest_Title"), {.fontSize = 80, .color = m::kGold, .minSize = 40});
    // Above the chest, which stays in sight under it.
    RectTransform& cardSpot = m::Pin("CardSpot", reveal.transform(), {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {360, 440});
    RectTransform& descriptionSpot =
        m::Pin("DescriptionSpot", reveal.transform(), {0.5f, 0}, {0.5f, 0}, {0, 160}, {760, 110});
    auto& fit = descriptionSpot.gameObject().AddComponent<m::FitWidth>();
    // Repeats the spot's own width of 760, so widen both together.
    fit.maxWidth = 760;
    fit.margin = 30;
    // Takes the same place as the description, 160 units above the bottom edge, so the two overlap
    // if both are visible. Both the panel and the controller get this button below.
    engine::Button& wear = m::TextButton("Wear", reveal.transform(), {0.5f, 0}, {0.5f, 0}, {0, 160}, {460, 110},
                                         Id("OpenChest_Wear"), nullptr);

    // Three buttons and two gaps: 3 * 320 + 2 * 20 = 1000 units. At its base height the row ends
    // at 24 + 112 = 136, below the description and Wear at 160.
    RectTransform& buttons = m::Pin("Buttons", canvas.transform(), {0.5f, 0}, {0.5f, 0}, {0, 24},
                                    {kButtonSize.x * 3 + kButtonSpacing * 2, kButtonSize.y});
    engine::TextSizeFitter::Add(buttons, false, true);
    auto& row = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kButtonSpacing;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    // With size control and expansion off, the layout only places the buttons and each keeps its
    // kButtonSize. Hidden buttons would otherwise make the remaining ones stretch.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    // The video's sign and the prize it doubles, left of the word.
    engine::Button& doubled = SceneButton(buttons.transform(), "Double", Id("OpenChest_Double"), false, 102);
    m::Picture(m::Pin("Video", doubled.transform(), {0, 0.5f}, {0, 0.5f}, {14, 6}, {56, 56}), "icon_video");
    RectTransform& iconSpot = m::Pin("ItemIconSpot", doubled.transform(), {0, 0.5f}, {0.5f, 0.5f}, {104, 6}, {60, 60});
    // The 120-unit icon is drawn at 0.4 of its size, 48 units. Centred on x = 104 it covers 80 to
    // 128, just right of the video sign, which covers 14 to 70.
    iconSpot.transform().SetLocalScale({0.4f, 0.4f, 1.0f});
    RectTransform& icon = m::Pin("ItemIcon", iconSpot.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    // The money picture is only what the button starts with; the controller holds this Image as
    // doublePrizeIcon and can swap its sprite.
    engine::Image& iconImage = m::Picture(icon, "icon_money");
    engine::Button& next = SceneButton(buttons.transform(), "OpenNext", Id("OpenChest_OpenNext"), false);
    engine::Button& proceed = SceneButton(buttons.transform(), "Continue", Id("OpenChest_Continue"), true);

    GameObject& panelObject = GameObject::Create("OpenLootboxPanel");
    auto& panel = panelObject.AddComponent<UI_OpenLootboxPanel>();
    // Each chest type has its own field, so a further type would need a new field in the panel as
    // well as a line here.
    panel.commonChestTemplate = LootboxTemplates::ChestModel(LootBoxType::COMMON);
    panel.epicChestTemplate = LootboxTemplates::ChestModel(LootBoxType::EPIC);
    panel.legendaryChestTemplate = LootboxTemplates::ChestModel(LootBoxType::LEGENDARY);
    panel.chestSpawnPoint = &chestSpot;
    panel.cardTemplates = LootboxTemplates::PrizeCards();
    panel.descriptionTemplates = LootboxTemplates::PrizeDescriptions();
    panel.cardParent = &cardSpot.transform();
    panel.prizeDescription = &descriptionSpot.transform();
    panel.wearButton = &wear;
    panel.openNextButton = &next;

    GameObject& root = GameObject::Create("OpenLootboxScene");
    auto& controller = root.AddComponent<OpenChestSceneController>();
    // The controller shares the Wear and OpenNext buttons with the panel, so a change to how
    // either is shown or handled has to be checked in both classes.
    controller.openLootboxPanel = &panel;
    controller.animatedPanel = &animator;
    controller.speedUpButton = &speedUpButton;
    controller.wearButton = &wear;
    controller.doublePrizeButton = &doubled;
    controller.doublePrizeIcon = &iconImage;
    controller.openNextButton = &next;
    controller.continueButton = &proceed;
    controller.buttonsRow = &buttons;
    // The row is three buttons wide and fills from the left: fewer buttons shift it right.
    controller.xPositionForThreeButtons = 0.0f;
    // Each missing button leaves 320 + 20 = 340 units empty at the right end, and half of that
    // recentres the rest. Two buttons therefore shift by 170 and one by 340.
    controller.xPositionForTwoButtons = (kButtonSize.x + kButtonSpacing) * 0.5f;
    controller.xPositionForOneButton = kButtonSize.x + kButtonSpacing;
    // If the asset is not found, the controller simply keeps the itemsSprites it was constructed
    // with.
    if (const ItemsSprites* icons = engine::Assets::Get<ItemsSprites>(std::string(ItemsSprites::kResourcePath)))
        controller.itemsSprites = *icons;
}

}  // namespace

void RegisterOpenLootboxScene() {
    // Only stores the builder under the scene's name; nothing is created until the scene is
    // loaded, so this has to run before the first load.
    engine::SceneManager::RegisterScene(std::string(SceneNames::OpenLootboxScene), BuildOpenLootboxScene);
}

}  // namespace content
