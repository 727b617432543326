/*
 * Builds the rivalry lobby in code: the 3D stage, four spawn points, the canvas with its bars and
 * status texts, and the template from which the lobby controller makes riders. The builder creates
 * no riders itself; it hands the controller the template, the spawn points and the mode's data.
 * Canvas pieces and controllers are tied by tween tags and by Refs, so the tag strings and the
 * order of the spawn points must agree across the code. Loading the scene by its registered name
 * runs the builder.
 */
#include "content/scenes/LobbyScene.h"

#include <array>
#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/ArtMeshes.h"
#include "content/art/MeshBuilder.h"
#include "content/art/SkinArt.h"
#include "content/scenes/MainMenuScene.h"
#include "content/templates/MenuKit.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Emitter.h"
#include "engine/render/EmitterRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/SceneNames.h"
#include "game/core/StringFormater.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/DriverSkinsController.h"
#include "game/frontend/BackActionListener.h"
#include "game/frontend/LoadingIndicatorController.h"
#include "game/modes/LobbyPlayerController.h"
#include "game/modes/LocalMultiplayerLobby.h"
#include "game/modes/NamePlate.h"
#include "game/opponents/AIManager.h"
#include "game/economy/SkinsManager.h"
#include "game/rules/GameModeData.h"
#include "game/scenery/MaterialDescription.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Sets the bar's height and also how far down the status line hangs.
constexpr float kTopPanelHeight = 160.0f;
// The riders' spots in a row facing the camera (which looks down -z, so +x is the screen's
// left): the player's (index 0) at the left, the rivals filling the row to the right.
constexpr std::array<Vector3, 4> kSpots = {{
    {3.9f, 0, 0}, {1.3f, 0, 0}, {-1.3f, 0, 0}, {-3.9f, 0, 0},
}};
// Also the full height a plate has before its fitter changes it, so the label's insets in Plate
// are measured against 106.
constexpr Vector2 kPlateSize{232, 106};

// Describes a plain coloured material and lets MaterialDescription supply it, for meshes made here
// that have no entry in the art library.
std::shared_ptr<engine::Material> Toon(const char* name, Color color) {
    return MaterialDescription{.name = name, .shader = "Toon", .color = color}.Get();
}

// Takes a ready mesh with its materials, so it serves both library art and meshes built on the
// spot. MeshPart below instead looks both up by one art name.
GameObject& MeshObject(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                       std::vector<std::shared_ptr<engine::Material>> materials) {
    GameObject& go = GameObject::Create(name, parent);
    go.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
    return go;
}

// The position is local to the parent: the head is set at the bike layout's neck point, while the
// body keeps the default origin.
GameObject& MeshPart(engine::Transform& parent, const char* name, const char* mesh, Vector3 at = {}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

// The puff of dirt a rider appears in.
engine::ParticleSystem& Dust(engine::Transform& parent) {
    GameObject& go = GameObject::Create("Dust", &parent);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    go.AddComponent<engine::ParticleSystemRenderer>();
    // World space leaves the thrown dirt where it was emitted while the rider moves on; in local
    // space the cloud would travel along with the bike.
    ps.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps.main.loop = false;
    ps.main.duration = 1.0f;
    // The system stays quiet when the rider is created. LobbyPlayerController receives it in
    // dustParticles and has to start it.
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.6f, 1.1f};
    ps.main.startSpeed = {1.0f, 2.5f};
    ps.main.startSize = {0.5f, 1.1f};
    ps.main.startColor = {Color{0.78f, 0.66f, 0.5f, 0.85f}, Color{0.58f, 0.45f, 0.32f, 0.75f}};
    ps.main.gravityModifier = 0.1f;
    // With no steady rate, the whole puff is the one burst of 28 particles at time 0, and without
    // looping it comes once per play.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.SetBursts({engine::ParticleSystemBurst{.time = 0.0f, .count = 28.0f}});
    ps.shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
    ps.shape.radius = 0.6f;
    ps.colorOverLifetime.enabled = true;
    // The end colour is white with zero alpha, so particles fade out instead of vanishing at the
    // end of their 0.6 to 1.1 seconds.
    ps.colorOverLifetime.end = {1, 1, 1, 0};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.end = 2.0f;
    return ps;
}

