#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

class VELK_UI_RebindInput;

// Resets a list of rebinding rows to their defaults at once.
class VELK_UI_RebindInputReset : public VELK_UIComponent {
public:
    std::vector<engine::Ref<VELK_UI_RebindInput>> rebindInputs;

    void OnClick();

    static void DeclareMethods(engine::MethodTable& table);
};
