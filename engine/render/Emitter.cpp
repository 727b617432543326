/*
 * Simulates particle effects on the CPU. Play, Stop and Pause only change state and timers;
 * Advance does the work each frame: it ages and moves the live particles, then walks the emission
 * cycle, and last runs a pending stop action. Continuous emission gathers fractions in an
 * accumulator while FireBursts handles timed bursts, and both create particles through Emit and
 * EmitOne. Random choices come from NextRandom in a fixed order, so adding, removing or reordering
 * a draw changes how an effect looks for a given seed.
 */
#include "engine/render/Emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;  // units per second², as the physics world uses
// Keeps the cycle loop in Advance moving: a cycle of zero length would use up no time and a
// looping system would never leave the loop.
constexpr float kMinDuration = 0.0001f;

}  // namespace

ParticleSystem::ParticleSystem() : randomSeed(Random::NextUInt()) {}

float ParticleSystem::NextRandom() {
    // Seeding waits for the first draw, so a randomSeed set after construction still takes effect.
    // Changing it later restarts the sequence at the next draw; assigning the same value does not.
    if (!seeded_ || seededWith_ != randomSeed) {
        rng_ = randomSeed;
        seededWith_ = randomSeed;
        seeded_ = true;
    }
    // splitmix64: small, fast, and the same on every platform.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The largest result
    // is 16777215 / 16777216, so 1 is never returned.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        if (ps->state_ == State::Playing) continue;
        // Only a stopped system is rewound; a paused one keeps its time, delay and accumulator.
        // Particles left from an earlier run stay alive, and forgetting the last position keeps a
        // move made while stopped from counting as distance travelled.
        if (ps->state_ == State::Stopped) {
            ps->time_ = 0;
            ps->delayLeft_ = std::max(0.0f, ps->main.startDelay);
            ps->emissionEnded_ = false;
            ps->emitAccumulator_ = 0;
            ps->burstFired_.assign(ps->emission.bursts.size(), 0);
            ps->hasLastPosition_ = false;
        }
        ps->state_ = State::Playing;
        // Restarting before the old particles have died cancels the stop action that was waiting
        // for them.
        ps->stopActionPending_ = false;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles_.clear();
        // Stopping an already stopped system does not arm the action again. Advance runs it later,
        // even when the particles are cleared here.
        if (ps->state_ != State::Stopped) ps->stopActionPending_ = true;
        ps->state_ = State::Stopped;
        ps->time_ = 0;
        ps->emissionEnded_ = false;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren))
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && emission.enabled && delayLeft_ <= 0 && !emissionEnded_;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!particles_.empty() || state_ != State::Stopped) return true;
    if (!withChildren) return false;
    // The search already covers the whole subtree, so each system is asked about itself alone.
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && ps->IsAlive(false)) return true;
    return false;
}

Matrix4x4 ParticleSystem::simulationToWorld() const {
    return main.simulationSpace == ParticleSystemSimulationSpace::Local ? transform().localToWorldMatrix()
                                                                        : Matrix4x4::identity();
}

