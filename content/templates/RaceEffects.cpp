/*
 * Configures the particle effects of a bike, all starting from AddSystem. Dust, mud and sparks are
 * templates that build a system on a fresh root, and Register makes them available by name. Boost
 * flames and wheel roost are instead added straight to an object the caller already has, and the
 * system is returned for the caller to control.
 */
#include "content/templates/RaceEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Emitter.h"
#include "engine/render/EmitterRenderer.h"

namespace content {

using engine::Color;
using engine::ParticleSystem;

namespace {

// World space leaves emitted particles where they are when the bike moves on; in local space
// flames and roost would be carried along with it.
ParticleSystem& AddSystem(engine::GameObject& go) {
    auto& ps = go.AddComponent<ParticleSystem>();
    go.AddComponent<engine::ParticleSystemRenderer>();
    ps.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    return ps;
}

// Loose dirt kicked up and falling back: a looping spray, world space, so it trails the bike.
engine::Template Dirt(const char* name, Color light, Color dark, float size) {
    // The values are captured by copy because the lambda runs after Dirt has returned.
    return {name, [light, dark, size](engine::GameObject& root) {
                ParticleSystem& ps = AddSystem(root);
                ps.main.loop = true;
                ps.main.startLifetime = {0.5f, 0.9f};
                ps.main.startSpeed = {2.0f, 4.0f};
                // Dust with size 0.7 starts at 0.42 to 0.7, and the growth to 1.8 times below
                // takes the largest to 1.26.
                ps.main.startSize = {size * 0.6f, size};
                ps.main.startColor = {light, dark};
                ps.main.gravityModifier = 0.6f;
                ps.emission.rateOverTime = 45.0f;
                ps.shape.shapeType = engine::ParticleSystemShapeType::Cone;
                ps.shape.angle = 35.0f;
                ps.shape.radius = 0.3f;
                ps.shape.rotation = {-60.0f, 180.0f, 0.0f};  // up and backwards
                ps.colorOverLifetime.enabled = true;
                // White with zero alpha fades the dirt out without shifting its hue.
                ps.colorOverLifetime.end = {1, 1, 1, 0};
                ps.sizeOverLifetime.enabled = true;
                ps.sizeOverLifetime.end = 1.8f;
            }};
}

}  // namespace

engine::Template RaceEffects::OffroadDust() {
    return Dirt("Effects/OffroadDust", {0.78f, 0.66f, 0.5f, 0.8f}, {0.58f, 0.45f, 0.32f, 0.7f},
                0.7f);
}

engine::Template RaceEffects::OffroadMud() {
    return Dirt("Effects/OffroadMud", {0.35f, 0.26f, 0.18f, 0.9f}, {0.22f, 0.16f, 0.1f, 0.9f},
                0.45f);
}

engine::Template RaceEffects::CollisionSparks() {
    return {"Effects/CollisionSparks", [](engine::GameObject& root) {
                ParticleSystem& ps = AddSystem(root);
                // Sparks repeat every half second until something stops them or removes the
                // object. At 80 per second and at most 0.35 s of life, about 28 are alive at once.
                ps.main.loop = true;
                ps.main.duration = 0.5f;
                ps.main.startLifetime = {0.15f, 0.35f};
                ps.main.startSpeed = {4.0f, 8.0f};
                ps.main.startSize = {0.08f, 0.16f};
                ps.main.startColor = {Color{1.0f, 0.95f, 0.6f, 1}, Color{1.0f, 0.6f, 0.15f, 1}};
                ps.main.gravityModifier = 1.0f;
                ps.emission.rateOverTime = 80.0f;
                ps.shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
                ps.shape.radius = 0.1f;
                ps.colorOverLifetime.enabled = true;
                // Green drops to 0.3 and blue to 0 while alpha fades, so a spark reddens as it
                // dies.
                ps.colorOverLifetime.end = {1, 0.3f, 0, 0};
            }};
}

engine::ParticleSystem& RaceEffects::AddBoostFlames(engine::GameObject& exhaust) {
    ParticleSystem& ps = AddSystem(exhaust);
    // One burst per Play: 1.2 s at 90 per second gives about 108 particles, and the last are gone
    // 0.3 s after emission ends.
    ps.main.loop = false;
    ps.main.duration = 1.2f;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.15f, 0.3f};
    ps.main.startSpeed = {3.0f, 5.0f};
    ps.main.startSize = {0.25f, 0.45f};
    ps.main.startColor = {Color{1.0f, 0.85f, 0.3f, 1}, Color{1.0f, 0.35f, 0.05f, 1}};
    ps.emission.rateOverTime = 90.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps.shape.angle = 10.0f;
    ps.shape.radius = 0.05f;
    ps.shape.rotation = {0.0f, 180.0f, 0.0f};  // out of the back of the bike
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = {1, 0.2f, 0, 0};
    // Together with playOnAwake off, this hands the system over idle and with no particles left in
    // it.
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    return ps;
}

engine::ParticleSystem& RaceEffects::AddWheelRoost(engine::GameObject& wheel, Color dirt) {
    ParticleSystem& ps = AddSystem(wheel);
    ps.main.loop = true;
    ps.main.startLifetime = {0.35f, 0.6f};
    ps.main.startSpeed = {1.5f, 3.0f};
    ps.main.startSize = {0.25f, 0.5f};
    // The second colour is the same dirt at 80% brightness with alpha unchanged, so red 0.6
    // becomes 0.48.
    ps.main.startColor = {dirt, Color{dirt.r * 0.8f, dirt.g * 0.8f, dirt.b * 0.8f, dirt.a}};
    ps.main.gravityModifier = 0.5f;
    ps.main.maxParticles = 200;
    ps.emission.rateOverTime = 0.0f;
    // Emission follows distance alone, so a standing bike throws no dirt. At 20 units per second
    // it makes 50 particles a second, about 30 alive at 0.6 s of life, well under the cap of 200.
    ps.emission.rateOverDistance = 2.5f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps.shape.angle = 20.0f;
    ps.shape.radius = 0.15f;
    ps.shape.rotation = {-25.0f, 180.0f, 0.0f};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = {1, 1, 1, 0};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.end = 2.0f;
    return ps;
}

// Each name here repeats the one inside its template, so a rename has to change both.
void RaceEffects::Register() {
    engine::Templates::Register("Effects/OffroadDust", OffroadDust());
    engine::Templates::Register("Effects/OffroadMud", OffroadMud());
    engine::Templates::Register("Effects/CollisionSparks", CollisionSparks());
}

}  // namespace content
