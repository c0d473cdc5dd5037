#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// A decal button: puts its material on the player vehicle's decal at `location` (0 front,
// 1 back, 2 left, 3 right).
class VELK_UI_Decal : public VELK_UIComponent {
public:
    int location = 0;
    std::shared_ptr<engine::Material> material;

    void Upgrade();
    void SetLocation(int newLocation) { location = newLocation; }

    static void DeclareMethods(engine::MethodTable& table);
};
