#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Assets and templates registered by path (content registers them at start-up). A path from
// saved data is only ever a key here: never a file path.
class Resources {
public:
    template <class T>
    static void Register(std::string path, std::shared_ptr<T> asset) {
        Entries()[std::move(path)] = Entry{std::type_index(typeid(T)), std::move(asset)};
    }
    // None for a missing path or an asset of another type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto& entries = Entries();
        auto it = entries.find(path);
        if (it == entries.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(it->second.asset);
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& [path, e] : Entries())
            if (e.type == std::type_index(typeid(T)))
                out.push_back(std::static_pointer_cast<T>(e.asset));
        return out;
    }
    static bool Has(std::string_view path) { return Entries().count(path) > 0; }
    static void Clear() { Entries().clear(); }

private:
    struct Entry {
        std::type_index type{typeid(void)};
        std::shared_ptr<void> asset;
    };
    static std::map<std::string, Entry, std::less<>>& Entries();
};

}  // namespace engine
