#include "engine/input/InputAction.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionRebindingOperation.h"
#include "engine/input/InputControlPath.h"

namespace engine {

namespace {

constexpr float kPressPoint = 0.5f;

bool IsKind(const InputBinding& b, std::string_view kind) {
    return InputControlPath::EqualsIgnoringCase(b.path, kind);
}

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

float InputAction::Reading::Magnitude() const {
    return twoAxis ? glm::length(value) : std::fabs(value.x);
}

template <>
float InputAction::CallbackContext::ReadValue<float>() const {
    return twoAxis ? glm::length(value) : value.x;
}

template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const {
    return value;
}

template <>
float InputAction::ReadValue<float>() const {
    return value_.twoAxis ? glm::length(value_.value) : value_.value.x;
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    return value_.value;
}

InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string part,
                                                                 std::string path) {
    // Parts follow their composite and any parts already added to it.
    int at = index_ + 1;
    const auto& bindings = action_->bindings_;
    while (at < static_cast<int>(bindings.size()) &&
           bindings[static_cast<std::size_t>(at)].isPartOfComposite)
        ++at;
    InputBinding b;
    b.name = std::move(part);
    b.path = std::move(path);
    b.isPartOfComposite = true;
    action_->InsertBinding(at, std::move(b));
    return *this;
}

InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type,
                         std::string expectedControlType)
    : map_(&map),
      name_(std::move(name)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)) {}

InputAction::~InputAction() {
    Input::ActionDestroyed(*this);
}

std::string InputAction::FullName() const {
    return map_->Name() + "/" + name_;
}

// Derived from what the binding is, not where it sits, so that a binding added elsewhere in
// content does not hand its saved override to another one.
std::string InputAction::MakeId(const InputBinding& binding) const {
    const std::string key = FullName() + "|" + binding.name + "|" + binding.path;
    int occurrence = 0;
    for (const auto& b : bindings_)
        if (b.name == binding.name && b.path == binding.path) ++occurrence;
    return fmt::format("{:016x}", Fnv1a(key + "#" + std::to_string(occurrence)));
}

int InputAction::InsertBinding(int at, InputBinding binding) {
    if (binding.id.empty()) binding.id = MakeId(binding);
    bindings_.insert(bindings_.begin() + at, std::move(binding));
    return at;
}

int InputAction::AddBinding(std::string path, std::string interactions, std::string processors) {
    InputBinding b;
    b.path = std::move(path);
    b.interactions = std::move(interactions);
    b.processors = std::move(processors);
    return AddBinding(std::move(b));
}

int InputAction::AddBinding(InputBinding binding) {
    return InsertBinding(static_cast<int>(bindings_.size()), std::move(binding));
}

InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string composite) {
    InputBinding b;
    b.path = std::move(composite);
    b.isComposite = true;
    if (!IsKind(b, "1DAxis") && !IsKind(b, "2DVector"))
        Log::Error("Unknown composite '" + b.path + "' on action " + FullName());
    const int index = AddBinding(std::move(b));
    return CompositeSyntax(*this, index);
}

int InputAction::BindingIndexOf(std::string_view id) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].id == id) return static_cast<int>(i);
    return -1;
}

bool InputAction::ValidBinding(int index, const char* what) const {
    if (index >= 0 && index < static_cast<int>(bindings_.size())) return true;
    Log::Error(
        fmt::format("{}: binding index {} is out of range on action {}", what, index, FullName()));
    return false;
}

void InputAction::ApplyBindingOverride(int bindingIndex, std::string path) {
    ApplyBindingOverride(bindingIndex, std::move(path), "", "");
}

void InputAction::ApplyBindingOverride(int bindingIndex, std::string path, std::string interactions,
                                       std::string processors) {
    if (!ValidBinding(bindingIndex, "ApplyBindingOverride")) return;
    InputBinding& b = bindings_[static_cast<std::size_t>(bindingIndex)];
    b.overridePath = std::move(path);
    b.overrideInteractions = std::move(interactions);
    b.overrideProcessors = std::move(processors);
    boundControlsChanged.Raise(*this);
}

void InputAction::RemoveBindingOverride(int bindingIndex) {
    if (!ValidBinding(bindingIndex, "RemoveBindingOverride")) return;
    InputBinding& b = bindings_[static_cast<std::size_t>(bindingIndex)];
    b.overridePath.reset();
    b.overrideInteractions.clear();
    b.overrideProcessors.clear();
    boundControlsChanged.Raise(*this);
}

void InputAction::RemoveAllBindingOverrides() {
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i) RemoveBindingOverride(i);
}

std::string InputAction::GetBindingDisplayString(int bindingIndex) const {
    return GetBindingDisplay(bindingIndex).text;
}

