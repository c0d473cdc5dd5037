#include "engine/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/SceneIndex.h"
#include "engine/desktop/SceneShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PipelineLensFlare.h"

namespace engine::desktop {

namespace {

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

bool Overlap(const Bounds& a, const Bounds& b) {
    const Vector3 d = glm::abs(a.center - b.center);
    const Vector3 reach = a.extents + b.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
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

// A projector's box as a matrix from the unit cube (-0.5..0.5 each way) to the world: the box
// is `size` wide, high and deep round `pivot`, in the projector's axes, carrying the hierarchy's
// scale only when the projector inherits it.
Matrix4 DecalBox(const DecalProjector& p) {
    const Transform& t = p.transform();
    Matrix4 m = glm::mat4_cast(t.Rotation());
    m[3] = Vector4(t.Position(), 1.0f);
    Vector3 pivot = p.pivot;
    Vector3 size = p.size;
    if (p.scaleMode == DecalScaleMode::InheritFromHierarchy) {
        const Vector3 scale = t.LossyScale();
        pivot *= scale;
        size *= scale;
    }
    m = glm::translate(m, pivot);
    return glm::scale(m, glm::max(glm::abs(size), Vector3(1e-4f)));
}

Bounds BoxBounds(const Matrix4& box) {
    const Vector3 centre(box[3]);
    const Vector3 extents =
        (glm::abs(Vector3(box[0])) + glm::abs(Vector3(box[1])) + glm::abs(Vector3(box[2]))) * 0.5f;
    Bounds b;
    b.center = centre;
    b.extents = extents;
    return b;
}

// The pixels a box covers on screen (x, y, width, height), so a decal's pass shades only
// there; the whole view when a corner lies behind the camera.
std::array<GLint, 4> ScreenRect(const Matrix4& box, const Matrix4& viewProj, int width,
                                int height) {
    Vector2 lo(1.0f), hi(-1.0f);
    for (int i = 0; i < 8; ++i) {
        const Vector4 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f,
                             1.0f);
        const Vector4 clip = viewProj * (box * corner);
        if (clip.w <= 1e-3f) return {0, 0, width, height};
        const Vector2 ndc = Vector2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    lo = glm::clamp(lo, Vector2(-1.0f), Vector2(1.0f));
    hi = glm::clamp(hi, Vector2(-1.0f), Vector2(1.0f));
    const auto x0 = static_cast<GLint>(std::floor((lo.x * 0.5f + 0.5f) * width));
    const auto y0 = static_cast<GLint>(std::floor((lo.y * 0.5f + 0.5f) * height));
    const auto x1 = static_cast<GLint>(std::ceil((hi.x * 0.5f + 0.5f) * width));
    const auto y1 = static_cast<GLint>(std::ceil((hi.y * 0.5f + 0.5f) * height));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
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

void DrawRange(const GpuMesh& mesh, int subMesh) {
    glBindVertexArray(mesh.vao);
    const auto& range = mesh.subMeshes[static_cast<std::size_t>(subMesh)];
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.first * sizeof(GLuint)));
}

}  // namespace

SceneRenderer::LitProgram SceneRenderer::MakeLit(const char* defines) {
    LitProgram lit;
    const std::string fragment =
        std::string("#version 330 core\n") + defines + shaders::kLitFragmentBody;
    lit.program = GlProgram(shaders::kLitVertex, fragment);
    const GlProgram& p = lit.program;
    lit.u = {
        p.Location("uModel"),          p.Location("uNormalMatrix"),  p.Location("uViewProj"),
        p.Location("uShadowViewProj"), p.Location("uColor"),         p.Location("uEmission"),
        p.Location("uCameraPosition"), p.Location("uSunDirection"),  p.Location("uSunColor"),
        p.Location("uSkyAmbient"),     p.Location("uGroundAmbient"), p.Location("uShadowMap"),
        p.Location("uShadows"),        p.Location("uShadowTexel"),   p.Location("uLampCount"),
        p.Location("uLampPosition"),   p.Location("uLampColor"),     p.Location("uLampDirection"),
        p.Location("uFogColor"),       p.Location("uFogDensity"),    p.Location("uWorldToDecal"),
        p.Location("uDecalForward"),   p.Location("uDecalFade"),     p.Location("uDecalTextured"),
        p.Location("uDecalTexture"),   p.Location("uMainTexture")};
    return lit;
}

SceneRenderer::SceneRenderer()
    : lit_(MakeLit("")),
      textured_(MakeLit("#define TEXTURED\n")),
      decal_(MakeLit("#define DECAL\n")),
      glow_(MakeLit("#define DECAL\n#define GLOW\n")),
      depth_(shaders::kDepthVertex, shaders::kDepthFragment),
      billboard_(shaders::kBillboardVertex, shaders::kBillboardFragment) {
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

    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardBuffer_);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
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
    glDeleteBuffers(1, &billboardBuffer_);
    glDeleteVertexArrays(1, &billboardVao_);
}

