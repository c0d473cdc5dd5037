#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<Life>()) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    life_->alive = false;
}

}  // namespace engine
