/*
 * Decodes the PNG built into the program to RGBA bytes in memory, with stb_image compiled here for
 * PNG input alone and without file access.
 */
#include "backends/glfw/WindowIcon.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <memory>
#include <stdexcept>

namespace voxtrench {

std::vector<std::uint8_t> WindowIcon::Pixels() {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the PNG stores, and the pointer frees the pixels
    // on the throw below as well.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(kWindowIconPng.data(), static_cast<int>(kWindowIconPng.size()), &width, &height,
                              &channels, 4),
        stbi_image_free);
    if (!pixels || width != kSize || height != kSize) {
        throw std::runtime_error("the built-in window icon is not a PNG of " + std::to_string(kSize) + " pixels");
    }
    return {pixels.get(), pixels.get() + static_cast<std::size_t>(kSize) * kSize * 4};
}

}  // namespace voxtrench
