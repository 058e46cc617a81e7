#include "engine/render/ImageFile.h"

#include <stb/stb_image.h>

#include <cstring>

#include "engine/core/Format.h"

namespace engine::detail {

bool LoadImageBottomUp(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height,
                       std::string& problem) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        problem = stbi_failure_reason();
        return false;
    }
    // Image files list the top row first; texture coordinates start at the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + row * static_cast<size_t>(y), pixels + row * static_cast<size_t>(height - 1 - y), row);
    }
    stbi_image_free(pixels);
    return true;
}

bool CheckImageFile(const std::string& file, std::string& problem) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        problem = Format("expected an image that decodes, found one that does not ({0})", stbi_failure_reason());
        return false;
    }
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine::detail
