#include "vehicle-framework/addons/VELK_Damage.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/store/Preferences.h"
#include "engine/tasks/AwaitTask.h"
#include "engine/tasks/TaskPool.h"
#include "vehicle-framework/addons/VELK_DamageData.h"
#include "vehicle-framework/addons/VELK_DetachablePart.h"
#include "vehicle-framework/core/VELK_GetBounds.h"
#include "vehicle-framework/core/VELK_SafeDivide.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

using engine::Vector3;

namespace {

Vector3 Normalised(const Vector3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : Vector3(0.0f);
}

// The box a wheel takes up at its current travel.
engine::Bounds WheelBounds(const engine::WheelCollider& collider) {
    Vector3 position;
    engine::Quaternion rotation;
    collider.GetWorldPose(position, rotation);
    return engine::Bounds(position, Vector3(2.0f * collider.radius));
}

bool WorkerTasksUsable() {
    const VELK_SceneManager* sceneManager = VELK_SceneManager::Existing();
    return sceneManager && sceneManager->mutlithreadingSupported;
}

// Moves every vertex of the snapshot to its target; true when one ends `tolerance` or farther
// from its target, or has none.
bool MoveToTarget(std::vector<Vector3>& vertices, const std::vector<Vector3>& target,
                  float tolerance) {
    bool outOfPlace = false;
    for (std::size_t j = 0; j < vertices.size(); ++j) {
        if (j >= target.size()) {
            outOfPlace = true;
            continue;
        }
        vertices[j] = target[j];
        if (glm::distance(vertices[j], target[j]) >= tolerance) outOfPlace = true;
    }
    return outOfPlace;
}

}  // namespace

void VELK_Damage::DamageData::Initialize(VELK_Damage& damage) {
    originalMeshData = damage.originalMeshData;
    damagedMeshData = damage.damagedMeshData;
    originalWheelData = damage.originalWheelData;
    damagedWheelData = damage.damagedWheelData;
    lightData.assign(damage.lights.size(), false);
    for (std::size_t i = 0; i < damage.lights.size(); ++i) {
        if (const VELK_Light* light = damage.lights[i].Get()) lightData[i] = light->broken;
    }
}

void VELK_Damage::Reload() {
    repairNow = false;
    repaired = true;
    deformingNow = false;
    deformed = false;
}

void VELK_Damage::RegisterPart(VELK_CarController& carController) {
    carController.SetDamage(this);
}

void VELK_Damage::OnStart() {
    VELK_Component::OnStart();
    Reload();
    VELK_CarController* car = CarController();
    if (!car) return;

    if (automaticInstallation) {
        const bool inactive = processInactiveDravels;
        std::vector<engine::MeshFilter*> kept;
        for (engine::MeshFilter* filter :
             car->GetComponentsInChildren<engine::MeshFilter>(inactive)) {
            const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh();
            if (!mesh) continue;
            if (!mesh->isReadable) {
                engine::LogError(
                    *this,
                    fmt::format(
                        "Not deformable mesh detected. Mesh of the {} isReadable is false; "
                        "Read/Write "
                        "must be enabled in import settings for this model to use with damage "
                        "component!",
                        filter->object().Name()));
                continue;
            }
            kept.push_back(filter);
        }
        // Wheels never dent.
        std::vector<VELK_WheelCollider*> wheelParts =
            car->GetComponentsInChildren<VELK_WheelCollider>(inactive);
        std::erase_if(kept, [&](const engine::MeshFilter* filter) {
            return std::any_of(wheelParts.begin(), wheelParts.end(), [&](VELK_WheelCollider* w) {
                const engine::Transform* model = w->wheelModel.Get();
                return model && filter->transform().IsChildOf(*model);
            });
        });

        meshFilters.clear();
        for (engine::MeshFilter* filter : kept) {
            // Its own copy, so vehicles sharing a model dent apart.
            filter->mesh();
            meshFilters.emplace_back(filter);
        }
        parts.clear();
        for (VELK_DetachablePart* part :
             car->GetComponentsInChildren<VELK_DetachablePart>(inactive))
            parts.emplace_back(part);
        lights.clear();
        for (VELK_Light* light : car->GetComponentsInChildren<VELK_Light>(inactive))
            lights.emplace_back(light);
        wheels.clear();
        for (VELK_WheelCollider* wheel : wheelParts) wheels.emplace_back(wheel);
    }

    CheckMeshData();
    CheckWheelData();
}

