#pragma once

#include <memory>

#include "engine/tasks/CancellationToken.h"

namespace engine {

// Owns a cancellation request and hands out tokens that observe it. Copies share one state, so a
// source can be kept by whoever may cancel. Cancelling is one-way and safe from any thread.
class CancellationSource {
public:
    CancellationSource();
    // Copy only: a moved-from source would lose its state, and every copy must stay usable.
    CancellationSource(const CancellationSource&) = default;
    CancellationSource& operator=(const CancellationSource&) = default;

    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel();
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace engine
