/*
 * Builds the rider's screen in code: a 3D turntable with the rider and a separate bike, and over
 * it a canvas with a top bar, statistics, skill, equipment and skins pages, a buy button and a
 * tutorial. RegisterCharacterScene ties BuildCharacterScene to the scene's name; the builder
 * starts managers and art first, then makes the 3D world, then the canvas. The pages share one
 * stage rectangle and are wired to UI_CharacterPanelBehaviour, whose handlers the statistics
 * page's buttons call. Small behaviours keep frames, camera, skin pictures and fading rows up to
 * date once the scene runs.
 */
#include "content/scenes/CharacterScene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/art/Art.h"
#include "content/art/ArtMeshes.h"
#include "content/art/CharacterArt.h"
#include "content/art/MeshBuilder.h"
#include "content/art/SkinArt.h"
#include "content/scenes/MainMenuScene.h"
#include "content/templates/CharacterTemplates.h"
#include "content/templates/MenuKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/SceneNames.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/SetLocalSkin.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/economy/SkinsManager.h"
#include "game/economy/SkinsShop.h"
#include "game/frontend/UI_CharacterPanelBehaviour.h"
#include "game/frontend/UI_CharacterPanelSkillsAnimator.h"
#include "game/frontend/UI_CharacterSkinsBehaviour.h"
#include "game/frontend/UI_EquipmentTutorial.h"
#include "game/frontend/UI_GameplayStatisticsPanel.h"
#include "game/frontend/UI_ModelCylinderBehaviour.h"
#include "game/frontend/UI_SetMenuTitle.h"
#include "game/frontend/UI_SetSkinsProgress.h"
#include "game/frontend/UI_SkillBehaviour.h"
#include "game/frontend/UI_TopPanelBehaviour.h"
#include "game/scenery/MaterialDescription.h"
#include "game/services/BackManager.h"
#include "game/tracking/GameplayEventsList.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Used by the bar itself and by the frames below, which stay 10 units clear of it.
constexpr float kTopPanelHeight = 160.0f;
constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f};
// Three of these and two gaps of 20 take 970 units, which fits the 1000 of the button row. Check
// that sum before widening them.
constexpr Vector2 kStatsButton{310, 110};
// The tutorial places its copy of the equipment button with this value as well, so the two stay on
// top of each other.
constexpr float kButtonsY = 86.0f;  // the statistics panel's button row, above its bottom edge

// A rectangle's place for each orientation of the window, in canvas units.
struct Frame {
    // Anchors are fractions of the parent, offsets are distances from them. A negative offsetMax
    // lies inside the right or top edge.
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
};
// Where the pages stand: right of the rider in a landscape window, under it in a portrait one.
constexpr Frame kStageLandscape{{1, 0}, {1, 1}, {-1130, 20}, {-20, -(kTopPanelHeight + 10)}};
// Fixed in height, from 20 to 1150 above the bottom edge, whatever the window's height; the
// rider's frame takes what is left.
constexpr Frame kStagePortrait{{0, 0}, {1, 0}, {20, 20}, {-20, 1150}};
// And the rest of the window, where the rider turns.
constexpr Frame kRiderLandscape{{0, 0}, {1, 1}, {20, 20}, {-1150, -(kTopPanelHeight + 10)}};
// The rider's frames stop 20 units short of the stage: 1170 against 1150 upward here, 1150 against
// 1130 sideways in landscape. Change such a pair together or the areas overlap.
constexpr Frame kRiderPortrait{{0, 0}, {1, 1}, {20, 1170}, {-20, -(kTopPanelHeight + 10)}};

// Keeps a rectangle in its frame for the window's orientation.
class OrientationFrame : public engine::Behaviour {
public:
    // Framed fills these in after AddComponent, so they must be set before the first Apply: it
    // marks the orientation as done and does not look at them again until the window turns.
    Frame landscape{}, portrait{};

    void Awake() override { Apply(); }
    // Polls the window's size, so turning or resizing it needs no event.
    void Update() override { Apply(); }

private:
    void Apply() {
        const bool tall = engine::Screen::height() > engine::Screen::width();
        // applied_ forces the first pass. tall_ starts as false, so without it a landscape window
        // would look as if it had been dealt with already.
        if (tall == tall_ && applied_) return;
        applied_ = true;
        tall_ = tall;
        const Frame& f = tall ? portrait : landscape;
        RectTransform& rect = RectTransform::Of(gameObject());
        rect.anchorMin = f.anchorMin;
        rect.anchorMax = f.anchorMax;
        rect.SetOffsetMin(f.offsetMin);
        rect.SetOffsetMax(f.offsetMax);
    }
    bool applied_ = false, tall_ = false;
};

// Frames the turntable in the part of the window the pages leave free: left of the middle in
// a landscape window, above it in a portrait one.
class TurntableCamera : public engine::Behaviour {
public:
    // Near the middle of the rider's height rather than at the feet, since the view is aimed
    // relative to this point.
    Vector3 target{0.0f, 0.95f, 0.0f};  // the rider's middle, world units

