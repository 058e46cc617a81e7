#pragma once

#include <cstdint>
#include <string>

namespace Varkon {

// Random ids for designer data (item ids and the like). It draws from a stream of its own,
// seeded from the clock on first use, so that ids drawn while authoring differ from run to run
// and drawing them never shifts the engine's gameplay stream. InitState makes a run repeatable.
class IdGenerator {
public:
    // Uniform in [-9,999,999, 9,999,999).
    static int GenerateIntegerId();
    // The first 5 characters of the standard Base64 text of 4 random bytes.
    static std::string GenerateStringId();

    static void InitState(uint32_t seed);
};

}  // namespace Varkon
