/*
 * Dresses a small rider model through DriverSkinsController and checks which meshes, materials and
 * objects change. The skins come from the test catalogue, whose mesh, material and template names
 * are resolved through ArtLibrary and engine::Templates, so a test registers the art it compares
 * before equipping. Helmet and suit skins swap meshes and materials in place, a bike skin replaces
 * a whole object and passes its moving parts to the receiver, and a trace skin only raises the
 * change event. The last test goes through SkinsManager and SetLocalSkin instead of equipping
 * directly.
 */
#include "game/economy/DriverSkinsController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/World.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/BikeSkin.h"
#include "game/economy/SetLocalSkin.h"
#include "game/economy/SkinsManager.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

// Takes the moving parts of a new bike model, as the rider's animation controller does.
class PartsReceiver : public engine::Behaviour, public IBikeModelReceiver {
public:
    void SetBikeModelParts(engine::Transform* steer, engine::Transform* front,
                           engine::Transform* back) override {
        steerTransform = steer;
        frontWheel = front;
        backWheel = back;
        // Counted so a test can tell one handover per bike change from repeated ones.
        ++calls;
    }
    // Held as Ref so that a part destroyed with its model tests as empty; a raw pointer would
    // dangle once the bike is replaced.
    engine::Ref<engine::Transform> steerTransform, frontWheel, backWheel;
    int calls = 0;
};

// A bike model: handlebar and two wheels named after the model, found through its BikeSkin.
void BuildBike(engine::GameObject& root, const std::string& model) {
    // Part names carry the model's prefix, such as "Fast/Steer", so a test can tell from a part
    // alone which model it belongs to.
    BikeSkin& skin = root.AddComponent<BikeSkin>();
    skin.steerTransform =
        engine::GameObject::Create(model + "/Steer", &root.transform()).transform();
    skin.frontWheel =
        engine::GameObject::Create(model + "/FrontWheel", &root.transform()).transform();
    skin.backWheel =
        engine::GameObject::Create(model + "/BackWheel", &root.transform()).transform();
}

// The keys equal the bikeTemplate values in the test catalogue, and the name beside each builder
// is the one the created root object is expected to carry. Has to run before a bike skin is
// equipped.
void RegisterBikeTemplates() {
    engine::Templates::Register(
        "EconomyTest/BikeDefault",
        {"BikeDefault", [](engine::GameObject& root) { BuildBike(root, "Default"); }});
    engine::Templates::Register("EconomyTest/BikeFast", {"BikeFast", [](engine::GameObject& root) {
                                                             BuildBike(root, "Fast");
                                                         }});
}

// Returns a new mesh each time; the tests compare the shared pointers, so the registered object
// itself must end up on the model.
std::shared_ptr<engine::Mesh> NamedMesh(const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    return mesh;
}

// A rider: a skinned head, a body drawn by a MeshRenderer, a trail, and the current bike
// model under a mount point; the parts are found by name.
struct Rider {
    // Builds the hierarchy first and adds the controller last, because the controller looks up its
    // parts by name while it is being created. The objects belong to the engine and Rider keeps
    // plain pointers to them, so the world must be set up before a Rider and the pointers are
    // valid only while those objects live.
    Rider() {
        engine::GameObject& rider = engine::GameObject::Create("Rider");
        receiver = &rider.AddComponent<PartsReceiver>();
        engine::GameObject& model = engine::GameObject::Create("Model", &rider.transform());
        head = &engine::GameObject::Create("Head", &model.transform())
                    .AddComponent<engine::SkinnedMeshRenderer>();
        engine::GameObject& bodyObject = engine::GameObject::Create("Body", &model.transform());
        bodyFilter = &bodyObject.AddComponent<engine::MeshFilter>();
        body = &bodyObject.AddComponent<engine::MeshRenderer>();
        trail = &engine::GameObject::Create("Trail", &rider.transform())
                     .AddComponent<engine::TrailRenderer>();
        mount = &engine::GameObject::Create("BikeMount", &rider.transform()).transform();
        engine::GameObject& bike = engine::GameObject::Create("Bike", mount);
        // An offset the replacement must not take over: the bike test expects the new model at
        // zero under the mount.
        bike.transform().SetLocalPosition({0, 0, 2});
        controller = &rider.AddComponent<DriverSkinsController>();
        // Captures this Rider, so it must not be copied or moved while the controller can raise
        // the event.
        controller->OnDriverSkinChanged += [this] { ++changes; };
    }
    PartsReceiver* receiver;
    engine::SkinnedMeshRenderer* head;
    engine::MeshFilter* bodyFilter;
    engine::MeshRenderer* body;
    engine::TrailRenderer* trail;
    engine::Transform* mount;
    DriverSkinsController* controller;
    int changes = 0;
};

