#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Original -> copy, for the objects, components and transforms of a copied hierarchy.
class ReferenceMap {
public:
    void Add(const Object* original, Object* copy) { objects_[original] = copy; }
    void Add(const Transform* original, Transform* copy) { transforms_[original] = copy; }

    template <class T>
    T* Find(const T* original) const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
            auto it = transforms_.find(original);
            return it == transforms_.end() ? nullptr : it->second;
        } else {
            static_assert(std::is_base_of_v<Object, T>, "only objects and transforms remap");
            auto it = objects_.find(static_cast<const Object*>(original));
            return it == objects_.end() ? nullptr : dynamic_cast<T*>(it->second);
        }
    }
    // Points a reference into the original hierarchy at the copy; others stay as they are.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* raw = ref.Get())
            if (T* copy = Find(raw)) ref = copy;
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (ptr)
            if (T* copy = Find(ptr)) ptr = copy;
    }

private:
    std::unordered_map<const Object*, Object*> objects_;
    std::unordered_map<const Transform*, Transform*> transforms_;
};

}  // namespace engine
