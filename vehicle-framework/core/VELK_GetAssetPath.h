#pragma once

#include <string>

// Asset paths exist only while authoring; at run time every object has the empty path.
class VELK_GetAssetPath {
public:
    template <class T>
    static std::string GetAssetPath(const T&) {
        return {};
    }
};
