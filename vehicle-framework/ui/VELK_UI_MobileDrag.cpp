/*
 * Finds the showroom camera once at creation and passes drag events on to it; without one, drags
 * are ignored.
 */
#include "vehicle-framework/ui/VELK_UI_MobileDrag.h"

#include "engine/core/Runtime.h"
#include "vehicle-framework/ui/VELK_ShowroomCamera.h"

void VELK_UI_MobileDrag::OnCreate() {
    showroomCamera = engine::FindObjectOfType<VELK_ShowroomCamera>();
}

void VELK_UI_MobileDrag::OnDrag(const engine::PointerEventData& data) {
    if (showroomCamera) showroomCamera->OnDrag(data);
}
