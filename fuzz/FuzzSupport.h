#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"

namespace fuzzsupport {

// A content folder of the fuzz process's own (in /dev/shm when there is one, so writing an input
// costs no disk), seeded once with copies of shipped content files or folders an input may name,
// and removed when the process ends normally. Each input is written into it as one file and read
// through the content store as the game reads its own files.
class ScratchContent {
public:
    ScratchContent(const std::string& target, std::initializer_list<const char*> seeds) {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        RemoveStale(base);
        m_Root = base / (kPrefix + target + "-" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        for (const char* seed : seeds) {
            const fs::path from = fs::path(RANGE_CONTENT_DIR) / seed;
            fs::create_directories((m_Root / seed).parent_path());
            fs::copy(from, m_Root / seed, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }
    ~ScratchContent() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    std::string Root() const { return m_Root.string(); }
    // Writes `size` bytes to `relative` under the root (its folder must exist) and returns the
    // file's full path.
    std::string Write(const std::string& relative, const uint8_t* data, size_t size) const {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
        return file.string();
    }

private:
    static constexpr const char* kPrefix = "range-fuzz-";

    // A process that stopped on a finding leaves its folder (libFuzzer exits without running
    // destructors): folders of processes that are gone are removed.
    static void RemoveStale(const std::filesystem::path& base) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) continue;
            const long pid = std::strtol(name.substr(name.find_last_of('-') + 1).c_str(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                std::filesystem::remove_all(entry.path(), ec);
            }
        }
    }

    std::filesystem::path m_Root;
};

// Log lines cost more than most inputs take to read: they are silenced unless FUZZ_LOG is set
// (for replaying one input and reading what it says).
inline void SilenceLog() {
    if (!std::getenv("FUZZ_LOG")) engine::Log::SetQuiet(true);
}

}  // namespace fuzzsupport