// A name plate on the lobby's plate layer: a dark pill with the name, shrunk to fit.
NamePlate& Plate(engine::Transform& layer) {
    // The pivot is at the bottom centre, so the plate stands on the point it is placed at and
    // extra height goes up, away from the rider's head.
    RectTransform& rect = m::Pin("NamePlate", layer, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, kPlateSize);
    // Riders stand close in a portrait window: a plate grows upwards, not sideways.
    engine::TextSizeFitter::Add(rect, false, true);
    m::Picture(rect, "menu_pill", {0.1f, 0.13f, 0.24f, 0.92f});
    // Two lines tall: a long name breaks between its words rather than shrinking.
    RectTransform& label = m::Stretch("Name", rect.transform(), 20, 20, 13, 13);
    auto& plate = rect.gameObject().AddComponent<NamePlate>();
    // The text is empty here and has to be written through the plate's nameText once the rider's
    // name is known.
    plate.nameText = &m::Label(label, "", {.fontSize = 34, .color = Color::white(), .minSize = 18});
    return plate;
}

// One lobby rider: the rider on the bike (skins by its DriverSkinsController), the dust, the
// gold ring shown under the player's rider, and its plate on `plates`.
engine::Template LobbyRider(engine::Ref<engine::Transform> plates) {
    // The builder runs each time a rider is made, possibly long after the scene was built. It
    // therefore holds the plate layer as a Ref, which can be tested, rather than as a plain
    // pointer.
    return {"LobbyRider", [plates](GameObject& root) {
                root.name = "LobbyRider";
                GameObject& model = GameObject::Create("Model", &root.transform());
                GameObject& bike = BuildBikeModel(model.transform(), "Bike_Classic");
                GameObject& body = MeshPart(model.transform(), "Body", "rider_body");
                GameObject& head = MeshPart(model.transform(), "Head", "rider_head", BikeLayout::kNeck);
                auto& skins = root.AddComponent<DriverSkinsController>();
                // The skins controller is given the renderers and the bike's root, so a skin can
                // be changed without rebuilding the rider. The model starts on Bike_Classic.
                skins.headRenderer = head.GetComponent<engine::MeshRenderer>();
                skins.bodyRenderer = body.GetComponent<engine::MeshRenderer>();
                skins.bikeObject = &bike;

                MeshBuilder ring;
                ring.Torus({0, 0.03f, 0}, {0, 1, 0}, 1.25f, 0.09f, 40, 8, 0, 360, {1, 0, 0});
                GameObject& local = MeshObject("LocalPlate", &root.transform(), ring.Build("lobby_local_ring"),
                                               {Toon("Lobby_LocalRing", {1.0f, 0.78f, 0.2f, 1})});
                // Player and rivals share one template, so the ring starts hidden and the rider's
                // controller gets it to switch on.
                local.SetActive(false);

                auto& rider = root.AddComponent<LobbyPlayerController>();
                rider.skinsController = &skins;
                rider.dustParticles = &Dust(root.transform());
                rider.localPlateObject = &local;
                // Each rider gets a plate of its own on the shared canvas layer, not under its 3D
                // object. If the layer is gone, namePlate stays unset and the rider is still
                // built.
                if (plates) rider.namePlate = &Plate(*plates);
            }};
}

// An alpha tween on `rect`'s canvas group played by tag.
engine::TweenAnimation& FadeByTag(RectTransform& rect, std::string tag, float from, float to) {
    // An existing canvas group is kept, so a second fade on the same rect would drive the same
    // alpha.
    if (!rect.gameObject().GetComponent<engine::CanvasGroup>()) rect.gameObject().AddComponent<engine::CanvasGroup>();
    auto& tween = rect.gameObject().AddComponent<engine::TweenAnimation>();
    tween.tag = std::move(tag);
    tween.kind = engine::TweenAnimation::Kind::Alpha;
    // An alpha tween carries its value in x; y and z are left at zero.
    tween.from = {from, 0, 0};
    tween.to = {to, 0, 0};
    tween.duration = 0.35f;
    tween.ease = engine::Ease::OutQuad;
    // The starting alpha is applied before the tag is played. Without it, \"Found\", which fades
    // from 0 to 1, would show over \"Searching\" from the outset.
    tween.applyFromOnAwake = true;
    return tween;
}

