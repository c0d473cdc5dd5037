#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/physics/Contact.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/store/JsonRecord.h"
#include "engine/tasks/CancellationSource.h"
#include "engine/tasks/Task.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_DetachablePart;
class VELK_Light;
class VELK_WheelCollider;

// A cancellation source that a copied component does not share: an instantiated vehicle's
// passes must not end when the original is destroyed.
struct VELK_OwnCancellationSource : engine::CancellationSource {
    VELK_OwnCancellationSource() = default;
    VELK_OwnCancellationSource(const VELK_OwnCancellationSource&) : engine::CancellationSource() {}
    VELK_OwnCancellationSource& operator=(const VELK_OwnCancellationSource&) {
        engine::CancellationSource::operator=(engine::CancellationSource());
        return *this;
    }
};

// The vehicle's damage part. Contacts dent a damaged copy of every body mesh's vertices, push
// wheels out of place (tearing one off past the limit), and wear detachable parts and lamps;
// the next frame writes the copies to the visible meshes, on the main thread or, where the scene
// manager found worker tasks usable, through tasks that each move one mesh's snapshot. A repair
// request (repairNow) puts everything back the same way. The damage can be saved and loaded
// (VELK_DamageData).
class VELK_Damage : public VELK_Component {
public:
    struct OriginalMeshVerts {
        std::vector<engine::Vector3> meshVerts;
    };
    struct OriginalWheelPos {
        engine::Vector3 wheelPosition{0.0f};
        engine::Quaternion wheelRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Background passes numbered per mesh: a pass's result is written only when no later pass
    // has written that mesh already, so two overlapping passes never leave the older shape.
    class PassOrder {
    public:
        std::uint64_t Start(std::size_t mesh);
        bool Accept(std::size_t mesh, std::uint64_t pass);
        void Reset(std::size_t meshes);

    private:
        std::vector<std::uint64_t> started_;
        std::vector<std::uint64_t> applied_;
    };
    // The saved form of a vehicle's damage.
    struct DamageData {
        std::vector<OriginalMeshVerts> originalMeshData;
        std::vector<OriginalMeshVerts> damagedMeshData;
        std::vector<OriginalWheelPos> originalWheelData;
        std::vector<OriginalWheelPos> damagedWheelData;
        std::vector<bool> lightData;

        // Copies the part's four arrays and its lamps' broken flags (false for a missing lamp).
        void Initialize(VELK_Damage& damage);
    };

    VELK_OwnCancellationSource cancellationTokenSource;
    std::string saveName;
    std::vector<engine::Ref<engine::MeshFilter>> meshFilters;
    std::vector<engine::Ref<VELK_Light>> lights;
    std::vector<engine::Ref<VELK_DetachablePart>> parts;
    std::vector<engine::Ref<VELK_WheelCollider>> wheels;
    bool automaticInstallation = true;
    // Layers whose contacts count, one bit per layer.
    std::uint32_t damageFilter = ~std::uint32_t{0};
    // Furthest a vertex may move from its undamaged place; 0 or less: no limit and no wheel
    // torn off.
    float maximumDamage = 0.5f;
    bool processInactiveDravels = false;
    bool meshDeformation = true;
    float deformationRadius = 0.75f;
    float deformationMultiplier = 1.0f;
    float minimumCollisionImpulse = 0.5f;
    float minimumVertDistanceForDamagedMesh = 0.002f;
    std::vector<OriginalMeshVerts> originalMeshData;
    std::vector<OriginalMeshVerts> damagedMeshData;
    std::vector<OriginalWheelPos> originalWheelData;
    std::vector<OriginalWheelPos> damagedWheelData;
    DamageData damageData;
    bool repairNow = false;
    bool repaired = true;
    bool deformingNow = false;
    bool deformed = false;
    bool recalculateNormals = false;
    bool recalculateBounds = false;
    bool wheelDamage = true;
    float wheelDamageRadius = 0.75f;
    float wheelDamageMultiplier = 1.0f;
    bool wheelDetachment = true;
    bool lightDamage = true;
    float lightDamageRadius = 0.75f;
    float lightDamageMultiplier = 1.0f;
    bool partDamage = true;
    float partDamageRadius = 0.75f;
    float partDamageMultiplier = 1.0f;
    // The first point of the last contact that counted; its collider pointers are not kept
    // valid.
    engine::ContactPoint contactPoint;

    // A contact began (called by the controller).
    void OnCollision(const engine::Contact& collision);
    void Reload();
    // The vertex of the mesh nearest the world point, in the mesh's local space, found by a
    // worker task from a copy of the vertices.
    engine::Task<engine::Vector3> NearestVertex(const engine::Transform& meshTransform,
                                                const engine::MeshFilter& mesh,
                                                const engine::Vector3& point);
    // The world position of the mesh's vertex nearest the world point (the point itself for an
    // empty mesh).
    static engine::Vector3 NearestVertexRaw(const engine::Transform& meshTransform,
                                            const engine::Mesh& mesh, const engine::Vector3& point);
    void Save();
    void Load();
    void Delete();

    void DamageMesh(float impulse);
    void DamageWheel(float impulse);
    void DetachWheel(VELK_WheelCollider* wheelCollider);
    void DamagePart(float impulse);
    void DamageLight(float impulse);

    void CheckDamageRaw();
    void CheckRepairRaw();
    void CheckDamage();
    void CheckRepair();
    void CheckMeshData();
    void CheckWheelData();

    void RegisterPart(VELK_CarController& carController) override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine CheckDamageAsync();
    engine::Routine CheckRepairAsync();
    // One worker task per mesh in turn: `work` turns copies of the mesh's and the target's
    // vertices into a result, `write` puts a result still wanted on the mesh, `finish` runs after
    // the last mesh unless the part was cancelled.
    template <class Work, class Write, class Finish>
    engine::Routine MeshPasses(const std::vector<OriginalMeshVerts>& targets, Work work,
                               Write write, Finish finish);
    void WriteMesh(engine::Mesh& mesh, std::vector<engine::Vector3> vertices) const;
    // The wheels to their dented places.
    void PlaceDamagedWheels();
    void RepairWheelsPartsAndLights();

    PassOrder passOrder_;
};

ENGINE_JSON_RECORD(VELK_Damage::OriginalMeshVerts, meshVerts);
ENGINE_JSON_RECORD(VELK_Damage::OriginalWheelPos, wheelPosition, wheelRotation);
ENGINE_JSON_RECORD(VELK_Damage::DamageData, originalMeshData, damagedMeshData, originalWheelData,
                   damagedWheelData, lightData);
