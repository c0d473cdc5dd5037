/*
 * Copies one location into the scene's decal buttons. SetLocation only stores the number here; the
 * buttons receive it when Upgrade runs, and no decal is applied by that.
 */
#include "vehicle-framework/ui/VELK_UI_DecalSetLocation.h"

#include "engine/core/MethodTable.h"
#include "engine/core/Runtime.h"
#include "vehicle-framework/ui/VELK_UI_Decal.h"

void VELK_UI_DecalSetLocation::DeclareMethods(engine::MethodTable& table) {
    table.Add("Upgrade", &VELK_UI_DecalSetLocation::Upgrade);
    table.Add("SetLocation", &VELK_UI_DecalSetLocation::SetLocation);
}

void VELK_UI_DecalSetLocation::Upgrade() {
    for (VELK_UI_Decal* decal : engine::FindObjectsOfType<VELK_UI_Decal>(true))
        decal->location = location;
}
