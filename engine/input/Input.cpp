#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionRebindingOperation.h"
#include "engine/math/Conventions.h"

namespace engine {

namespace {

constexpr float kPressPoint = 0.5f;

struct State {
    std::vector<std::shared_ptr<IInputSource>> sources;
    InputDeviceState current;
    InputDeviceState previous;
    InputAxes axes;
    std::map<std::string, float, std::less<>> smoothed;  // key axes, by name
    bool accelerometerEnabled = true;
    std::vector<InputAction*> enabledActions;  // in the order they were enabled
    // Held while waiting, so that a started operation runs even when its starter lets go.
    std::vector<std::shared_ptr<InputActionRebindingOperation>> rebinds;
};

// Never destroyed: assets that outlive the last Runtime still unregister their actions here.
State& S() {
    static State* state = new State();
    return *state;
}

bool AnyHeld(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys)
        if (S().current.Key(k)) return true;
    return false;
}

float KeyTarget(const InputAxis& axis) {
    return (AnyHeld(axis.positive) ? 1.0f : 0.0f) - (AnyHeld(axis.negative) ? 1.0f : 0.0f);
}

void SmoothAxes(float dt) {
    State& s = S();
    for (const InputAxis& axis : s.axes.All()) {
        if (axis.kind != InputAxis::Kind::Keys) continue;
        const float target = KeyTarget(axis);
        float& v = s.smoothed[axis.name];
        if (axis.snap && target != 0.0f && v != 0.0f && (target > 0.0f) != (v > 0.0f)) v = 0.0f;
        v = target != 0.0f ? MoveTowards(v, target, axis.sensitivity * dt)
                           : MoveTowards(v, 0.0f, axis.gravity * dt);
    }
}

const InputAxis* FindAxis(std::string_view name) {
    const InputAxis* axis = S().axes.Find(name);
    if (!axis) Log::Error("Input Axis " + std::string(name) + " is not setup.");
    return axis;
}

float MouseValue(const InputAxis& axis) {
    const Vector2 d = S().current.mouseDelta;
    return (axis.kind == InputAxis::Kind::MouseX ? d.x : d.y) * axis.sensitivity;
}

// The device's analogue value wins when it is the stronger one.
float WithAnalogue(std::string_view name, float fromKeys) {
    const auto& values = S().current.axisValues;
    auto it = values.find(name);
    if (it == values.end()) return fromKeys;
    return std::fabs(it->second) > std::fabs(fromKeys) ? it->second : fromKeys;
}

bool MouseButton(const InputDeviceState& state, int button) {
    if (button < 0 || button >= InputDeviceState::kMouseButtons) return false;
    return state.mouseButtons[static_cast<std::size_t>(button)];
}

}  // namespace

void Input::Reset() {
    State& s = S();
    for (InputAction* action : std::vector<InputAction*>(s.enabledActions)) action->Forget();
    for (const auto& op : s.rebinds) op->Dispose();
    State fresh;
    std::swap(s, fresh);
}

void Input::BeginFrame() {
    State& s = S();
    s.previous = s.current;
    s.current = InputDeviceState{};
    // Copy: a source may remove itself while polled.
    for (const auto& source : std::vector<std::shared_ptr<IInputSource>>(s.sources))
        source->Poll(s.current);
    SmoothAxes(Time::UnscaledDeltaTime());

    if (!s.rebinds.empty()) {
        const std::vector<std::string> actuated = ControlsActuatedThisFrame();
        for (const auto& op :
             std::vector<std::shared_ptr<InputActionRebindingOperation>>(s.rebinds))
            if (op->Waiting()) op->Consider(actuated);
        std::erase_if(s.rebinds, [](const auto& op) { return !op->Waiting(); });
    }

    for (InputAction* action : std::vector<InputAction*>(s.enabledActions))
        if (std::find(s.enabledActions.begin(), s.enabledActions.end(), action) !=
            s.enabledActions.end())
            action->Update();
}

void Input::AddSource(std::shared_ptr<IInputSource> source) {
    if (source) S().sources.push_back(std::move(source));
}

void Input::RemoveSource(const IInputSource* source) {
    std::erase_if(S().sources, [source](const auto& s) { return s.get() == source; });
}

