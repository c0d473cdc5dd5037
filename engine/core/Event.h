#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Unsubscribes on destruction (or on Reset). Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::exchange(o.unsubscribe_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto f = std::exchange(unsubscribe_, {})) f();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

// A multicast list of handlers. Raising calls the snapshot taken when the raise starts: a handler
// added meanwhile waits for the next raise, and one removed meanwhile is still called in this one.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler)});
        state_->entries.push_back(entry);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto s = weakState.lock();
            auto e = weakEntry.lock();
            if (s && e) std::erase(s->entries, e);
        });
    }

    void Raise(Args... args) const {
        if (state_->entries.empty()) return;
        // The snapshot keeps each handler alive while it runs, removed or not.
        const auto snapshot = state_->entries;
        for (const auto& e : snapshot) e->handler(args...);
    }

    int HandlerCount() const { return static_cast<int>(state_->entries.size()); }
    void Clear() { state_->entries.clear(); }

private:
    struct Entry {
        Handler handler;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
