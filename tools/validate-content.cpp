#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/canvas/Font.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "app/ContentTypes.h"
#include "tools/ShaderCompiler.h"

// validate-content [--require-glslang] [DIR]: reads every content file under DIR (default: the
// source tree's content/) as the game would, and prints every problem, one line each, naming the
// file and the JSON path; the default font (fonts/DejaVuSans.ttf) must be there too. Images are
// decoded and shaders compiled (with glslangValidator; without it, one warning, or with
// --require-glslang an error). Exit status 1 when there is any problem.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool requireGlslang = !args.empty() && args.front() == "--require-glslang";
    if (requireGlslang) args.erase(args.begin());
    if (args.size() > 1 || (args.size() == 1 && (args[0] == "-h" || args[0] == "--help" || args[0].rfind("--", 0) == 0))) {
        std::fprintf(stderr, "usage: validate-content [--require-glslang] [DIR]   (default %s)\n", RANGE_CONTENT_DIR);
        return 2;
    }
    const std::string root = args.size() == 1 ? args[0] : RANGE_CONTENT_DIR;
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "validate-content: '%s' is not a folder\n", root.c_str());
        return 2;
    }

    // Every type a content file may name, and the shader sources, which only this tool compiles.
    RegisterContentTypes();
    engine::Content::RegisterFileCheck(".vert", &ShaderCompiler::Check);
    engine::Content::RegisterFileCheck(".frag", &ShaderCompiler::Check);

    size_t errors = 0;
    {
        engine::LogCapture log;
        if (requireGlslang && !ShaderCompiler::Available()) {
            engine::Log::Error("glslangValidator is required (--require-glslang) and not on the PATH; "
                               "scripts/install-deps installs it.");
        }
        engine::Content::Initialize(root);
        engine::Content::ValidateAll();
        // Text without a font of its own draws with the shipped default font.
        engine::FontLibrary::Get("");
        engine::Content::Shutdown();
        for (const engine::LogEntry& e : log.Entries()) {
            if (e.level == engine::LogLevel::Error) ++errors;
            const char* level = e.level == engine::LogLevel::Error     ? "error"
                                : e.level == engine::LogLevel::Warning ? "warning"
                                                                       : "info";
            std::printf("%s: %s\n", level, e.message.c_str());
        }
    }
    if (errors > 0) {
        std::printf("validate-content: %zu problem%s under %s\n", errors, errors == 1 ? "" : "s", root.c_str());
        return 1;
    }
    std::printf("validate-content: no problems under %s\n", root.c_str());
    return 0;
}
