#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Liveness shared with every Ref to an object; cleared when the object is destroyed.
struct Life {
    bool alive = true;
};

// Base of everything in a scene that can be referenced weakly: scene objects and components.
// Each object has a process-unique id, increasing in creation order.
class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object: a new id and its own liveness.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    std::uint64_t Id() const { return id_; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkDestroyed() { life_->alive = false; }

private:
    std::uint64_t id_;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
