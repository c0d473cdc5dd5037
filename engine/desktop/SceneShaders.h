#pragma once

// The scene renderer's GLSL programs.
namespace engine::desktop::shaders {

inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vShadow = uShadowViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Surfaces, and decals drawn over them. Built four ways, by what is defined after the version
// line: plain surfaces; TEXTURED, surfaces whose material has a main texture (UV (0, 0) is its
// lower-left corner); DECAL, a surface drawn again keeping the fragments inside the projector's
// unit box that face it, lit as the surface is; GLOW as well, the same as light added to the
// picture, unlit, so a glowing decal costs little.
inline constexpr const char* kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform int uLampCount;
uniform vec4 uLampPosition[8];
uniform vec4 uLampColor[8];
uniform vec4 uLampDirection[8];
uniform vec3 uFogColor;
uniform float uFogDensity;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uMainTexture;
#endif
#ifdef DECAL
uniform mat4 uWorldToDecal;
uniform vec3 uDecalForward;
uniform float uDecalFade;
uniform int uDecalTextured;
uniform sampler2D uDecalTexture;
#endif

float SunShadow(float slope) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * slope;
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.5 * uShadowTexel, p.z - bias));
    return lit * 0.25;
}

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uMainTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    vec3 n = normalize(vNormal);
    float f = exp(-uFogDensity * length(vWorld - uCameraPosition));
#ifdef DECAL
    vec3 p = (uWorldToDecal * vec4(vWorld, 1.0)).xyz;
    if (any(greaterThan(abs(p), vec3(0.5)))) discard;
    float facing = -dot(n, uDecalForward);
    if (facing <= 0.05) discard;
    vec4 picture =
        uDecalTextured != 0 ? texture(uDecalTexture, vec2(p.x + 0.5, 0.5 - p.y)) : vec4(1.0);
    base = uColor * picture;
#ifdef GLOW
    float edge = 1.0 - smoothstep(0.15, 1.0, length(p.xy * 2.0));
#else
    float edge = 1.0 - smoothstep(0.46, 0.5, max(abs(p.x), abs(p.y)));
#endif
    edge *= 1.0 - smoothstep(0.3, 0.5, abs(p.z));
    base.a *= edge * min(facing * 3.0, 1.0) * uDecalFade;
#ifdef GLOW
    vec3 glow = uEmission * picture.rgb * base.a * f;
    fragColor = vec4(pow(glow, vec3(1.0 / 2.2)), base.a);
    return;
#endif
#endif
    if (!gl_FrontFacing) n = -n;
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float sun = max(dot(n, uSunDirection), 0.0);
    light += uSunColor * sun * SunShadow(1.0 - sun);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPosition[i].xyz - vWorld;
        float d = length(toLamp);
        vec3 l = toLamp / max(d, 1e-4);
        float r = clamp(1.0 - (d * d) / (uLampPosition[i].w * uLampPosition[i].w), 0.0, 1.0);
        float fade = r * r;
        if (uLampColor[i].w > -1.5) {
            float c = dot(-l, uLampDirection[i].xyz);
            fade *= smoothstep(uLampColor[i].w, uLampDirection[i].w, c);
        }
        light += uLampColor[i].rgb * fade * max(dot(n, l), 0.0);
    }
    vec3 color = base.rgb * light + uEmission;
    color = mix(uFogColor, color, f);
    fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Camera-facing quads: particles (a soft disc) and flares (a bright core in a wide halo, added
// to the picture), told apart by uGlow.
inline constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
uniform int uGlow;
void main() {
    float r = length(vCorner);
    if (uGlow != 0) {
        float core = exp(-r * r * 40.0);
        float halo = max(1.0 - r, 0.0);
        halo *= halo * 0.35;
        float streak = exp(-abs(vCorner.y) * 60.0) * max(1.0 - abs(vCorner.x), 0.0) * 0.4;
        float a = (core + halo + streak) * vColor.a;
        fragColor = vec4(pow(vColor.rgb, vec3(1.0 / 2.2)) * a, a);
        return;
    }
    float soft = 1.0 - smoothstep(0.4, 1.0, r);
    fragColor = vec4(pow(vColor.rgb, vec3(1.0 / 2.2)), vColor.a * soft);
}
)";

}  // namespace engine::desktop::shaders