void VELK_Damage::CheckMeshData() {
    originalMeshData.clear();
    damagedMeshData.clear();
    for (const engine::Ref<engine::MeshFilter>& ref : meshFilters) {
        OriginalMeshVerts verts;
        if (engine::MeshFilter* filter = ref.Get(); filter && filter->sharedMesh()) {
            std::shared_ptr<engine::Mesh> mesh = filter->mesh();
            mesh->MarkDynamic();
            verts.meshVerts = mesh->vertices();
        }
        originalMeshData.push_back(verts);
        damagedMeshData.push_back(std::move(verts));
    }
    passOrder_.Reset(meshFilters.size());
}

void VELK_Damage::CheckWheelData() {
    originalWheelData.clear();
    damagedWheelData.clear();
    VELK_CarController* car = CarController();
    if (!car) return;
    for (const engine::Ref<VELK_WheelCollider>& ref : car->AllWheelColliders()) {
        OriginalWheelPos pose;
        if (const VELK_WheelCollider* wheel = ref.Get()) {
            pose.wheelPosition = wheel->transform().LocalPosition();
            pose.wheelRotation = wheel->transform().LocalRotation();
        }
        originalWheelData.push_back(pose);
        damagedWheelData.push_back(pose);
    }
}

void VELK_Damage::OnCollision(const engine::Contact& collision) {
    if (!enabled()) return;
    const engine::SceneObject* other = collision.otherObject;
    if (!other || !(damageFilter & (std::uint32_t{1} << other->Layer()))) return;
    if (collision.contacts.empty()) return;

    float impulse = glm::length(collision.impulse) / 7500.0f;
    if (impulse < minimumCollisionImpulse) impulse = 0.0f;
    impulse = std::min(impulse, 10.0f);
    if (!(impulse > 0.0f)) return;

    repairNow = false;
    repaired = false;
    deformingNow = true;
    deformed = false;
    contactPoint = collision.contacts.front();

    VELK_CarController* car = CarController();
    if (!car) return;
    if (meshDeformation && !meshFilters.empty()) DamageMesh(impulse);
    if (wheelDamage && !car->AllWheelColliders().empty()) DamageWheel(impulse);
    if (partDamage && !parts.empty()) DamagePart(impulse);
    if (lightDamage) {
        if (const VELK_Lights* lightsPart = car->Lights();
            lightsPart && !lightsPart->lights.empty())
            DamageLight(impulse);
    }
}

Vector3 VELK_Damage::NearestVertexRaw(const engine::Transform& meshTransform,
                                      const engine::Mesh& mesh, const Vector3& point) {
    const Vector3 local = meshTransform.InverseTransformPoint(point);
    float best = std::numeric_limits<float>::infinity();
    const Vector3* nearest = nullptr;
    for (const Vector3& v : mesh.vertices()) {
        const Vector3 d = v - local;
        const float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = &v;
        }
    }
    return nearest ? meshTransform.TransformPoint(*nearest) : point;
}

engine::Task<Vector3> VELK_Damage::NearestVertex(const engine::Transform& meshTransform,
                                                 const engine::MeshFilter& mesh,
                                                 const Vector3& point) {
    const Vector3 local = meshTransform.InverseTransformPoint(point);
    std::vector<Vector3> vertices;
    if (std::shared_ptr<const engine::Mesh> m = mesh.mesh()) vertices = m->vertices();
    return engine::TaskPool::Run(
        [local, vertices = std::move(vertices)](engine::CancellationToken) {
            float best = std::numeric_limits<float>::infinity();
            Vector3 nearest = local;
            for (const Vector3& v : vertices) {
                const Vector3 d = v - local;
                if (const float distance = glm::dot(d, d); distance < best) {
                    best = distance;
                    nearest = v;
                }
            }
            return nearest;
        },
        cancellationTokenSource.Token());
}

