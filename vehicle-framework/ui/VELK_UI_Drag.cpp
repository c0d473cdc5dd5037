/*
 * Forwards drags to the active player camera and keeps its orbitHolding flag true from the first
 * drag event until the end event clears it.
 */
#include "vehicle-framework/ui/VELK_UI_Drag.h"

#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"

void VELK_UI_Drag::OnDrag(const engine::PointerEventData& data) {
    VELK_Camera* camera = VELK_SceneManager::Instance()->activePlayerCamera.Get();
    if (!camera) return;
    camera->OnDrag(data);
    camera->orbitHolding = true;
}

void VELK_UI_Drag::OnEndDrag(const engine::PointerEventData&) {
    if (VELK_Camera* camera = VELK_SceneManager::Instance()->activePlayerCamera.Get())
        camera->orbitHolding = false;
}
