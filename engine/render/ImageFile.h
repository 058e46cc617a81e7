#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

// Reads an image file (PNG and the other formats stb_image knows) as RGBA8 rows, bottom row first
// as GL textures want them. False with `problem` set when it cannot be read.
bool LoadImageBottomUp(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height,
                       std::string& problem);

// Decodes the file as the texture cache and the interface atlas do, without GL: the content
// check for images (Content::RegisterFileCheck). False with an "expected ..." `problem` when it
// cannot be drawn.
bool CheckImageFile(const std::string& file, std::string& problem);

}  // namespace engine::detail
