#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Add(EventTriggerType type,
                       std::function<void(const PointerEventData&)> callback) {
    triggers.push_back(Entry{type, std::move(callback)});
}

void EventTrigger::Run(EventTriggerType type, const PointerEventData& data) {
    // Copy: a callback may add entries.
    const std::vector<Entry> entries = triggers;
    for (const Entry& e : entries)
        if (e.eventID == type && e.callback) e.callback(data);
}

}  // namespace engine