// Sets up the lobby's surroundings: lighting, camera, ground, lane and stands. The camera sits on
// the +z side and the stands on the -z side, with the row of spots between them at z = 0.
void Stage() {
    ApplyToonLighting({0.3f, -0.75f, -0.6f});
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Taken as a vertical angle, 40 degrees shows about 7.8 units of height at the riders, some
    // 10.7 units away. The minimum aspect of 1.5 then gives a width of about 11.7, enough for
    // spots at 3.9 either side plus the bikes.
    camera.fieldOfView = 40.0f;
    camera.minimumAspect = 1.5f;  // portrait screens keep the whole row of riders in view
    cameraObject.transform().SetPosition({0.0f, 3.0f, 10.5f});
    cameraObject.transform().LookAt({0.0f, 1.1f, 0.0f});
    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>().intensity = 1.1f;
    sun.transform().SetEulerAngles({50.0f, 200.0f, 0.0f});

    GameObject& ground = GameObject::Create("Ground");
    MeshBuilder grass;
    grass.Grid(120.0f, 120.0f, 1, 1, {24, 24});
    ground.AddComponent<engine::MeshFilter>().sharedMesh = grass.Build("lobby_ground");
    ground.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Art::Material("infield_grass"));
    // The dirt lane the riders come up, wide enough for the row.
    GameObject& lane = GameObject::Create("Lane");
    MeshBuilder dirt;
    dirt.Grid(13.0f, 40.0f, 1, 1, {3, 9});
    lane.AddComponent<engine::MeshFilter>().sharedMesh = dirt.Build("lobby_lane");
    lane.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Art::Material("track_dirt"));
    // Raised 0.01 above the ground, because two surfaces at the same height would flicker through
    // each other.
    lane.transform().SetPosition({0, 0.01f, -8.0f});

    GameObject& stands = GameObject::Create("Stands");
    for (float x : {-13.0f, 0.0f, 13.0f}) {
        GameObject& stand = MeshObject("Grandstand", &stands.transform(), Art::Mesh("grandstand"),
                                       Art::MaterialsFor("grandstand"));
        stand.transform().SetPosition({x, 0, -26.0f});
        stand.transform().SetEulerAngles({0, 180.0f, 0});  // facing the riders
    }
    for (float x : {-8.5f, 8.5f}) {
        GameObject& mast = MeshObject("Floodlight", &stands.transform(), Art::Mesh("floodlight_mast"),
                                      Art::MaterialsFor("floodlight_mast"));
        // The masts stand four units behind the row of grandstands, and the sign of x turns the
        // two of them opposite ways.
        mast.transform().SetPosition({x, 0, -30.0f});
        mast.transform().SetEulerAngles({0, x < 0 ? -20.0f : 20.0f, 0});
    }
}