    void LateUpdate() override {
        const bool tall = engine::Screen::height() > engine::Screen::width();
        // Looks along +z and slightly down: 0.16 down for 1 forward is about 9 degrees.
        const Vector3 forward = Vector3{0.0f, -0.16f, 1.0f}.normalized();
        const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized();
        // The camera's own up, tilted with the view. It has unit length already, since forward and
        // right are unit vectors at right angles.
        const Vector3 up = Vector3::Cross(forward, right);
        // The camera steps aside so the rider stands where the window is free.
        const Vector3 at = tall ? target - forward * 9.2f - up * 1.25f : target - forward * 6.6f + right * 1.75f;
        // In landscape the camera stands 6.6 units back and 1.75 to the right, which puts the
        // rider left of the middle; in portrait 9.2 back and 1.25 down, which puts the rider above
        // it. The rotation is the same in both, so the shift comes from the position alone.
        transform().SetPosition(at);
        transform().SetRotation(engine::Quaternion::LookRotation(forward, Vector3::up()));
    }
};

// Dresses a model in the worn skins whenever it is shown, so a skin bought meanwhile shows.
class DressOnEnable : public engine::Behaviour {
public:
    // Set by BuildWorld after the component is added. While it is empty, showing the model changes
    // nothing.
    engine::Ref<DriverSkinsController> skins;
    void OnEnable() override {
        if (skins) skins->EquipPlayerSkinSet();
    }
};

// The picture of a hub button: the worn skin of its kind, or the default set's for the sets.
// Set when shown and again whenever the player wears something else; the skins manager has
// read the save by then, which it has not while the scene is being built.
class WornSkinPicture : public engine::Behaviour {
public:
    std::optional<SkinType> kind;  // none: the sets

    void OnEnable() override {
        SkinsShop::OnSkinChanged() += engine::Delegate<void(SkinData&)>::Bind<&WornSkinPicture::OnSkin>(this);
        SkinsShop::OnSkinSetChanged() += engine::Delegate<void(SkinsSet&)>::Bind<&WornSkinPicture::OnSet>(this);
        // Catches up on changes made while the picture was hidden, when it was not subscribed.
        Refresh();
    }
    // Removes the same two delegates that OnEnable added. The events belong to SkinsShop and not
    // to this object, so a delegate left behind would go on pointing here after the picture is
    // gone.
    void OnDisable() override {
        SkinsShop::OnSkinChanged() -= engine::Delegate<void(SkinData&)>::Bind<&WornSkinPicture::OnSkin>(this);
        SkinsShop::OnSkinSetChanged() -= engine::Delegate<void(SkinsSet&)>::Bind<&WornSkinPicture::OnSet>(this);
    }

private:
    // The arguments go unused because Refresh reads everything from the manager again. The manager
    // must therefore hold the new skin by the time the event fires.
    void OnSkin(SkinData&) { Refresh(); }
    void OnSet(SkinsSet&) { Refresh(); }
    void Refresh() {
        const SkinsManager* manager = SkinsManager::instance();
        auto* image = gameObject().GetComponent<engine::Image>();
        // Without a manager the picture stays as it was; the next OnEnable or event tries again.
        if (!manager || !image) return;
        std::string picture;
        if (kind) {
            if (auto skin = manager->GetEquippedSkin(*kind)) picture = skin->previewImage;
        } else if (manager->skinsLibrary && manager->skinsLibrary->defaultSkinSet) {
            picture = manager->skinsLibrary->defaultSkinSet->previewImage;
        }
        image->sprite = ArtLibrary::FindSprite(picture);
        // With no sprite the image is switched off instead of drawing an empty box, and a later
        // Refresh that finds one switches it on again.
        image->SetEnabled(image->sprite != nullptr);
    }
};

OrientationFrame& Framed(RectTransform& rect, const Frame& landscape, const Frame& portrait) {
    auto& frame = rect.gameObject().AddComponent<OrientationFrame>();
    frame.landscape = landscape;
    frame.portrait = portrait;
    return frame;
}

std::shared_ptr<engine::Material> Toon(const char* name, engine::Color color) {
    return MaterialDescription{.name = name, .shader = "Toon", .color = color}.Get();
}