void ParticleSystem::Awake() { lastPosition_ = transform().position(); }

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Register(*this);
    if (main.playOnAwake) {
        // Enabling restarts a play-on-awake effect from its beginning.
        particles_.clear();
        // Play skips a playing system and merely resumes a paused one, so the state must be
        // Stopped for a real restart.
        state_ = State::Stopped;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    // An inactive effect shows nothing and resumes nothing: it is stopped and cleared.
    particles_.clear();
    state_ = State::Stopped;
    stopActionPending_ = false;
    if (Runtime::currentOrNull()) RenderSystem::Get().Unregister(*this);
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped and no random numbers are drawn; living particles
    // are not replaced. A negative limit counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;

    // Start point and direction in the shape's own space (+z is the shape's axis).
    Vector3 pos, dir = Vector3::forward();
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                // The square root spreads points evenly over the disc: a draw of 0.25 gives r =
                // 0.5, and the inner half of the radius holds a quarter of the area.
                float a = NextRandom() * 2.0f * Mathf::PI, r = std::sqrt(NextRandom());
                Vector3 radial{std::cos(a) * r, std::sin(a) * r, 0};
                pos = radial * shape.radius;
                // Particles at the centre fly straight and those on the rim lean by the full
                // angle: at 45 degrees spread is 1, so r = 1 gives equal sideways and forward
                // parts. The clamp stays below 90, where the tangent has no finite value.
                float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.9f) * Mathf::Deg2Rad);
                dir = (Vector3::forward() + radial * spread).normalized();
                break;
            }
            case ParticleSystemShapeType::Circle: {
                float a = NextRandom() * 2.0f * Mathf::PI, r = std::sqrt(NextRandom());
                Vector3 radial{std::cos(a) * r, std::sin(a) * r, 0};
                pos = radial * shape.radius;
                // Too close to the centre there is no usable outward direction, so a fixed one is
                // used.
                dir = radial.magnitude() > 1e-5f ? radial.normalized() : Vector3::right();
                break;
            }
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // Uniform direction from two draws, then a radius with uniform volume density.
                float zc = NextRandom() * 2.0f - 1.0f, a = NextRandom() * 2.0f * Mathf::PI;
                float s = std::sqrt(std::max(0.0f, 1.0f - zc * zc));
                dir = {std::cos(a) * s, std::sin(a) * s, zc};
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                // The cube root does for volume what the square root does for the disc: a draw of
                // 0.125 gives half the radius, which encloses an eighth of the sphere.
                pos = dir * (shape.radius * std::cbrt(NextRandom()));
                break;
            }
            case ParticleSystemShapeType::Box:
                // A unit cube around the origin; shape.scale below gives it its real size, and
                // radius plays no part.
                pos = {NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f};
                dir = Vector3::forward();
                break;
        }
        if (shape.randomDirectionAmount > 0) {
            float zc = NextRandom() * 2.0f - 1.0f, a = NextRandom() * 2.0f * Mathf::PI;
            float s = std::sqrt(std::max(0.0f, 1.0f - zc * zc));
            Vector3 rnd{std::cos(a) * s, std::sin(a) * s, zc};
            dir = Vector3::Lerp(dir, rnd, shape.randomDirectionAmount).normalized();
        }
        Quaternion rot = Quaternion::Euler(shape.rotation);
        // Scale comes first, along the shape's own axes, then rotation, then the offset. The
        // direction is only rotated, so stretching a shape does not bend the flight paths.
        pos = rot * Vector3::Scale(pos, shape.scale) + shape.position;
        dir = rot * dir;
    }

    Particle p;
    // World-space particles are converted once, at birth, and no longer follow the emitter. Local
    // ones stay in its space and move with it through simulationToWorld().
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        dir = transform().TransformDirection(dir);
    } else {
        p.position = pos;
    }
    // The lower bound keeps age / lifetime in Advance from dividing by zero.
    p.lifetime = std::max(1e-4f, main.startLifetime.Evaluate(NextRandom()));
    p.velocity = dir * main.startSpeed.Evaluate(NextRandom());
    p.startSize = p.size = main.startSize.Evaluate(NextRandom());
    p.rotation = main.startRotation.Evaluate(NextRandom());
    p.startColor = p.color = main.startColor.Evaluate(NextRandom());
    // Advance creates particles after its update loop, so the starting multipliers are applied
    // here for the frame of birth.
    if (colorOverLifetime.enabled) p.color = p.startColor * colorOverLifetime.start;
    if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.start;
    particles_.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
    // Bursts may have been added or removed during play; new entries start with no shots fired.
    burstFired_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleSystemBurst& b = emission.bursts[i];
        // A positive interval lets a burst with cycleCount 0 step past the end of the window
        // instead of repeating forever at one time.
        const float interval = std::max(b.repeatInterval, 0.0001f);
        for (;;) {
            int k = burstFired_[i];
            if (b.cycleCount > 0 && k >= b.cycleCount) break;
            float at = b.time + static_cast<float>(k) * interval;
            // The window includes from and excludes to, so a shot on a frame boundary fires once.
            // With time 0 and interval 0.5, the window 0.4 to 1.0 fires the shot at 0.5 and leaves
            // the one at 1.0 to the next. Shots before the window are counted without emitting.
            if (at >= to || at < from - 1e-6f) {
                if (at < from - 1e-6f) {  // missed while the cycle began later (start mid-cycle)
                    ++burstFired_[i];
                    continue;
                }
                break;
            }
            // Counted before the probability roll, so a failed roll still uses up the shot.
            ++burstFired_[i];
            if (NextRandom() <= b.probability || b.probability >= 1.0f) {
                int n = static_cast<int>(std::lround(b.count.Evaluate(NextRandom())));
                Emit(n);
            }
        }
    }
}

