#include "framework/utilities/IdGenerator.h"

#include <chrono>

#include "engine/core/Random.h"

namespace Varkon {

namespace {

engine::RandomStream& Stream() {
    static engine::RandomStream stream(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return stream;
}

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

int IdGenerator::GenerateIntegerId() { return Stream().Range(-9999999, 9999999); }

std::string IdGenerator::GenerateStringId() {
    // Bytes in little-endian order. Base64 of 4 bytes is 8 characters ("xxxxxx=="); the first
    // five come from the first 30 bits of the byte sequence.
    const uint32_t draw = Stream().NextUInt();
    const uint8_t bytes[4] = {static_cast<uint8_t>(draw), static_cast<uint8_t>(draw >> 8),
                              static_cast<uint8_t>(draw >> 16), static_cast<uint8_t>(draw >> 24)};
    const uint32_t bits = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
                          uint32_t{bytes[3]};
    std::string id(5, 'A');
    for (int i = 0; i < 5; ++i) id[static_cast<size_t>(i)] = Base64Alphabet[(bits >> (26 - 6 * i)) & 63u];
    return id;
}

void IdGenerator::InitState(uint32_t seed) { Stream().InitState(seed); }

}  // namespace Varkon