Camera* SceneRenderer::ViewCamera(const SceneIndex& scene) {
    if (Camera* main = Camera::Main()) return main;
    for (Camera* c : scene.cameras)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void SceneRenderer::Draw(const SceneIndex& scene, int width, int height, double seconds) {
    stats_ = SceneStats{};
    Camera* camera = ViewCamera(scene);
    // The shadow pass draws elsewhere; the picture goes back where the caller bound it.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    ChooseLights(scene, camera ? camera->transform().Position() : Vector3(0.0f));
    const Vector3 sky = lighting_.sky;
    glBindVertexArray(0);
    glViewport(0, 0, width, height);
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || width <= 0 || height <= 0) {
        meshes_.EndFrame();
        textures_.EndFrame();
        return;
    }

    const Transform& eye = camera->transform();
    View view;
    view.width = width;
    view.height = height;
    view.eye = eye.Position();
    view.right = eye.Right();
    view.up = eye.Up();
    view.forward = eye.Forward();
    view.viewProj =
        CameraProjection(*camera, static_cast<float>(width) / static_cast<float>(height)) *
        CameraView(eye);
    view.planes = FrustumPlanes(view.viewProj);

    GatherSurfaces(scene, view);
    const bool shadows = lighting_.sun && lighting_.sun->shadows != LightShadows::None;
    const Matrix4 shadowViewProj = shadows ? DrawShadowMap(view, target) : Matrix4(1.0f);

    glViewport(0, 0, width, height);
    texturedReady_ = false;
    SetLighting(lit_, view, shadowViewProj);
    DrawSurfaces(view, shadowViewProj, shadows);
    DrawDecals(scene, view, shadowViewProj);
    DrawBlended(view, shadowViewProj, shadows);
    DrawParticles(scene, view, seconds);
    DrawFlares(scene, view);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    meshes_.EndFrame();
    textures_.EndFrame();
}

// The sun: the strongest directional light; the lamps: the point and spot lights nearest.
void SceneRenderer::ChooseLights(const SceneIndex& scene, const Vector3& eye) {
    Lighting& l = lighting_;
    l.sun = nullptr;
    l.lamps.clear();
    for (const Light* light : scene.lights) {
        if (!light->enabled() || light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            if (!l.sun || light->intensity > l.sun->intensity) l.sun = light;
        } else {
            l.lamps.push_back(light);
        }
    }
    l.daylight = l.sun ? std::clamp(l.sun->intensity, 0.0f, 1.0f) : 0.0f;
    l.sky = glm::mix(Vector3(0.03f, 0.04f, 0.07f), Vector3(0.55f, 0.7f, 0.88f), l.daylight);
    auto distance2 = [&](const Light* a) {
        const Vector3 d = a->transform().Position() - eye;
        return glm::dot(d, d);
    };
    if (l.lamps.size() > kMaxLamps) {
        std::partial_sort(
            l.lamps.begin(), l.lamps.begin() + kMaxLamps, l.lamps.end(),
            [&](const Light* a, const Light* b) { return distance2(a) < distance2(b); });
        l.lamps.resize(kMaxLamps);
    } else {
        std::sort(l.lamps.begin(), l.lamps.end(),
                  [&](const Light* a, const Light* b) { return distance2(a) < distance2(b); });
    }
}