void VELK_Damage::DamageMesh(float impulse) {
    repairNow = false;
    repaired = false;
    deformingNow = true;
    deformed = false;
    VELK_CarController* car = CarController();
    if (!car) return;
    const engine::Transform& vehicle = car->transform();
    const Vector3 position = contactPoint.point;
    const Vector3 dir = Normalised(position - vehicle.Position());
    // The world offset at the contact, turned and scaled into the vehicle's local axes: a vertex
    // read in those axes moves by it, faded with its distance.
    const Vector3 fullOffset =
        vehicle.InverseTransformVector(-dir * impulse * deformationMultiplier / 10.0f);
    const float radius = deformationRadius;
    const float radiusSquared = radius * radius;

    const std::size_t count = std::min(meshFilters.size(), damagedMeshData.size());
    for (std::size_t i = 0; i < count; ++i) {
        const engine::MeshFilter* filter = meshFilters[i].Get();
        if (!filter || !filter->sharedMesh() || !filter->object().ActiveSelf()) continue;
        const engine::Transform& meshTransform = filter->transform();
        const Vector3 nearest = NearestVertexRaw(meshTransform, *filter->sharedMesh(), position);
        if (glm::distance(nearest, position) > radius) continue;

        const Vector3 local = meshTransform.InverseTransformPoint(position);
        std::vector<Vector3>& vertices = damagedMeshData[i].meshVerts;
        const std::vector<Vector3>& undamaged = originalMeshData[i].meshVerts;
        for (std::size_t j = 0; j < vertices.size(); ++j) {
            Vector3& v = vertices[j];
            const Vector3 toVertex = v - local;
            const float squared = glm::dot(toVertex, toVertex);
            if (squared > radiusSquared) continue;
            const float t = std::clamp(VELK_SafeDivide(std::sqrt(squared), radius), 0.0f, 1.0f);
            v += fullOffset * (1.0f - t);
            if (maximumDamage > 0.0f && j < undamaged.size()) {
                const Vector3 moved = v - undamaged[j];
                if (glm::dot(moved, moved) > maximumDamage * maximumDamage)
                    v = undamaged[j] + Normalised(moved) * maximumDamage;
            }
        }
    }
}

void VELK_Damage::DamageWheel(float impulse) {
    VELK_CarController* car = CarController();
    if (!car) return;
    const engine::Transform& vehicle = car->transform();
    const Vector3 position = contactPoint.point;
    const Vector3 dir = Normalised(position - vehicle.Position());
    const std::vector<engine::Ref<VELK_WheelCollider>>& list = car->AllWheelColliders();
    const std::size_t count =
        std::min({list.size(), damagedWheelData.size(), originalWheelData.size()});
    for (std::size_t i = 0; i < count; ++i) {
        VELK_WheelCollider* wheel = list[i].Get();
        engine::WheelCollider* collider = wheel ? wheel->WheelCollider() : nullptr;
        if (!collider || !collider->enabled()) continue;
        const Vector3 p = damagedWheelData[i].wheelPosition;
        const float d = glm::distance(position, WheelBounds(*collider).ClosestPoint(position));
        if (!(d < wheelDamageRadius)) continue;
        const float t = std::clamp(VELK_SafeDivide(d, wheelDamageRadius), 0.0f, 1.0f);
        const Vector3 offset = -dir * impulse * (1.0f - t) * wheelDamageMultiplier / 50.0f;
        const Vector3 moved = vehicle.InverseTransformPoint(vehicle.TransformPoint(p) + offset);
        if (maximumDamage > 0.0f &&
            glm::distance(moved, originalWheelData[i].wheelPosition) > maximumDamage * 0.5f &&
            wheelDetachment && collider->enabled())
            DetachWheel(wheel);
        damagedWheelData[i].wheelPosition = moved;
    }
}

