// Puts skins on one rider model (race bikes, menu models): the helmet and suit meshes on the
// head and body renderers, and the bike model under `root`. Trace skins change nothing on
// the model (the race shows them through the bike's trail, see TraceSkinData).
//
// Parts may be set by the model's builder; those left empty are found when the controller
// is created among the descendants named "Head", "Body" (a SkinnedMeshRenderer or a
// MeshRenderer with its MeshFilter) and "Bike" (the current bike model).
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/InterfaceRef.h"
#include "game/economy/IBikeModelReceiver.h"
#include "game/economy/RaceParticipantSkinData.h"
#include "game/economy/SkinsSet.h"

class SkinsManager;

class DriverSkinsController : public engine::Behaviour {
public:
    static constexpr std::string_view kHeadPart = "Head";
    static constexpr std::string_view kBodyPart = "Body";
    static constexpr std::string_view kBikePart = "Bike";

    engine::Ref<engine::Renderer> headRenderer;
    engine::Ref<engine::Renderer> bodyRenderer;
    engine::Ref<engine::GameObject> bikeObject;        // the current bike model
    engine::Ref<engine::AudioSource> bikeAudioSource;  // for the race's bike audio
    engine::Ref<SkinsManager> manager;
    engine::Ref<engine::Transform> root;  // where bike models are placed
    InterfaceRef<IBikeModelReceiver> animationsController;
    engine::Event<> OnDriverSkinChanged;
    // The trace skin equipped last (null: none). Kept for the race's trail, which shows it.
    std::shared_ptr<TraceSkinData> traceSkin;

    // Applies one skin to this model; nothing for null.
    void EquipSkin(const std::shared_ptr<SkinData>& skin);
    // Head, body and trace, in that order.
    void EquipSkinSet(const SkinsSet& set);
    // Every worn skin of the skins manager, Helmet, Body, Bike, Trace.
    void EquipPlayerSkinSet();
    // Bike, body, head, trace, in that order.
    void EquipParticipantSkin(const RaceParticipantSkinData& data);
    // The skin of that name when the skins manager knows it.
    void EquipSkinByName(std::string_view name);

    // How the race shows a trace skin: the trail takes its material (when named and
    // registered) and colours. The model applier itself never calls this.
    static void ApplyTrace(const TraceSkinData& skin, engine::TrailRenderer& trail);

protected:
    void Awake() override;

private:
    void ApplyBodySkin(engine::Renderer* renderer, const BodySkinData& skin);
    void ApplyBikeSkin(const BikeSkinData& skin);
};
