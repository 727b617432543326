// CPU-simulated billboard particles. The system advances once per frame after LateUpdate
// (RenderSystem), with game time unless main.useUnscaledTime. Each system draws its random
// numbers from its own generator, seeded from engine::Random when it is created, so running
// effects does not shift the game's random sequence beyond that one draw.
//
// States: playing (emitting until a non-looping system's duration ends, then waiting for its
// particles to die), paused (nothing advances), stopped. Stopped systems keep simulating the
// particles they already have, so Stop(StopEmitting) lets a puff fade out.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderSystem;

// A value that is either a constant (min == max) or random between two constants.
struct MinMaxCurve {
    float min = 0, max = 0;
    constexpr MinMaxCurve() = default;
    constexpr MinMaxCurve(float constant) : min(constant), max(constant) {}  // NOLINT: reads as a float
    constexpr MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
    constexpr float constant() const { return max; }
    // t in 0..1 picks between min and max.
    constexpr float Evaluate(float t) const { return min + (max - min) * t; }
};

// A colour that is either constant or random between two colours.
struct MinMaxGradient {
    Color min = Color::white(), max = Color::white();
    constexpr MinMaxGradient() = default;
    constexpr MinMaxGradient(Color c) : min(c), max(c) {}  // NOLINT
    constexpr MinMaxGradient(Color a, Color b) : min(a), max(b) {}
    Color Evaluate(float t) const { return Color::Lerp(min, max, t); }
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemShapeType { Cone, Sphere, Hemisphere, Box, Circle };

struct ParticleSystemMainModule {
    float duration = 5.0f;               // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.0f;             // seconds after Play before the first cycle
    MinMaxCurve startLifetime = 5.0f;    // seconds
    MinMaxCurve startSpeed = 5.0f;       // units per second along the shape's direction
    MinMaxCurve startSize = 1.0f;        // world units
    MinMaxCurve startRotation = 0.0f;    // degrees, around the view axis
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;        // times 9.81 units/s² downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;        // advance with real time (menus at time scale 0)
    bool playOnAwake = true;             // plays whenever the component is enabled
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;  // once fully stopped
};

struct ParticleSystemBurst {
    float time = 0.0f;       // seconds into the cycle
    MinMaxCurve count = 30.0f;
    int cycleCount = 1;      // how often it fires per cycle; 0 = every repeatInterval forever
    float repeatInterval = 0.01f;
    float probability = 1.0f;
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;      // particles per second
    MinMaxCurve rateOverDistance = 0.0f;   // particles per world unit the system moves
    std::vector<ParticleSystemBurst> bursts;
    void SetBursts(std::vector<ParticleSystemBurst> b) { bursts = std::move(b); }
};

// Where particles start and which way they fly, in the system's local space (+z forward).
struct ParticleSystemShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;        // cone half-angle in degrees
    float radius = 1.0f;        // cone base, sphere, circle
    Vector3 position;           // offset of the shape
    Vector3 rotation;           // Euler degrees of the shape
    Vector3 scale = Vector3::one();  // box size, or a stretch of the other shapes
    float randomDirectionAmount = 0.0f;  // 0 = shape direction, 1 = fully random
};

// Multipliers from a particle's birth (t = 0) to its death (t = 1), linearly.
struct ParticleSystemColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::white(), end = Color::white();
};
struct ParticleSystemSizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f, end = 1.0f;
};

struct Particle {
    Vector3 position;      // in simulation space
    Vector3 velocity;      // units per second, simulation space
    float age = 0;         // seconds alive
    float lifetime = 1;    // seconds it lives
    float startSize = 1, size = 1;
    float rotation = 0;    // degrees
    Color startColor = Color::white(), color = Color::white();
    float remainingLifetime() const { return lifetime - age; }
};

class ParticleSystem : public Behaviour {
public:
    using StopBehavior = ParticleSystemStopBehavior;

    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;
    ParticleSystemShapeModule shape;
    ParticleSystemColorOverLifetimeModule colorOverLifetime;
    ParticleSystemSizeOverLifetimeModule sizeOverLifetime;
    uint32_t randomSeed = 0;  // set from engine::Random when the component is made

    ParticleSystem();

    // Starts (or resumes from a pause) this system and, by default, every particle system
    // below it. Playing systems go on unchanged; a stopped one starts a new cycle at time 0.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);  // removes live particles, state unchanged
    // Emits n particles now, whatever the state (they then simulate as usual).
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and inside the emission window (after the start delay, before a non-looping
    // system's duration ends).
    bool isEmitting() const;
    // Still has particles or will make more.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle (0..duration).
    float time() const { return time_; }
    // Live particles, in simulation space (see simulationToWorld()).
    const std::vector<Particle>& particles() const { return particles_; }
    // Maps particle positions to the world: the object's matrix in local space, identity in
    // world space.
    Matrix4x4 simulationToWorld() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    friend class RenderSystem;

    // One frame of simulation; called by RenderSystem with the frame's game and real time.
    void Advance(float scaledDt, float unscaledDt);
    void EmitOne();
    void FireBursts(float from, float to);
    float NextRandom();  // [0, 1)
    std::vector<ParticleSystem*> Targets(bool withChildren);

    State state_ = State::Stopped;
    float time_ = 0;           // within the cycle
    float delayLeft_ = 0;      // start delay still to wait
    bool emissionEnded_ = false;
    float emitAccumulator_ = 0;
    Vector3 lastPosition_;
    bool hasLastPosition_ = false;
    std::vector<int> burstFired_;  // how often each burst has fired this cycle
    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    uint32_t seededWith_ = 0;
    bool seeded_ = false;
    bool stopActionPending_ = false;  // run main.stopAction once the last particle is gone
};

}  // namespace engine
