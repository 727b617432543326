/*
 * Assembles a race bike on an empty root object, for the player or a computer rider, with or
 * without its visible and audible parts. The four templates differ only in the two arguments they
 * pass to BuildBike, which adds physics, collider, sensors and rules in a fixed order. Dress then
 * hangs model, skins, trail, sounds and effects on that base, fetching the controller and the
 * off-track sensor from the root, so both must already be there. The track rules are connected
 * last, when the components they wire together exist.
 */
#include "content/templates/BikeTemplates.h"

#include "content/art/Art.h"
#include "content/art/ArtMeshes.h"
#include "content/art/SkinArt.h"
#include "content/sound/Sounds.h"
#include "content/templates/BikeTrace.h"
#include "content/templates/RaceEffects.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/economy/DriverSkinsController.h"
#include "game/opponents/BikeAI.h"
#include "game/bike/BikeAudio.h"
#include "game/bike/BikeCollisionController.h"
#include "game/bike/BikeController.h"
#include "game/bike/BikeDirectionTracker.h"
#include "game/bike/BikeDisqualificationController.h"
#include "game/bike/BikeInput.h"
#include "game/bike/BikeTrackRules.h"
#include "game/bike/BikerAnimationsController.h"
#include "game/bike/CollisionBikeEffects.h"
#include "game/bike/OffroadBikeEffects.h"
#include "game/bike/OffroadPenalty.h"
#include "game/bike/OutsideTrackSensor.h"
#include "game/bike/RaceLayers.h"
#include "game/bike/TrackSensor.h"
#include "game/bike/TrackWatch.h"