void ParticleSystem::Advance(float scaledDt, float unscaledDt) {
    if (state_ == State::Paused) return;
    const float dt = std::max(0.0f, (main.useUnscaledTime ? unscaledDt : scaledDt) * main.simulationSpeed);

    // Age and move what is alive.
    Vector3 g = Vector3::down() * (kGravity * main.gravityModifier);
    // Gravity points down in the world; local particles need it turned into the emitter's space,
    // or a tilted emitter would make them fall sideways.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) g = transform().InverseTransformDirection(g);
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        // Velocity changes before position, so gravity acts in the same step: from rest with dt =
        // 0.1 and a modifier of 1, a particle drops about 0.098 units.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        p.color = colorOverLifetime.enabled ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t)
                                            : p.startColor;
        p.size = sizeOverLifetime.enabled ? p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                                          : p.startSize;
    }

    const Vector3 here = transform().position();
    const float moved = hasLastPosition_ ? Vector3::Distance(here, lastPosition_) : 0.0f;
    lastPosition_ = here;
    hasLastPosition_ = true;

    if (state_ == State::Playing) {
        float left = dt;
        if (delayLeft_ > 0) {
            // The delay takes only its share of the frame: with 0.01 s left to wait and dt =
            // 0.016, emission still gets 0.006 s.
            const float wait = std::min(delayLeft_, left);
            delayLeft_ -= wait;
            left -= wait;
        }
        if (delayLeft_ <= 0 && !emissionEnded_) {
            const float duration = std::max(main.duration, kMinDuration);
            if (emission.enabled && moved > 0) {
                emitAccumulator_ += emission.rateOverDistance.Evaluate(NextRandom()) * moved;
            }
            const float rate = emission.enabled ? emission.rateOverTime.Evaluate(NextRandom()) : 0.0f;
            for (;;) {
                // One frame may cross the end of a cycle, even several times. With duration 1,
                // time_ 0.9 and dt 0.25, a looping system covers 0.9 to 1, then 0 to 0.15; at 10
                // per second that adds 2.5 particles.
                const bool reachesEnd = left >= duration - time_;
                const float to = reachesEnd ? duration : time_ + left;
                if (emission.enabled) {
                    emitAccumulator_ += rate * (to - time_);
                    FireBursts(time_, to);
                }
                left -= to - time_;
                time_ = to;
                if (!reachesEnd) break;
                if (!main.loop) {
                    emissionEnded_ = true;
                    break;
                }
                time_ = 0;
                burstFired_.assign(emission.bursts.size(), 0);
                if (left <= 0) break;
            }
            if (emission.enabled) {
                // Only whole particles are emitted and the fraction carries over: 2.5 emits 2 and
                // keeps 0.5, so low rates still come out right over many frames.
                const int n = static_cast<int>(emitAccumulator_);
                emitAccumulator_ -= static_cast<float>(n);
                Emit(n);
            } else {
                emitAccumulator_ = 0;
            }
        }
        // A non-looping system stays in the playing state until its last particle dies, then goes
        // on to the stop action below in the same call.
        if (emissionEnded_ && particles_.empty()) {
            state_ = State::Stopped;
            time_ = 0;
            emissionEnded_ = false;
            stopActionPending_ = true;
        }
    }

    if (state_ == State::Stopped && stopActionPending_ && particles_.empty()) {
        // Cleared before the action runs, so one stop triggers it once.
        stopActionPending_ = false;
        switch (main.stopAction) {
            case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
            case ParticleSystemStopAction::Destroy: Object::Destroy(gameObject()); break;
            case ParticleSystemStopAction::None: break;
        }
    }
}

}  // namespace engine
