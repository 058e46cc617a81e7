#pragma once

#include <string>

namespace engine::detail {

class ReadContext;

// While Content::ValidateAll runs, the file a path field names must be there: a file (checked
// once by its format's registered check, which reports under the file's own name) or a folder
// (matched regardless of case, as resource folders are). Outside validation it does nothing:
// the system that opens the file reports it then.
void CheckPathTarget(const ReadContext& r, const std::string& path);
// While Content::ValidateAll runs, a non-empty string field that names content must find it
// (`resolves`, from the field type's StringForm); one error line when it does not.
void CheckName(const ReadContext& r, const std::string& text, bool (*resolves)(const std::string&, std::string&));

}  // namespace engine::detail
