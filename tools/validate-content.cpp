#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/canvas/Font.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "app/ContentTypes.h"

// validate-content [DIR]: reads every content file under DIR (default: the source tree's
// content/) as the game would, and prints every problem, one line each, naming the file and the
// JSON path; the default font (fonts/DejaVuSans.ttf) must be there too. Exit status 1 when there
// is any.
int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: validate-content [DIR]   (default %s)\n", RANGE_CONTENT_DIR);
        return 2;
    }
    const std::string root = argc == 2 ? argv[1] : RANGE_CONTENT_DIR;
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "validate-content: '%s' is not a folder\n", root.c_str());
        return 2;
    }

    // Every type a content file may name.
    RegisterContentTypes();

    size_t errors = 0;
    {
        engine::LogCapture log;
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
