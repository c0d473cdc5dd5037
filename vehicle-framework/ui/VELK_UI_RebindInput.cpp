#include "vehicle-framework/ui/VELK_UI_RebindInput.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/input/InputAction.h"

void VELK_UI_RebindInput::DeclareMethods(engine::MethodTable& table) {
    table.Add("StartInteractiveRebind", &VELK_UI_RebindInput::StartInteractiveRebind);
    table.Add("ResetToDefault", &VELK_UI_RebindInput::ResetToDefault);
}

void VELK_UI_RebindInput::SetActionReference(ActionReference reference) {
    m_Action = std::move(reference);
    UpdateActionLabel();
    UpdateBindingDisplay();
}

void VELK_UI_RebindInput::SetBindingId(std::string id) {
    m_BindingId = std::move(id);
    UpdateBindingDisplay();
}

bool VELK_UI_RebindInput::ResolveActionAndBinding(engine::InputAction*& action, int& bindingIndex) {
    action = m_Action.Resolve();
    bindingIndex = -1;
    if (!action) return false;
    if (!m_BindingId.empty()) bindingIndex = action->BindingIndexOf(m_BindingId);
    if (bindingIndex < 0) {
        engine::LogError(*this, fmt::format("Cannot find binding with ID '{}' on '{}'", m_BindingId,
                                            action->Name()));
        return false;
    }
    return true;
}

void VELK_UI_RebindInput::UpdateActionLabel() {
    if (!m_ActionLabel) return;
    engine::InputAction* action = m_Action.Resolve();
    m_ActionLabel->text = action ? action->Name() : std::string();
}

void VELK_UI_RebindInput::UpdateBindingDisplay() {
    engine::InputAction* action = m_Action.Resolve();
    engine::InputAction::BindingDisplay display;
    if (action && !m_BindingId.empty()) {
        const int index = action->BindingIndexOf(m_BindingId);
        if (index >= 0) display = action->GetBindingDisplay(index);
    }
    if (m_BindingText) m_BindingText->text = display.text;
    m_UpdateBindingUIEvent.Raise(*this, display.text, display.deviceLayoutName,
                                 display.controlPath);
}

void VELK_UI_RebindInput::StartInteractiveRebind() {
    engine::InputAction* action = nullptr;
    int index = -1;
    if (!ResolveActionAndBinding(action, index)) return;
    const auto& bindings = action->Bindings();
    const bool composite = bindings[static_cast<std::size_t>(index)].isComposite;
    const int first = index + 1;
    if (composite) {
        if (first < static_cast<int>(bindings.size()) &&
            bindings[static_cast<std::size_t>(first)].isPartOfComposite)
            PerformInteractiveRebind(*action, first, true);
    } else {
        PerformInteractiveRebind(*action, index, false);
    }
}

void VELK_UI_RebindInput::PerformInteractiveRebind(engine::InputAction& action, int bindingIndex,
                                                   bool allCompositeParts) {
    if (m_RebindOperation) m_RebindOperation->Cancel();
    if (m_RebindOperation) m_RebindOperation->Dispose();
    m_RebindOperation.reset();

    const bool wasEnabled = action.Enabled();
    action.Disable();
    engine::Ref<VELK_UI_RebindInput> self = this;
    auto finish = [self, wasEnabled](engine::InputActionRebindingOperation& operation) {
        VELK_UI_RebindInput* row = self.Get();
        if (engine::InputAction* a = operation.Action(); a && wasEnabled) a->Enable();
        if (!row) return;
        if (row->m_RebindOverlay) row->m_RebindOverlay->SetActive(false);
        row->m_RebindStopEvent.Raise(*row, operation);
        row->UpdateBindingDisplay();
        if (row->m_RebindOperation.get() == &operation) {
            row->m_RebindOperation->Dispose();
            row->m_RebindOperation.reset();
        }
    };

    m_RebindOperation = action.PerformInteractiveRebinding(bindingIndex);
    m_RebindOperation->OnCancel(finish).OnComplete(
        [self, finish, allCompositeParts](engine::InputActionRebindingOperation& operation) {
            engine::InputAction* a = operation.Action();
            const int index = operation.BindingIndex();
            finish(operation);
            VELK_UI_RebindInput* row = self.Get();
            if (!row || !a || !allCompositeParts) return;
            const auto& bindings = a->Bindings();
            const int next = index + 1;
            if (next < static_cast<int>(bindings.size()) &&
                bindings[static_cast<std::size_t>(next)].isPartOfComposite)
                row->PerformInteractiveRebind(*a, next, true);
        });

    const engine::InputBinding& binding = action.Bindings()[static_cast<std::size_t>(bindingIndex)];
    std::string partName;
    if (binding.isPartOfComposite && !binding.name.empty())
        partName = fmt::format("Binding '{}'. ", binding.name);

    if (m_RebindOverlay) m_RebindOverlay->SetActive(true);
    if (m_RebindText) {
        const std::string& expected = m_RebindOperation->ExpectedControlType();
        m_RebindText->text = expected.empty()
                                 ? fmt::format("{}Waiting for input...", partName)
                                 : fmt::format("{}Waiting for {} input...", partName, expected);
    }
    if (!m_RebindOverlay && !m_RebindText && m_RebindStartEvent.HandlerCount() == 0 &&
        m_BindingText)
        m_BindingText->text = "<Waiting...>";

    m_RebindStartEvent.Raise(*this, *m_RebindOperation);
    m_RebindOperation->Start();
}

void VELK_UI_RebindInput::ResetToDefault() {
    engine::InputAction* action = nullptr;
    int index = -1;
    if (!ResolveActionAndBinding(action, index)) return;
    const auto& bindings = action->Bindings();
    if (bindings[static_cast<std::size_t>(index)].isComposite) {
        for (int i = index + 1; i < static_cast<int>(bindings.size()) &&
                                bindings[static_cast<std::size_t>(i)].isPartOfComposite;
             ++i)
            action->RemoveBindingOverride(i);
    } else {
        action->RemoveBindingOverride(index);
    }
    UpdateBindingDisplay();
}

void VELK_UI_RebindInput::OnEnable() {
    s_RebindActionUIs.push_back(this);
    if (s_RebindActionUIs.size() == 1)
        actionChange_ = engine::InputAction::boundControlsChanged.Subscribe(&OnActionChange);
    UpdateActionLabel();
    UpdateBindingDisplay();
}

void VELK_UI_RebindInput::OnDisable() {
    // Cancelled first, so the action is switched back on and the overlay hidden: a row closed
    // while it waits would otherwise leave its action dead.
    if (m_RebindOperation) m_RebindOperation->Cancel();
    if (m_RebindOperation) {
        m_RebindOperation->Dispose();
        m_RebindOperation.reset();
    }
    std::erase(s_RebindActionUIs, this);
    if (s_RebindActionUIs.empty()) actionChange_.Reset();
}

void VELK_UI_RebindInput::OnActionChange(const engine::InputAction& action) {
    for (VELK_UI_RebindInput* row : std::vector<VELK_UI_RebindInput*>(s_RebindActionUIs))
        if (row->m_Action.Resolve() == &action) row->UpdateBindingDisplay();
}
