#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionRebindingOperation.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

namespace engine {
class InputAction;
}

// One rebinding row of the settings panel: the action's name and one binding's text, an
// interactive rebind (each part of a composite in turn) and a reset to the default.
class VELK_UI_RebindInput : public VELK_UIComponent {
public:
    // An action of an action set, by its name ("Map/Action" or the action's own name).
    struct ActionReference {
        std::shared_ptr<engine::InputActionAsset> asset;
        std::string action;
        engine::InputAction* Resolve() const { return asset ? asset->FindAction(action) : nullptr; }
    };

    ActionReference m_Action;
    std::string m_BindingId;
    int m_DisplayStringOptions = 0;
    engine::Ref<engine::Text> m_ActionLabel;
    engine::Ref<engine::Text> m_BindingText;
    engine::Ref<engine::Text> m_RebindText;
    engine::Ref<engine::SceneObject> m_RebindOverlay;
    // The row, the display text, the device layout name and the control path.
    engine::Event<VELK_UI_RebindInput&, const std::string&, const std::string&, const std::string&>
        m_UpdateBindingUIEvent;
    engine::Event<VELK_UI_RebindInput&, engine::InputActionRebindingOperation&> m_RebindStartEvent;
    engine::Event<VELK_UI_RebindInput&, engine::InputActionRebindingOperation&> m_RebindStopEvent;
    std::shared_ptr<engine::InputActionRebindingOperation> m_RebindOperation;

    static inline std::vector<VELK_UI_RebindInput*> s_RebindActionUIs;

    const ActionReference& actionReference() const { return m_Action; }
    // Refreshes both labels.
    void SetActionReference(ActionReference reference);
    const std::string& bindingId() const { return m_BindingId; }
    void SetBindingId(std::string id);
    const std::shared_ptr<engine::InputActionRebindingOperation>& ongoingRebind() const {
        return m_RebindOperation;
    }

    // The action and the index of the binding with m_BindingId; logs and gives false when none.
    bool ResolveActionAndBinding(engine::InputAction*& action, int& bindingIndex);
    void UpdateBindingDisplay();
    void UpdateActionLabel();
    void StartInteractiveRebind();
    void ResetToDefault();

    static void DeclareMethods(engine::MethodTable& table);
    void OnEnable() override;
    void OnDisable() override;

private:
    void PerformInteractiveRebind(engine::InputAction& action, int bindingIndex,
                                  bool allCompositeParts);
    static void OnActionChange(const engine::InputAction& action);

    static inline engine::Subscription actionChange_;
};
