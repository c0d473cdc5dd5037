#include "content/Roadside.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Light = GameManager::DayOrNight;

// Markings stand a centimetre proud of the asphalt: enough to win the depth test at the far end of
// the view, too little for a wheel to feel (they carry no collider).
constexpr float kPaintY = 0.01f;
constexpr float kDash = 4.0f;
constexpr float kDashPeriod = 10.0f;
constexpr float kRailX = 8.12f;
constexpr float kPostX = 8.35f;
constexpr float kLampEvery = 50.0f;

bool Lit(Light light) {
    return light != Light::Day;
}

Color Scale(Color c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// Its own generator, seeded by the segment, so the dressing never draws on the run's random
// numbers and a seeded run stays the same.
struct Dice {
    std::minstd_rand engine;
    explicit Dice(int seed) : engine(static_cast<unsigned>(seed) * 7919u + 17u) {}
    float Range(float lo, float hi) {
        return lo + (hi - lo) * std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
    }
};

void Markings(MeshKit& kit, const RoadLook& look, bool wet) {
    const Color white = Scale(Color(0.85f, 0.85f, 0.82f, 1.0f), wet ? 0.7f : 1.0f);
    const Color yellow = Scale(Color(0.9f, 0.7f, 0.15f, 1.0f), wet ? 0.7f : 1.0f);
    const float length = look.segmentLength;
    const auto& lanes = look.laneX;
    if (lanes.empty()) return;
    const float halfLane = lanes.size() > 1 ? (lanes[1] - lanes[0]) * 0.5f : 1.75f;
    // Solid edge lines just inside the lanes' outer edges.
    for (float x : {lanes.front() - halfLane + 0.15f, lanes.back() + halfLane - 0.15f})
        kit.Flat(x - 0.1f, x + 0.1f, 0.0f, length, kPaintY, white);
    for (std::size_t i = 0; i + 1 < lanes.size(); ++i) {
        const float x = (lanes[i] + lanes[i + 1]) * 0.5f;
        // On a two-way road the lanes change direction across the centre: a double solid line.
        if (look.mode == GameManager::Mode::TwoWay && lanes[i] < 0.0f && lanes[i + 1] > 0.0f) {
            for (float side : {-0.12f, 0.12f})
                kit.Flat(x + side - 0.06f, x + side + 0.06f, 0.0f, length, kPaintY, yellow);
            continue;
        }
        for (float z = 1.0f; z < length; z += kDashPeriod)
            kit.Flat(x - 0.07f, x + 0.07f, z, std::min(z + kDash, length), kPaintY, white);
    }
    // The hard shoulders between the edge lines and the rails, a shade lighter than the lanes.
    const float edge = lanes.back() + halfLane;
    const float rail = look.roadWidth * 0.5f;
    const Color shoulder = Scale(Color(0.27f, 0.26f, 0.25f, 1.0f), wet ? 0.55f : 1.0f);
    kit.Flat(-rail, -edge, 0.0f, length, kPaintY * 0.5f, shoulder);
    kit.Flat(edge, rail, 0.0f, length, kPaintY * 0.5f, shoulder);
}

// A guard rail on posts along each side the rail runs on.
void Rails(MeshKit& kit, float length, bool left, bool right) {
    const Color steel(0.62f, 0.64f, 0.66f, 1.0f);
    const Color post(0.35f, 0.36f, 0.38f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        if ((side < 0.0f && !left) || (side > 0.0f && !right)) continue;
        kit.Box(Vector3(side * kRailX, 0.72f, length * 0.5f), Vector3(0.06f, 0.32f, length), steel);
        for (float z = 2.0f; z < length; z += 4.0f)
            kit.Box(Vector3(side * kPostX, 0.42f, z), Vector3(0.14f, 0.84f, 0.14f), post);
    }
}

void Tree(MeshKit& kit, Vector3 at, float scale, Color leaves) {
    kit.Box(at + Vector3(0.0f, 1.0f * scale, 0.0f), Vector3(0.3f, 2.0f, 0.3f) * scale,
            Color(0.3f, 0.2f, 0.1f, 1.0f));
    // A six-sided cone.
    const float radius = 1.7f * scale;
    const Vector3 base = at + Vector3(0.0f, 1.4f * scale, 0.0f);
    const Vector3 top = at + Vector3(0.0f, 6.0f * scale, 0.0f);
    for (int i = 0; i < 6; ++i) {
        const float a0 = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        const float a1 = a0 + std::numbers::pi_v<float> / 3.0f;
        const Vector3 p(std::cos(a0) * radius, 0.0f, std::sin(a0) * radius);
        const Vector3 q(std::cos(a1) * radius, 0.0f, std::sin(a1) * radius);
        const Vector3 out = (p + q) * 0.5f + Vector3(0.0f, radius * 0.3f, 0.0f);
        kit.Facet(base + p, base + q, top, out, Scale(leaves, i % 2 == 0 ? 1.0f : 0.85f));
        kit.Facet(base + p, base + q, base, Vector3(0.0f, -1.0f, 0.0f), leaves);
    }
}

// A strip of hills from x0 to x1 (outward), rising from the plain. Heights are 0 at the strip's
// ends along z and at its inner edge, so neighbouring segments meet whatever their hills.
void Hills(MeshKit& kit, float x0, float x1, float length, float height, Dice& dice, Color green) {
    constexpr int kAcross = 4;
    constexpr int kAlong = 8;
    float peak[kAcross + 1];
    for (int i = 0; i <= kAcross; ++i)
        peak[i] = i == 0 ? 0.0f : height * dice.Range(0.5f, 1.0f) * (i == kAcross ? 0.6f : 1.0f);
    const float bump = dice.Range(1.0f, 2.0f);
    auto at = [&](int i, int j) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / kAcross;
        const float z = length * static_cast<float>(j) / kAlong;
        const float s = std::sin(std::numbers::pi_v<float> * bump * z / length);
        return Vector3(x, peak[i] * (0.35f + 0.65f * s * s) - 0.05f, z);
    };
    for (int i = 0; i < kAcross; ++i) {
        for (int j = 0; j < kAlong; ++j) {
            const Color c = Scale(green, 0.85f + 0.15f * static_cast<float>((i + j) % 2));
            kit.Facet(at(i, j), at(i + 1, j), at(i + 1, j + 1), Vector3(0, 1, 0), c);
            kit.Facet(at(i, j), at(i + 1, j + 1), at(i, j + 1), Vector3(0, 1, 0), c);
        }
    }
}

