#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace voxtrench {

// Object ids of ten random letters and digits, as the cloud store gives them. Its own generator
// keeps the game's seeded random source untouched, so a seed replays the same game.
class ObjectIdGenerator {
public:
    explicit ObjectIdGenerator(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}

    std::string Next() {
        static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
        std::string id(kLength, ' ');
        for (char& c : id)
            c = kAlphabet[pick(engine_)];
        return id;
    }

    static constexpr std::size_t kLength = 10;

private:
    std::mt19937 engine_;
};

}  // namespace voxtrench
