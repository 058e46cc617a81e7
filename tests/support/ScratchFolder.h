#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A folder of its own under the system's temporary folder, named after the running test (and the
// program's random seed, so parallel runs never share one), removed when the case ends. Content
// tests use it as a content root holding the files one case writes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "range") {
        const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
        m_Path = std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(unit->random_seed()) + "-" + unit->current_test_info()->name());
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes `text` to `relative` below the folder, making the folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((m_Path / relative).parent_path());
        std::ofstream(m_Path / relative) << text;
    }
    std::string Path() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

}  // namespace testsupport
