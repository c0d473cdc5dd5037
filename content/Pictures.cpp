#include "content/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"

namespace content {

namespace {

using engine::Color;
using engine::Texture;

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t);
}

float Fract(float v) {
    return v - std::floor(v);
}

float Hash(int a, int b) {
    auto h =
        static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ static_cast<std::uint32_t>(b) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// One texture per name for the whole process, made on the first ask.
template <class Make>
std::shared_ptr<Texture> Kept(const std::string& name, Make&& make) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Texture>> kept;
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = kept[name];
    if (!slot) slot = make();
    return slot;
}

struct Look {
    Color skyTop, skyHorizon, ground, road;
    bool sea = false;
    bool night = false;
    bool rain = false;
};

Look LookOf(const std::string& name) {
    const bool coast = name.find("Coast") != std::string::npos;
    Look look{Color(0.25f, 0.5f, 0.85f, 1.0f), Color(0.75f, 0.85f, 0.95f, 1.0f),
              coast ? Color(0.78f, 0.7f, 0.5f, 1.0f) : Color(0.3f, 0.55f, 0.25f, 1.0f),
              Color(0.33f, 0.34f, 0.36f, 1.0f)};
    look.sea = coast;
    if (name.find("Night") != std::string::npos) {
        look.night = true;
        look.skyTop = Color(0.01f, 0.02f, 0.06f, 1.0f);
        look.skyHorizon = Color(0.08f, 0.1f, 0.2f, 1.0f);
        look.ground = Color(0.04f, 0.07f, 0.05f, 1.0f);
        look.road = Color(0.12f, 0.12f, 0.14f, 1.0f);
    } else if (name.find("Rain") != std::string::npos) {
        look.rain = true;
        look.skyTop = Color(0.35f, 0.38f, 0.42f, 1.0f);
        look.skyHorizon = Color(0.6f, 0.62f, 0.65f, 1.0f);
        look.ground = Color(0.5f, 0.47f, 0.38f, 1.0f);
        look.road = Color(0.18f, 0.19f, 0.21f, 1.0f);
    }
    return look;
}

// The road from the driver's seat: it runs to a vanishing point on the horizon, bending a
// little, with dashed lane lines, solid edges and posts along it (lit at night), trees or the
// sea beside it, and streaks of rain over all in the wet.
Color RoadView(const Look& look, float u, float v) {
    constexpr float kHorizon = 0.42f;
    Color c;
    if (v < kHorizon) {
        c = Mix(look.skyTop, look.skyHorizon, v / kHorizon);
        if (look.night && Hash(static_cast<int>(u * 300), static_cast<int>(v * 300)) > 0.996f)
            c = Color(0.9f, 0.9f, 1.0f, 1.0f);
        if (!look.night && !look.rain) {
            const float du = u - 0.8f, dv = (v - 0.12f) * 1.8f;
            if (du * du + dv * dv < 0.0025f) c = Color(1.0f, 0.97f, 0.85f, 1.0f);
        }
        // Hills far off.
        const float hill = kHorizon - 0.04f * (0.6f + 0.4f * std::sin(u * 9.0f + 1.0f));
        if (v > hill && !look.sea) c = Mix(look.ground, look.skyHorizon, 0.45f);
        if (v > hill && look.sea && u < 0.4f) c = Mix(look.ground, look.skyHorizon, 0.45f);
    } else {
        const float t = (v - kHorizon) / (1.0f - kHorizon);  // 0 far, 1 near
        const float depth = 1.0f / std::max(t, 0.02f);
        const float centre = 0.5f + 0.08f * (1.0f - t) * (1.0f - t) * 3.0f - 0.05f;
        const float half = 0.02f + 0.62f * t;
        const float across = (u - centre) / half;  // -1..1 over the road
        c = look.ground;
        if (look.sea && across > 1.6f) {
            c = look.night ? Color(0.02f, 0.04f, 0.1f, 1.0f) : Color(0.1f, 0.35f, 0.6f, 1.0f);
            if (Fract(depth * 0.7f + u * 3.0f) < 0.08f) c = Mix(c, Color::White(), 0.5f);
        } else if (!look.sea && std::fabs(across) > 2.0f) {
            // Rows of trees.
            const float row = Fract(depth * 0.25f);
            if (row < 0.35f)
                c = Mix(Color(0.08f, 0.28f, 0.1f, 1.0f), look.ground, look.night ? 0.7f : 0.0f);
        }
        if (std::fabs(across) < 1.15f) c = Mix(look.road, look.ground, 0.2f);  // shoulder
        if (std::fabs(across) < 1.0f) {
            c = look.road;
            const float dash = Fract(depth * 0.5f);
            const float line = 0.025f;
            const float a = std::fabs(across);
            if (std::fabs(a - 0.92f) < line) c = Color(0.92f, 0.92f, 0.9f, 1.0f);
            for (float lane : {-0.31f, 0.31f})
                if (std::fabs(across - lane) < line && dash < 0.5f)
                    c = Color(0.92f, 0.92f, 0.9f, 1.0f);
            if (look.rain) c = Mix(c, look.skyHorizon, 0.25f * (1.0f - t));
        }
        // Posts on both sides; at night their lamps pool light on the road.
        const float post = Fract(depth * 0.125f);
        if (std::fabs(std::fabs(across) - 1.3f) < 0.03f && post < 0.1f)
            c = look.night ? Color(0.9f, 0.8f, 0.45f, 1.0f) : Color(0.7f, 0.7f, 0.72f, 1.0f);
        if (look.night && std::fabs(across) < 1.2f) {
            const float pool = std::exp(-std::pow((post - 0.05f) * 6.0f, 2.0f));
            c = Mix(c, Color(0.55f, 0.45f, 0.25f, 1.0f), 0.35f * pool);
        }
        c = Mix(c, look.skyHorizon, (1.0f - t) * (1.0f - t) * 0.6f);  // haze
    }
    if (look.rain &&
        Fract(u * 70.0f + v * 18.0f + Hash(static_cast<int>(u * 70.0f), 3) * 5.0f) < 0.06f &&
        Hash(static_cast<int>(u * 70.0f), static_cast<int>(v * 12.0f)) > 0.55f)
        c = Mix(c, Color(0.85f, 0.88f, 0.95f, 1.0f), 0.35f);
    return c;
}

