#pragma once

#include <string>
#include <string_view>

// Compiles shader sources offline with glslangValidator (Debian's glslang-tools), each assembled
// as the renderer assembles it: the version header of each profile the renderer runs on (GL ES 3.0
// and desktop GL 3.3 core) before the file's text, written to a temporary file.
class ShaderCompiler {
public:
    // Whether glslangValidator is on the PATH (looked up once).
    static bool Available();
    // The content check for ".vert" and ".frag" files (Content::RegisterFileCheck): false with
    // "expected ..." and glslang's first error, its line counted in the file's own lines. Without
    // glslangValidator it warns once and passes every file.
    static bool Check(const std::string& file, std::string& problem);

private:
    // Runs glslangValidator on `source` for `stage` ("vert", "frag"); its output in `log`.
    static bool Compile(const std::string& source, std::string_view stage, std::string& log);
};