void SceneRenderer::GatherSurfaces(const SceneIndex& scene, const View& view) {
    opaque_.clear();
    blended_.clear();
    for (const MeshRenderer* renderer : scene.meshRenderers) {
        if (!renderer->enabled()) continue;
        const auto* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const GpuMesh* mesh = meshes_.Get(filter->sharedMesh());
        if (!mesh) continue;
        const Bounds bounds = renderer->bounds();
        const bool visible = renderer->shadowCastingMode != ShadowCastingMode::ShadowsOnly;
        const bool casts = renderer->shadowCastingMode != ShadowCastingMode::Off;
        const bool inView = !Outside(view.planes, bounds);
        if (!inView) ++stats_.culled;
        if (!inView && !casts) continue;
        const Matrix4& model = renderer->transform().LocalToWorldMatrix();
        const auto& materials = renderer->sharedMaterials();
        const float distance = glm::length(bounds.center - view.eye);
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
                    d.texture = textures_.Get(m->mainTexture);
                }
            }
            if (d.color.a < 0.999f || mesh->translucentVertices) {
                d.castShadows = false;
                if (d.visible) blended_.push_back(d);
            } else {
                opaque_.push_back(d);
            }
        }
    }
    // Near first, so hidden surfaces cost the least; see-through ones far to near.
    // Plain ones first, then the textured ones, so the program changes once.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if ((a.texture != 0) != (b.texture != 0)) return a.texture == 0;
        return a.distance < b.distance;
    });
    std::sort(blended_.begin(), blended_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// An orthographic box round the part of the road ahead of the camera.
Matrix4 SceneRenderer::DrawShadowMap(const View& view, GLint target) {
    constexpr float kHalf = 40.0f;
    constexpr float kDepth = 150.0f;
    const Vector3 sunDirection = -glm::normalize(lighting_.sun->transform().Forward());
    Vector3 forward = view.forward;
    forward.y = 0.0f;
    forward = glm::dot(forward, forward) > 1e-6f ? glm::normalize(forward) : Vector3(0, 0, 1);
    const Vector3 centre = view.eye + forward * (kHalf * 0.6f);
    const Vector3 up = std::fabs(sunDirection.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Matrix4 lightView = glm::lookAtLH(centre + sunDirection * kDepth * 0.5f, centre, up);
    // Whole texels, so the shadows do not crawl as the camera moves.
    const float texel = 2.0f * kHalf / kShadowMapSize;
    const Vector4 origin = lightView * Vector4(0, 0, 0, 1);
    lightView[3].x -= std::fmod(origin.x, texel);
    lightView[3].y -= std::fmod(origin.y, texel);
    const Matrix4 shadowViewProj =
        glm::orthoLH_NO(-kHalf, kHalf, -kHalf, kHalf, 0.1f, kDepth) * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Location("uViewProj"), 1, GL_FALSE, glm::value_ptr(shadowViewProj));
    const GLint modelAt = depth_.Location("uModel");
    const auto shadowPlanes = FrustumPlanes(shadowViewProj);
    for (const DrawItem& d : opaque_) {
        if (!d.castShadows || Outside(shadowPlanes, d.bounds)) continue;
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(d.model));
        DrawRange(*d.mesh, d.subMesh);
        ++stats_.shadowDraws;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return shadowViewProj;
}

void SceneRenderer::SetLighting(const LitProgram& program, const View& view,
                                const Matrix4& shadowViewProj) {
    const LitUniforms& u = program.u;
    const Light* sun = lighting_.sun;
    program.program.Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, glm::value_ptr(shadowViewProj));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.eye));
    const Vector3 sunDirection =
        sun ? -glm::normalize(sun->transform().Forward()) : Vector3(0.0f, 1.0f, 0.0f);
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection));
    Vector3 sunColor(0.0f);
    if (sun) sunColor = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    const Vector3 skyAmbient =
        glm::mix(Vector3(0.06f, 0.07f, 0.1f), Vector3(0.35f, 0.4f, 0.48f), lighting_.daylight);
    const Vector3 groundAmbient = skyAmbient * 0.45f;
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(skyAmbient));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(groundAmbient));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(lighting_.sky));
    glUniform1f(u.fogDensity, 0.0025f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(u.shadowMap, 0);
    glUniform1i(u.decalTexture, 1);
    glUniform1i(u.mainTexture, 2);
    glUniform1f(u.shadowTexel, 1.0f / kShadowMapSize);

    const auto& lamps = lighting_.lamps;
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
}

