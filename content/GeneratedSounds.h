#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

class VELK_Settings;

namespace content {

// The game's sounds are synthesised, not recorded. Engine layers are harmonic tones whose
// fundamental is tuned to the firing rate of a four-cylinder engine at the revs the layer's pitch
// range covers, so the pitch the engine part sets follows the revs; the looping kinds loop
// without a seam.
enum class SoundKind {
    EngineIdle,
    EngineLow,
    EngineMedium,
    EngineHigh,
    EngineStart,
    Skid,
    Wind,
    Crash,
    Horn,
    GearShift,
    Reverse,
    Brake,
    Nitrous,
    Turbo,
    BlowOff,
    ExhaustPop,
    Deflate,
    Inflate,
    FlatTyre,
    Indicator,
    Bump,
};

// Seconds at pitch 1.
float SoundLength(SoundKind kind);
// Made once per process on first request; engine layers off the throttle are softer and duller.
std::shared_ptr<const engine::AudioClipSamples> GeneratedSamples(SoundKind kind,
                                                                 bool offThrottle = false);
// A clip of the sound's length whose samples are made only when a sound device first plays it.
std::shared_ptr<engine::AudioClip> GeneratedClip(std::string name, SoundKind kind,
                                                 bool offThrottle = false);
// Gives the settings' vehicle clips their generated voices, keeping the names and lengths the
// settings give them; an empty slot gets a generated clip of its own.
void AddGeneratedSounds(VELK_Settings& settings);

}  // namespace content
