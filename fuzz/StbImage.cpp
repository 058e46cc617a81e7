// The image decoder built into the texture target from the system's stb header, so that the
// sanitizers and the fuzzer's coverage see inside it (the game links the prebuilt library, which
// neither instruments). Its definitions take the place of the library's in this program only.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
