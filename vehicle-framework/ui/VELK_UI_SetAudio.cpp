#include "vehicle-framework/ui/VELK_UI_SetAudio.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"

void VELK_UI_SetAudio::DeclareMethods(engine::MethodTable& table) {
    table.Add("SetAudio", &VELK_UI_SetAudio::SetAudio);
}

void VELK_UI_SetAudio::OnEnable() {
    if (!dropdown) dropdown = object().GetComponent<engine::Dropdown>();
    if (dropdown) dropdown->SetValueWithoutNotify(engine::AudioListener::pause ? 1 : 0);
}

void VELK_UI_SetAudio::SetAudio() {
    if (!dropdown) dropdown = object().GetComponent<engine::Dropdown>();
    if (dropdown) engine::AudioListener::pause = dropdown->Value() == 1;
}
