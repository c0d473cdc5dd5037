#include "vehicle-framework/ui/VELK_UI_RebindInputReset.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/ui/VELK_UI_RebindInput.h"

void VELK_UI_RebindInputReset::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnClick", &VELK_UI_RebindInputReset::OnClick);
}

void VELK_UI_RebindInputReset::OnClick() {
    for (engine::Ref<VELK_UI_RebindInput>& row : rebindInputs)
        if (row) row->ResetToDefault();
}
