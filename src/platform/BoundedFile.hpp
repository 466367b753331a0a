#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace voxtrench {

// What the game reads whole from outside (a script, a settings file) is read only when it is a
// regular file of bounded size: a folder, a device such as /dev/zero or a huge file would stall
// the game or fill its memory.
struct BoundedRead {
    std::optional<std::string> text;
    // Without text: why, in a few words that follow the file's name ("is a folder").
    std::string problem;
};

inline constexpr std::size_t kMebibyte = std::size_t{1} << 20;

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t limit);
// The whole stream, when it ends within `limit` bytes.
BoundedRead ReadBoundedStream(std::istream& in, std::size_t limit);

}  // namespace voxtrench