// Blocks of offices and flats behind the fields; their windows go in a mesh of their own, which
// glows at night.
void Buildings(MeshKit& kit, MeshKit& windows, float side, float length, Dice& dice, bool lit) {
    const Color glass = lit ? Color(1.0f, 0.85f, 0.55f, 1.0f) : Color(0.25f, 0.32f, 0.4f, 1.0f);
    for (float z = 10.0f; z < length; z += dice.Range(30.0f, 45.0f)) {
        const float x = side * dice.Range(85.0f, 150.0f);
        const Vector3 size(dice.Range(12.0f, 22.0f), dice.Range(8.0f, 26.0f),
                           dice.Range(12.0f, 20.0f));
        const float shade = dice.Range(0.45f, 0.7f);
        kit.Box(Vector3(x, size.y * 0.5f - 0.05f, z), size,
                Color(shade, shade * 0.97f, shade * 0.92f, 1.0f));
        // Windows on the face towards the road, floor by floor.
        const float face = x - side * (size.x * 0.5f + 0.05f);
        for (float y = 2.0f; y < size.y - 1.5f; y += 3.2f) {
            for (float w = -size.z * 0.5f + 1.5f; w < size.z * 0.5f - 1.0f; w += 2.5f) {
                if (lit && dice.Range(0.0f, 1.0f) < 0.4f) continue;
                // One quad each, facing the road.
                const Vector3 a(face, y, z + w - 0.7f);
                const Vector3 b(face, y + 1.3f, z + w + 0.7f);
                const Vector3 out(-side, 0.0f, 0.0f);
                windows.Facet(a, Vector3(face, b.y, a.z), b, out, glass);
                windows.Facet(a, b, Vector3(face, a.y, b.z), out, glass);
            }
        }
    }
}

