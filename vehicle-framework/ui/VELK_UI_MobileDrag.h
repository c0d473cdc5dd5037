/*
 * Declares a drag area that hands pointer drags to a showroom camera.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

class VELK_ShowroomCamera;

// A screen area whose drags orbit the showroom camera.
class VELK_UI_MobileDrag : public VELK_UIComponent,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    // OnCreate replaces this with the camera it finds, even when a reference was set before.
    engine::Ref<VELK_ShowroomCamera> showroomCamera;

    void OnCreate() override;
    void OnDrag(const engine::PointerEventData& data) override;
    // Empty because OnDrag sets no state here that would need clearing.
    void OnEndDrag(const engine::PointerEventData&) override {}
};
