#include "game-scripts/run/PausePanel.h"

#include "engine/core/MethodTable.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kPausedTimeScale = 0.1f;

}  // namespace

void PausePanel::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnResume", &PausePanel::OnResume);
    table.Add("OnRestart", &PausePanel::OnRestart);
    table.Add("OnBackToMenu", &PausePanel::OnBackToMenu);
}

void PausePanel::OnEnable() {
    engine::Time::SetTimeScale(kPausedTimeScale);
}

void PausePanel::OnDisable() {
    engine::Time::SetTimeScale(1.0f);
}

void PausePanel::OnResume() {
    object().SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

void PausePanel::OnRestart() {
    engine::Time::SetTimeScale(1.0f);
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.LoadScene(runtime.ActiveScene().Name());
}

void PausePanel::OnBackToMenu() {
    engine::Time::SetTimeScale(1.0f);
    engine::Runtime::Get().LoadScene(0);
}
