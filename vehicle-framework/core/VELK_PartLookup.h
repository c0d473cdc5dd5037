#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

// A cached lookup that also remembers an absence: while the cache reads as missing, `find` runs
// once per change of the scene's structure, not on every read. `absentAt` is the structure
// version at which `find` last found nothing (0 when it has not yet).
class VELK_PartLookup {
public:
    template <class T, class Find>
    static T* Cached(engine::Ref<T>& cache, std::uint64_t& absentAt, Find&& find) {
        if (T* part = cache.Get()) return part;
        const std::uint64_t version = engine::Runtime::StructureVersion();
        if (absentAt == version) return nullptr;
        cache = find();
        if (!cache) absentAt = version;
        return cache.Get();
    }
};