namespace content {

namespace {

// Bare stops at physics, sensors and rules. Dressed adds everything in Dress, which includes
// BikeInput, so a bare player bike gets no input component here.
enum class Looks { Bare, Dressed };

// Across the road, 0 at the inside edge and 1 a road width out: full speed over most of the
// width, a little slower on the loose dirt of the very inside and out by the band.
AnimationCurve TrackSpeedCurve() {
    // Each key is a position in road widths and a speed factor: on a road 10 units wide, the two
    // full-speed keys lie 1.2 and 7.5 units out from the inside edge.
    return AnimationCurve{{0.0f, 0.92f}, {0.12f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.9f}};
}

// One mesh name picks both the geometry and its materials, so the two cannot be mismatched by a
// caller. The offset is local to the parent and defaults to its origin.
engine::GameObject& MeshPart(engine::Transform& parent, const char* name, const char* mesh,
                             engine::Vector3 at = {}) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

// Looping comes from the sound table under the same name as the clip, so a call site cannot loop a
// one-shot by mistake. Each call adds another AudioSource, and several may share one object.
engine::AudioSource& Source(engine::GameObject& go, const char* clip, float volume) {
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = Sounds::Get(clip);
    source.loop = Sounds::Loops(clip);
    source.playOnAwake = false;
    source.SetVolume(volume);
    return source;
}

// The rider on the bike, the sounds and the effects; before the track rules are connected,
// so the off-track and contact effects are wired with the rest.
void Dress(engine::GameObject& root, bool computerRider) {
    // All that should lean with the bike goes under Model. The animations tilt this child, which
    // leaves the root with its rigidbody and collider upright.
    engine::GameObject& model = engine::GameObject::Create("Model", &root.transform());
    engine::GameObject& bikeModel = BuildBikeModel(model.transform(), "Bike_Classic");
    engine::GameObject& body = MeshPart(model.transform(), "Body", "rider_body");
    engine::GameObject& head = MeshPart(model.transform(), "Head", "rider_head", BikeLayout::kNeck);

    engine::GameObject& exhaust = engine::GameObject::Create("Exhaust", &model.transform());
    // Negative z points to the rear: the flames leave at exhaust height, 0.45 up, while the roost
    // sits lower and further back, by the ground.
    exhaust.transform().SetLocalPosition({0.12f, 0.45f, -0.85f});
    engine::GameObject& roost = engine::GameObject::Create("Roost", &model.transform());
    roost.transform().SetLocalPosition({0.0f, 0.1f, -0.95f});
    RaceEffects::AddWheelRoost(roost, {0.6f, 0.44f, 0.3f, 0.75f});

    auto& animations = root.AddComponent<BikerAnimationsController>();
    animations.bikeTransform = &model.transform();  // bike and rider lean as one
    animations.steerTransform = &head.transform();  // the rider looks into the slide
    // The wheels are looked up by child name, so these strings must match the names BuildBikeModel
    // gives its parts.
    animations.frontWheel = bikeModel.transform().Find("FrontWheel");
    animations.backWheel = bikeModel.transform().Find("RearWheel");
    animations.wheelRadius = BikeLayout::kRearWheelRadius;
    animations.maxTilt = 28.0f;
    animations.maxSteerRotation = 25.0f;
    animations.fastStartParticles = RaceEffects::AddBoostFlames(exhaust);

    // Takes the renderers and bike model created above, so those parts have to be built before the
    // skins are set up.
    auto& skins = root.AddComponent<DriverSkinsController>();
    skins.headRenderer = head.GetComponent<engine::MeshRenderer>();
    skins.bodyRenderer = body.GetComponent<engine::MeshRenderer>();
    skins.bikeObject = &bikeModel;

    // The trace skin's trail: a short thin ribbon from behind the rear wheel, fading out.
    engine::GameObject& traceObject = engine::GameObject::Create("Trace", &model.transform());
    traceObject.transform().SetLocalPosition({0.0f, 0.3f, -0.85f});
    auto& trail = traceObject.AddComponent<engine::TrailRenderer>();
    trail.time = 0.45f;
    trail.startWidth = 0.22f;
    trail.endWidth = 0.0f;
    trail.minVertexDistance = 0.4f;
    trail.SetSharedMaterial(Art::Material("trace"));
    auto& trace = root.AddComponent<BikeTrace>();
    trace.skins = &skins;
    trace.trail = &trail;

    // The player's engine in front, the others quieter so the field does not drown it.
    engine::GameObject& sound = engine::GameObject::Create("Audio", &root.transform());
    // Scales every volume of this bike: the engine loop starts at 0.6 for the player and 0.6 *
    // 0.35 = 0.21 for a computer rider, and the volume range shrinks from 0.35..0.9 to about
    // 0.12..0.32.
    const float loud = computerRider ? 0.35f : 1.0f;
    auto& audio = sound.AddComponent<BikeAudio>();
    audio.bike = root.GetComponent<BikeController>();
    audio.prepareAudioSource = Source(sound, "engine_idle", 0.5f * loud);
    audio.engineLoopAudioSource = Source(sound, "engine_loop", 0.6f * loud);
    audio.boostStartAudioSource = Source(sound, "boost", 0.9f * loud);
    audio.outsideTrackAudioSource = Source(sound, "offtrack_dirt", 0.5f * loud);
    // Stays just inside the scale of engine_loop, where 0.5 is idle and 2 is full revs. With 6000
    // rpm at pitch 1, the top of 1.9 sounds like 11400 rpm.
    audio.pitchMinMax = {0.55f, 1.9f};
    audio.volumeMinMax = {0.35f * loud, 0.9f * loud};
    audio.startPreparePitch = 0.6f;
    audio.randomizePitchAndVolume = computerRider;
    audio.randomizationRange = 0.08f;

    auto& offroad = root.AddComponent<OffroadBikeEffects>();
    offroad.offroadEffectParent = &roost.transform();
    root.AddComponent<CollisionBikeEffects>();

    // BuildBike adds the sensor before calling Dress. Were that order reversed, this check would
    // skip the hookup without a word and the dirt sound would never hear of leaving the track. The
    // handlers are bound to the address of this bike's own BikeAudio, which sits in a child of the
    // same root.
    if (auto* sensor = root.GetComponent<OutsideTrackSensor>()) {
        using Handler = engine::Delegate<void()>;
        sensor->OnBikeOffroad += Handler::Bind<&BikeAudio::OnOutsideTrack>(&audio);
        sensor->OnBikeBackOnTrack += Handler::Bind<&BikeAudio::OnBackOnTrack>(&audio);
    }
    if (!computerRider) root.AddComponent<BikeInput>();
}

void BuildBike(engine::GameObject& root, bool computerRider, Looks looks) {
    const int moto = RaceLayers::Moto();
    root.layer = moto;

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = BikeTemplates::kMass;
    body.useGravity = false;
    // With gravity off and height and rotation frozen, physics can only slide the bike across the
    // ground plane: a collision cannot lift it, tip it or spin it round.
    body.constraints = engine::RigidbodyConstraints::FreezePositionY |
                       engine::RigidbodyConstraints::FreezeRotation;

    engine::GameObject& hull = engine::GameObject::Create("Collider", &root.transform());
    // The collider is on this child, so it needs the bike layer too, not just the root.
    hull.layer = moto;
    auto& box = hull.AddComponent<engine::BoxCollider>();
    box.size = {BikeTemplates::kBodyWidth, BikeTemplates::kBodyHeight, BikeTemplates::kBodyLength};
    // Raising the centre by half the height puts the bottom of the box level with the root's
    // origin, so the root marks the ground under the bike.
    box.center = {0.0f, BikeTemplates::kBodyHeight * 0.5f, 0.0f};
    hull.AddComponent<BikeCollisionController>();

    if (!computerRider) root.tag = "Player";  // the bike the game modes act on
    root.AddComponent<TrackSensor>().speedModifier = TrackSpeedCurve();
    root.AddComponent<BikeController>();
    root.AddComponent<TrackWatch>();
    root.AddComponent<OutsideTrackSensor>();
    root.AddComponent<OffroadPenalty>();
    root.AddComponent<BikeDirectionTracker>();
    // Only the player's disqualification may bring up panels; a computer rider's passes without
    // them.
    root.AddComponent<BikeDisqualificationController>().showUIPanels = !computerRider;
    if (computerRider) root.AddComponent<BikeAI>().UseRacingTuning();
    // Has to follow BikeController and OutsideTrackSensor, which Dress looks up on the root, and
    // precede Connect, which wires the effects that Dress adds.
    if (looks == Looks::Dressed) Dress(root, computerRider);
    BikeTrackRules::Connect(root);
}

}  // namespace

engine::Template BikeTemplates::PlayerBike() {
    return engine::Template{"Bikes/PlayerBike",
                            [](engine::GameObject& root) { BuildBike(root, false, Looks::Bare); }};
}

engine::Template BikeTemplates::AIBike() {
    return engine::Template{"Bikes/AIBike",
                            [](engine::GameObject& root) { BuildBike(root, true, Looks::Bare); }};
}

engine::Template BikeTemplates::DressedPlayerBike() {
    return engine::Template{"Bikes/DressedPlayerBike", [](engine::GameObject& root) {
                                BuildBike(root, false, Looks::Dressed);
                            }};
}

// The same base as AIBike plus the dressing, with its sounds at the quieter computer-rider level
// and no BikeInput, since BikeAI does the riding.
engine::Template BikeTemplates::DressedAIBike() {
    return engine::Template{"Bikes/DressedAIBike", [](engine::GameObject& root) {
                                BuildBike(root, true, Looks::Dressed);
                            }};
}

}  // namespace content
