#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsMaterial.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// Wheel friction, sound, particles and skid-mark mesh per ground, shipped as the resource
// "VELK_GroundMaterials". A wheel's ground index is an index into `frictions`; index 0 is the
// ground of a wheel in the air.
class VELK_GroundMaterials {
public:
    struct GroundMaterialFrictions {
        std::shared_ptr<engine::PhysicsMaterial> groundMaterial;
        float forwardStiffness = 1.0f;
        float sidewaysStiffness = 1.0f;
        // Above this slip the wheel skids, marks and sounds.
        float slip = 0.25f;
        float damp = 1.0f;
        float volume = 1.0f;
        std::shared_ptr<engine::Template> groundParticles;
        std::shared_ptr<engine::AudioClip> groundSound;
        std::shared_ptr<engine::Template> skidmark;
    };

    struct TerrainFrictions {
        struct SplatmapIndexes {
            int index = 0;
        };
        // Applies where the wheel's ground collider and a collected terrain's collider both have
        // this material.
        std::shared_ptr<engine::PhysicsMaterial> groundMaterial;
        // Painted splat layer l selects entry l; its index is the ground index.
        std::vector<SplatmapIndexes> splatmapIndexes;
    };

    std::vector<GroundMaterialFrictions> frictions;
    std::vector<TerrainFrictions> terrainFrictions;

    // The loaded "VELK_GroundMaterials" resource; none while it is not registered.
    static std::shared_ptr<VELK_GroundMaterials> Instance();

private:
    static inline VELK_LoadedAsset<VELK_GroundMaterials> instance{"VELK_GroundMaterials"};
};
