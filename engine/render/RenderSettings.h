// Scene-wide lighting and fog, kept per runtime (a new test starts from the defaults).
#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsState {
    // Flat ambient light; the "sky" colour of a gradient ambient is the same value.
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f, fogEndDistance = 300.0f;  // linear fog, world units
    Color skyboxColor{0.19f, 0.30f, 0.47f, 1.0f};  // what a camera clearing to sky shows
    Ref<Light> sun;  // the directional light shading the sky, if set
};

struct RenderSettings {
    static RenderSettingsState& Get();  // the current runtime's settings

    static Color ambientLight() { return Get().ambientLight; }
    static void SetAmbientLight(Color c) { Get().ambientLight = c; }
    static Color ambientSkyColor() { return Get().ambientLight; }
    static void SetAmbientSkyColor(Color c) { Get().ambientLight = c; }
    static bool fog() { return Get().fog; }
    static void SetFog(bool on) { Get().fog = on; }
    static Color fogColor() { return Get().fogColor; }
    static void SetFogColor(Color c) { Get().fogColor = c; }
    static Color skyboxColor() { return Get().skyboxColor; }
    static void SetSkyboxColor(Color c) { Get().skyboxColor = c; }
};

}  // namespace engine