void LampPosts(SceneObject& segment, MeshKit& kit, MeshKit& heads, const RoadLook& look, bool left,
               bool right) {
    const float length = look.segmentLength;
    const bool lit = Lit(look.light);
    int index = 0;
    for (float z = 10.0f; z < length; z += kLampEvery, ++index) {
        // Alternating sides where both have a rail, else the one side.
        float side = index % 2 == 0 ? -1.0f : 1.0f;
        if (!left) side = 1.0f;
        if (!right) side = -1.0f;
        const float poleX = side * 8.95f;
        const float headX = side * 7.0f;
        const Color grey(0.4f, 0.41f, 0.43f, 1.0f);
        kit.Box(Vector3(poleX, 4.0f, z), Vector3(0.18f, 8.0f, 0.18f), grey);
        kit.Box(Vector3((poleX + headX) * 0.5f, 8.0f, z),
                Vector3(std::fabs(poleX - headX), 0.12f, 0.12f), grey);
        heads.Box(Vector3(headX, 7.9f, z), Vector3(0.7f, 0.14f, 0.32f),
                  lit ? Color(1.0f, 0.95f, 0.85f, 1.0f) : Color(0.75f, 0.75f, 0.7f, 1.0f));
        if (!lit) continue;
        // The lamp throws a pool of light down onto the lanes.
        SceneObject* lamp = Child(segment, "StreetLamp_" + std::to_string(index),
                                  Vector3(headX - side * 0.6f, 7.8f, z));
        lamp->SetLayer(segment.Layer());
        lamp->transform().SetLocalRotation(engine::Euler(Vector3(90.0f, 0.0f, 0.0f)));
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->spotAngle = 120.0f;
        light->range = 22.0f;
        light->intensity = look.light == Light::Night ? 1.8f : 1.2f;
        light->color = Color(1.0f, 0.8f, 0.55f, 1.0f);
    }
}

// Streaks round the main camera: each falls through a box that follows the camera and wraps, so
// the rain streams past as the car drives through it.
class RainStreaks : public engine::Component {
public:
    static constexpr int kCount = 450;
    static constexpr float kFall = 11.0f;
    static constexpr float kLength = 0.55f;
    static constexpr float kWidth = 0.014f;
    const Vector3 box{16.0f, 9.0f, 22.0f};

