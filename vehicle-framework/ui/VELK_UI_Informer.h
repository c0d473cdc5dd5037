#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_UIComponent.h"
#include "vehicle-framework/ui/VELK_Listener.h"

// A pop-up line showing each information text the framework raises for a few seconds; a new
// text replaces the shown one and restarts its time.
class VELK_UI_Informer : public VELK_UIComponent {
public:
    engine::Ref<engine::Text> informerText;
    // Its object is the pop-up.
    engine::Ref<engine::CanvasGroup> cGroup;
    // Seconds a text stays.
    float timer = 3.0f;
    float time = 0.0f;

    // The stored informer, else the first active one in the loaded scenes; never creates one.
    static VELK_UI_Informer* Instance();

    void Display(const std::string& text);
    void VELK_Events_OnVELKUIInformer(const std::string& text) { Display(text); }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    static inline engine::Ref<VELK_UI_Informer> instance;
    VELK_Listener onInformer_;
};
