#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, BeginDrag, Drag, EndDrag };

// Forwards the pointer events of its object to callbacks, each entry in order. As it handles
// drags, it also makes its object the drag target of presses on it and below it.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        std::function<void(const PointerEventData&)> callback;
    };

    std::vector<Entry> triggers;

    EventTrigger() = default;
    // The callbacks belong to the code that added them (they hold its objects), so a copy
    // starts with none; the copied hierarchy's own code adds its entries.
    EventTrigger(const EventTrigger& other) : Component(other) {}

    void Add(EventTriggerType type, std::function<void(const PointerEventData&)> callback);

    void OnPointerDown(const PointerEventData& data) override {
        Run(EventTriggerType::PointerDown, data);
    }
    void OnPointerUp(const PointerEventData& data) override {
        Run(EventTriggerType::PointerUp, data);
    }
    void OnBeginDrag(const PointerEventData& data) override {
        Run(EventTriggerType::BeginDrag, data);
    }
    void OnDrag(const PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
    void OnEndDrag(const PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }

private:
    void Run(EventTriggerType type, const PointerEventData& data);
};

}  // namespace engine
