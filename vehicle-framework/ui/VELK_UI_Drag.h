#pragma once

#include "engine/ui/PointerHandlers.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// A screen area whose drags orbit the player camera.
class VELK_UI_Drag : public VELK_UIComponent,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
};
