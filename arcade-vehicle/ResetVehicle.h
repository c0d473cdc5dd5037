#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"

namespace Tevrin {

// R lifts the car a metre and stands it upright; the scene reload and quit are for UI buttons.
class ResetVehicle : public engine::Component {
public:
    void resetVehicle();
    void Quit();
    void ResetScene();

    static void DeclareMethods(engine::MethodTable& table);

    void OnFrame() override;
};

}  // namespace Tevrin