// One mesh name picks both the geometry and its materials, so the two cannot be paired wrongly.
// The position is local to the parent.
GameObject& MeshPart(engine::Transform& parent, const char* name, const char* mesh, Vector3 at = {}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

// The 3D part: floor, turntable and the two models it shows.
struct Turntable {
    // The controller of the model with a rider on it; the scene builder hands it to SkinsShop.
    DriverSkinsController* rider = nullptr;
    GameObject* riderRoot = nullptr;
    GameObject* bikeStand = nullptr;
    UI_ModelCylinderBehaviour* cylinder = nullptr;
};

Turntable BuildWorld() {
    ApplyToonLighting({0.35f, -0.7f, 0.6f});
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.05f, 0.07f, 0.16f, 1.0f};
    camera.fieldOfView = 38.0f;
    cameraObject.AddComponent<TurntableCamera>();
    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>().intensity = 1.1f;
    sun.transform().SetEulerAngles({45.0f, 30.0f, 0.0f});

    GameObject& floor = GameObject::Create("Floor");
    MeshBuilder ground;
    // The box is 0.1 high around y = -0.05, so its top lies at y = 0, where the disc begins.
    ground.Box({0, -0.05f, 0}, {60, 0.1f, 60});
    floor.AddComponent<engine::MeshFilter>().sharedMesh = ground.Build("character_floor");
    floor.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Toon("Character_Floor", {0.12f, 0.15f, 0.26f, 1}));
    GameObject& disc = GameObject::Create("TurntableDisc");
    MeshBuilder plate;
    plate.Cylinder({0, 0, 0}, {0, 0.18f, 0}, 2.1f, 40);
    // What is added from here on goes to the second submesh, so the torus gets the second material
    // in the list below, the rim's. The order of the two materials has to match.
    plate.SetSubMesh(1);
    plate.Torus({0, 0.18f, 0}, Vector3::up(), 2.1f, 0.05f, 40, 8);
    disc.AddComponent<engine::MeshFilter>().sharedMesh = plate.Build("character_turntable");
    disc.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
        {Toon("Turntable_Plate", {0.22f, 0.26f, 0.4f, 1}), Toon("Turntable_Rim", {1.0f, 0.74f, 0.2f, 1})});

    // Turned so the bike shows three quarters of its side.
    GameObject& base = GameObject::Create("TurntableBase");
    // 0.18 is the height of the disc, so the models stand on its upper face.
    base.transform().SetPosition({0, 0.18f, 0});
    base.transform().SetEulerAngles({0, 125.0f, 0});
    GameObject& table = GameObject::Create("Turntable", &base.transform());
    for (int i = 0; i < 4; ++i) GameObject::Create("Slot" + std::to_string(i), &table.transform());

    Turntable out;
    GameObject& rider = GameObject::Create("Rider", &base.transform());
    GameObject& model = GameObject::Create("Model", &rider.transform());
    GameObject& bike = BuildBikeModel(model.transform(), "Bike_Classic");
    GameObject& body = MeshPart(model.transform(), "Body", "rider_body");
    GameObject& head = MeshPart(model.transform(), "Head", "rider_head", BikeLayout::kNeck);
    auto& skins = rider.AddComponent<DriverSkinsController>();
    // Bike, body and head are separate objects, and the controller reaches each through its own
    // field. The renderers were added by MeshPart.
    skins.headRenderer = head.GetComponent<engine::MeshRenderer>();
    skins.bodyRenderer = body.GetComponent<engine::MeshRenderer>();
    skins.bikeObject = &bike;
    rider.AddComponent<SetLocalSkin>().skinController = &skins;
    out.rider = &skins;
    out.riderRoot = &rider;

    GameObject& stand = GameObject::Create("BikeStand", &base.transform());
    GameObject& standModel = GameObject::Create("Model", &stand.transform());
    GameObject& standBike = BuildBikeModel(standModel.transform(), "Bike_Classic");
    auto& standSkins = stand.AddComponent<DriverSkinsController>();
    // The stand carries a bike without a rider, so the head and body renderers stay unset and the
    // controller has to cope with that.
    standSkins.bikeObject = &standBike;
    // Refreshes this second bike whenever the stand is shown, since SkinsShop is given the rider's
    // controller and not this one.
    stand.AddComponent<DressOnEnable>().skins = &standSkins;
    out.bikeStand = &stand;

    // Seven menus share the one rider; Equipment alone maps to the bike stand. An element pairs a
    // menu with the model to show, so several menus may name the same transform.
    auto& cylinder = table.AddComponent<UI_ModelCylinderBehaviour>();
    using E = UI_ModelCylinderBehaviour::Element;
    for (UIMenuType menu : {UIMenuType::CharacterDevelopment, UIMenuType::Skills, UIMenuType::Skins,
                            UIMenuType::Sets, UIMenuType::Helmets, UIMenuType::Suits, UIMenuType::Motorcycles})
        cylinder.elements.push_back(E{.Menu = menu, .ObjectInstance = &rider.transform()});
    cylinder.elements.push_back(E{.Menu = UIMenuType::Equipment, .ObjectInstance = &stand.transform()});
    out.cylinder = &cylinder;
    return out;
}

