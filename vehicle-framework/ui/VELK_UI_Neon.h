#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// A neon button: lights the player vehicle's neon with its material.
class VELK_UI_Neon : public VELK_UIComponent {
public:
    std::shared_ptr<engine::Material> material;

    void Upgrade();

    static void DeclareMethods(engine::MethodTable& table);
};
