#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/MeshFilter.h"

// Measures a model in the scene from the renderers and mesh filters on it and its children that
// sit on active objects. Meant for setting up a vehicle, a wheel or a camera target, not for every
// frame: each call walks the model's hierarchy.
class VELK_GetBounds {
public:
    // The largest half-size of the model's combined renderer box, measured with the model turned
    // upright in world axes; the rotation is put back before returning. 0 without renderers.
    static float MaxBoundsExtent(engine::Transform& obj);
    // The centre of the model's combined renderer box as it stands; the origin without
    // renderers.
    static engine::Vector3 GetBoundsCenter(engine::Transform& obj);
    // The mesh filter whose mesh has the longest box diagonal (the earlier one on ties); filters
    // without a mesh are passed over. None when no filter has a mesh.
    static engine::MeshFilter* GetBiggestMesh(engine::Transform& obj);
};