// The bar hangs from the canvas's top edge over its full width. From the left come the back
// button, the title and the two counters; their widths are fixed, and the title takes what
// remains.
void TopPanel(engine::Transform& canvas) {
    RectTransform& panel = RectTransform::Create("TopPanel", &canvas);
    panel.anchorMin = {0, 1};
    panel.anchorMax = {1, 1};
    panel.pivot = {0.5f, 1};
    panel.SetOffsetMin({0, -kTopPanelHeight});
    panel.SetOffsetMax({0, 0});
    m::Picture(panel, "menu_bar_top");
    auto& top = panel.gameObject().AddComponent<UI_TopPanelBehaviour>();
    // The manager is looked up at the press and not while building; a press without one does
    // nothing.
    m::RoundIconButton("BackButton", panel.transform(), {0, 0.5f}, {0, 0.5f}, {30, 0}, 110, "icon_back", [] {
        if (BackManager* back = BackManager::instance()) back->InvokeBackAction();
    });
    // Wide enough for six-figure money and four-figure diamonds.
    RectTransform& gems = m::Pin("Gems", panel.transform(), {1, 0.5f}, {1, 0.5f}, {-30, 0}, {240, 96});
    top.gemsText = &m::Counter(gems, "icon_gem");
    // The gems take 30 to 270 units from the right edge, the money 286 to 556, and the title keeps
    // 580 free. Widening a counter means moving everything to its left.
    RectTransform& money = m::Pin("Money", panel.transform(), {1, 0.5f}, {1, 0.5f}, {-286, 0}, {270, 96});
    top.moneyText = &m::Counter(money, "icon_money");

    // The left margin of 170 clears the back button, which ends at 30 + 110 = 140.
    RectTransform& title = m::Stretch("Title", panel.transform(), 170, 580, 42, 42);
    auto& titleText = m::Label(title, "", {.fontSize = 60, .color = m::kGold, .minSize = 26});
    // The label starts empty; this component holds the text identifier for each menu and the group
    // around the title.
    auto& setTitle = title.gameObject().AddComponent<UI_SetMenuTitle>();
    setTitle.titleText = &titleText;
    setTitle.canvasGroup = &title.gameObject().AddComponent<engine::CanvasGroup>();
    setTitle.titles = {
        {UIMenuType::CharacterDevelopment, std::string(Id("Menu_CharacterDevelopment"))},
        {UIMenuType::Skills, std::string(Id("Menu_Skills"))},
        {UIMenuType::Equipment, std::string(Id("Menu_Equipment"))},
        {UIMenuType::Skins, std::string(Id("Menu_Skins"))},
        {UIMenuType::Sets, std::string(Id("Menu_Sets"))},
        {UIMenuType::Helmets, std::string(Id("Menu_Helmets"))},
        {UIMenuType::Suits, std::string(Id("Menu_Suits"))},
        {UIMenuType::Motorcycles, std::string(Id("Menu_Motorcycles"))},
    };
}

// Rows of a scrolling list fade as they leave its window: the game draws no clipping masks,
// so a row scrolled past the edge goes transparent instead of showing over the frame.
class FadeOutsideViewport : public engine::Behaviour {
public:
    engine::Ref<RectTransform> viewport;
    engine::Ref<RectTransform> content;
    float feather = 40.0f;  // screen pixels over which a row fades at the edge

    // Done late in the frame, so that rows moved by scrolling in Update are judged at their new
    // place.
    void LateUpdate() override {
        if (!viewport || !content) return;
        const engine::Rect view = viewport->GetWorldRect();
        for (engine::Transform* child : content->transform().children()) {
            auto* group = child->gameObject().GetComponent<engine::CanvasGroup>();
            auto* rect = child->gameObject().GetComponent<RectTransform>();
            // A row without a CanvasGroup cannot be faded and keeps its look, so the row templates
            // need one.
            if (!group || !rect) continue;
            const engine::Rect r = rect->GetWorldRect();
            // The height of the row that lies inside the window: the smaller of its reach above
            // the lower edge and below the upper one. It turns negative once the row is wholly
            // outside.
            const float inside = std::min(r.yMax() - view.yMin(), view.yMax() - r.yMin());
            const float h = std::max(r.height, 1.0f);
            // Alpha is 0.5 when half the row is inside and changes over feather pixels around that
            // point. For a row 80 high and a feather of 40, 60 inside gives 1, 40 gives 0.5 and 20
            // gives 0.
            group->alpha = inside >= h ? 1.0f : std::clamp((inside - h * 0.5f) / feather + 0.5f, 0.0f, 1.0f);
        }
    }
};

// An orange button with one line of words, shrunk to fit rather than wrapped.
engine::Button& WideButton(engine::Transform& parent, const char* name, std::string_view textId, Vector2 size,
                           std::function<void()> onClick, Vector2 anchor = kMiddle, Vector2 at = {}) {
    RectTransform& rect = m::Pin(name, parent, anchor, kMiddle, at, size);
    m::Picture(rect, "button_normal");
    m::Translated(m::Pin("Label", rect.transform(), kMiddle, kMiddle, {0, 4}, {size.x - 40, 54}), textId,
                  {.fontSize = 42, .minSize = 24});
    // The click handler is moved into the button, so whatever it captures must stay valid as long
    // as the button does. The callers here capture Refs and test them at the press.
    return m::MakeButton(rect, std::move(onClick));
}

