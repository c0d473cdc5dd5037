#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tevrin {

// Shows one car of a set at a time.
class CarSwitcher : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> cars;
    int currentCarIndex = 0;

    // An index outside the set logs an error and changes nothing.
    void SwitchToCar(int newIndex);

    static void DeclareMethods(engine::MethodTable& table);

    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace Tevrin
