/*
 * Shows raised texts in a pop-up and hides it by countdown. The event subscription feeds Display,
 * which refills time from timer and activates the group's object; OnFrame runs time down and
 * deactivates the object at zero.
 */
#include "vehicle-framework/ui/VELK_UI_Informer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "vehicle-framework/core/VELK_Events.h"

VELK_UI_Informer* VELK_UI_Informer::Instance() {
    if (!instance) instance = engine::FindObjectOfType<VELK_UI_Informer>();
    return instance.Get();
}

void VELK_UI_Informer::OnEnable() {
    onInformer_ = VELK_Events::OnVELKUIInformer.Subscribe(
        [this](const std::string& text) { VELK_Events_OnVELKUIInformer(text); });
}

void VELK_UI_Informer::OnDisable() {
    onInformer_.Reset();
}

void VELK_UI_Informer::Display(const std::string& text) {
    if (!informerText || !cGroup) return;
    time = timer;
    cGroup->object().SetActive(true);
    if (auto* animator = informerText->object().GetComponent<engine::Animator>()) animator->Play(0);
    informerText->text = text;
}

void VELK_UI_Informer::OnFrame() {
    time -= engine::Time::DeltaTime();
    // With 0.01 s left and a 0.016 s frame, time becomes -0.006, is clamped to 0, and the pop-up
    // closes in that same frame.
    if (time < 0.0f) time = 0.0f;
    if (time > 0.0f) return;
    if (cGroup && cGroup->object().ActiveSelf()) cGroup->object().SetActive(false);
}