InputAction::BindingDisplay InputAction::GetBindingDisplay(int bindingIndex) const {
    if (bindingIndex < 0 || bindingIndex >= static_cast<int>(bindings_.size())) return {};
    const InputBinding& b = bindings_[static_cast<std::size_t>(bindingIndex)];
    BindingDisplay out;
    if (b.isComposite) {
        for (std::size_t i = static_cast<std::size_t>(bindingIndex) + 1;
             i < bindings_.size() && bindings_[i].isPartOfComposite; ++i) {
            if (!out.text.empty()) out.text += '/';
            out.text += InputControlPath::ToHumanReadableString(bindings_[i].EffectivePath());
        }
        return out;
    }
    const std::string& path = b.EffectivePath();
    out.text = InputControlPath::ToHumanReadableString(path);
    out.deviceLayoutName = InputControlPath::DeviceLayout(path);
    out.controlPath = InputControlPath::ControlPart(path);
    return out;
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    triggered_ = pressedThisFrame_ = releasedThisFrame_ = false;
    // A button already held when the action wakes waits for its next press; a value action
    // picks up its control's state at the next frame.
    pressed_ = type_ == InputActionType::Button && Evaluate().Magnitude() >= kPressPoint;
    Input::ActionEnabled(*this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    Input::ActionDisabled(*this);
    const bool inProgress =
        phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    value_ = {};
    pressed_ = pressedThisFrame_ = releasedThisFrame_ = triggered_ = false;
    if (inProgress) {
        phase_ = InputActionPhase::Canceled;
        CallbackContext context{this, InputActionPhase::Canceled, Vector2(0.0f), false};
        try {
            canceled.Raise(context);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    phase_ = InputActionPhase::Disabled;
}

void InputAction::Forget() {
    enabled_ = false;
    phase_ = InputActionPhase::Disabled;
    value_ = {};
    pressed_ = pressedThisFrame_ = releasedThisFrame_ = triggered_ = false;
}

std::shared_ptr<InputActionRebindingOperation> InputAction::PerformInteractiveRebinding(
    int bindingIndex) {
    if (bindingIndex < 0) {
        bindingIndex = 0;
        while (bindingIndex < static_cast<int>(bindings_.size()) &&
               bindings_[static_cast<std::size_t>(bindingIndex)].isComposite)
            ++bindingIndex;
    }
    return std::make_shared<InputActionRebindingOperation>(InputActionRebindingOperation::Key{},
                                                           *this, bindingIndex);
}

InputAction::Reading InputAction::EvaluatePlain(const InputBinding& binding) const {
    const std::string& path = binding.EffectivePath();
    Reading r;
    if (path.empty()) return r;
    if (expectedControlType_ == "Vector2") {
        r.twoAxis = true;
        r.value = Input::ReadControlVector2(path);
        if (r.value == Vector2(0.0f)) r.value.x = Input::ReadControl(path);
    } else {
        r.value.x = Input::ReadControl(path);
    }
    return r;
}

InputAction::Reading InputAction::EvaluateComposite(int index) const {
    const InputBinding& composite = bindings_[static_cast<std::size_t>(index)];
    // The strongest control of each part.
    auto part = [&](std::string_view name) {
        float best = 0.0f;
        for (std::size_t i = static_cast<std::size_t>(index) + 1;
             i < bindings_.size() && bindings_[i].isPartOfComposite; ++i) {
            const InputBinding& p = bindings_[i];
            if (!InputControlPath::EqualsIgnoringCase(p.name, name)) continue;
            const std::string& path = p.EffectivePath();
            if (!path.empty()) best = std::max(best, std::fabs(Input::ReadControl(path)));
        }
        return best;
    };
    Reading r;
    if (IsKind(composite, "1DAxis")) {
        r.value.x = part("positive") - part("negative");
    } else if (IsKind(composite, "2DVector")) {
        r.twoAxis = true;
        r.value = Vector2(part("right") - part("left"), part("up") - part("down"));
        // Two keys at once give a diagonal no longer than one key.
        if (const float len = glm::length(r.value); len > 1.0f) r.value /= len;
    }
    return r;
}

// The strongest of the bindings.
InputAction::Reading InputAction::Evaluate() const {
    Reading best;
    best.twoAxis = expectedControlType_ == "Vector2";
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i) {
        const InputBinding& b = bindings_[static_cast<std::size_t>(i)];
        if (b.isPartOfComposite) continue;
        const Reading r = b.isComposite ? EvaluateComposite(i) : EvaluatePlain(b);
        if (r.Magnitude() > best.Magnitude()) best = r;
    }
    return best;
}

bool InputAction::Raise(const Event<const CallbackContext&>& event, InputActionPhase phase) {
    phase_ = phase;
    const CallbackContext context{this, phase, value_.value, value_.twoAxis};
    try {
        event.Raise(context);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown exception in an input action callback");
    }
    return enabled_;
}

void InputAction::Update() {
    const Reading before = value_;
    value_ = Evaluate();
    const float magnitude = value_.Magnitude();
    const bool pressedNow = magnitude >= kPressPoint;
    pressedThisFrame_ = !pressed_ && pressedNow;
    releasedThisFrame_ = pressed_ && !pressedNow;
    pressed_ = pressedNow;
    triggered_ = false;

    if (type_ == InputActionType::Button) {
        if (pressedThisFrame_) {
            if (!Raise(started, InputActionPhase::Started)) return;
            triggered_ = true;
            Raise(performed, InputActionPhase::Performed);
        } else if (releasedThisFrame_ && phase_ != InputActionPhase::Waiting) {
            if (!Raise(canceled, InputActionPhase::Canceled)) return;
            phase_ = InputActionPhase::Waiting;
        }
        return;
    }

    if (magnitude > 0.0f) {
        if (phase_ == InputActionPhase::Waiting) {
            if (!Raise(started, InputActionPhase::Started)) return;
            triggered_ = true;
            Raise(performed, InputActionPhase::Performed);
        } else if (value_.value != before.value) {
            triggered_ = true;
            Raise(performed, InputActionPhase::Performed);
        }
    } else if (phase_ != InputActionPhase::Waiting) {
        if (!Raise(canceled, InputActionPhase::Canceled)) return;
        phase_ = InputActionPhase::Waiting;
    }
}

}  // namespace engine