void VELK_Damage::DetachWheel(VELK_WheelCollider* wheelCollider) {
    if (!wheelCollider || !wheelCollider->enabled()) return;
    if (engine::WheelCollider* collider = wheelCollider->WheelCollider())
        collider->SetEnabled(false);
    engine::Transform* model = wheelCollider->wheelModel.Get();
    if (!model) return;

    engine::SceneObject* copy =
        engine::Instantiate(model->object(), model->Position(), model->Rotation());
    if (!copy) return;
    copy->SetActive(true);
    copy->AddComponent<engine::Rigidbody>();
    engine::SceneObject* colliderObject = engine::SceneObject::Create("Mesh Collider");
    colliderObject->transform().SetParent(&copy->transform(), false);
    colliderObject->transform().SetPosition(VELK_GetBounds::GetBoundsCenter(copy->transform()));
    auto* meshCollider = colliderObject->AddComponent<engine::MeshCollider>();
    meshCollider->SetConvex(true);
    if (const engine::MeshFilter* biggest = VELK_GetBounds::GetBiggestMesh(copy->transform()))
        meshCollider->SetSharedMesh(biggest->sharedMesh());
}

void VELK_Damage::DamagePart(float impulse) {
    const Vector3 position = contactPoint.point;
    for (const engine::Ref<VELK_DetachablePart>& ref : parts) {
        VELK_DetachablePart* part = ref.Get();
        if (!part || !part->object().ActiveSelf()) continue;
        const engine::Collider* collider =
            part->partColliders.empty() ? nullptr : part->partColliders.front().Get();
        if (collider) {
            const float d = glm::distance(position, collider->bounds().ClosestPoint(position));
            if (d > partDamageRadius) continue;
            const float t = std::clamp(VELK_SafeDivide(d, partDamageRadius), 0.0f, 1.0f);
            part->OnImpact(impulse * (1.0f - t) * partDamageMultiplier);
        } else {
            const float d = glm::distance(position, part->transform().Position());
            if (!(d < partDamageRadius)) continue;
            part->OnImpact(impulse * partDamageMultiplier);
        }
    }
}

void VELK_Damage::DamageLight(float impulse) {
    VELK_CarController* car = CarController();
    VELK_Lights* lightsPart = car ? car->Lights() : nullptr;
    if (!lightsPart) return;
    const Vector3 position = contactPoint.point;
    for (const engine::Ref<VELK_Light>& ref : lightsPart->lights) {
        VELK_Light* light = ref.Get();
        if (!light || !light->object().ActiveSelf()) continue;
        if (glm::distance(position, light->transform().Position()) < lightDamageRadius)
            light->OnImpact(impulse * lightDamageMultiplier);
    }
}

void VELK_Damage::OnFrame() {
    const bool background = WorkerTasksUsable();
    if (!repaired && repairNow) background ? CheckRepair() : CheckRepairRaw();
    if (!deformed && deformingNow) background ? CheckDamage() : CheckDamageRaw();
}

void VELK_Damage::WriteMesh(engine::Mesh& mesh, std::vector<Vector3> vertices) const {
    mesh.SetVertices(std::move(vertices));
    if (recalculateNormals) mesh.RecalculateNormals();
    if (recalculateBounds) mesh.RecalculateBounds();
}

void VELK_Damage::CheckDamageRaw() {
    if (deformed || !deformingNow) return;
    deformingNow = false;
    deformed = true;
    const std::size_t count = std::min(meshFilters.size(), damagedMeshData.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (cancellationTokenSource.IsCancellationRequested()) return;
        engine::MeshFilter* filter = meshFilters[i].Get();
        if (!filter || !filter->sharedMesh()) continue;
        std::shared_ptr<engine::Mesh> mesh = filter->mesh();
        // A mesh swapped for another shape since it started is left alone.
        if (static_cast<std::size_t>(mesh->vertexCount()) != damagedMeshData[i].meshVerts.size())
            continue;
        WriteMesh(*mesh, damagedMeshData[i].meshVerts);
    }
    PlaceDamagedWheels();
}

