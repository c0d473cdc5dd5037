#pragma once

#include <string_view>

class VELK_Version {
public:
    static constexpr std::string_view version = "1.0.0";
};
