#include "content/GeneratedSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <vector>

#include "vehicle-framework/core/VELK_Settings.h"

namespace content {

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Repeatable white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole filters.
struct LowPass {
    float a;
    float y = 0.0f;
    LowPass(float cutoff) : a(1.0f - std::exp(-kTau * cutoff / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};

struct HighPass {
    LowPass low;
    HighPass(float cutoff) : low(cutoff) {}
    float operator()(float x) { return x - low(x); }
};

std::vector<float> Buffer(SoundKind kind) {
    return std::vector<float>(static_cast<std::size_t>(std::lround(SoundLength(kind) * kRate)));
}

float Time(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// Noise loops without a seam: the sound is made this much longer, and the extra tail is faded
// into the start.
constexpr std::size_t kLoopTail = kRate / 10;

void CloseLoop(std::vector<float>& s) {
    const std::size_t length = s.size() - kLoopTail;
    for (std::size_t i = 0; i < kLoopTail; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kLoopTail);
        s[i] = s[i] * t + s[length + i] * (1.0f - t);
    }
    s.resize(length);
}

void Normalize(std::vector<float>& s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top <= 0.0f) return;
    for (float& v : s) v *= peak / top;
}

// Whole cycles in a whole-second loop: every harmonic of an integer fundamental loops cleanly.
std::vector<float> EngineTone(SoundKind kind, float fundamental, bool off) {
    std::vector<float> s = Buffer(kind);
    const float tilt = off ? 1.7f : 0.85f;
    const int harmonics = off ? 6 : 12;
    Noise noise(static_cast<std::uint32_t>(fundamental) * 31u + (off ? 7u : 0u));
    LowPass rumble(fundamental * 2.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        float v = 0.45f * std::sin(kTau * fundamental * 0.5f * t);
        for (int k = 1; k <= harmonics; ++k)
            v += std::sin(kTau * fundamental * static_cast<float>(k) * t +
                          0.7f * static_cast<float>(k)) /
                 std::pow(static_cast<float>(k), tilt);
        // The firing pulses: every other harmonic a little stronger makes the beat.
        v *= 0.8f + 0.2f * std::sin(kTau * fundamental * t);
        v += 0.15f * rumble(noise.Next());
        s[i] = v;
    }
    Normalize(s, off ? 0.5f : 0.8f);
    return s;
}

std::vector<float> Make(SoundKind kind, bool off) {
    std::vector<float> s = Buffer(kind);
    Noise noise(static_cast<std::uint32_t>(kind) * 7919u + 17u);
    switch (kind) {
        case SoundKind::EngineIdle:
            return EngineTone(kind, 30.0f, off);
        case SoundKind::EngineLow:
            return EngineTone(kind, 62.0f, off);
        case SoundKind::EngineMedium:
            return EngineTone(kind, 100.0f, off);
        case SoundKind::EngineHigh:
            return EngineTone(kind, 140.0f, off);
        case SoundKind::EngineStart: {
            // The starter's whirr pulsing with the compressions, then the engine catching.
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                const float crank = t < 0.8f ? 0.5f + 0.5f * std::sin(kTau * 9.0f * t) : 0.0f;
                const float whirr =
                    std::sin(kTau * 180.0f * t) + 0.4f * std::sin(kTau * 360.0f * t);
                const float caught = t >= 0.8f ? std::min(1.0f, (t - 0.8f) * 5.0f) : 0.0f;
                const float engine = std::sin(kTau * 38.0f * t) + 0.5f * std::sin(kTau * 76.0f * t);
                s[i] = crank * whirr * 0.5f + caught * engine * std::exp(-(t - 0.8f) * 1.5f);
            }
            break;
        }
        case SoundKind::Skid: {
            // Rubber scrubbing: band-limited noise with a wavering squeal over it.
            LowPass low(2400.0f);
            HighPass high(500.0f);
            s.resize(s.size() + kLoopTail);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                const float squeal = std::sin(kTau * 880.0f * t + 3.0f * std::sin(kTau * 6.0f * t));
                s[i] = high(low(noise.Next())) * 1.2f + 0.35f * squeal;
            }
            CloseLoop(s);
            break;
        }
        case SoundKind::Wind: {
            LowPass low(600.0f);
            s.resize(s.size() + kLoopTail);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float swell = 0.7f + 0.3f * std::sin(kTau * 0.5f * Time(i));
                s[i] = low(noise.Next()) * swell;
            }
            CloseLoop(s);
            break;
        }
        case SoundKind::Crash: {
            // A thump, the crunch of metal and a ring of panels.
            LowPass crunch(3000.0f);
            const std::array<float, 4> rings = {430.0f, 1130.0f, 2250.0f, 3170.0f};
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                float v = 1.2f * std::sin(kTau * 55.0f * t) * std::exp(-t * 9.0f);
                v += crunch(noise.Next()) * 2.5f * std::exp(-t * 5.0f);
                for (float f : rings) v += 0.15f * std::sin(kTau * f * t) * std::exp(-t * 3.0f);
                s[i] = v;
            }
            break;
        }
        case SoundKind::Horn: {
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                float v = 0.0f;
                for (float f : {400.0f, 500.0f})
                    for (int k = 1; k <= 7; k += 2)
                        v += std::sin(kTau * f * static_cast<float>(k) * t) / static_cast<float>(k);
                s[i] = v;
            }
            break;
        }
        case SoundKind::GearShift: {
            // A clunk: a short low knock and the click of the selector.
            HighPass click(2000.0f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                s[i] = std::sin(kTau * 95.0f * t) * std::exp(-t * 35.0f) +
                       click(noise.Next()) * std::exp(-t * 120.0f);
            }
            break;
        }
        case SoundKind::Reverse:
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] =
                    std::sin(kTau * 1200.0f * Time(i)) + 0.3f * std::sin(kTau * 2400.0f * Time(i));
            break;
        case SoundKind::Brake:
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                s[i] = std::sin(kTau * 2500.0f * t + 2.0f * std::sin(kTau * 5.0f * t));
            }
            break;
        case SoundKind::Nitrous: {
            HighPass hiss(3000.0f);
            s.resize(s.size() + kLoopTail);
            for (float& v : s) v = hiss(noise.Next());
            CloseLoop(s);
            break;
        }
        case SoundKind::Turbo:
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                s[i] = std::sin(kTau * 3000.0f * t) + 0.5f * std::sin(kTau * 4500.0f * t);
            }
            break;
        case SoundKind::BlowOff: {
            HighPass hiss(1500.0f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                s[i] = hiss(noise.Next()) * std::min(1.0f, t * 60.0f) * std::exp(-t * 6.0f);
            }
            break;
        }
        case SoundKind::ExhaustPop: {
            LowPass bang(1800.0f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                s[i] =
                    (bang(noise.Next()) * 2.0f + std::sin(kTau * 80.0f * t)) * std::exp(-t * 30.0f);
            }
            break;
        }
        case SoundKind::Deflate: {
            HighPass hiss(2500.0f);
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] = hiss(noise.Next()) * std::exp(-Time(i) * 2.0f);
            break;
        }
        case SoundKind::Inflate: {
            HighPass hiss(2000.0f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                s[i] = hiss(noise.Next()) * (std::sin(kTau * 4.0f * t) > 0.0f ? 1.0f : 0.0f);
            }
            break;
        }
        case SoundKind::FlatTyre:
            // The flat patch slapping the road six times a second.
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float phase = std::fmod(Time(i) * 6.0f, 1.0f) / 6.0f;
                s[i] = std::sin(kTau * 70.0f * phase) * std::exp(-phase * 40.0f);
            }
            break;
        case SoundKind::Indicator:
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float phase = std::fmod(Time(i), 0.25f);
                s[i] = noise.Next() * std::exp(-phase * 400.0f);
            }
            break;
        case SoundKind::Bump: {
            LowPass knock(400.0f);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = Time(i);
                s[i] = (std::sin(kTau * 60.0f * t) + knock(noise.Next())) * std::exp(-t * 20.0f);
            }
            break;
        }
    }
    Normalize(s, 0.8f);
    return s;
}

}  // namespace

