/*
 * Builds an ordered list of possible content folders from the compiled-in path and the
 * executable's place, and picks the first that exists on disk.
 */
#include "app/ContentFolder.h"

#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> ContentFolderCandidates(const std::string& compiledIn, const fs::path& executable) {
    std::vector<fs::path> candidates;
    if (!compiledIn.empty()) candidates.emplace_back(compiledIn);
    if (!executable.empty()) {
        const fs::path folder = executable.parent_path();
        candidates.push_back(folder / "content");
        // Normalising works on the text alone: /opt/bin/range gives /opt/share/range/content.
        candidates.push_back((folder / ".." / "share" / "range" / "content").lexically_normal());
    }
    return candidates;
}

std::string FindContentFolder(const std::string& compiledIn, const fs::path& executable) {
    for (const fs::path& candidate : ContentFolderCandidates(compiledIn, executable)) {
        // With an error code, a path that can't be examined counts as no folder instead of
        // throwing.
        if (std::error_code ec; fs::is_directory(candidate, ec)) return candidate.string();
    }
    return {};
}

fs::path ExecutablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}
