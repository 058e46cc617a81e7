#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::detail {

// One error line "<file>: <JSON path>: <message>.", counted among the store's problems.
void Report(std::string_view file, std::string_view path, std::string_view message);

// A JSON value as error lines show it: its type and its text, cut short.
std::string Describe(const nlohmann::json& value);

// Where a file is being read: the file's name and the JSON path of the value at hand, so that
// every problem names both.
class ReadContext {
public:
    explicit ReadContext(std::string file) : m_File(std::move(file)), m_Path("$") {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const std::string& File() const { return m_File; }
    const std::string& Path() const { return m_Path; }
    // Returns to a path recorded earlier: the second pass reads what the first put aside.
    void SetPath(std::string path) { m_Path = std::move(path); }

    void Problem(std::string_view message) const;
    void Mismatch(std::string_view expected, const nlohmann::json& found) const;
    // Reports every key of `node` that is not in `allowed`.
    void CheckKeys(const nlohmann::json& node, std::initializer_list<std::string_view> allowed);
    // An object's or asset's "name" into `out`: a string without control characters (a NUL
    // would cut the name short wherever it is shown or looked up). False (after one error line)
    // otherwise, and `out` is left as it was.
    bool ReadName(const nlohmann::json& value, std::string& out);
    // Checks the file's "kind"; false (after one error line) when it is missing or another.
    bool CheckKind(const nlohmann::json& doc, std::string_view expected);

    // Appends ".key" or "[i]" to the path for as long as it lives.
    class Scope {
    public:
        Scope(ReadContext& r, std::string_view key) : m_R(r), m_Length(r.m_Path.size()) {
            r.m_Path += '.';
            r.m_Path += key;
        }
        Scope(ReadContext& r, size_t index) : m_R(r), m_Length(r.m_Path.size()) {
            r.m_Path += '[';
            r.m_Path += std::to_string(index);
            r.m_Path += ']';
        }
        ~Scope() { m_R.m_Path.resize(m_Length); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& m_R;
        size_t m_Length;
    };

private:
    std::string m_File;
    std::string m_Path;
};

}  // namespace engine::detail
