#include "vehicle-framework/addons/VELK_ParentConst.h"

#include <vector>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

engine::ParentConstraint* VELK_ParentConst::ParentConstraint() {
    if (!parentConstraint) {
        engine::ParentConstraint* found = GetComponent<engine::ParentConstraint>();
        parentConstraint = found ? found : object().AddComponent<engine::ParentConstraint>();
    }
    return parentConstraint.Get();
}

void VELK_ParentConst::Restore() {
    engine::Transform* parent = transform().Parent();
    const std::vector<engine::Transform*> children = transform().Children();
    for (engine::Transform* child : children) child->SetParent(parent, true);
    engine::Destroy(&object());
}

void VELK_ParentConst::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(parentConstraint);
}
