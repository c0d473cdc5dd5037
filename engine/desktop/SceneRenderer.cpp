#include "engine/desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine::desktop {

namespace {

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vShadow = uShadowViewProj * world;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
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
    vec3 n = normalize(vNormal);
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
    float f = exp(-uFogDensity * length(vWorld - uCameraPosition));
    color = mix(uFogColor, color, f);
    fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr const char* kParticleVertex = R"(#version 330 core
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

constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float soft = 1.0 - smoothstep(0.4, 1.0, length(vCorner));
    fragColor = vec4(pow(vColor.rgb, vec3(1.0 / 2.2)), vColor.a * soft);
}
)";

// Uniform locations of the lit program, looked up once.
struct LitUniforms {
    GLint model, normalMatrix, viewProj, shadowViewProj, color, emission, cameraPosition,
        sunDirection, sunColor, skyAmbient, groundAmbient, shadowMap, shadows, shadowTexel,
        lampCount, lampPosition, lampColor, lampDirection, fogColor, fogDensity;
};

LitUniforms LitLocations(const GlProgram& p) {
    return {
        p.Location("uModel"),          p.Location("uNormalMatrix"),  p.Location("uViewProj"),
        p.Location("uShadowViewProj"), p.Location("uColor"),         p.Location("uEmission"),
        p.Location("uCameraPosition"), p.Location("uSunDirection"),  p.Location("uSunColor"),
        p.Location("uSkyAmbient"),     p.Location("uGroundAmbient"), p.Location("uShadowMap"),
        p.Location("uShadows"),        p.Location("uShadowTexel"),   p.Location("uLampCount"),
        p.Location("uLampPosition"),   p.Location("uLampColor"),     p.Location("uLampDirection"),
        p.Location("uFogColor"),       p.Location("uFogDensity")};
}

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    int subMesh = 0;
    Matrix4 model{1.0f};
    Color color = Color::White();
    Vector3 emission{0.0f};
    bool receiveShadows = true;
    bool castShadows = true;
    bool visible = true;
    float distance = 0.0f;
    Bounds bounds;
};

// The main colour by the names content and the framework's painters use.
Color BaseColor(const Material& m) {
    for (std::string_view name : {"_Color", "_BaseColor", "_DiffuseColor"})
        if (m.HasProperty(name)) return m.GetColor(name);
    return Color::White();
}

Vector3 Emission(const Material& m) {
    if (!m.IsKeywordEnabled("_EMISSION")) return Vector3(0.0f);
    const Color e = m.GetColor("_EmissionColor");
    return Vector3(e.r, e.g, e.b);
}

// Planes of the view volume, each (normal, distance) with the inside positive.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    const Matrix4 t = glm::transpose(m);
    std::array<Vector4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& p : planes) p /= glm::length(Vector3(p));
    return planes;
}

bool Outside(const std::array<Vector4, 6>& planes, const Bounds& b) {
    const Vector3 c = b.center;
    const Vector3 e = b.extents;
    for (const Vector4& p : planes) {
        const float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (glm::dot(Vector3(p), c) + p.w < -r) return true;
    }
    return false;
}

Matrix4 CameraView(const Transform& t) {
    Matrix4 pose = glm::mat4_cast(t.Rotation());
    pose[3] = Vector4(t.Position(), 1.0f);
    return glm::inverse(pose);
}

Matrix4 CameraProjection(const Camera& camera, float aspect) {
    const float nearPlane = std::max(camera.nearClipPlane, 0.01f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 0.01f);
    if (camera.orthographic) {
        const float h = camera.orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect,
                                 nearPlane, farPlane);
}

// A repeatable number in [0, 1) for particle i of a system.
float Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

Vector3 Direction(std::uint32_t seed, std::uint32_t i, const Vector3& axis, float spread) {
    const float u = Hash(seed, i * 2u);
    const float v = Hash(seed, i * 2u + 1u);
    const float cosTheta = 1.0f - u * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = v * 6.2831853f;
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 x = glm::normalize(glm::cross(helper, axis));
    const Vector3 y = glm::cross(axis, x);
    return axis * cosTheta + (x * std::cos(phi) + y * std::sin(phi)) * sinTheta;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kLitVertex, kLitFragment),
      depth_(kDepthVertex, kDepthFragment),
      particle_(kParticleVertex, kParticleFragment) {
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    constexpr GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
}

