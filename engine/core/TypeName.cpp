#include "engine/core/TypeName.h"

namespace engine::detail {

std::string TidyTypeName(std::string_view raw) {
    std::string name(raw);
    for (std::string_view prefix : {"struct ", "class "}) {
        if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    }
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    // Types in unnamed namespaces print as if they had none.
    for (std::string_view anon : {"{anonymous}::", "(anonymous namespace)::"}) {
        for (auto at = name.find(anon); at != std::string::npos; at = name.find(anon))
            name.erase(at, anon.size());
    }
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

}  // namespace engine::detail