float SoundLength(SoundKind kind) {
    switch (kind) {
        case SoundKind::EngineStart:
            return 1.4f;
        case SoundKind::Skid:
            return 2.0f;
        case SoundKind::Wind:
            return 2.0f;
        case SoundKind::Crash:
            return 1.2f;
        case SoundKind::GearShift:
            return 0.15f;
        case SoundKind::Nitrous:
            return 2.0f;
        case SoundKind::BlowOff:
            return 0.6f;
        case SoundKind::ExhaustPop:
            return 0.15f;
        case SoundKind::Deflate:
            return 1.2f;
        case SoundKind::Inflate:
            return 0.8f;
        case SoundKind::Indicator:
            return 0.5f;
        case SoundKind::Bump:
            return 0.25f;
        default:
            return 1.0f;
    }
}

std::shared_ptr<const engine::AudioClipSamples> GeneratedSamples(SoundKind kind, bool offThrottle) {
    static std::mutex lock;
    static std::array<std::shared_ptr<const engine::AudioClipSamples>, 2 * 32> made;
    const std::size_t slot = static_cast<std::size_t>(kind) * 2 + (offThrottle ? 1 : 0);
    std::lock_guard guard(lock);
    if (!made[slot]) {
        auto samples = std::make_shared<engine::AudioClipSamples>();
        samples->frequency = kRate;
        samples->samples = Make(kind, offThrottle);
        made[slot] = std::move(samples);
    }
    return made[slot];
}

