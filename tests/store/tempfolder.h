#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dayvex::test {

// A fresh folder under the system's temporary folder, removed again with its contents.
class TempFolder final
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dayvex-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // With a trailing slash, as the program's folder is given.
    std::string folder() const { return path_ + "/"; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace dayvex::test
