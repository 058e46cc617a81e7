#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentFolder.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

// Without --content: the compiled-in folder (the source tree's), else content/ beside the
// executable, else ../share/range/content (the installed layout); none when none exists.
TEST(ContentFolder, TheCompiledInFolderWinsThenTheOnesBesideTheExecutable) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;  // made under the case's own folder
        std::string expected;              // relative to it; "" for none
    };
    const Case cases[] = {
        {"source tree", {"src/content", "game/bin/content", "game/share/range/content"}, "src/content"},
        {"unpacked beside the executable", {"game/bin/content", "game/share/range/content"}, "game/bin/content"},
        {"installed", {"game/share/range/content"}, "game/share/range/content"},
        {"nowhere", {"game/content"}, ""},
    };
    testsupport::ScratchFolder scratch("content-folder");
    int n = 0;
    for (const Case& c : cases) {
        const fs::path root = fs::path(scratch.Path()) / std::to_string(n++);
        fs::create_directories(root / "game/bin");
        for (const std::string& folder : c.folders) fs::create_directories(root / folder);
        const std::string found = FindContentFolder((root / "src/content").string(), root / "game/bin/range");
        EXPECT_EQ(found, c.expected.empty() ? std::string() : (root / c.expected).string()) << c.name;
    }
}

TEST(ContentFolder, TheExecutableIsThisProgram) {
    EXPECT_EQ(ExecutablePath().filename(), "tests_app");
}
