#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace dayvex::test {

// A fresh folder of its own under the system's temporary folder, made by mkdtemp so that two
// test runs at once (or two tests of one run) never share or delete each other's files, and
// removed again with its contents when the object goes. Every test that needs files on disk
// takes one of these.
class TempFolder final
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dayvex-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            // Without a folder of its own a test would write beside other files: stop here.
            throw std::runtime_error("cannot make a temporary folder from " + pattern + ": " +
                                     std::strerror(errno));
        }
        path_ = pattern;
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // The folder without a trailing slash.
    const std::string &path() const { return path_; }
    // With a trailing slash, as the program's folder is given.
    std::string folder() const { return path_ + "/"; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace dayvex::test
