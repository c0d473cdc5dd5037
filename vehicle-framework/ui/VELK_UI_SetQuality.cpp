#include "vehicle-framework/ui/VELK_UI_SetQuality.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"

void VELK_UI_SetQuality::DeclareMethods(engine::MethodTable& table) {
    table.Add("SetQualityLevel", &VELK_UI_SetQuality::SetQualityLevel);
}

void VELK_UI_SetQuality::OnEnable() {
    if (!dropdown) dropdown = object().GetComponent<engine::Dropdown>();
    if (dropdown) dropdown->SetValueWithoutNotify(engine::QualitySettings::GetQualityLevel());
}

void VELK_UI_SetQuality::SetQualityLevel() {
    if (!dropdown) dropdown = object().GetComponent<engine::Dropdown>();
    if (dropdown) engine::QualitySettings::SetQualityLevel(dropdown->Value(), true);
}
