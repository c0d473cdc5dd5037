#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputDeviceState.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

class InputAction;
class InputActionRebindingOperation;

// The input service. At the start of every frame (before the physics steps) the Runtime polls
// the sources into this frame's device state; keys, buttons, axes and actions then read the same
// values for the whole frame, physics steps included. Creating a Runtime resets it: no sources,
// the default axes, no enabled actions.
class Input {
public:
    static void Reset();
    // Called by the Runtime once per frame.
    static void BeginFrame();

    static void AddSource(std::shared_ptr<IInputSource> source);
    static void RemoveSource(const IInputSource* source);

    // Held this frame; went down this frame; went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Named axes. An unknown name logs "Input Axis <name> is not setup." and reads 0.
    // GetAxis is smoothed (key axes) and GetAxisRaw is not: -1, 0 or +1 from keys. An analogue
    // value a source gives for the axis wins over the keys when its magnitude is larger.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static InputAxes& Axes();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static Vector2 MouseDelta();

    // The accelerometer's reading, zero without one or while it is disabled.
    static Vector3 Acceleration();
    static bool AccelerometerPresent();
    static void SetAccelerometerEnabled(bool enabled);
    static bool AccelerometerEnabled();

    // Any control by path, as the action bindings read them.
    static float ReadControl(std::string_view path);
    static Vector2 ReadControlVector2(std::string_view path);
    static const InputDeviceState& Current();
    static const InputDeviceState& Previous();

private:
    friend class InputAction;
    friend class InputActionRebindingOperation;

    static void ActionEnabled(InputAction& action);
    static void ActionDisabled(InputAction& action);
    static void ActionDestroyed(InputAction& action);
    static void RebindingStarted(const std::shared_ptr<InputActionRebindingOperation>& operation);
    // Paths of the controls that became actuated this frame, keys first, then mouse buttons,
    // then other controls by path.
    static std::vector<std::string> ControlsActuatedThisFrame();
};

}  // namespace engine