// Order matters here: managers and skin art come before anything that may use them, the spawn
// points before the spinners that follow them, and the plate layer before the rider template that
// refers to it.
void BuildLobbyScene(engine::Scene&) {
    StartMenuManagers();
    RegisterSkinArt();
    // The results are dropped; the calls only make sure both managers are there before the lobby
    // needs rivals and skins.
    AIManager::instance();
    SkinsManager::instance();
    Stage();

    GameObject& spawnRoot = GameObject::Create("Spawns");
    std::vector<engine::Ref<engine::Transform>> spawns;
    for (size_t i = 0; i < kSpots.size(); ++i) {
        GameObject& spot = GameObject::Create("Spawn" + std::to_string(i), &spawnRoot.transform());
        spot.transform().SetPosition(kSpots[i]);
        // The index is the link between spots and people: entry 0 is the player's, and spinner i
        // below follows entry i.
        spawns.emplace_back(&spot.transform());
    }

    RectTransform& canvas = m::MenuCanvas(kLobbyCanvasName);
    GameObject& root = GameObject::Create("LocalMultiplayerLobby");
    auto& lobby = root.AddComponent<LocalMultiplayerLobby>();
    engine::Ref<LocalMultiplayerLobby> lobbyRef = &lobby;
    // One handler serves both the back action and the on-screen button. It holds a Ref, so a press
    // that comes after the lobby object is gone does nothing.
    auto back = [lobbyRef] {
        if (lobbyRef) lobbyRef->BackToMenu();
    };
    canvas.gameObject().AddComponent<BackActionListener>().onBackAction += back;

    // The spinners stand on the rivals' spots until each rival arrives.
    RectTransform& waiting = m::Stretch("Waiting", canvas.transform());
    // Starts at 1 because spot 0 is the player's and needs no waiting mark. The upper bound goes
    // with the four entries of kSpots and has to change with them.
    for (int i = 1; i <= 3; ++i) {
        RectTransform& spinner = m::Pin("Spinner" + std::to_string(i), waiting.transform(), {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {0, 0}, {120, 120});
        m::Picture(spinner, "startup_loading_ring");
        RectTransform& wheel = m::Pin("Wheel", spinner.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
        m::Picture(wheel, "startup_loading_wheel");
        spinner.gameObject().AddComponent<LoadingIndicatorController>().snowflake = &wheel.transform();
        auto& follow = spinner.gameObject().AddComponent<NamePlate>();  // stands over the empty spot
        // NamePlate is used here only for its following; no nameText is set. The offset lifts the
        // spinner 1.2 units above the ground.
        follow.follow = spawns[static_cast<size_t>(i)];
        follow.offset = {0, 1.2f, 0};
        // Each spinner has its own tag, \"fade_spinner_1\" to \"fade_spinner_3\", so one can fade
        // when its rival arrives while the others keep waiting.
        FadeByTag(spinner, StringFormater::Format("fade_spinner_{0}", i), 1.0f, 0.0f);
    }
    // Created after the spinners and before the top panel, so plates draw over the former and
    // under the latter.
    RectTransform& plates = m::Stretch("NamePlates", canvas.transform());

    RectTransform& top = RectTransform::Create("TopPanel", &canvas.transform());
    top.anchorMin = {0, 1};
    top.anchorMax = {1, 1};
    top.pivot = {0.5f, 1};
    top.SetOffsetMin({0, -kTopPanelHeight});
    top.SetOffsetMax({0, 0});
    m::Picture(top, "menu_bar_top");
    m::RoundIconButton("BackButton", top.transform(), {0, 0.5f}, {0, 0.5f}, {30, 0}, 110, "icon_back", back);
    RectTransform& title = m::Stretch("Title", top.transform(), 170, 170, 20, 20);
    m::Translated(title, Id("Rivalry_Title"), {.fontSize = 68, .color = m::kGold, .minSize = 36});

    // Hangs 24 units below the bar, at -184 from the top edge.
    RectTransform& status = m::Pin("Status", canvas.transform(), {0.5f, 1}, {0.5f, 1}, {0, -kTopPanelHeight - 24},
                                   {900, 96});
    auto& fit = status.gameObject().AddComponent<m::FitWidth>();
    fit.maxWidth = 900;
    fit.margin = 30;
    RectTransform& searching = m::Stretch("Searching", status.transform());
    m::Picture(searching, "menu_pill", {0.1f, 0.13f, 0.24f, 0.85f});
    // The status texts' boxes are lower than two lines of their smallest size: one line.
    RectTransform& searchingText = m::Stretch("Text", searching.transform(), 40, 40, 18, 18);
    m::Translated(searchingText, Id("Rivalry_Searching"), {.fontSize = 48, .color = Color::white(), .minSize = 26});
    FadeByTag(searching, "match_players_found", 1.0f, 0.0f);
    RectTransform& found = m::Stretch("Found", status.transform());
    m::Picture(found, "button_normal");
    RectTransform& foundText = m::Stretch("Text", found.transform(), 40, 40, 18, 18);
    m::Translated(foundText, Id("Rivalry_Found"), {.fontSize = 50, .color = Color::white(), .minSize = 26});
    // Shares its tag with the \"Searching\" fade, so playing the tag once swaps the two. The delay
    // makes this one run from 0.15 to 0.5 seconds while the other ends at 0.35, giving a short
    // cross-fade.
    FadeByTag(found, "match_players_found", 0.0f, 1.0f).delay = 0.15f;

    // What is coming, under the row of riders.
    RectTransform& about = m::Pin("About", canvas.transform(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {1100, 140});
    engine::TextSizeFitter::Add(about, false, true);
    auto& aboutFit = about.gameObject().AddComponent<m::FitWidth>();
    aboutFit.maxWidth = 1100;
    aboutFit.margin = 30;
    m::Picture(about, "menu_pill", {0.1f, 0.13f, 0.24f, 0.85f});
    RectTransform& aboutText = m::Stretch("Text", about.transform(), 40, 40, 20, 20);  // room for two lines
    m::Translated(aboutText, Id("Rivalry_Description"), {.fontSize = 40, .color = Color::white(), .minSize = 22});

    // If the asset is missing, the lobby keeps the default data it was created with.
    if (const GameModeData* mode = engine::Assets::Get<GameModeData>(GameModeData::RivalryResourcePath))
        lobby.localMultiplayerData = *mode;
    lobby.lobbyPlayerTemplate = LobbyRider(&plates.transform());
    // The spinners have already copied their Refs, so the list can be moved out; it must not be
    // read after this.
    lobby.spawns = std::move(spawns);
}

}  // namespace

// Only stores the builder under the scene's name; nothing is created until the scene is loaded.
void RegisterLobbyScene() {
    engine::SceneManager::RegisterScene(std::string(SceneNames::LocalMultiplayerLobby), BuildLobbyScene);
}

}  // namespace content
