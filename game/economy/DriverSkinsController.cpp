/*
 * Dresses one rider model by sending each skin through EquipSkin, which picks the change by skin
 * type and then raises OnDriverSkinChanged. The set, player, participant and by-name methods only
 * choose skins and pass them on in turn, so a set of three skins raises the event three times.
 * Helmet and body skins swap mesh and materials in place, while a bike skin replaces the whole
 * bike object. Awake() must have found the parts, or a builder set them, before a skin can show.
 */
#include "game/economy/DriverSkinsController.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/BikeSkin.h"
#include "game/economy/SkinsManager.h"

namespace {

// Depth-first search that tests a child before its own descendants and returns the first match.
// The starting transform itself is not tested, and nullptr means no descendant has the name.
engine::Transform* FindDescendant(const engine::Transform& from, std::string_view name) {
    for (engine::Transform* child : from.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

engine::Renderer* PartRenderer(const engine::Transform& from, std::string_view name) {
    engine::Transform* part = FindDescendant(from, name);
    return part ? part->gameObject().GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

void DriverSkinsController::Awake() {
    manager = SkinsManager::instance();
    if (!headRenderer) headRenderer = PartRenderer(transform(), kHeadPart);
    if (!bodyRenderer) bodyRenderer = PartRenderer(transform(), kBodyPart);
    if (!bikeObject)
        if (engine::Transform* bike = FindDescendant(transform(), kBikePart))
            bikeObject = &bike->gameObject();
    // New bikes go where the present one hangs. The parent is remembered now because the bike
    // object itself is destroyed on a change; without a bike, root keeps the value it was given.
    if (bikeObject) root = bikeObject->transform().parent();
    animationsController = gameObject().GetComponent<IBikeModelReceiver>();
}

void DriverSkinsController::EquipSkin(const std::shared_ptr<SkinData>& skin) {
    if (!skin) return;
    switch (skin->skinType) {
        case SkinType::Helmet:
        case SkinType::Body:
            // The cast checks that the object's class fits its skinType. On a mismatch the model
            // stays as it is, though the event below is still raised.
            if (auto* body = dynamic_cast<const BodySkinData*>(skin.get()))
                ApplyBodySkin(
                    (skin->skinType == SkinType::Helmet ? headRenderer : bodyRenderer).get(),
                    *body);
            break;
        case SkinType::Bike:
            if (auto* bike = dynamic_cast<const BikeSkinData*>(skin.get())) ApplyBikeSkin(*bike);
            break;
        case SkinType::Trace:
            // Only remembered here; ApplyTrace puts the look on a trail that the caller supplies.
            traceSkin = std::dynamic_pointer_cast<TraceSkinData>(skin);
            break;
    }
    OnDriverSkinChanged.Invoke();
}

void DriverSkinsController::ApplyBodySkin(engine::Renderer* renderer, const BodySkinData& skin) {
    if (!renderer) return;
    std::shared_ptr<engine::Mesh> mesh = ArtLibrary::FindMesh(skin.skinMesh);
    if (!mesh) engine::Debug::LogWarning("No mesh '" + skin.skinMesh + "' for skin " + skin.name);
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const std::string& name : skin.skinMaterials) {
        // A missing material is still added as null, so later ones keep their slots: with the
        // second of three names unknown, the third material stays at index 2.
        materials.push_back(ArtLibrary::FindMaterial(name));
        if (!materials.back())
            engine::Debug::LogWarning("No material '" + name + "' for skin " + skin.name);
    }
    // A skinned renderer holds its mesh itself, while other renderers get theirs from a MeshFilter
    // on the same object.
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
        skinned->sharedMesh = mesh;
    } else if (auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>()) {
        filter->sharedMesh = mesh;
    }
    renderer->SetSharedMaterials(std::move(materials));
}

void DriverSkinsController::ApplyBikeSkin(const BikeSkinData& skin) {
    // Looked up before the old bike is destroyed, so an unknown template name leaves the rider
    // with the present bike.
    const engine::Template* model = engine::Templates::Find(skin.bikeTemplate);
    if (!model || !*model) {
        engine::Debug::LogError("No bike template '" + skin.bikeTemplate + "' for skin " +
                                skin.name);
        return;
    }
    if (bikeObject) engine::Object::Destroy(bikeObject.get());
    engine::GameObject& bike = engine::Instantiate(*model, root.get());
    bike.transform().SetLocalPosition(engine::Vector3::zero());
    // From here on this is the bike that the next change will destroy.
    bikeObject = &bike;
    // The receiver must be told of every new model, because the parts it was given before belong
    // to the replaced bike. A template without BikeSkin still leads to the call, with three null
    // parts.
    if (IBikeModelReceiver* animations = animationsController.get()) {
        BikeSkin* parts = bike.GetComponent<BikeSkin>();
        if (!parts)
            engine::Debug::LogWarning("Bike template '" + skin.bikeTemplate + "' has no BikeSkin");
        animations->SetBikeModelParts(parts ? parts->steerTransform.get() : nullptr,
                                      parts ? parts->frontWheel.get() : nullptr,
                                      parts ? parts->backWheel.get() : nullptr);
    }
}

void DriverSkinsController::EquipSkinSet(const SkinsSet& set) {
    EquipSkin(set.headSkin);
    EquipSkin(set.bodySkin);
    EquipSkin(set.traceSkin);
}

void DriverSkinsController::EquipPlayerSkinSet() {
    if (!manager) return;
    // A copy: a handler of OnDriverSkinChanged may change what is worn.
    const auto worn = manager->equippedSkins;
    for (const auto& [type, skin] : worn) EquipSkin(skin);
}

void DriverSkinsController::EquipParticipantSkin(const RaceParticipantSkinData& data) {
    EquipSkin(data.BikeSkin());
    EquipSkin(data.BodySkin());
    EquipSkin(data.HeadSkin());
    EquipSkin(data.TraceSkin());
}

void DriverSkinsController::EquipSkinByName(std::string_view name) {
    // An unknown name needs no check here if the lookup yields null, since EquipSkin ignores null.
    if (manager) EquipSkin(manager->GetSkin(name));
}

void DriverSkinsController::ApplyTrace(const TraceSkinData& skin, engine::TrailRenderer& trail) {
    // An empty name means the skin sets no material, so the trail keeps its own without a warning.
    // The colours below are applied in either case, even when a named material is not registered.
    if (!skin.traceData.material.empty()) {
        if (std::shared_ptr<engine::Material> material =
                ArtLibrary::FindMaterial(skin.traceData.material))
            trail.SetSharedMaterial(std::move(material));
        else
            engine::Debug::LogWarning("No material '" + skin.traceData.material + "' for skin " +
                                      skin.name);
    }
    trail.startColor = skin.traceData.startColor;
    trail.endColor = skin.traceData.endColor;
}