    void OnCreate() override {
        Dice dice(4242);
        anchors_.resize(kCount);
        for (Vector3& a : anchors_)
            a = Vector3(dice.Range(0.0f, box.x), dice.Range(0.0f, box.y), dice.Range(0.0f, box.z));
        mesh_ = std::make_shared<engine::Mesh>("RainStreaks");
        mesh_->MarkDynamic();
        std::vector<Color> colours(kCount * 4, Color(0.75f, 0.8f, 0.88f, 0.35f));
        std::vector<Vector3> normals(kCount * 4, Vector3(0.0f, 0.0f, -1.0f));
        std::vector<int> triangles;
        triangles.reserve(kCount * 6);
        for (int i = 0; i < kCount; ++i) {
            const int v = i * 4;
            triangles.insert(triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        mesh_->SetVertices(std::vector<Vector3>(kCount * 4, Vector3(0.0f)));
        mesh_->SetNormals(std::move(normals));
        mesh_->SetColors(std::move(colours));
        mesh_->SetTriangles(std::move(triangles));
        object().AddComponent<engine::MeshFilter>()->SetMesh(mesh_);
        auto* renderer = object().AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(VertexColours());
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        renderer->receiveShadows = false;
    }

    void OnAfterFrame() override {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        const Vector3 eye = camera->transform().Position();
        const float fallen = static_cast<float>(engine::Time::TimeSinceStart()) * kFall;
        transform().SetPosition(eye);
        auto wrap = [](float v, float size) {
            const float m = std::fmod(v, size);
            return (m < 0.0f ? m + size : m) - size * 0.5f;
        };
        vertices_.resize(kCount * 4);
        for (int i = 0; i < kCount; ++i) {
            const Vector3& a = anchors_[static_cast<std::size_t>(i)];
            // Fixed in the world across, falling down; the box ahead of the eye picks which show,
            // from 3 m on, so none passes the lens as a bar.
            const Vector3 p(wrap(a.x - eye.x, box.x), wrap(a.y - fallen, box.y) + 1.0f,
                            wrap(a.z - eye.z, box.z) + box.z * 0.5f + 3.0f);
            const Vector3 h(kWidth, 0.0f, 0.0f);
            const Vector3 up(0.0f, kLength, 0.0f);
            Vector3* q = &vertices_[static_cast<std::size_t>(i) * 4];
            q[0] = p - h;
            q[1] = p - h + up;
            q[2] = p + h + up;
            q[3] = p + h;
        }
        mesh_->SetVertices(vertices_);
    }

private:
    std::vector<Vector3> anchors_;
    std::vector<Vector3> vertices_;
    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace

Color AsphaltColour(Light light) {
    return light == Light::Rainy ? Color(0.1f, 0.105f, 0.12f, 1.0f)
                                 : Color(0.2f, 0.2f, 0.22f, 1.0f);
}

void DressRoadSegment(SceneObject& segment, int number, const RoadLook& look) {
    const bool coast = look.mode == GameManager::Mode::TwoWay;
    const bool wet = look.light == Light::Rainy;
    const float length = look.segmentLength;
    Dice dice(number + (coast ? 100 : 0));

    // Few draws per segment: the markings with the land, which cast no shadows (the sun's map
    // covers only the road); what stands by the road, which does; and at night what glows.
    MeshKit land;
    Markings(land, look, wet);
    MeshKit fixtures;
    MeshKit glowing;
    const bool lit = Lit(look.light);
    MeshKit& windows = lit ? glowing : land;
    Rails(fixtures, length, true, true);
    const Color grass = wet ? Color(0.12f, 0.22f, 0.09f, 1.0f) : Color(0.2f, 0.34f, 0.12f, 1.0f);
    const Color verge(0.38f, 0.35f, 0.3f, 1.0f);
    const Color hill = wet ? Color(0.16f, 0.24f, 0.13f, 1.0f) : Color(0.25f, 0.38f, 0.18f, 1.0f);
    const float rail = look.roadWidth * 0.5f;
    // Gravel under the rails, fields beyond.
    land.Flat(rail, rail + 2.0f, 0.0f, length, -0.03f, verge);
    land.Flat(rail + 2.0f, 70.0f, 0.0f, length, -0.05f, grass);
    Hills(land, 110.0f, 320.0f, length, coast ? 70.0f : 45.0f, dice, hill);
    if (coast) {
        // The sea below the cliff on the left, out to the horizon.
        land.Flat(-rail - 2.0f, -rail, 0.0f, length, -0.03f, verge);
        land.Box(Vector3(-rail - 4.0f, -1.5f, length * 0.5f), Vector3(4.0f, 3.0f, length),
                 Color(0.45f, 0.42f, 0.36f, 1.0f));
        land.Flat(-1200.0f, -rail - 6.0f, 0.0f, length, -3.0f,
                  wet ? Color(0.07f, 0.14f, 0.2f, 1.0f) : Color(0.08f, 0.26f, 0.42f, 1.0f));
        for (int i = 0; i < 5; ++i)
            Tree(fixtures, Vector3(dice.Range(13.0f, 60.0f), 0.0f, dice.Range(2.0f, length - 2.0f)),
                 dice.Range(0.8f, 1.4f), Color(0.12f, 0.3f, 0.12f, 1.0f));
    } else {
        land.Flat(-rail - 2.0f, -rail, 0.0f, length, -0.03f, verge);
        land.Flat(-70.0f, -rail - 2.0f, 0.0f, length, -0.05f, grass);
        Hills(land, -110.0f, -320.0f, length, 40.0f, dice, hill);
        for (float side : {-1.0f, 1.0f}) {
            for (int i = 0; i < 4; ++i)
                Tree(
                    land,
                    Vector3(side * dice.Range(13.0f, 45.0f), 0.0f, dice.Range(2.0f, length - 2.0f)),
                    dice.Range(0.8f, 1.4f), Color(0.12f, 0.3f, 0.12f, 1.0f));
            Buildings(land, windows, side, length, dice, lit);
        }
    }
    LampPosts(segment, fixtures, windows, look, !coast, true);
    auto dress = [&](const char* name, const MeshKit& kit,
                     const std::shared_ptr<engine::Material>& material, bool shadows) {
        if (kit.Empty()) return;
        SceneObject* object = Child(segment, name);
        object->SetLayer(segment.Layer());
        engine::MeshRenderer* renderer = Show(*object, kit.Build(name), material);
        if (!shadows) renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    };
    dress("Roadside", land, VertexColours(), false);
    dress("Fixtures", fixtures, VertexColours(), true);
    static std::shared_ptr<engine::Material> glow;
    if (!glow) {
        glow = Colour("Roadside_Lit", Color(1.0f, 1.0f, 1.0f, 1.0f));
        glow->SetColor("_EmissionColor", Color(0.85f, 0.68f, 0.4f, 1.0f));
        glow->EnableKeyword("_EMISSION");
    }
    dress("Lit", glowing, glow, false);
}

void BuildRain() {
    SceneObject::Create("Rain")->AddComponent<RainStreaks>();
}

}  // namespace content