void VELK_Damage::PlaceDamagedWheels() {
    VELK_CarController* car = CarController();
    if (!car) return;
    const std::vector<engine::Ref<VELK_WheelCollider>>& list = car->AllWheelColliders();
    for (std::size_t i = 0; i < std::min(list.size(), damagedWheelData.size()); ++i) {
        if (VELK_WheelCollider* wheel = list[i].Get())
            wheel->transform().SetLocalPosition(damagedWheelData[i].wheelPosition);
    }
}

void VELK_Damage::CheckRepairRaw() {
    if (repaired || !repairNow) return;
    repairNow = false;
    repaired = true;
    const std::size_t count = std::min(meshFilters.size(), originalMeshData.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::MeshFilter* filter = meshFilters[i].Get();
        if (!filter || !filter->sharedMesh()) continue;
        std::shared_ptr<engine::Mesh> mesh = filter->mesh();
        std::vector<Vector3> vertices = mesh->vertices();
        if (MoveToTarget(vertices, originalMeshData[i].meshVerts,
                         minimumVertDistanceForDamagedMesh))
            repaired = false;
        if (i < damagedMeshData.size()) damagedMeshData[i].meshVerts = vertices;
        WriteMesh(*mesh, std::move(vertices));
    }
    RepairWheelsPartsAndLights();
    if (repaired) repairNow = false;
}

void VELK_Damage::RepairWheelsPartsAndLights() {
    VELK_CarController* car = CarController();
    if (!car) return;
    const std::vector<engine::Ref<VELK_WheelCollider>>& list = car->AllWheelColliders();
    const std::size_t count = std::min(list.size(), originalWheelData.size());
    for (std::size_t i = 0; i < count; ++i) {
        VELK_WheelCollider* wheel = list[i].Get();
        if (!wheel) continue;
        const Vector3 position = originalWheelData[i].wheelPosition;
        wheel->transform().SetLocalPosition(position);
        if (glm::distance(wheel->transform().LocalPosition(), position) >=
            minimumVertDistanceForDamagedMesh)
            repaired = false;
        if (i < damagedWheelData.size()) damagedWheelData[i].wheelPosition = position;
        wheel->transform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        if (engine::WheelCollider* collider = wheel->WheelCollider();
            collider && !collider->enabled())
            collider->SetEnabled(true);
        wheel->Inflate();
    }
    for (const engine::Ref<VELK_DetachablePart>& part : parts) {
        if (VELK_DetachablePart* p = part.Get()) p->OnRepair();
    }
    if (VELK_Lights* lightsPart = car->Lights()) {
        for (const engine::Ref<VELK_Light>& light : lightsPart->lights) {
            if (VELK_Light* l = light.Get()) l->OnRepair();
        }
    }
}

std::uint64_t VELK_Damage::PassOrder::Start(std::size_t mesh) {
    if (started_.size() <= mesh) started_.resize(mesh + 1, 0);
    return ++started_[mesh];
}

bool VELK_Damage::PassOrder::Accept(std::size_t mesh, std::uint64_t pass) {
    if (applied_.size() <= mesh) applied_.resize(mesh + 1, 0);
    // A pass that started before the one already written would put back an older shape.
    if (pass < applied_[mesh]) return false;
    applied_[mesh] = pass;
    return true;
}

void VELK_Damage::PassOrder::Reset(std::size_t meshes) {
    started_.assign(meshes, 0);
    applied_.assign(meshes, 0);
}

void VELK_Damage::CheckDamage() {
    if (deformed || !deformingNow) return;
    deformingNow = false;
    deformed = true;
    StartRoutine(CheckDamageAsync());
}

void VELK_Damage::CheckRepair() {
    if (repaired || !repairNow) return;
    repairNow = false;
    repaired = true;
    StartRoutine(CheckRepairAsync());
}

