#include "platform/BoundedFile.hpp"

#include <fstream>
#include <istream>
#include <system_error>

namespace voxtrench {
namespace {

std::string TooLarge(std::size_t limit) {
    const bool mebibytes = limit % kMebibyte == 0;
    return "is larger than " + std::to_string(mebibytes ? limit / kMebibyte : limit) + (mebibytes ? " MiB" : " bytes");
}

}  // namespace

BoundedRead ReadBoundedStream(std::istream& in, std::size_t limit) {
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return {std::nullopt, "could not be read"};
    text.resize(static_cast<std::size_t>(in.gcount()));
    // One byte more than the limit was asked for, so a stream that gives it is too long.
    if (text.size() > limit) return {std::nullopt, TooLarge(limit)};
    return {std::move(text), {}};
}

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) return {std::nullopt, "could not be read: " + error.message()};
    if (std::filesystem::is_directory(status)) return {std::nullopt, "is a folder, not a file"};
    // A pipe (a shell's <(...)) is read as standard input is, up to the limit.
    const bool pipe = std::filesystem::is_fifo(status);
    if (!pipe && !std::filesystem::is_regular_file(status)) return {std::nullopt, "is a device, not a file"};
    if (!pipe) {
        const auto size = std::filesystem::file_size(path, error);
        if (error) return {std::nullopt, "could not be read: " + error.message()};
        if (size > limit) return {std::nullopt, TooLarge(limit)};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, "could not be opened"};
    // Read with the limit all the same: the file may have grown since it was measured.
    return ReadBoundedStream(file, limit);
}

}  // namespace voxtrench
