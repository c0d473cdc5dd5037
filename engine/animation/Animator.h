#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// An animator's state, without clips: named boolean and number parameters and the state last
// played. Poses are the game's business; it reads the parameters or the state to choose one.
class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    // False and 0 for a parameter never set.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Plays the state from its start; hash 0 is the state playing now.
    void Play(int stateHash);
    void Play(std::string_view stateName);

    int CurrentStateHash() const { return stateHash_; }
    // Counts every play, so a replay of the same state shows.
    int PlayCount() const { return playCount_; }

    // The hash of a state's name, stable across runs (FNV-1a); never 0 for a non-empty name.
    static int StringToHash(std::string_view name);

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    int stateHash_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
