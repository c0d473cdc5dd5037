#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its build index, unique name and root objects in authored order. The scene
// that keeps objects across loads has index -1 and the name "KeptAcrossLoads".
class Scene {
public:
    Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}

    int BuildIndex() const { return index_; }
    const std::string& Name() const { return name_; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    bool IsLoaded() const { return loaded_; }

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Transform;
    int index_;
    std::string name_;
    std::vector<SceneObject*> roots_;
    bool loaded_ = true;
};

// What the active-scene-changed notification carries.
struct SceneInfo {
    int buildIndex = -1;
    std::string name;
};

}  // namespace engine
