#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// A text in the scene that always faces the main camera.
class VELK_UI_3DText : public VELK_UIComponent {
public:
    void OnFrame() override;
};
