#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Picture files (PNG and the other formats stb_image reads) as RGBA8 rows, top row first, for
// textures and interface sprites. A file is refused before it is decoded when it could make the
// decoder ask for far more memory than the file holds: a side above kMaxSide pixels, or a PNG
// chunk that claims more bytes than follow it.
class ImageFile {
public:
    // The largest side of a picture: what phone GPUs take as a texture, and 256 MB decoded.
    static constexpr int kMaxSide = 8192;

    // False with `problem` saying why when the file cannot be read.
    static bool Read(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height,
                     std::string& problem);
};

}  // namespace engine
