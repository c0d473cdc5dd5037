#include "engine/navigation/NavMeshWalkable.h"

#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshWalkable::OnEnable() {
    NavMesh::AddWalkable(*this);
}

void NavMeshWalkable::OnDisable() {
    NavMesh::RemoveWalkable(*this);
}

}  // namespace engine