void SceneRenderer::DrawSurface(const LitProgram& program, const DrawItem& d, bool shadows) {
    const LitUniforms& u = program.u;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(u.color, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform3fv(u.emission, 1, glm::value_ptr(d.emission));
    glUniform1i(u.shadows, shadows && d.receiveShadows ? 1 : 0);
    if (u.mainTexture >= 0) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, d.texture);
        glActiveTexture(GL_TEXTURE0);
    }
    // A mirrored object turns its triangles round.
    glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW);
    DrawRange(*d.mesh, d.subMesh);
}

const SceneRenderer::LitProgram& SceneRenderer::SurfaceProgram(const DrawItem& d, const View& view,
                                                               const Matrix4& shadowViewProj) {
    if (!d.texture) return lit_;
    if (!texturedReady_) {
        SetLighting(textured_, view, shadowViewProj);
        texturedReady_ = true;
    }
    return textured_;
}

void SceneRenderer::DrawSurfaces(const View& view, const Matrix4& shadowViewProj, bool shadows) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Content winds its triangles clockwise seen from the front.
    glFrontFace(GL_CW);
    const LitProgram* current = &lit_;
    lit_.program.Use();
    for (const DrawItem& d : opaque_) {
        if (!d.visible) continue;
        const LitProgram& program = SurfaceProgram(d, view, shadowViewProj);
        if (&program != current) program.program.Use();
        current = &program;
        DrawSurface(program, d, shadows);
        ++stats_.meshDraws;
    }
}