std::shared_ptr<engine::AudioClip> GeneratedClip(std::string name, SoundKind kind,
                                                 bool offThrottle) {
    auto clip = std::make_shared<engine::AudioClip>(std::move(name), SoundLength(kind));
    clip->samples = [kind, offThrottle] { return GeneratedSamples(kind, offThrottle); };
    return clip;
}

namespace {

// The settings name their clips (and how long each is); this gives each its voice. A clip the
// settings leave empty gets a generated one of the sound's own length.
void Voice(std::shared_ptr<engine::AudioClip>& clip, const char* fallbackName, SoundKind kind,
           bool offThrottle = false) {
    if (!clip) {
        clip = GeneratedClip(fallbackName, kind, offThrottle);
        return;
    }
    clip->samples = [kind, offThrottle] { return GeneratedSamples(kind, offThrottle); };
}

void Voice(std::vector<std::shared_ptr<engine::AudioClip>>& clips, const char* fallbackName,
           SoundKind kind) {
    if (clips.empty()) clips.push_back(GeneratedClip(fallbackName, kind));
    for (auto& clip : clips) Voice(clip, fallbackName, kind);
}

}  // namespace

void AddGeneratedSounds(VELK_Settings& s) {
    Voice(s.engineIdleClipOn, "VELK_Engine_Idle_On", SoundKind::EngineIdle);
    Voice(s.engineIdleClipOff, "VELK_Engine_Idle_Off", SoundKind::EngineIdle, true);
    Voice(s.engineLowClipOn, "VELK_Engine_Low_On", SoundKind::EngineLow);
    Voice(s.engineLowClipOff, "VELK_Engine_Low_Off", SoundKind::EngineLow, true);
    Voice(s.engineMedClipOn, "VELK_Engine_Med_On", SoundKind::EngineMedium);
    Voice(s.engineMedClipOff, "VELK_Engine_Med_Off", SoundKind::EngineMedium, true);
    Voice(s.engineHighClipOn, "VELK_Engine_High_On", SoundKind::EngineHigh);
    Voice(s.engineHighClipOff, "VELK_Engine_High_Off", SoundKind::EngineHigh, true);
    Voice(s.engineStartClip, "VELK_Engine_Start", SoundKind::EngineStart);
    Voice(s.reversingClip, "VELK_Reversing", SoundKind::Reverse);
    Voice(s.windClip, "VELK_Wind", SoundKind::Wind);
    Voice(s.brakeClip, "VELK_Brake_Squeal", SoundKind::Brake);
    Voice(s.wheelDeflateClip, "VELK_Wheel_Deflate", SoundKind::Deflate);
    Voice(s.wheelInflateClip, "VELK_Wheel_Inflate", SoundKind::Inflate);
    Voice(s.wheelFlatClip, "VELK_Wheel_Flat", SoundKind::FlatTyre);
    Voice(s.indicatorClip, "VELK_Indicator", SoundKind::Indicator);
    Voice(s.bumpClip, "VELK_Bump", SoundKind::Bump);
    Voice(s.NOSClip, "VELK_NOS", SoundKind::Nitrous);
    Voice(s.turboClip, "VELK_Turbo", SoundKind::Turbo);
    Voice(s.gearClips, "VELK_Gear", SoundKind::GearShift);
    Voice(s.crashClips, "VELK_Crash", SoundKind::Crash);
    Voice(s.blowoutClip, "VELK_Blowoff", SoundKind::BlowOff);
    Voice(s.exhaustFlameClips, "VELK_Exhaust_Pop", SoundKind::ExhaustPop);
}

}  // namespace content
