#include "content/VehicleDamage.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/SceneParts.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_Settings.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// Effects that the particle part switches by emission play from the start; the sparks play
// when a contact places them.
struct Effect {
    const char* name;
    bool loop;
    bool playOnAwake;
    float duration;
    float lifetime;
    float speed;
    float size;
    float rate;
    Color color;
};

std::shared_ptr<engine::Template> EffectTemplate(const Effect& e) {
    return std::make_shared<engine::Template>(
        engine::Template{e.name, [e] {
                             SceneObject* object = SceneObject::Create(e.name);
                             auto* particles = object->AddComponent<engine::ParticleSystem>();
                             particles->main.loop = e.loop;
                             particles->main.duration = e.duration;
                             particles->main.startLifetime = e.lifetime;
                             particles->main.startSpeed = e.speed;
                             particles->main.startSize = e.size;
                             particles->main.startColor = e.color;
                             particles->main.playOnAwake = e.playOnAwake;
                             particles->emission.rateOverTime = e.rate;
                             return object;
                         }});
}

const std::shared_ptr<engine::Template>& ContactSparks() {
    static const auto effect = EffectTemplate({"VELK_ContactSparkles", false, false, 0.25f, 0.4f,
                                               4.0f, 0.06f, 60.0f, Color(1.0f, 0.7f, 0.2f)});
    return effect;
}

const std::shared_ptr<engine::Template>& ScratchSparks() {
    static const auto effect = EffectTemplate({"VELK_ScratchSparkles", true, false, 1.0f, 0.3f,
                                               3.0f, 0.05f, 4.0f, Color(1.0f, 0.6f, 0.15f)});
    return effect;
}

const std::shared_ptr<engine::Template>& RimSparks() {
    static const auto effect = EffectTemplate({"VELK_WheelSparkles", true, true, 1.0f, 0.3f, 3.0f,
                                               0.05f, 50.0f, Color(1.0f, 0.75f, 0.3f)});
    return effect;
}

const std::shared_ptr<engine::Template>& GroundSmoke() {
    static const auto effect = EffectTemplate({"VELK_GroundSmoke", true, true, 1.0f, 1.5f, 1.0f,
                                               0.6f, 25.0f, Color(0.8f, 0.8f, 0.8f, 0.35f)});
    return effect;
}

// A box centred on the origin whose six faces are grids of cells no wider than `cell`; faces
// keep their own vertices at the edges, like the plain box, so normals stay flat per face.
std::shared_ptr<engine::Mesh> FineBox(const std::string& name, Vector3 size, float cell) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    const Vector3 half = size * 0.5f;
    // Each face: its normal and the two axes across it, chosen so triangles wind clockwise seen
    // from outside.
    const struct {
        Vector3 normal, u, v;
    } faces[] = {
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        const float uLength = std::abs(glm::dot(f.u, size));
        const float vLength = std::abs(glm::dot(f.v, size));
        const int nu = std::max(1, static_cast<int>(std::ceil(uLength / cell)));
        const int nv = std::max(1, static_cast<int>(std::ceil(vLength / cell)));
        const int first = static_cast<int>(vertices.size());
        const Vector3 centre = f.normal * glm::dot(glm::abs(f.normal), half);
        for (int j = 0; j <= nv; ++j) {
            for (int i = 0; i <= nu; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(nu) - 0.5f;
                const float b = static_cast<float>(j) / static_cast<float>(nv) - 0.5f;
                vertices.push_back(centre + f.u * (a * uLength) + f.v * (b * vLength));
                normals.push_back(f.normal);
                uv.emplace_back(a + 0.5f, b + 0.5f);
            }
        }
        for (int j = 0; j < nv; ++j) {
            for (int i = 0; i < nu; ++i) {
                const int p = first + j * (nu + 1) + i;
                const int q = p + nu + 1;
                triangles.insert(triangles.end(), {p, q, q + 1, p, q + 1, p + 1});
            }
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void Refine(SceneObject& vehicle, const char* part, float cell) {
    engine::Transform* model = vehicle.transform().Find("Model");
    engine::Transform* object = model ? model->Find(part) : nullptr;
    auto* filter = object ? object->object().GetComponent<engine::MeshFilter>() : nullptr;
    if (!filter || !filter->sharedMesh()) return;
    const Vector3 size = filter->sharedMesh()->bounds().Size();
    filter->SetSharedMesh(FineBox(filter->sharedMesh()->name, size, cell));
}

}  // namespace

void SetVehicleParticles(VELK_Settings& settings) {
    settings.contactParticles = ContactSparks();
    settings.scratchParticles = ScratchSparks();
    settings.wheelSparkleParticles = RimSparks();
}

void SetGroundParticles(VELK_GroundMaterials& groundMaterials) {
    for (VELK_GroundMaterials::GroundMaterialFrictions& ground : groundMaterials.frictions) {
        if (!ground.groundParticles) ground.groundParticles = GroundSmoke();
    }
}

void AddDamageAndParticles(SceneObject& vehicle) {
    Refine(vehicle, "Body", 0.1f);
    Refine(vehicle, "Cabin", 0.1f);

    auto* damage = Child(vehicle, "Damage")->AddComponent<VELK_Damage>();
    damage->saveName = vehicle.Name();
    // Dented faces shade by their new shape.
    damage->recalculateNormals = true;
    damage->recalculateBounds = true;

    auto* particles = Child(vehicle, "Particles")->AddComponent<VELK_Particles>();
    particles->contactSparklePrefab = ContactSparks();
    particles->scratchSparklePrefab = ScratchSparks();
    particles->wheelSparklePrefab = RimSparks();
}

}  // namespace content
