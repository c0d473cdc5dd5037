#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// Surface settings shared by reference (std::shared_ptr) between renderers. Colour and float
// properties and keywords are kept by name; writing a property the material lacks adds it. A
// renderer's own instance is a plain copy (the copy constructor).
class Material {
public:
    static constexpr std::string_view kMainColor = "_Color";

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    // The shader it is drawn with, by name; empty for the renderer's own.
    std::string shaderName;
    // The main texture, "_MainTex", times the main colour; none draws the colour alone. Shared:
    // a copy of the material shares its pixels.
    std::shared_ptr<Texture> mainTexture;

    // The main colour, "_Color".
    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& value) { SetColor(kMainColor, value); }

    // A missing property reads as (0, 0, 0, 0) or 0.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
