#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind {
    None,
    NextFrame,
    NextPhysicsStep,
    EndOfFrame,
    Seconds,
    RealSeconds,
    External
};

// A resumable routine started by a component. Write a member function returning Routine and use
// co_await on the waits below; start it with Component::StartRoutine. A routine can also
// co_await another Routine, which runs to completion first.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;         // the root routine this frame belongs to
        std::coroutine_handle<> continuation;  // the awaiting parent, for nested routines
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a nested routine: it starts at once and the parent resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    Handle handle_;
};

// A weak handle to a started routine, for StopRoutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    const std::weak_ptr<RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Parks the routine owning `h` on a wait; defined by the scheduler.
void ParkRoutine(Routine::Handle h, WaitKind kind, double seconds);
// Parks it until `arm` calls the resume function it is given (worker tasks, engine events).
void ParkRoutineExternal(Routine::Handle h, const std::function<void(std::function<void()>)>& arm);
}  // namespace detail

struct RoutineWait {
    WaitKind kind;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::ParkRoutine(h, kind, seconds); }
    void await_resume() const noexcept {}
};

inline RoutineWait NextFrame() {
    return {WaitKind::NextFrame};
}
inline RoutineWait NextPhysicsStep() {
    return {WaitKind::NextPhysicsStep};
}
inline RoutineWait EndOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline RoutineWait Seconds(double s) {
    return {WaitKind::Seconds, s};
}
inline RoutineWait RealSeconds(double s) {
    return {WaitKind::RealSeconds, s};
}

// Awaits anything that can call back on the main thread once: `arm(resume)` must arrange for
// `resume()` to be called later, on the main thread.
struct ExternalWait {
    std::function<void(std::function<void()>)> arm;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::ParkRoutineExternal(h, arm); }
    void await_resume() const noexcept {}
};

}  // namespace engine
