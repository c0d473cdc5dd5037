#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

// The Runtime's routines and timed calls. Runtime.cpp holds its life cycle and loop.
namespace engine {

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->finished;
}

namespace {

// A routine that threw is its component's failure.
void RaiseRoutineError(const std::exception_ptr& error, const RoutineState& state) {
    const std::string source =
        state.owner && state.ownerLife && state.ownerLife->alive ? state.owner->ToString() : "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, source, e.what());
    } catch (...) {
        Log::Write(LogLevel::Error, source, "Unknown exception in routine");
    }
}

}  // namespace

namespace detail {

void ParkRoutine(Routine::Handle h, WaitKind kind, double seconds) {
    Runtime::Get().Park(h, kind, seconds);
}

void ParkRoutineExternal(Routine::Handle h, const std::function<void(std::function<void()>)>& arm) {
    Runtime::Get().ParkExternal(h, arm);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Routines

std::size_t Runtime::RoutineCount() const {
    std::size_t n = 0;
    for (auto& r : routines_)
        if (!r->finished) ++n;
    return n;
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.object().ActiveInHierarchy() || owner.destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.name() +
                   "' is inactive!");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->root = routine.Release();
    state->leaf = state->root;
    state->owner = &owner;
    state->ownerLife = owner.LifeToken();
    state->root.promise().state = state.get();
    routines_.push_back(state);
    ResumeRoutine(state);
    return RoutineHandle(state);
}

void Runtime::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    state->wait = WaitKind::None;
    state->running = true;
    state->leaf.resume();
    state->running = false;
    if (state->root.done()) {
        if (state->root.promise().error) RaiseRoutineError(state->root.promise().error, *state);
        StopRoutineState(*state);
    } else if (state->stopRequested) {
        StopRoutineState(*state);
    }
}

void Runtime::Park(Routine::Handle h, WaitKind kind, double seconds) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = kind;
    s->parkSerial = ++parkSerial_;
    if (kind == WaitKind::Seconds)
        s->wakeAt = Time::S().time + seconds;
    else if (kind == WaitKind::RealSeconds)
        s->wakeAt = Time::S().realTime + seconds;
}

void Runtime::ParkExternal(Routine::Handle h,
                           const std::function<void(std::function<void()>)>& arm) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = WaitKind::External;
    s->parkSerial = ++parkSerial_;
    std::shared_ptr<RoutineState> shared;
    for (auto& r : routines_)
        if (r.get() == s) shared = r;
    std::weak_ptr<RoutineState> weak = shared;
    const std::uint64_t serial = s->parkSerial;
    arm([weak, serial] {
        auto st = weak.lock();
        Runtime* rt = Runtime::Current();
        if (!st || !rt || st->finished || st->wait != WaitKind::External ||
            st->parkSerial != serial)
            return;
        rt->ResumeRoutine(st);
    });
}

void Runtime::ResumeWaiting(WaitKind kind) {
    const std::uint64_t passStart = parkSerial_;
    const Time::State& t = Time::S();
    // Index loop: resumed routines may start new ones (appended, and parked after passStart).
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->finished || s->wait != kind || s->parkSerial > passStart) continue;
        if (kind == WaitKind::Seconds && t.time + 1e-9 < s->wakeAt) continue;
        if (kind == WaitKind::RealSeconds && t.realTime + 1e-9 < s->wakeAt) continue;
        ResumeRoutine(s);
    }
}

void Runtime::StopRoutineState(RoutineState& state) {
    if (state.finished) return;
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    state.finished = true;
    state.wait = WaitKind::None;
    if (state.root) state.root.destroy();
    state.root = {};
    state.leaf = {};
}

void Runtime::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.State().lock()) StopRoutineState(*s);
}

void Runtime::StopRoutinesOf(const Component& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->owner == &owner) StopRoutineState(*s);
    }
}

void Runtime::PruneRoutines() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

// ---------------------------------------------------------------------------------------------
// Timed calls

void Runtime::AddTimedCall(Component& c, std::string_view method, float delay, float period) {
    if (!c.HasMethod(method)) {
        Log::Error("Trying to Invoke method: " + c.GetTypeName() + "." + std::string(method) +
                   " couldn't be called.");
        return;
    }
    timedCalls_.push_back(TimedCall{Ref<Component>(&c), std::string(method),
                                    Time::S().time + std::max(0.0f, delay),
                                    static_cast<double>(period), ++timedSerial_});
}

void Runtime::CancelTimedCalls(const Component& c, std::optional<std::string_view> method) {
    std::erase_if(timedCalls_, [&](const TimedCall& call) {
        return call.target.RawTarget() == &c && (!method || call.method == *method);
    });
}

bool Runtime::HasTimedCall(const Component& c, std::optional<std::string_view> method) const {
    for (const auto& call : timedCalls_)
        if (call.target.Get() == &c && (!method || call.method == *method)) return true;
    return false;
}

void Runtime::RunTimedCalls() {
    const std::uint64_t passStart = timedSerial_;
    const double now = Time::S().time;
    for (std::size_t i = 0; i < timedCalls_.size(); ++i) {
        TimedCall call = timedCalls_[i];
        if (call.serial > passStart || now + 1e-9 < call.due) continue;
        Component* target = call.target.Get();
        if (!target) continue;
        if (call.period > 0.0) {
            timedCalls_[i].due = call.due + call.period;
        } else {
            timedCalls_[i].target.Reset();  // spent; pruned below
        }
        CallHook(*target, [&] { target->CallMethod(call.method); });
    }
    std::erase_if(timedCalls_, [](const TimedCall& call) { return !call.target; });
}

}  // namespace engine
