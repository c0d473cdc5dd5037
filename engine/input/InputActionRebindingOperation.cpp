/*
 * Carries a rebinding from Start to its decision. Start checks the binding and registers the
 * operation with the input service; Consider then takes actuated control paths and picks, skips or
 * cancels; Finish records the outcome and runs the matching callback. Start and Cancel both go by
 * Waiting(), which is worked out from the flags and the action pointer.
 */
#include "engine/input/InputActionRebindingOperation.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputControlPath.h"

namespace engine {

namespace {

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& path) {
    for (const auto& p : patterns)
        if (InputControlPath::Matches(p, path)) return true;
    return false;
}

// Exceptions stop here and are logged, so a failing callback does not unwind through Finish into
// Start, Cancel or Consider.
void Call(const InputActionRebindingOperation::Callback& callback,
          InputActionRebindingOperation& operation) {
    if (!callback) return;
    try {
        callback(operation);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown exception in a rebinding callback");
    }
}

}  // namespace

InputActionRebindingOperation::InputActionRebindingOperation(Key, InputAction& action,
                                                             int bindingIndex)
    : action_(&action), bindingIndex_(bindingIndex) {}

InputActionRebindingOperation& InputActionRebindingOperation::WithControlsExcluding(
    std::string path) {
    excluded_.push_back(std::move(path));
    return *this;
}

InputActionRebindingOperation& InputActionRebindingOperation::WithCancelingThrough(
    std::string path) {
    cancelPaths_.push_back(std::move(path));
    return *this;
}

InputActionRebindingOperation& InputActionRebindingOperation::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

InputActionRebindingOperation& InputActionRebindingOperation::OnCancel(Callback callback) {
    onCancel_ = std::move(callback);
    return *this;
}

const std::string& InputActionRebindingOperation::ExpectedControlType() const {
    // Static, because the function returns a reference that must outlive the call when the action
    // is gone.
    static const std::string none;
    return action_ ? action_->ExpectedControlType() : none;
}

InputActionRebindingOperation& InputActionRebindingOperation::Start() {
    // Starting again while waiting changes nothing; after a decision it clears the old result and
    // waits anew.
    if (Waiting()) return *this;
    started_ = true;
    completed_ = canceled_ = false;
    selected_.clear();
    const bool usable = action_ && bindingIndex_ >= 0 &&
                        bindingIndex_ < static_cast<int>(action_->Bindings().size()) &&
                        !action_->Bindings()[static_cast<std::size_t>(bindingIndex_)].isComposite;
    if (!usable) {
        Log::Error("Cannot rebind binding " + std::to_string(bindingIndex_) + " of action " +
                   (action_ ? action_->FullName() : std::string("(none)")));
        // OnCancel runs inside Start here, so callbacks have to be set before Start is called.
        Finish(false);
        return *this;
    }
    // shared_from_this needs a shared_ptr to own the operation already, and throws otherwise.
    Input::RebindingStarted(shared_from_this());
    return *this;
}

void InputActionRebindingOperation::Cancel() {
    if (Waiting()) Finish(false);
}

void InputActionRebindingOperation::Dispose() {
    started_ = false;
    onComplete_ = nullptr;
    onCancel_ = nullptr;
}

void InputActionRebindingOperation::Consider(const std::vector<std::string>& actuated) {
    // The first path that is not excluded decides. With "<Mouse>" excluded, "<Mouse>/leftButton"
    // is passed over and a following "<Keyboard>/w" is taken. Cancel paths are tested first, so a
    // path in both lists cancels. The action must still exist, as it is used unchecked below.
    for (const std::string& path : actuated) {
        if (MatchesAny(cancelPaths_, path)) {
            Finish(false);
            return;
        }
        if (MatchesAny(excluded_, path)) continue;
        selected_ = path;
        // Applied before Finish, so that OnComplete runs with the override already set.
        action_->ApplyBindingOverride(bindingIndex_, path);
        Finish(true);
        return;
    }
}

void InputActionRebindingOperation::Finish(bool complete) {
    // The outcome is set before the callback runs, so the callback can read it, and can call Start
    // again because Waiting() is already false.
    completed_ = complete;
    canceled_ = !complete;
    // The callback may dispose of this operation, dropping its callbacks and perhaps the last
    // owner: keep both alive while it runs.
    auto keep = weak_from_this().lock();
    const Callback callback = complete ? onComplete_ : onCancel_;
    Call(callback, *this);
}

}  // namespace engine
