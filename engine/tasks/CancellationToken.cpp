#include "engine/tasks/CancellationToken.h"

namespace engine {

bool CancellationToken::Requested(const State& state) {
    if (state.requested.load(std::memory_order_acquire)) return true;
    for (const auto& parent : state.parents)
        if (parent && Requested(*parent)) return true;
    return false;
}

bool CancellationToken::IsCancellationRequested() const {
    if (!state_ || !Requested(*state_)) return false;
    state_->observed.store(true, std::memory_order_release);
    return true;
}

CancellationToken CancellationToken::Linked(const CancellationToken& a,
                                            const CancellationToken& b) {
    auto state = std::make_shared<State>();
    state->parents[0] = a.state_;
    state->parents[1] = b.state_;
    return CancellationToken(std::move(state));
}

}  // namespace engine