// character is used while building; self is the Ref that the click handlers keep for later. The
// transform of the equipment button goes back through equipmentButton, because Tutorial needs its
// size.
RectTransform& StatsPanel(RectTransform& stage, UI_CharacterPanelBehaviour& character,
                          engine::Ref<UI_CharacterPanelBehaviour> self, engine::Transform*& equipmentButton) {
    RectTransform& panel = m::Stretch("StatsPanel", stage.transform());
    m::Picture(panel, "panel");
    character.StatsPanel = &panel;
    character.statsPanelGroup = &panel.gameObject().AddComponent<engine::CanvasGroup>();
    m::Translated(m::Pin("Title", panel.transform(), kTop, kTop, {0, -22}, {900, 76}), Id("Statistics_Title"),
                  {.fontSize = 56, .color = m::kGold, .minSize = 30});

    // The margins leave room for the title, which ends 22 + 76 = 98 below the top, and for the
    // buttons, which reach 86 + 55 = 141 above the bottom.
    RectTransform& view = m::Stretch("Statistics", panel.transform(), 30, 30, 110, 170);
    // The backdrop has to take pointer hits, so that a drag starting between two rows still
    // reaches the ScrollRect on the same object.
    m::Block(view, {0.02f, 0.03f, 0.08f, 0.35f}).raycastTarget = true;
    RectTransform& content = RectTransform::Create("Content", &view.transform());
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    // With the pivot at the top the content grows downward as rows are added, and the first row
    // stays at the window's upper edge.
    content.pivot = {0.5f, 1};
    content.SetOffsetMin({0, 0});
    content.SetOffsetMax({0, 0});
    auto& column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 6;
    column.padding = {10, 10, 10, 10};
    column.childControlWidth = true;
    // Rows keep the height of their template, and the fitter below adds these up to the height of
    // the content. Stretching them to fill would leave nothing to scroll.
    column.childControlHeight = false;
    column.childForceExpandWidth = true;
    column.childForceExpandHeight = false;
    content.gameObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    auto& fade = view.gameObject().AddComponent<FadeOutsideViewport>();
    fade.viewport = &view;
    fade.content = &content;

    auto& statistics = content.gameObject().AddComponent<Trackers::UI_GameplayStatisticsPanel>();
    statistics.rowTemplate = CharacterTemplates::StatisticRow();
    statistics.separatorTemplate = CharacterTemplates::StatisticSeparator();
    // If nothing could be loaded, the count below is 0 rather than a read through an empty
    // pointer.
    statistics.gameplayEvents = Trackers::GameplayEventsList::Load();
    // Every tracked counter, scrolled through.
    statistics.statisticsCount = statistics.gameplayEvents ? static_cast<int>(statistics.gameplayEvents->GameplayEvents.size()) : 0;
    statistics.contentTransform = &content;

    RectTransform& buttons =
        m::Pin("Buttons", panel.transform(), kBottom, kMiddle, {0, kButtonsY}, {1000, kStatsButton.y + 10});
    auto& row = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childAlignment = TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    // Makes a click handler from a member function. The inner lambda copies the Ref and the
    // function pointer, so it remains usable after StatsPanel has returned, and a press after the
    // panel is gone does nothing.
    auto call = [self](void (UI_CharacterPanelBehaviour::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    WideButton(buttons.transform(), "Skills", Id("Character_Skills"), kStatsButton,
               call(&UI_CharacterPanelBehaviour::SkillsButtonPressed));
    // Must stay the middle one of three equal buttons: the tutorial lays its copy at the
    // horizontal centre of the stage and counts on this one being underneath.
    equipmentButton = &WideButton(buttons.transform(), "Equipment", Id("Character_Equipment"), kStatsButton,
                                  call(&UI_CharacterPanelBehaviour::EquipmentButtonPressed))
                           .transform();
    WideButton(buttons.transform(), "Skins", Id("Character_Skins"), kStatsButton,
               call(&UI_CharacterPanelBehaviour::SkinsButtonPressed));
    return panel;
}

// The skill types of each page, with the currency each is paid in.
struct SkillSlot {
    SkillTypes type;
    ItemType currency;
};
// Cells are filled in this order, and the tutorial lays its own engine panel over the first one,
// so Engine has to stay in front. FirstCell also takes this array's size.
constexpr std::array<SkillSlot, 7> kEquipment{{
    {SkillTypes::Engine, ItemType::MONEY},
    {SkillTypes::Tires, ItemType::MONEY},
    {SkillTypes::SteeringWheel, ItemType::MONEY},
    {SkillTypes::Turbo, ItemType::MONEY},
    {SkillTypes::Body, ItemType::MONEY},
    {SkillTypes::ExhaustSystem, ItemType::MONEY},
    {SkillTypes::Clutch, ItemType::DIAMONDS},
}};
// Five panels in two columns make three rows, the last holding a single panel.
constexpr std::array<SkillSlot, 5> kSkills{{
    {SkillTypes::Goggles, ItemType::DIAMONDS},
    {SkillTypes::Negotiations, ItemType::MONEY},
    {SkillTypes::Gloves, ItemType::MONEY},
    {SkillTypes::Skate, ItemType::MONEY},
    {SkillTypes::Suit, ItemType::MONEY},
}};
// Shared by the page grid and FirstCell, so a change moves the tutorial's panel along with the
// page.
constexpr Vector2 kGridSpacing{20, 18};

// Where the first cell of a centred two-column page grid of `count` panels lies, from the
// page's middle.
Vector2 FirstCell(size_t count) {
    const Vector2 cell = CharacterTemplates::kSkillPanelSize;
    // Rounds up, so an odd panel still gets a row: 7 panels make 4 rows.
    const float rows = static_cast<float>((count + 1) / 2);
    const float height = rows * cell.y + (rows - 1) * kGridSpacing.y;
    // For 7 panels of height h the grid is 4h + 54 high, which puts the first cell's middle 1.5h +
    // 27 above the page's. The result agrees with the page only while SkillPage keeps two columns,
    // the same spacing and centred alignment.
    return {-(cell.x + kGridSpacing.x) * 0.5f, height * 0.5f - cell.y * 0.5f};
}

// Adds one panel per slot and appends its animation controller to animators in the same order. N
// is deduced from the array, so both pages use this code despite their different lengths.
template <size_t N>
GameObject& SkillPage(RectTransform& stage, const char* name, const std::array<SkillSlot, N>& slots,
                      std::vector<engine::Ref<UI_SkillAnimationController>>& animators) {
    RectTransform& page = m::Stretch(name, stage.transform());
    page.gameObject().AddComponent<engine::CanvasGroup>();
    RectTransform& grid = m::Stretch("Grid", page.transform());
    auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = CharacterTemplates::kSkillPanelSize;
    layout.spacing = kGridSpacing;
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // FirstCell is written for two columns; change both together.
    layout.constraintCount = 2;
    layout.childAlignment = TextAnchor::MiddleCenter;
    for (const SkillSlot& slot : slots) {
        RectTransform& cell = RectTransform::Create(std::string(SkillTypesName(slot.type)), &grid.transform());
        UI_SkillBehaviour& skill = CharacterTemplates::SkillPanel(cell.transform(), slot.type, slot.currency);
        animators.push_back(skill.GetComponent<UI_SkillAnimationController>());
    }
    // Hidden once it is filled, so the screen does not open with several pages on top of each
    // other.
    page.gameObject().SetActive(false);
    return page.gameObject();
}

// One button of the skins hub: a picture, the kind's name and the collection counter.
engine::Button& HubButton(engine::Transform& parent, const char* name, std::string_view textId,
                          std::optional<SkinType> kind, Vector2 at, Vector2 size, engine::Text*& counter) {
    RectTransform& rect = m::Pin(name, parent, kMiddle, kMiddle, at, size);
    m::Picture(rect, "panel");
    // The icon is square, bounded by the height less 40 and by two fifths of the width. A 500 by
    // 250 button gives min(210, 200) = 200, so the words start at 236 and get 248 units; the 1020
    // by 290 one gives 250.
    const float side = std::min(size.y - 40, size.x * 0.4f);
    RectTransform& icon = m::Pin("Icon", rect.transform(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {side, side});
    auto& image = icon.gameObject().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    icon.gameObject().AddComponent<WornSkinPicture>().kind = kind;
    // One line each: the boxes are lower than two lines of the smallest size.
    const float left = side + 36, width = size.x - left - 16;
    m::Translated(m::Pin("Label", rect.transform(), {0, 0.5f}, {0, 0.5f}, {left, 32}, {width, 56}), textId,
                  {.fontSize = 44, .alignment = TextAnchor::MiddleLeft, .minSize = 24});
    // The text starts empty and goes back through counter; the caller attaches the component that
    // fills it in.
    counter = &m::Label(m::Pin("Progress", rect.transform(), {0, 0.5f}, {0, 0.5f}, {left, -34}, {width, 50}), "",
                        {.fontSize = 38, .alignment = TextAnchor::MiddleLeft, .color = m::kGold, .minSize = 22});
    // The click does nothing by itself. The caller stores the button in
    // UI_CharacterSkinsBehaviour, which receives it as one of its fields.
    return m::MakeButton(rect, [] {});
}

// Two groups that move and fade apart from each other, the sets above and the four kinds below,
// each with its own CanvasGroup under the hub's main one.
UI_CharacterSkinsBehaviour& SkinsHub(RectTransform& stage) {
    RectTransform& hub = m::Stretch("SkinsHub", stage.transform());
    auto& skins = hub.gameObject().AddComponent<UI_CharacterSkinsBehaviour>();
    skins.mainGroup = &hub.gameObject().AddComponent<engine::CanvasGroup>();
    skins.listPanelTemplate = CharacterTemplates::SkinList();
    // Lists are to hang from the stage beside the hub and not inside it, so the hub's own group
    // does not fade them.
    skins.listParent = &stage.transform();

    RectTransform& sets = m::Pin("SetsPanel", hub.transform(), kTop, kTop, {0, 0}, {1040, 300});
    skins.setsPanel = &sets;
    skins.setsPanelGroup = &sets.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Text* counter = nullptr;
    skins.SetsButton = &HubButton(sets.transform(), "Sets", Id("Menu_Sets"), std::nullopt, {0, 0}, {1020, 290}, counter);
    sets.SetAnchoredPosition({0, 150});  // its resting place, above; it slides down into view
    sets.gameObject().AddComponent<UI_SetSkinSetsProgress>().text = counter;

    // Placed 150 below the edge, the mirror of the sets panel, which waits 150 above it.
    RectTransform& elements = m::Pin("ElementsPanel", hub.transform(), kBottom, kBottom, {0, -150}, {1040, 540});
    skins.elementsPanel = &elements;
    skins.elementsPanelGroup = &elements.gameObject().AddComponent<engine::CanvasGroup>();
    struct Kind {
        const char* name;
        std::string_view text;
        SkinType type;
        Vector2 at;
    };
    // Buttons of 500 by 250 at 260 and 135 from the centre leave gaps of 20 both ways and take
    // 1020 by 520 of the panel's 1040 by 540.
    const std::array<Kind, 4> kinds{{{"Helmets", Id("Menu_Helmets"), SkinType::Helmet, {-260, 135}},
                                     {"Outfits", Id("Menu_Suits"), SkinType::Body, {260, 135}},
                                     {"Bikes", Id("Menu_Motorcycles"), SkinType::Bike, {-260, -135}},
                                     {"Traces", Id("Menu_Traces"), SkinType::Trace, {260, -135}}}};
    std::array<engine::Button*, 4> buttons{};
    for (size_t i = 0; i < kinds.size(); ++i) {
        engine::Text* progress = nullptr;
        buttons[i] = &HubButton(elements.transform(), kinds[i].name, kinds[i].text, kinds[i].type, kinds[i].at,
                                {500, 250}, progress);
        // The counter component sits on the button and writes into the text that HubButton made,
        // for the same kind as the picture.
        auto& count = buttons[i]->gameObject().AddComponent<UI_SetSkinsProgress>();
        count.skinType = kinds[i].type;
        count.text = progress;
    }
    // The indexes follow the order of kinds above; reorder both together, or a button opens
    // another kind than its label says.
    skins.HelmentsButton = buttons[0];
    skins.OutfitsButton = buttons[1];
    skins.BikesButton = buttons[2];
    skins.TraceButton = buttons[3];
    hub.gameObject().SetActive(false);
    return skins;
}

// An overlay in two steps: a copy of the equipment button to press, then an engine panel to
// upgrade. equipmentButton is only measured here, neither moved nor changed.
UI_EquipmentTutorial& Tutorial(RectTransform& canvas, engine::Ref<UI_CharacterPanelBehaviour> character,
                               const engine::Transform& equipmentButton) {
    RectTransform& root = m::Stretch("Tutorial", canvas.transform());
    auto& tutorial = root.gameObject().AddComponent<UI_EquipmentTutorial>();
    RectTransform& cover = m::Stretch("Cover", root.transform());
    engine::Image& shade = m::Block(cover, {0.0f, 0.0f, 0.03f, 0.6f});
    // The shade swallows presses meant for the page beneath. That is why whatever the player must
    // press here is a copy lying on top of the cover.
    shade.raycastTarget = true;
    tutorial.equipmentTutorialPanel = &cover.gameObject();
    tutorial.panelImage = &shade;

    RectTransform& hint = RectTransform::Create("Hint", &cover.transform());
    // Puts the words in the rider's area, clear of the buttons and panels on the stage.
    Framed(hint, kRiderLandscape, kRiderPortrait);
    m::Translated(m::Pin("Text", hint.transform(), kBottom, kBottom, {0, 30}, {700, 140}), Id("Tutorial_Equipment"),
                  {.fontSize = 48, .color = m::kGold, .minSize = 28});

    RectTransform& stage = RectTransform::Create("Stage", &cover.transform());
    // The same frames as the real stage, so a position measured on one holds on the other in both
    // orientations.
    Framed(stage, kStageLandscape, kStagePortrait);
    // The equipment button over the statistics panel's own, which the cover dims.
    // It is the middle one of the panel's row of three, whose middle lies kButtonsY above the
    // panel's bottom edge.
    auto* source = equipmentButton.gameObject().GetComponent<RectTransform>();
    // Takes the size of the real button, or kStatsButton if it has no RectTransform, and calls the
    // same handler, so a press here opens the equipment page just as the original would.
    engine::Button& copyButton = WideButton(stage.transform(), "EquipmentButton", Id("Character_Equipment"),
                                            source ? source->sizeDelta() : kStatsButton,
                                            [character] {
                                                if (character) character->EquipmentButtonPressed();
                                            },
                                            kBottom, {0, kButtonsY});
    RectTransform& copy = *copyButton.GetComponent<RectTransform>();
    RectTransform& hand = m::Pin("Hand", copy.transform(), {0.5f, 1}, {0.5f, 0}, {0, -10}, {110, 110});
    auto& handImage = hand.gameObject().AddComponent<engine::Image>();
    handImage.sprite = ArtLibrary::FindSprite("Character/Hand");
    handImage.preserveAspect = true;
    // The hand overlaps the button, so it must let presses through to it.
    handImage.raycastTarget = false;
    hand.transform().SetLocalEulerAngles({0, 0, 180});  // pointing down at the button
    tutorial.equipmentButton = &copy.gameObject();

    // The engine panel over the equipment page's first one.
    RectTransform& engine = m::Stretch("EnginePanel", stage.transform());
    // Computed with the equipment page's own panel count, so the slot lies exactly over its first
    // cell.
    RectTransform& slot = m::Pin("Slot", engine.transform(), kMiddle, kMiddle, FirstCell(kEquipment.size()),
                                 CharacterTemplates::kSkillPanelSize);
    // Skill and currency repeat the first row of kEquipment; if that row changes, this has to
    // follow.
    UI_SkillBehaviour& skill = CharacterTemplates::SkillPanel(slot.transform(), SkillTypes::Engine, ItemType::MONEY);
    // The handlers below keep a Ref and test it, so an upgrade after the tutorial is gone does
    // nothing.
    engine::Ref<UI_EquipmentTutorial> self(&tutorial);
    skill.onUpgraded += [self] {
        if (self) self->OnSkillUpgraded();
    };
    skill.onRefused += [self] {
        if (self) self->OnSkillRefused();
    };
    tutorial.tutorialEngineButton = skill.GetComponent<UI_SkillAnimationController>();
    tutorial.engineTutorialPanel = &engine.gameObject();
    // Hidden apart from the cover, so that switching the cover on shows just the hint and the
    // button at first.
    engine.gameObject().SetActive(false);
    cover.gameObject().SetActive(false);
    return tutorial;
}

// The order matters: managers, art, 3D world, then the canvas with its pages. StatsPanel has to
// come before Tutorial, which uses the button it hands back.
void BuildCharacterScene(engine::Scene&) {
    StartMenuManagers();
    // The results are dropped; these calls are made for their effect, ahead of the pages that
    // depend on skins and skills.
    SkinsManager::instance();
    SkillsInfoManager::instance();
    // Meshes and sprites are looked up by name while the world and the pages are built, so the art
    // has to be registered first.
    RegisterSkinArt();
    RegisterCharacterArt();
    const Turntable turntable = BuildWorld();

    RectTransform& canvas = m::MenuCanvas(kCharacterCanvasName);
    // Shares the rider's frame, so the buy button it holds stays beneath the model in both
    // orientations.
    RectTransform& riderArea = RectTransform::Create("RiderArea", &canvas.transform());
    Framed(riderArea, kRiderLandscape, kRiderPortrait);
    RectTransform& stage = RectTransform::Create("Stage", &canvas.transform());
    Framed(stage, kStageLandscape, kStagePortrait);
    TopPanel(canvas.transform());

    GameObject& root = GameObject::Create("CharacterScene");
    auto& character = root.AddComponent<UI_CharacterPanelBehaviour>();
    auto& pages = root.AddComponent<UI_CharacterPanelSkillsAnimator>();
    engine::Ref<UI_CharacterPanelBehaviour> characterRef(&character);
    // Null until StatsPanel fills it in.
    engine::Transform* equipmentButton = nullptr;
    StatsPanel(stage, character, characterRef, equipmentButton);
    pages.skillsRoot = &SkillPage(stage, "SkillsPage", kSkills, pages.skillsAnimators);
    pages.equipmentRoot = &SkillPage(stage, "EquipmentPage", kEquipment, pages.equipmentAnimators);
    // Links run both ways: the pages and the hub know the character panel, and the panel knows
    // them. All four have to be set before the first button is pressed.
    pages.characterPanel = &character;
    character.SkillsAnimator = &pages;
    UI_CharacterSkinsBehaviour& hub = SkinsHub(stage);
    hub.characterPanel = &character;
    character.SkinsPanel = &hub;

    // The skins screen's rules, on the canvas so the not-enough-cards panel opens over it.
    GameObject& shopObject = GameObject::Create("SkinsShop", &canvas.transform());
    RectTransform::Of(shopObject);
    auto& shop = shopObject.AddComponent<SkinsShop>();
    // The rider on the turntable, so the shop dresses the model the player sees on the skins
    // pages.
    shop.skinsController = turntable.rider;
    shop.notEnoughCardsPanelTemplate = CharacterTemplates::NotEnoughCardsPanel();
    engine::Ref<SkinsShop> shopRef(&shop);
    engine::Button& buy = m::TextButton("Buy", riderArea.transform(), kBottom, kBottom, {0, 10}, {400, 116},
                                        Id("Skins_Unlock"), [shopRef] {
                                            if (shopRef) shopRef->BuyCurrentSkin();
                                        });
    shop.buyButton = &buy.gameObject();
    // Starts hidden; the shop holds the object through buyButton.
    buy.gameObject().SetActive(false);

    // Built last, so the cover is the last child of the canvas and lies over the pages, the top
    // bar and the buy button.
    Tutorial(canvas, characterRef, *equipmentButton);
}

}  // namespace

// Only stores the builder under the scene's name; nothing is created yet. It has to run before the
// scene is asked for by that name.
void RegisterCharacterScene() {
    engine::SceneManager::RegisterScene(std::string(SceneNames::CharacterScene), BuildCharacterScene);
}

}  // namespace content
