#pragma once

namespace engine {
class Component;
}

// Takes the state of one upgrade manager into a loadout.
class IVELK_LoadoutComponent {
public:
    virtual ~IVELK_LoadoutComponent() = default;
    virtual void UpdateLoadout(engine::Component* component) = 0;
};