// Each projector draws again the opaque surfaces its box overlaps, keeping what lies inside the
// box and faces it; a material with emission glows, added to the picture, the others lie over
// the surface lit as it is.
void SceneRenderer::DrawDecals(const SceneIndex& scene, const View& view,
                               const Matrix4& shadowViewProj) {
    bool started = false;
    bool decalReady = false;
    bool glowReady = false;
    for (const DecalProjector* projector : scene.decalProjectors) {
        if (!projector->enabled() || !projector->material) continue;
        const Material& material = *projector->material;
        const Color color = BaseColor(material);
        const float fade = std::clamp(projector->fadeFactor, 0.0f, 1.0f);
        if (color.a * fade <= 0.0f) continue;
        const Matrix4 box = DecalBox(*projector);
        const Bounds reach = BoxBounds(box);
        if (Outside(view.planes, reach)) continue;
        if (glm::length(reach.center - view.eye) > projector->drawDistance) continue;
        const auto rect = ScreenRect(box, view.viewProj, view.width, view.height);
        if (rect[2] == 0 || rect[3] == 0) continue;
        if (!started) {
            started = true;
            glEnable(GL_SCISSOR_TEST);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        }
        const Vector3 emission = Emission(material);
        const bool glow = material.IsKeywordEnabled("_EMISSION");
        if (glow) {
            glBlendFunc(GL_ONE, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glScissor(rect[0], rect[1], rect[2], rect[3]);
        const LitProgram& program = glow ? glow_ : decal_;
        bool& ready = glow ? glowReady : decalReady;
        if (!ready) {
            SetLighting(program, view, shadowViewProj);
            ready = true;
        }
        program.program.Use();
        const LitUniforms& u = program.u;
        const GLuint picture = textures_.Get(material.mainTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, picture);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(u.decalTextured, picture ? 1 : 0);
        const Matrix4 worldToDecal = glm::inverse(box);
        glUniformMatrix4fv(u.worldToDecal, 1, GL_FALSE, glm::value_ptr(worldToDecal));
        const Vector3 forward = glm::normalize(Vector3(box[2]));
        glUniform3fv(u.decalForward, 1, glm::value_ptr(forward));
        glUniform1f(u.decalFade, fade);
        for (DrawItem d : opaque_) {
            if (!d.visible || !Overlap(d.bounds, reach)) continue;
            d.color = color;
            d.emission = emission;
            DrawSurface(program, d, false);
            ++stats_.decalDraws;
        }
    }
    if (!started) return;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// See-through surfaces far to near, over what is behind them; skid marks lie on the road, so
// they are pulled towards the camera.
void SceneRenderer::DrawBlended(const View& view, const Matrix4& shadowViewProj, bool shadows) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    const LitProgram* current = nullptr;
    for (const DrawItem& d : blended_) {
        const LitProgram& program = SurfaceProgram(d, view, shadowViewProj);
        if (&program != current) program.program.Use();
        current = &program;
        DrawSurface(program, d, shadows);
        ++stats_.meshDraws;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CW);
}

void SceneRenderer::Billboard(const Vector3& centre, float size, const Color& c, const View& view) {
    const Vector3 r = view.right * (size * 0.5f);
    const Vector3 u = view.up * (size * 0.5f);
    const Vector3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
    const float uv[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
        const Vector3& p = corners[k];
        billboardVertices_.insert(billboardVertices_.end(),
                                  {p.x, p.y, p.z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
    }
}

void SceneRenderer::FlushBillboards(const View& view, bool glow) {
    if (billboardVertices_.empty()) return;
    billboard_.Use();
    glUniformMatrix4fv(billboard_.Location("uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProj));
    glUniform1i(billboard_.Location("uGlow"), glow ? 1 : 0);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(billboardVertices_.size() * sizeof(float)),
                 billboardVertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    if (glow) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(billboardVertices_.size() / 9));
    glBindVertexArray(0);
    billboardVertices_.clear();
}

void SceneRenderer::DrawParticles(const SceneIndex& scene, const View& view, double seconds) {
    constexpr int kMaxPerSystem = 200;
    billboardVertices_.clear();
    auto quad = [&](const Vector3& centre, float size, const Color& c) {
        Billboard(centre, size, c, view);
        ++stats_.particles;
    };

    for (auto it = bursts_.begin(); it != bursts_.end();)
        it = it->second.system ? std::next(it) : bursts_.erase(it);

    for (ParticleSystem* system : scene.particleSystems) {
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
    FlushBillboards(view, false);
}

// A glow facing the camera at each lens flare, as bright as its brightness (the flare's own,
// which the lamps and exhausts work out from the angle and distance to the camera) and in its
// colour: the legacy flare's, else that of the light on its object. Its size on screen follows
// the brightness; the depth test hides it behind what stands in front.
void SceneRenderer::DrawFlares(const SceneIndex& scene, const View& view) {
    billboardVertices_.clear();
    auto glow = [&](const Component& c, float brightness, float scale, Color color) {
        if (!(brightness > 0.0f)) return;
        const Vector3 at = c.transform().Position();
        const Vector3 toEye = view.eye - at;
        const float distance = glm::length(toEye);
        // Behind the camera, or too close to face it.
        if (distance < 0.05f || glm::dot(-toEye, view.forward) <= 0.0f) return;
        const float strength = std::min(brightness, 4.0f);
        const float size = distance * 0.15f * std::sqrt(strength) * std::max(scale, 0.0f);
        // Just off the lamp's lens, so the lens itself does not hide it.
        const Vector3 centre = at + toEye / distance * std::min(0.25f, distance * 0.5f);
        color.a = std::min(strength, 1.0f);
        Billboard(centre, size, color, view);
        ++stats_.flares;
    };
    for (const PipelineLensFlare* flare : scene.pipelineLensFlares) {
        if (!flare->enabled()) continue;
        Color color = Color::White();
        if (const auto* light = flare->GetComponent<Light>()) color = light->color;
        glow(*flare, flare->intensity, flare->scale, color);
    }
    for (const LensFlare* flare : scene.lensFlares)
        if (flare->enabled()) glow(*flare, flare->brightness, 1.0f, flare->color);
    FlushBillboards(view, true);
}

}  // namespace engine::desktop
