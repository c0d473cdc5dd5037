#include "engine/tasks/CancellationSource.h"

namespace engine {

CancellationSource::CancellationSource() : state_(std::make_shared<CancellationToken::State>()) {}

void CancellationSource::Cancel() {
    state_->requested.store(true, std::memory_order_release);
}

bool CancellationSource::IsCancellationRequested() const {
    return state_->requested.load(std::memory_order_acquire);
}

}  // namespace engine