template <class Work, class Write, class Finish>
engine::Routine VELK_Damage::MeshPasses(const std::vector<OriginalMeshVerts>& targets, Work work,
                                        Write write, Finish finish) {
    for (std::size_t i = 0; i < meshFilters.size() && i < targets.size(); ++i) {
        engine::MeshFilter* filter = meshFilters[i].Get();
        if (!filter || !filter->sharedMesh()) continue;
        const std::uint64_t pass = passOrder_.Start(i);
        auto task = engine::TaskPool::Run(
            [work, vertices = filter->mesh()->vertices(),
             target = targets[i].meshVerts](engine::CancellationToken token) mutable {
                return work(std::move(vertices), target, token);
            },
            cancellationTokenSource.Token());
        co_await engine::AwaitTask(task);

        if (cancellationTokenSource.IsCancellationRequested()) co_return;
        if (task.IsFaulted() || task.IsCanceled()) continue;
        filter = i < meshFilters.size() ? meshFilters[i].Get() : nullptr;
        if (!filter || !filter->sharedMesh() || !passOrder_.Accept(i, pass)) continue;
        write(i, *filter, task.Result());
    }
    finish();
}

engine::Routine VELK_Damage::CheckDamageAsync() {
    return MeshPasses(
        damagedMeshData,
        [](std::vector<Vector3> vertices, const std::vector<Vector3>& target,
           engine::CancellationToken token) {
            const std::size_t count = std::min(vertices.size(), target.size());
            for (std::size_t j = 0; j < count; ++j) {
                if ((j & 1023) == 0 && token.IsCancellationRequested()) break;
                vertices[j] = target[j];
            }
            return vertices;
        },
        [this](std::size_t, engine::MeshFilter& filter, const std::vector<Vector3>& vertices) {
            std::shared_ptr<engine::Mesh> mesh = filter.mesh();
            if (static_cast<std::size_t>(mesh->vertexCount()) == vertices.size())
                WriteMesh(*mesh, vertices);
        },
        [this] { PlaceDamagedWheels(); });
}

namespace {

struct Repaired {
    std::vector<Vector3> vertices;
    bool outOfPlace = false;
};

}  // namespace

engine::Routine VELK_Damage::CheckRepairAsync() {
    return MeshPasses(
        originalMeshData,
        [tolerance = minimumVertDistanceForDamagedMesh](std::vector<Vector3> vertices,
                                                        const std::vector<Vector3>& target,
                                                        engine::CancellationToken) {
            Repaired result;
            result.outOfPlace = MoveToTarget(vertices, target, tolerance);
            result.vertices = std::move(vertices);
            return result;
        },
        [this](std::size_t i, engine::MeshFilter& filter, const Repaired& result) {
            if (result.outOfPlace) repaired = false;
            if (i < damagedMeshData.size()) damagedMeshData[i].meshVerts = result.vertices;
            WriteMesh(*filter.mesh(), result.vertices);
        },
        [this] {
            RepairWheelsPartsAndLights();
            if (repaired) repairNow = false;
        });
}

void VELK_Damage::Save() {
    if (WorkerTasksUsable())
        VELK_DamageData::SaveDamage(CarController(), saveName);
    else
        VELK_DamageData::SaveDamageRaw(CarController(), saveName);
}

void VELK_Damage::Load() {
    if (WorkerTasksUsable())
        VELK_DamageData::LoadDamage(CarController(), saveName);
    else
        VELK_DamageData::LoadDamageRaw(CarController(), saveName);
}

void VELK_Damage::Delete() {
    engine::Preferences::DeleteKey(VELK_DamageData::Key(saveName));
}

void VELK_Damage::OnDestroy() {
    cancellationTokenSource.Cancel();
}

void VELK_Damage::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (auto& ref : meshFilters) map.Remap(ref);
    for (auto& ref : lights) map.Remap(ref);
    for (auto& ref : parts) map.Remap(ref);
    for (auto& ref : wheels) map.Remap(ref);
}