Camera* SceneRenderer::ViewCamera() {
    if (Camera* main = Camera::Main()) return main;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

void SceneRenderer::Draw(int width, int height, double seconds) {
    stats_ = SceneStats{};
    Camera* camera = ViewCamera();
    // The shadow pass draws elsewhere; the picture goes back where the caller bound it.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // The sun: the strongest directional light; the lamps: the point and spot lights nearest.
    const Light* sun = nullptr;
    std::vector<const Light*> lamps;
    for (const Light* light : FindObjectsOfType<Light>()) {
        if (!light->enabled() || light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            if (!sun || light->intensity > sun->intensity) sun = light;
        } else {
            lamps.push_back(light);
        }
    }
    const float daylight = sun ? std::clamp(sun->intensity, 0.0f, 1.0f) : 0.0f;
    const Vector3 sky =
        glm::mix(Vector3(0.03f, 0.04f, 0.07f), Vector3(0.55f, 0.7f, 0.88f), daylight);

    glBindVertexArray(0);
    glViewport(0, 0, width, height);
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || width <= 0 || height <= 0) {
        meshes_.EndFrame();
        return;
    }

    const Transform& eye = camera->transform();
    const Vector3 eyePosition = eye.Position();
    const Matrix4 view = CameraView(eye);
    const Matrix4 projection =
        CameraProjection(*camera, static_cast<float>(width) / static_cast<float>(height));
    const Matrix4 viewProj = projection * view;
    const auto planes = FrustumPlanes(viewProj);

    std::sort(lamps.begin(), lamps.end(), [&](const Light* a, const Light* b) {
        const Vector3 da = a->transform().Position() - eyePosition;
        const Vector3 db = b->transform().Position() - eyePosition;
        return glm::dot(da, da) < glm::dot(db, db);
    });
    if (lamps.size() > kMaxLamps) lamps.resize(kMaxLamps);

    // Gather what is drawn.
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    for (const MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const auto* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const GpuMesh* mesh = meshes_.Get(filter->sharedMesh());
        if (!mesh) continue;
        const Bounds bounds = renderer->bounds();
        const bool visible = renderer->shadowCastingMode != ShadowCastingMode::ShadowsOnly;
        const bool casts = renderer->shadowCastingMode != ShadowCastingMode::Off;
        const bool inView = !Outside(planes, bounds);
        if (!inView) ++stats_.culled;
        if (!inView && !casts) continue;
        const Matrix4& model = renderer->transform().LocalToWorldMatrix();
        const auto& materials = renderer->sharedMaterials();
        const float distance = glm::length(bounds.center - eyePosition);
        for (int s = 0; s < static_cast<int>(mesh->subMeshes.size()); ++s) {
            if (mesh->subMeshes[static_cast<std::size_t>(s)].count == 0) continue;
            DrawItem d;
            d.mesh = mesh;
            d.subMesh = s;
            d.model = model;
            d.receiveShadows = renderer->receiveShadows;
            d.castShadows = casts;
            d.visible = visible && inView;
            d.distance = distance;
            d.bounds = bounds;
            if (!materials.empty()) {
                const auto& m = materials[std::min<std::size_t>(static_cast<std::size_t>(s),
                                                                materials.size() - 1)];
                if (m) {
                    d.color = BaseColor(*m);
                    d.emission = Emission(*m);
                }
            }
            if (d.color.a < 0.999f || mesh->translucentVertices) {
                d.castShadows = false;
                if (d.visible) blended.push_back(d);
            } else {
                opaque.push_back(d);
            }
        }
    }

    // Shadow map: an orthographic box round the part of the road ahead of the camera.
    Matrix4 shadowViewProj(1.0f);
    const bool shadows = sun && sun->shadows != LightShadows::None;
    Vector3 sunDirection(0.0f, 1.0f, 0.0f);
    if (sun) sunDirection = -glm::normalize(sun->transform().Forward());
    if (shadows) {
        constexpr float kHalf = 40.0f;
        constexpr float kDepth = 150.0f;
        Vector3 forward = eye.Forward();
        forward.y = 0.0f;
        forward = glm::dot(forward, forward) > 1e-6f ? glm::normalize(forward) : Vector3(0, 0, 1);
        Vector3 centre = eyePosition + forward * (kHalf * 0.6f);
        const Vector3 up = std::fabs(sunDirection.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Matrix4 lightView = glm::lookAtLH(centre + sunDirection * kDepth * 0.5f, centre, up);
        // Whole texels, so the shadows do not crawl as the camera moves.
        const float texel = 2.0f * kHalf / kShadowMapSize;
        Vector4 origin = lightView * Vector4(0, 0, 0, 1);
        lightView[3].x -= std::fmod(origin.x, texel);
        lightView[3].y -= std::fmod(origin.y, texel);
        shadowViewProj = glm::orthoLH_NO(-kHalf, kHalf, -kHalf, kHalf, 0.1f, kDepth) * lightView;

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        depth_.Use();
        glUniformMatrix4fv(depth_.Location("uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(shadowViewProj));
        const GLint modelAt = depth_.Location("uModel");
        const auto shadowPlanes = FrustumPlanes(shadowViewProj);
        for (const DrawItem& d : opaque) {
            if (!d.castShadows || Outside(shadowPlanes, d.bounds)) continue;
            glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(d.model));
            glBindVertexArray(d.mesh->vao);
            const auto& range = d.mesh->subMeshes[static_cast<std::size_t>(d.subMesh)];
            glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(range.first * sizeof(GLuint)));
            ++stats_.shadowDraws;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }

    // The picture.
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Content winds its triangles clockwise seen from the front.
    glFrontFace(GL_CW);

    const LitUniforms u = LitLocations(lit_);
    lit_.Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, glm::value_ptr(shadowViewProj));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(eyePosition));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection));
    Vector3 sunColor(0.0f);
    if (sun) sunColor = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    const Vector3 skyAmbient =
        glm::mix(Vector3(0.06f, 0.07f, 0.1f), Vector3(0.35f, 0.4f, 0.48f), daylight);
    const Vector3 groundAmbient = skyAmbient * 0.45f;
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(skyAmbient));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(groundAmbient));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(sky));
    glUniform1f(u.fogDensity, 0.0025f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(u.shadowMap, 0);
    glUniform1f(u.shadowTexel, 1.0f / kShadowMapSize);

    std::array<Vector4, kMaxLamps> lampPosition{};
    std::array<Vector4, kMaxLamps> lampColor{};
    std::array<Vector4, kMaxLamps> lampDirection{};
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const Light& l = *lamps[i];
        lampPosition[i] = Vector4(l.transform().Position(), std::max(l.range, 0.01f));
        const Vector3 c = Vector3(l.color.r, l.color.g, l.color.b) * l.intensity;
        if (l.type == LightType::Spot) {
            const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            lampColor[i] = Vector4(c, std::cos(half));
            lampDirection[i] =
                Vector4(glm::normalize(l.transform().Forward()), std::cos(half * 0.7f));
        } else {
            lampColor[i] = Vector4(c, -2.0f);
        }
    }
    stats_.lamps = static_cast<int>(lamps.size());
    stats_.sun = sun != nullptr;
    glUniform1i(u.lampCount, static_cast<GLint>(lamps.size()));
    glUniform4fv(u.lampPosition, kMaxLamps, glm::value_ptr(lampPosition[0]));
    glUniform4fv(u.lampColor, kMaxLamps, glm::value_ptr(lampColor[0]));
    glUniform4fv(u.lampDirection, kMaxLamps, glm::value_ptr(lampDirection[0]));

    auto drawOne = [&](const DrawItem& d) {
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(u.color, d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform3fv(u.emission, 1, glm::value_ptr(d.emission));
        glUniform1i(u.shadows, shadows && d.receiveShadows ? 1 : 0);
        // A mirrored object turns its triangles round.
        glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(d.mesh->vao);
        const auto& range = d.mesh->subMeshes[static_cast<std::size_t>(d.subMesh)];
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(range.first * sizeof(GLuint)));
        ++stats_.meshDraws;
    };

    // Near first, so hidden surfaces cost the least.
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    for (const DrawItem& d : opaque)
        if (d.visible) drawOne(d);

    // See-through surfaces far to near, over what is behind them; skid marks lie on the road,
    // so they are pulled towards the camera.
    std::sort(blended.begin(), blended.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    for (const DrawItem& d : blended) drawOne(d);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CW);

    DrawParticles(viewProj, eye.Right(), eye.Up(), seconds);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    meshes_.EndFrame();
}

