#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class InputAction;

// An interactive rebinding of one binding: once started, the next control the player actuates
// (in a later frame) becomes the binding's override path and completes it; a control matching a
// cancel path cancels it; controls matching an excluded path are passed over. Callbacks run at
// the start of the frame that decides it. The input service holds a started operation until it
// is decided or disposed of.
class InputActionRebindingOperation
    : public std::enable_shared_from_this<InputActionRebindingOperation> {
public:
    using Callback = std::function<void(InputActionRebindingOperation&)>;

private:
    // Made by InputAction::PerformInteractiveRebinding only.
    struct Key {
        explicit Key() = default;
    };

public:
    InputActionRebindingOperation(Key, InputAction& action, int bindingIndex);

    InputActionRebindingOperation& WithControlsExcluding(std::string path);
    InputActionRebindingOperation& WithCancelingThrough(std::string path);
    InputActionRebindingOperation& OnComplete(Callback callback);
    InputActionRebindingOperation& OnCancel(Callback callback);
    InputActionRebindingOperation& Start();
    void Cancel();
    // Stops waiting without callbacks and drops them.
    void Dispose();

    // None once the action is gone.
    InputAction* Action() const { return action_; }
    int BindingIndex() const { return bindingIndex_; }
    const std::string& ExpectedControlType() const;
    bool Started() const { return started_; }
    bool Completed() const { return completed_; }
    bool Canceled() const { return canceled_; }
    // The path that completed it.
    const std::string& SelectedControl() const { return selected_; }

private:
    friend class Input;
    friend class InputAction;

    bool Waiting() const { return started_ && !completed_ && !canceled_ && action_; }
    // Offers the controls actuated this frame, in order.
    void Consider(const std::vector<std::string>& actuated);
    void Finish(bool complete);
    void ActionGone() { action_ = nullptr; }

    InputAction* action_;
    int bindingIndex_;
    std::vector<std::string> excluded_;
    std::vector<std::string> cancelPaths_;
    Callback onComplete_;
    Callback onCancel_;
    bool started_ = false;
    bool completed_ = false;
    bool canceled_ = false;
    std::string selected_;
};

}  // namespace engine
