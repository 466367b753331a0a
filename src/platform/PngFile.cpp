/*
 * Checks the pixel buffer, writes it with the stb encoder to a hidden neighbour file, then renames
 * that file to the asked path.
 */
#include "platform/PngFile.hpp"

#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace voxtrench {

bool WritePngAtomically(const std::filesystem::path& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba) {
    constexpr int kChannels = 4;
    // The cast makes the whole product std::size_t, so large sizes do not overflow int. A 2 by 2
    // image needs exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * kChannels) {
        return false;
    }
    std::filesystem::path temporary = path;
    // "shot.png" is first written as ".shot.png.partial"; staying in the same folder lets the
    // rename replace the target in one step.
    temporary.replace_filename("." + path.filename().string() + ".partial");
    std::error_code error;
    if (stbi_write_png(temporary.string().c_str(), width, height, kChannels, rgba.data(), width * kChannels) == 0) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
    // Removes the leftover; the result is false whether or not this succeeds.
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace voxtrench
