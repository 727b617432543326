// GLSL bodies of the built-in shaders, shared by GL 3.3 core and GL ES 3.0 (GlProgram adds the
// #version line). Only ES 3.0 features: no geometry stages, no texture gather, no
// implicit conversions. Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour.
//
// Matrices come straight from the engine: camera space is left-handed with z forward and
// Camera::projectionMatrix already yields GL clip space (w = view depth, near at z = -1), so
// world shaders multiply them as they are. Fog factors are 1 for no fog.
#pragma once

namespace engine::gl::shaders {

// Put before every world fragment shader. The program variant defines FOG_MODE (0 off,
// 1 linear, 2 exponential, 3 exponential squared) and MAIN_TEXTURE when the material has a
// texture: software GL runs every branch of a shader for each pixel, so what a material does
// not use is compiled out rather than skipped at run time.
inline constexpr const char* kFogFunction = R"(
uniform vec3 uFogParams;   // density, start, end
uniform vec3 uFogColor;
uniform sampler2D uMainTex;
float FogFactor(float depth) {
#if FOG_MODE == 1
    return clamp((uFogParams.z - depth) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    return clamp(exp(-uFogParams.x * depth), 0.0, 1.0);
#elif FOG_MODE == 3
    float d = uFogParams.x * depth;
    return clamp(exp(-d * d), 0.0, 1.0);
#else
    return 1.0;
#endif
}
vec4 MainTexel(vec2 uv) {
#ifdef MAIN_TEXTURE
    return texture(uMainTex, uv);
#else
    return vec4(1.0);
#endif
}
)";

// What every mesh vertex shader reads; the backend puts it before kMeshVertex and
// kToonVertexLitVertex.
inline constexpr const char* kMeshVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;   // tiling xy, offset zw
)";

// Meshes: Toon and Unlit share it.
inline constexpr const char* kMeshVertex = R"(
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 view = uView * (uModel * vec4(aPosition, 1.0));
    vDepth = view.z;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// Ramp lighting: n.l picks a place on the ramp, the ramp blends the secondary (shadow side)
// colour into the primary (lit side) colour; ambient adds on top.
inline constexpr const char* kToonFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uColor;
uniform sampler2D uRamp;
uniform vec3 uLightDir;    // the way the light travels, world space, unit length
uniform vec3 uPrimary;
uniform vec3 uSecondary;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 albedo = MainTexel(vUv) * uColor * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, -uLightDir);
    vec3 ramp = texture(uRamp, vec2(clamp(ndl * 0.5 + 0.5, 0.0, 1.0), 0.5)).rgb;
    vec3 light = mix(uSecondary, uPrimary, ramp);
    vec3 c = albedo.rgb * (light + uAmbient);
    c = mix(uFogColor, c, FogFactor(vDepth));
    fragColor = vec4(c, albedo.a);
}
)";

// Toon lit per vertex, for triangles that each face one way (GlMeshCache's flat
// ranges): the ramp and light then come out the same at every pixel of a triangle, so
// working them out three times per triangle instead of once per pixel gives the same
// picture for a fraction of the fill cost. The vertex colour, material colour and light
// travel as one value; two-sided materials stay per pixel (a back face flips the normal).
inline constexpr const char* kToonVertexLitVertex = R"(
uniform vec4 uColor;
uniform sampler2D uRamp;
uniform vec3 uLightDir;
uniform vec3 uPrimary;
uniform vec3 uSecondary;
uniform vec3 uAmbient;
out vec4 vShade;
out vec2 vUv;
out float vDepth;
void main() {
    vec4 view = uView * (uModel * vec4(aPosition, 1.0));
    vDepth = view.z;
    vec3 n = normalize(uNormalMatrix * aNormal);
    float ndl = dot(n, -uLightDir);
    vec3 ramp = textureLod(uRamp, vec2(clamp(ndl * 0.5 + 0.5, 0.0, 1.0), 0.5), 0.0).rgb;
    vec3 light = mix(uSecondary, uPrimary, ramp) + uAmbient;
    vec4 albedo = uColor * aColor;
    vShade = vec4(albedo.rgb * light, albedo.a);
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    gl_Position = uProjection * view;
}
)";

inline constexpr const char* kToonVertexLitFragment = R"(
in vec4 vShade;
in vec2 vUv;
in float vDepth;
out vec4 fragColor;
void main() {
    vec4 c = MainTexel(vUv) * vShade;
    fragColor = vec4(mix(uFogColor, c.rgb, FogFactor(vDepth)), c.a);
}
)";

inline constexpr const char* kUnlitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = MainTexel(vUv) * uColor * vColor;
    fragColor = vec4(mix(uFogColor, c.rgb, FogFactor(vDepth)), c.a);
}
)";

// Particles, trails, lines and world sprites: coloured, textured geometry built on the CPU
// (world space, uModel identity) or a mesh drawn with the particle look.
inline constexpr const char* kParticleFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uColor;
uniform int uAdditive;     // additive blending: fog fades towards black instead
out vec4 fragColor;
void main() {
    vec4 c = MainTexel(vUv) * uColor * vColor;
    float f = FogFactor(vDepth);
    if (uAdditive == 1) c.rgb *= f;
    else c.rgb = mix(uFogColor, c.rgb, f);
    fragColor = c;
}
)";

// UI: positions in screen pixels (y up), uProjection maps them to clip space.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition.xy, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform int uCoverage;     // 1: the texture is the glyph atlas, coverage in its red channel
out vec4 fragColor;
void main() {
    vec4 t = texture(uMainTex, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace engine::gl::shaders
