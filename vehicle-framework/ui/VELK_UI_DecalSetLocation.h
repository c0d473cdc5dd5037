#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// Chooses where every decal button of the scene, hidden ones too, puts its decal.
class VELK_UI_DecalSetLocation : public VELK_UIComponent {
public:
    int location = 0;

    void Upgrade();
    void SetLocation(int newLocation) { location = newLocation; }

    static void DeclareMethods(engine::MethodTable& table);
};