bool Input::GetKey(KeyCode key) {
    return S().current.Key(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return S().current.Key(key) && !S().previous.Key(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return !S().current.Key(key) && S().previous.Key(key);
}

float Input::GetAxis(std::string_view name) {
    const InputAxis* axis = FindAxis(name);
    if (!axis) return 0.0f;
    float v = 0.0f;
    if (axis->kind == InputAxis::Kind::Keys) {
        auto it = S().smoothed.find(axis->name);
        v = it == S().smoothed.end() ? 0.0f : it->second;
        if (std::fabs(v) < axis->dead) v = 0.0f;
    } else {
        v = MouseValue(*axis);
    }
    if (axis->invert) v = -v;
    return WithAnalogue(name, v);
}

float Input::GetAxisRaw(std::string_view name) {
    const InputAxis* axis = FindAxis(name);
    if (!axis) return 0.0f;
    float v = axis->kind == InputAxis::Kind::Keys ? KeyTarget(*axis) : MouseValue(*axis);
    if (axis->invert) v = -v;
    return WithAnalogue(name, v);
}

InputAxes& Input::Axes() {
    return S().axes;
}

bool Input::GetMouseButton(int button) {
    return MouseButton(S().current, button);
}

bool Input::GetMouseButtonDown(int button) {
    return MouseButton(S().current, button) && !MouseButton(S().previous, button);
}

bool Input::GetMouseButtonUp(int button) {
    return !MouseButton(S().current, button) && MouseButton(S().previous, button);
}

Vector2 Input::MousePosition() {
    return S().current.mousePosition;
}

Vector2 Input::MouseDelta() {
    return S().current.mouseDelta;
}

Vector3 Input::Acceleration() {
    const State& s = S();
    if (!s.current.accelerometerPresent || !s.accelerometerEnabled) return Vector3(0.0f);
    return s.current.acceleration;
}

bool Input::AccelerometerPresent() {
    return S().current.accelerometerPresent;
}

void Input::SetAccelerometerEnabled(bool enabled) {
    S().accelerometerEnabled = enabled;
}

bool Input::AccelerometerEnabled() {
    return S().accelerometerEnabled;
}

float Input::ReadControl(std::string_view path) {
    return S().current.ReadControl(path);
}

Vector2 Input::ReadControlVector2(std::string_view path) {
    return S().current.ReadControlVector2(path);
}

const InputDeviceState& Input::Current() {
    return S().current;
}

const InputDeviceState& Input::Previous() {
    return S().previous;
}

void Input::ActionEnabled(InputAction& action) {
    auto& list = S().enabledActions;
    if (std::find(list.begin(), list.end(), &action) == list.end()) list.push_back(&action);
}

void Input::ActionDisabled(InputAction& action) {
    std::erase(S().enabledActions, &action);
}

void Input::ActionDestroyed(InputAction& action) {
    State& s = S();
    std::erase(s.enabledActions, &action);
    for (const auto& op : s.rebinds)
        if (op->Action() == &action) op->ActionGone();
}

void Input::RebindingStarted(const std::shared_ptr<InputActionRebindingOperation>& operation) {
    S().rebinds.push_back(operation);
}

std::vector<std::string> Input::ControlsActuatedThisFrame() {
    const State& s = S();
    std::vector<std::string> out;
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (s.current.Key(key) && !s.previous.Key(key))
            out.push_back("<Keyboard>/" + std::string(KeyControlName(key)));
    }
    static constexpr const char* kMouseControls[] = {"leftButton", "rightButton", "middleButton"};
    for (int b = 0; b < InputDeviceState::kMouseButtons; ++b)
        if (MouseButton(s.current, b) && !MouseButton(s.previous, b))
            out.push_back(std::string("<Mouse>/") + kMouseControls[b]);
    // The map is ordered by lower-case path.
    for (const auto& [key, control] : s.current.controls) {
        if (std::fabs(control.value) < kPressPoint) continue;
        auto before = s.previous.controls.find(key);
        if (before != s.previous.controls.end() && std::fabs(before->second.value) >= kPressPoint)
            continue;
        out.push_back(control.path);
    }
    return out;
}

}  // namespace engine