constexpr int kIcon = 64;

// A pad icon: a disc, a pill, a rounded block, a ring or a cross, drawn in light grey on
// transparency with a soft edge; `mark` picks out one arm of the cross (0 up, 1 down, 2 left,
// 3 right), or on the other shapes the left (2) or right (3) half.
enum class Shape { Disc, Pill, Block, Ring, Cross };

Color IconPixel(Shape shape, Color fill, int mark, int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / kIcon * 2.0f - 1.0f;
    const float v = (static_cast<float>(y) + 0.5f) / kIcon * 2.0f - 1.0f;
    const float r = std::sqrt(u * u + v * v);
    float inside = 0.0f;  // signed distance, negative inside
    switch (shape) {
        case Shape::Disc:
            inside = r - 0.85f;
            break;
        case Shape::Ring:
            inside = std::fabs(r - 0.7f) - 0.15f;
            break;
        case Shape::Pill:
            inside = std::max(std::fabs(u) - 0.8f, 0.0f) + std::fabs(v) - 0.35f;
            break;
        case Shape::Block:
            inside = std::max(std::fabs(u) - 0.85f, std::fabs(v) - 0.55f);
            break;
        case Shape::Cross:
            inside = std::min(std::max(std::fabs(u) - 0.9f, std::fabs(v) - 0.28f),
                              std::max(std::fabs(u) - 0.28f, std::fabs(v) - 0.9f));
            break;
    }
    const float alpha = std::clamp(0.5f - inside * kIcon * 0.5f, 0.0f, 1.0f);
    Color c = fill;
    if (shape == Shape::Cross && mark >= 0) {
        // 0 up, 1 down, 2 left, 3 right.
        const bool arm = (mark == 0 && v < -0.3f) || (mark == 1 && v > 0.3f) ||
                         (mark == 2 && u < -0.3f) || (mark == 3 && u > 0.3f);
        if (!arm) c = Mix(fill, Color(0.3f, 0.3f, 0.32f, 1.0f), 0.7f);
    } else if (mark == 2 || mark == 3) {
        // The pad's left or right control of a pair: its own side lit, the other side dimmed.
        if ((mark == 2 && u > 0.1f) || (mark == 3 && u < -0.1f))
            c = Mix(fill, Color(0.3f, 0.3f, 0.32f, 1.0f), 0.7f);
    }
    // A darker rim.
    if (inside > -0.12f) c = Mix(c, Color(0.15f, 0.15f, 0.17f, 1.0f), 0.5f);
    c.a *= alpha;
    return c;
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name, Shape shape, Color fill,
                                     int mark = -1) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->size = engine::Vector2(kIcon, kIcon);
    sprite->texture = Kept("Icon_" + name, [&] {
        return Texture::Paint("Icon_" + name, kIcon, kIcon,
                              [=](int x, int y) { return IconPixel(shape, fill, mark, x, y); });
    });
    return sprite;
}

