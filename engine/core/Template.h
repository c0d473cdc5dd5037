#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

// A recipe for a hierarchy (a car, a road segment, a UI piece). `build` creates the objects with
// SceneObject::Create and returns the root; Instantiate wakes the result as one batch.
struct Template {
    std::string name;
    std::function<SceneObject*()> build;
};

}  // namespace engine
