#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

// The first T on a direct child of a transform, in child order, inactive children included;
// grandchildren are not searched.
class VELK_TryGetComponentInChildren {
public:
    template <class T>
    static T* Get(const engine::Transform& transform) {
        return transform.object().GetComponentInDirectChildren<T>(true);
    }
};
