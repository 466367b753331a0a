#pragma once

#include <string>
#include <vector>

namespace voxtrench::engine {

// Mono samples in [-1, 1], made by code at start-up.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
};

}  // namespace voxtrench::engine
