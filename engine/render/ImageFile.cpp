/*
 * Reads a PNG into RGBA8 memory in stages, each of which must pass before the next costs more:
 * signature, chunk lengths, dimensions, and only then the full decode by stb_image. The content
 * check runs the same path and throws the pixels away, so it accepts exactly what loading accepts.
 * The bottom-up variant adds a row flip for GL.
 */
#include "engine/render/ImageFile.h"

#include <stb/stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Format.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores its numbers high byte first: 00 00 01 00 reads as 256. Widening before the shift
// keeps a high first byte out of the sign bit of an int.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Each chunk (length, type, data, CRC) up to IEND must fit in the file: the decoder reserves a
// chunk's claimed length before it reads it.
bool PngChunksFit(const std::vector<uint8_t>& bytes, std::string& problem) {
    size_t offset = sizeof(kPngSignature);
    // With fewer than 8 bytes left there is no chunk header to read. A file that stops without
    // IEND passes here and is left to the decoder.
    while (offset + 8 <= bytes.size()) {
        const uint32_t length = BigEndian32(bytes.data() + offset);
        const size_t left = bytes.size() - offset - 8;
        // The 4 is the CRC after the data. Comparing in two steps avoids length + 4, which would
        // wrap in 32 bits: 0xFFFFFFFE would become 2 and pass.
        if (length > left || left - length < 4) {
            problem = Format("a PNG chunk at byte {0} claims {1} bytes, more than the file holds", offset, length);
            return false;
        }
        if (std::memcmp(bytes.data() + offset + 4, "IEND", 4) == 0) break;
        // 12 covers length, type and CRC: a first chunk at byte 8 with 13 data bytes leads to byte
        // 33.
        offset += 12 + static_cast<size_t>(length);
    }
    return true;
}

}  // namespace

bool ImageFile::Read(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height,
                     std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "the file cannot be opened";
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bool png = bytes.size() >= sizeof(kPngSignature) &&
                     std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0;
    if (!png) {
        problem = "not a PNG file (no PNG signature)";
        return false;
    }
    if (!PngChunksFit(bytes, problem)) return false;
    // stb_image takes the size as an int, so a larger file is capped rather than turned negative.
    const int size = bytes.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(bytes.size());
    int channels = 0;
    // Reads only the dimensions, so an oversized picture is turned away before memory is reserved
    // for its pixels.
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
        problem = stbi_failure_reason();
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        problem = Format("{0} x {1} pixels is larger than {2} on a side", width, height, kMaxSide);
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!pixels) {
        problem = stbi_failure_reason();
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

bool ImageFile::Check(const std::string& file, std::string& problem) {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string why;
    if (Read(file, rgba, width, height, why)) return true;
    problem = Format("expected an image that decodes, found one that does not ({0})", why);
    return false;
}

namespace detail {

bool LoadImageBottomUp(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height,
                       std::string& problem) {
    std::vector<uint8_t> topDown;
    if (!ImageFile::Read(file, topDown, width, height, problem)) return false;
    // Picture files list the top row first; texture coordinates start at the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    // With height 3, output rows 0, 1 and 2 come from file rows 2, 1 and 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + row * static_cast<size_t>(y), topDown.data() + row * static_cast<size_t>(height - 1 - y),
                    row);
    }
    return true;
}

}  // namespace detail

}  // namespace engine