TEST(DriverSkinsControllerTest, FindsItsNamedPartsWhenCreated) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    Rider rider;
    EXPECT_EQ(rider.controller->headRenderer.get(), rider.head);
    EXPECT_EQ(rider.controller->bodyRenderer.get(), rider.body);
    ASSERT_TRUE(rider.controller->bikeObject);
    EXPECT_EQ(rider.controller->bikeObject->name, "Bike");
    // The controller's root is the bike's parent, not the bike, so it stays valid when the bike is
    // replaced.
    EXPECT_EQ(rider.controller->root.get(), rider.mount);
    EXPECT_EQ(rider.controller->manager.get(), SkinsManager::instance());
    // The controller holds the receiver through its interface; Is checks that the same component
    // stands behind it.
    EXPECT_TRUE(rider.controller->animationsController.Is(rider.receiver));
}

TEST(DriverSkinsControllerTest, HelmetAndSuitSkinsReplaceTheMeshesAndMaterials) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    const auto helmet = NamedMesh("HelmetFire"), suit = NamedMesh("Suit");
    ArtLibrary::RegisterMesh("Mesh/HelmetFire", helmet);
    ArtLibrary::RegisterMesh("Mesh/Suit", suit);
    const auto red = engine::Material::Create(nullptr, "Red"),
               visor = engine::Material::Create(nullptr, "Visor");
    ArtLibrary::RegisterMaterial("Mat/Red", red);
    ArtLibrary::RegisterMaterial("Mat/Visor", visor);
    Rider rider;
    SkinsManager* manager = SkinsManager::instance();

    rider.controller->EquipSkin(manager->GetSkin("Helmet_Fire"));
    EXPECT_EQ(rider.head->sharedMesh, helmet);
    // The order counts: the materials must stand in the order the catalogue lists them, "Mat/Red"
    // before "Mat/Visor".
    EXPECT_EQ(rider.head->sharedMaterials,
              (std::vector<std::shared_ptr<engine::Material>>{red, visor}));
    // A helmet must leave the body alone; the later check on the head shows the same for a suit.
    EXPECT_EQ(rider.bodyFilter->sharedMesh, nullptr);

    rider.controller->EquipSkinByName("Suit_Fire");
    EXPECT_EQ(rider.bodyFilter->sharedMesh, suit);
    EXPECT_EQ(rider.body->sharedMaterials, (std::vector<std::shared_ptr<engine::Material>>{red}));
    EXPECT_EQ(rider.head->sharedMesh, helmet);
    EXPECT_EQ(rider.changes, 2);

    // Neither a null skin nor an unknown name may fail or raise the change event, so the count
    // stays at 2.
    rider.controller->EquipSkin(nullptr);
    rider.controller->EquipSkinByName("Nothing_Like_It");
    EXPECT_EQ(rider.changes, 2);
}

