#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace engine {

class InputActionMap;
class InputActionRebindingOperation;

// A Button action goes off when its control is pressed (0.5 and above) and is cancelled on
// release. A Value action starts as its control leaves 0, performs on every change of value and
// is cancelled when it returns to 0.
enum class InputActionType { Value, Button };

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// One binding of an action: a control path, or a composite ("1DAxis" with parts "negative" and
// "positive", "2DVector" with "up", "down", "left" and "right") followed by its parts. An
// override replaces the path (an empty override switches the binding off) until removed.
struct InputBinding {
    std::string name;  // a part's name; empty for other bindings
    std::string path;
    std::string interactions;
    std::string processors;
    std::string id;  // stable across runs: saved overrides find their binding by it
    bool isComposite = false;
    bool isPartOfComposite = false;
    std::optional<std::string> overridePath;
    std::string overrideInteractions;
    std::string overrideProcessors;

    const std::string& EffectivePath() const { return overridePath ? *overridePath : path; }
    bool HasOverride() const { return overridePath.has_value(); }
};

// An action of an action map. Values are read from the devices once per frame, at the start of
// the frame, while the action is enabled; callbacks run then.
class InputAction {
public:
    // What a callback receives: the action, the phase it entered and the value that did it.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        Vector2 value{0.0f};
        bool twoAxis = false;

        // A one-axis value as it is; a two-axis value as its length (float) or as it is.
        template <class T>
        T ReadValue() const;
    };

    // A composite under construction: its parts are added right after it.
    class CompositeSyntax {
    public:
        CompositeSyntax& With(std::string part, std::string path);

    private:
        friend class InputAction;
        CompositeSyntax(InputAction& action, int index) : action_(&action), index_(index) {}
        InputAction* action_;
        int index_;
    };

    // What a player reads for a binding, with the device layout and control it names
    // ("W", "Keyboard", "w"); a composite joins its parts' texts with '/'.
    struct BindingDisplay {
        std::string text;
        std::string deviceLayoutName;
        std::string controlPath;
    };

    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }
    // "Map/Action".
    std::string FullName() const;
    InputActionType Type() const { return type_; }
    // "Vector2" makes plain bindings read two-axis controls; anything else reads one axis.
    const std::string& ExpectedControlType() const { return expectedControlType_; }
    InputActionMap& ActionMap() const { return *map_; }

    // Index of the new binding.
    int AddBinding(std::string path, std::string interactions = "", std::string processors = "");
    // A binding with its own id (content that must keep saved overrides across edits).
    int AddBinding(InputBinding binding);
    CompositeSyntax AddCompositeBinding(std::string composite);
    const std::vector<InputBinding>& Bindings() const { return bindings_; }
    // -1 when no binding has the id.
    int BindingIndexOf(std::string_view id) const;

    void ApplyBindingOverride(int bindingIndex, std::string path);
    void ApplyBindingOverride(int bindingIndex, std::string path, std::string interactions,
                              std::string processors);
    void RemoveBindingOverride(int bindingIndex);
    void RemoveAllBindingOverrides();

    std::string GetBindingDisplayString(int bindingIndex) const;
    BindingDisplay GetBindingDisplay(int bindingIndex) const;

    void Enable();
    void Disable();
    bool Enabled() const { return enabled_; }
    InputActionPhase Phase() const { return phase_; }

    // The frame's value; 0 while disabled.
    template <class T>
    T ReadValue() const;
    // Performed this frame.
    bool Triggered() const { return triggered_; }
    // Actuated to 0.5 or more: went so this frame, stopped being so this frame, is so.
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }
    bool IsPressed() const { return pressed_; }

    // Waits for the next control the player actuates and makes it the binding's override.
    // -1 takes the first binding that is not a composite.
    std::shared_ptr<InputActionRebindingOperation> PerformInteractiveRebinding(
        int bindingIndex = -1);

    // Raised whenever a binding's override is applied or removed, for screens that show bindings.
    static inline Event<const InputAction&> boundControlsChanged;

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

private:
    friend class InputActionMap;
    friend class Input;

    struct Reading {
        Vector2 value{0.0f};
        bool twoAxis = false;
        float Magnitude() const;
    };

    InputAction(InputActionMap& map, std::string name, InputActionType type,
                std::string expectedControlType);

    bool ValidBinding(int index, const char* what) const;
    std::string MakeId(const InputBinding& binding) const;
    int InsertBinding(int at, InputBinding binding);
    Reading Evaluate() const;
    Reading EvaluatePlain(const InputBinding& binding) const;
    Reading EvaluateComposite(int index) const;
    void Update();
    // False when a callback disabled the action.
    bool Raise(const Event<const CallbackContext&>& event, InputActionPhase phase);
    // Forgets its enabled state without callbacks (the input service was reset).
    void Forget();

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::string expectedControlType_;
    std::vector<InputBinding> bindings_;

    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Reading value_;
    bool pressed_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool triggered_ = false;
};

template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
float InputAction::CallbackContext::ReadValue<float>() const;
template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const;

}  // namespace engine
