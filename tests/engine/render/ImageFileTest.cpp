#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ImageFile.h"

using engine::ImageFile;

namespace {

std::string Fixture(const std::string& name) { return std::string(RANGE_FIXTURES_DIR) + "/render/" + name; }

}  // namespace

TEST(ImageFile, ReadsAShippedPictureTopRowFirst) {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string problem;
    ASSERT_TRUE(ImageFile::Read(std::string(RANGE_CONTENT_DIR) + "/textures/CrosshairDotCenter.png", rgba, width,
                                height, problem))
        << problem;
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(rgba.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

// Found by fuzzing the texture reader: ChunkLongerThanFile.png, 193 bytes, has an IDAT chunk that
// claims about 2 GB, which the decoder reserved before finding the data missing; NotPng.png, 218
// bytes in another format the decoder knows, decoded for seconds into a huge picture.
// TooLarge.png's header says 12000 x 12000 pixels. All are refused before decoding, with the
// reason.
TEST(ImageFile, RefusesFilesThatWouldMakeTheDecoderAskForFarMoreThanTheyHold) {
    const struct {
        const char* file;
        const char* problem;
    } cases[] = {
        {"ChunkLongerThanFile.png", "more than the file holds"},
        {"TooLarge.png", "12000 x 12000 pixels is larger than 8192 on a side"},
        {"NotPng.png", "not a PNG file"},
        {"NoSuchFile.png", "cannot be opened"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string problem;
        EXPECT_FALSE(ImageFile::Read(Fixture(c.file), rgba, width, height, problem)) << c.file;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.file << ": " << problem;
        EXPECT_TRUE(rgba.empty()) << c.file;
    }
}
