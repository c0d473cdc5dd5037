#include "engine/core/Resources.h"

namespace engine {

std::map<std::string, Resources::Entry, std::less<>>& Resources::Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace engine