// White where the decal shows; the material's colour tints it.
Color DecalPixel(const std::string& name, float u, float v) {
    const Color on = Color::White();
    const Color off(1.0f, 1.0f, 1.0f, 0.0f);
    if (name == "Decal_Stripes") {
        const float a = std::fabs(u - 0.5f);
        return (a > 0.06f && a < 0.16f) || (a > 0.2f && a < 0.24f) ? on : off;
    }
    if (name == "Decal_Flames") {
        // Tongues licking from the left, wavering along their length.
        const float tongue = 0.5f + 0.32f * std::sin(v * 18.0f + u * 4.0f) * (1.0f - u);
        const float reach = 0.85f - 0.3f * std::fabs(std::sin(v * 9.0f));
        return u < reach && std::fabs(Fract(v * 3.0f) - 0.5f) < tongue * 0.5f ? on : off;
    }
    if (name == "Decal_Number") {
        // A seven in a roundel.
        const float du = (u - 0.5f) * 2.4f, dv = (v - 0.5f);
        const float r = std::sqrt(du * du * 0.25f + dv * dv);
        if (r > 0.42f && r < 0.48f) return on;
        const bool top = dv > -0.3f && dv < -0.2f && std::fabs(du) < 0.35f;
        const bool slant =
            std::fabs((du - 0.35f) + (dv + 0.2f) * 0.7f) < 0.07f && dv > -0.25f && dv < 0.32f;
        return top || slant ? on : off;
    }
    return off;
}

}  // namespace

std::shared_ptr<Texture> MapPicture(const std::string& name) {
    return Kept("Picture_" + name, [&] {
        const Look look = LookOf(name);
        constexpr int kWidth = 256;
        constexpr int kHeight = 144;
        return Texture::Paint(name, kWidth, kHeight, [look](int x, int y) {
            return RoadView(look, (static_cast<float>(x) + 0.5f) / kWidth,
                            (static_cast<float>(y) + 0.5f) / kHeight);
        });
    });
}

VELK_GamepadIcons::GamepadIcons GamepadIconSprites() {
    const Color grey(0.85f, 0.86f, 0.88f, 1.0f);
    VELK_GamepadIcons::GamepadIcons icons;
    icons.buttonSouth = Icon("buttonSouth", Shape::Disc, Color(0.45f, 0.8f, 0.45f, 1.0f));
    icons.buttonEast = Icon("buttonEast", Shape::Disc, Color(0.9f, 0.4f, 0.4f, 1.0f));
    icons.buttonWest = Icon("buttonWest", Shape::Disc, Color(0.4f, 0.6f, 0.95f, 1.0f));
    icons.buttonNorth = Icon("buttonNorth", Shape::Disc, Color(0.95f, 0.85f, 0.35f, 1.0f));
    icons.startButton = Icon("start", Shape::Pill, grey);
    icons.selectButton = Icon("select", Shape::Pill, Color(0.65f, 0.66f, 0.7f, 1.0f));
    icons.leftTrigger = Icon("leftTrigger", Shape::Block, grey, 2);
    icons.rightTrigger = Icon("rightTrigger", Shape::Block, grey, 3);
    icons.leftShoulder = Icon("leftShoulder", Shape::Pill, grey, 2);
    icons.rightShoulder = Icon("rightShoulder", Shape::Pill, grey, 3);
    icons.dpad = Icon("dpad", Shape::Cross, grey);
    icons.dpadUp = Icon("dpadUp", Shape::Cross, grey, 0);
    icons.dpadDown = Icon("dpadDown", Shape::Cross, grey, 1);
    icons.dpadLeft = Icon("dpadLeft", Shape::Cross, grey, 2);
    icons.dpadRight = Icon("dpadRight", Shape::Cross, grey, 3);
    icons.leftStick = Icon("leftStick", Shape::Ring, grey, 2);
    icons.rightStick = Icon("rightStick", Shape::Ring, grey, 3);
    icons.leftStickPress = Icon("leftStickPress", Shape::Disc, grey, 2);
    icons.rightStickPress = Icon("rightStickPress", Shape::Disc, grey, 3);
    return icons;
}

std::shared_ptr<Texture> DecalPicture(const std::string& name) {
    if (name != "Decal_Stripes" && name != "Decal_Flames" && name != "Decal_Number") return nullptr;
    return Kept(name, [&] {
        constexpr int kSize = 128;
        return Texture::Paint(name, kSize, kSize, [name](int x, int y) {
            return DecalPixel(name, (static_cast<float>(x) + 0.5f) / kSize,
                              (static_cast<float>(y) + 0.5f) / kSize);
        });
    });
}

void DressDecals(VELK_VehicleUpgrade_DecalManager& manager) {
    for (const auto& material : manager.decals)
        if (material) material->mainTexture = DecalPicture(material->name);
}

void DressNeons(VELK_VehicleUpgrade_NeonManager& manager) {
    for (const auto& material : manager.neons) {
        if (!material) continue;
        material->EnableKeyword("_EMISSION");
        material->SetColor("_EmissionColor", material->color());
    }
}

}  // namespace content
