#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Resources.h"

// A data asset loaded by name on first use and kept. Weak: the asset lives as long as the
// resources (or a reader) hold it, so after a new Runtime, which clears the resources, the next
// read loads again. None while the name is not registered with type T; the next read tries again.
template <class T>
class VELK_LoadedAsset {
public:
    explicit constexpr VELK_LoadedAsset(std::string_view name) : name_(name) {}

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> loaded = cache_.lock();
        if (!loaded) {
            loaded = engine::Resources::Load<T>(name_);
            cache_ = loaded;
        }
        return loaded;
    }

private:
    std::string_view name_;
    std::weak_ptr<T> cache_;
};