TEST(DriverSkinsControllerTest,
     ABikeSkinReplacesTheModelUnderTheSameParentAndRetargetsTheAnimation) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    RegisterBikeTemplates();
    Rider rider;
    // A Ref to the first model, taken before the controller's own reference moves on, to see
    // whether that model is destroyed.
    engine::Ref<engine::GameObject> oldBike = rider.controller->bikeObject;

    rider.controller->EquipSkin(SkinsManager::instance()->GetSkin("Bike_Fast"));
    // One frame passes before the checks, so a destruction put off to the end of the frame is done
    // and the child count is final.
    world.RunFrames(1);

    EXPECT_FALSE(oldBike);
    ASSERT_TRUE(rider.controller->bikeObject);
    engine::GameObject& bike = *rider.controller->bikeObject;
    EXPECT_EQ(bike.name, "BikeFast");
    EXPECT_EQ(bike.transform().parent(), rider.mount);
    EXPECT_EQ(bike.transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(rider.mount->childCount(), 1);
    EXPECT_EQ(rider.receiver->calls, 1);
    // Still set after the old model is gone, so it points into the new one; the names below
    // confirm it.
    ASSERT_TRUE(rider.receiver->steerTransform);
    EXPECT_EQ(rider.receiver->steerTransform->gameObject().name, "Fast/Steer");
    EXPECT_EQ(rider.receiver->frontWheel->gameObject().name, "Fast/FrontWheel");
    EXPECT_EQ(rider.receiver->backWheel->gameObject().name, "Fast/BackWheel");
    EXPECT_EQ(rider.changes, 1);

    // Again: the model just made is the one replaced.
    rider.controller->EquipSkinByName("Bike_Default");
    world.RunFrames(1);
    EXPECT_EQ(rider.mount->childCount(), 1);
    EXPECT_EQ(rider.controller->bikeObject->name, "BikeDefault");
    EXPECT_EQ(rider.receiver->steerTransform->gameObject().name, "Default/Steer");
}

TEST(DriverSkinsControllerTest, ATraceSkinChangesNothingOnTheModel) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    ArtLibrary::RegisterMaterial("Mat/Flame", engine::Material::Create(nullptr, "Flame"));
    Rider rider;
    // Remembered because equipping must leave the trail as it was, although the skin carries
    // colours of its own.
    const engine::Color before = rider.trail->startColor;
    // GetSkin returns the general skin type; the cast gives access to the trace data that
    // ApplyTrace needs.
    const auto trace =
        std::dynamic_pointer_cast<TraceSkinData>(SkinsManager::instance()->GetSkin("Trace_Fire"));
    ASSERT_TRUE(trace);

    rider.controller->EquipSkin(trace);
    EXPECT_EQ(rider.changes, 1);
    EXPECT_EQ(rider.trail->startColor, before);
    EXPECT_TRUE(rider.trail->sharedMaterials.empty());
    EXPECT_EQ(rider.controller->bikeObject->name, "Bike");

    // What the race does with it.
    DriverSkinsController::ApplyTrace(*trace, *rider.trail);
    EXPECT_EQ(rider.trail->startColor, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(rider.trail->endColor, engine::Color(1, 0, 0, 0));
    ASSERT_TRUE(rider.trail->sharedMaterial());
    EXPECT_EQ(rider.trail->sharedMaterial()->name, "Flame");
}

TEST(DriverSkinsControllerTest, AMenuModelStartsInTheWornSkins) {
    engine::testing::World world;
    economy_test::WriteSkinsLibrary(world);
    RegisterBikeTemplates();
    const auto gold = NamedMesh("HelmetGold");
    ArtLibrary::RegisterMesh("Mesh/HelmetGold", gold);
    // Worn before the Rider exists, so the model can only get these skins from the manager's state
    // and not from a change made later.
    SkinsManager::instance()->EquipSkin(SkinsManager::instance()->GetSkin("Helmet_Gold"));
    SkinsManager::instance()->EquipSkin(SkinsManager::instance()->GetSkin("Bike_Fast"));

    Rider rider;
    // SetLocalSkin does its work in the frames that follow, so the controller can still be
    // assigned after the component has been added.
    rider.controller->gameObject().AddComponent<SetLocalSkin>().skinController = rider.controller;
    world.RunFrames(2);
    EXPECT_EQ(rider.head->sharedMesh, gold);
    EXPECT_EQ(rider.controller->bikeObject->name, "BikeFast");
    // Suit and trace were not chosen here, yet they count too: the worn look is applied in full,
    // one event for each of the four kinds.
    EXPECT_EQ(rider.changes, 4);  // helmet, suit, bike, trace
}

}  // namespace
