#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace voxtrench::fuzz {

// One folder for the whole fuzzing run, emptied before every input so that nothing one input
// left behind (a journal, a file moved aside) changes what the next one sees.
class FuzzFolder {
public:
    static const std::filesystem::path& Path();
    static void Empty();
    // Empties the folder and writes `bytes` as the file `name` in it.
    static std::filesystem::path Write(std::string_view name, const std::uint8_t* bytes, std::size_t size);
};

// Ends the run with a message libFuzzer shows next to the input that broke the property.
[[noreturn]] void Fail(std::string_view what);

}  // namespace voxtrench::fuzz
