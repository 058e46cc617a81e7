#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Picture files as RGBA8 rows, top row first, for textures and interface sprites. Pictures are
// PNG files: the decoder knows other formats, some of which let a file of a few hundred bytes
// claim a picture of any size and be decoded for seconds, so they are refused. A PNG is refused
// before it is decoded when it could make the decoder ask for far more memory than the file
// holds: a side above kMaxSide pixels, or a chunk that claims more bytes than follow it.
class ImageFile {
public:
    // The largest side of a picture: what phone GPUs take as a texture, and 256 MB decoded.
    static constexpr int kMaxSide = 8192;

    // False with `problem` saying why when the file cannot be read.
    static bool Read(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height,
                     std::string& problem);
    // Decodes the file as the texture cache and the interface atlas do, without GL: the content
    // check for pictures (Content::RegisterFileCheck). False with an "expected ..." `problem`
    // when it cannot be drawn.
    static bool Check(const std::string& file, std::string& problem);
};

namespace detail {

// A picture as ImageFile::Read gives it, with the rows turned bottom row first, as GL textures
// want them.
bool LoadImageBottomUp(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height,
                       std::string& problem);

}  // namespace detail

}  // namespace engine
