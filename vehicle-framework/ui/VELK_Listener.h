#pragma once

#include <utility>

#include "engine/core/Event.h"

// A subscription held by a copyable component: a copy starts unsubscribed and subscribes when it
// is enabled, as the original did.
struct VELK_Listener {
    engine::Subscription token;

    VELK_Listener() = default;
    VELK_Listener(const VELK_Listener&) {}
    VELK_Listener& operator=(const VELK_Listener&) { return *this; }
    VELK_Listener& operator=(engine::Subscription subscription) {
        token = std::move(subscription);
        return *this;
    }
    void Reset() { token.Reset(); }
};