void SceneRenderer::DrawParticles(const Matrix4& viewProj, const Vector3& right, const Vector3& up,
                                  double seconds) {
    constexpr int kMaxPerSystem = 200;
    particleVertices_.clear();
    auto quad = [&](const Vector3& centre, float size, const Color& c) {
        const Vector3 r = right * (size * 0.5f);
        const Vector3 u = up * (size * 0.5f);
        const Vector3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
        const float uv[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const Vector3& p = corners[k];
            particleVertices_.insert(particleVertices_.end(),
                                     {p.x, p.y, p.z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
        }
        ++stats_.particles;
    };

    for (auto it = bursts_.begin(); it != bursts_.end();)
        it = it->second.system ? std::next(it) : bursts_.erase(it);

    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        if (!system->enabled()) continue;
        const auto* renderer = system->GetComponent<ParticleSystemRenderer>();
        if (renderer && !renderer->enabled()) continue;
        Color tint = system->main.startColor;
        if (renderer && renderer->sharedMaterial()) {
            const Color m = BaseColor(*renderer->sharedMaterial());
            tint = Color(tint.r * m.r, tint.g * m.g, tint.b * m.b, tint.a * m.a);
        }
        const Transform& t = system->transform();
        const Vector3 origin = t.Position();
        const Vector3 axis = glm::normalize(t.Forward());
        const float lifetime = std::max(system->main.startLifetime, 0.05f);
        const float speed = system->main.startSpeed;
        const float size = std::max(system->main.startSize, 0.01f);
        const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(system));

        // A steady stream while it plays and emits: rate × lifetime particles in flight.
        if (system->isPlaying() && system->emission.enabled &&
            system->emission.EffectiveRateOverTime() > 0.0f) {
            const int count =
                std::min({static_cast<int>(system->emission.EffectiveRateOverTime() * lifetime),
                          system->main.maxParticles, kMaxPerSystem});
            for (int i = 0; i < count; ++i) {
                const double cycle = seconds / lifetime + static_cast<double>(i) / count;
                const auto generation = static_cast<std::uint32_t>(std::floor(cycle));
                const auto phase = static_cast<float>(cycle - std::floor(cycle));
                const float age = phase * lifetime;
                const Vector3 dir =
                    Direction(seed + generation, static_cast<std::uint32_t>(i), axis, 0.45f);
                const Vector3 p = origin + dir * (speed * age) + Vector3(0.0f, 0.3f * age, 0.0f);
                Color c = tint;
                c.a *= 1.0f - phase;
                quad(p, size * (0.6f + 0.8f * phase), c);
            }
        }

        // Emitted bursts fly out once and fade over one lifetime; the count stays in the engine.
        Burst& burst = bursts_[system];
        if (!burst.system) burst.system = Ref<ParticleSystem>(system);
        if (system->particleCount() > burst.lastCount) burst.startedAt = seconds;
        burst.lastCount = system->particleCount();
        if (burst.startedAt >= 0.0 && seconds - burst.startedAt < lifetime) {
            const auto age = static_cast<float>(seconds - burst.startedAt);
            const int count = std::min(burst.lastCount, kMaxPerSystem);
            for (int i = 0; i < count; ++i) {
                const Vector3 dir =
                    Direction(seed, static_cast<std::uint32_t>(i) + 7919u, axis, 3.1f);
                const Vector3 p =
                    origin + dir * (speed * age) - Vector3(0.0f, 4.9f * age * age, 0.0f);
                Color c = tint;
                c.a *= 1.0f - age / lifetime;
                quad(p, size, c);
            }
        }
    }
    if (particleVertices_.empty()) return;

    particle_.Use();
    glUniformMatrix4fv(particle_.Location("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / 9));
    glBindVertexArray(0);
}

}  // namespace engine::desktop
