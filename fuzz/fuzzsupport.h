#pragma once

// Small helpers shared by the fuzz targets.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace dayvex::fuzz {

// A check that holds for every input; a failure aborts, which the fuzzer reports with the
// input that caused it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// One folder for the whole run, in memory where the system offers it: every input writes its
// files there again.
inline const std::string &scratchFolder()
{
    static const std::string folder = [] {
        struct stat st
        {
        };
        const char *base =
            (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/dayvex-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/";
    }();
    // The folder goes when the run ends (a run stopped by a finding keeps it, with the files of
    // the input that broke a property).
    static const bool removedAtExit = [] {
        return std::atexit([] {
                   std::error_code ec;
                   std::filesystem::remove_all(folder, ec);
               }) == 0;
    }();
    (void)removedAtExit;
    return folder;
}

// Plain system calls: the streams of the standard library are instrumented as well and would
// cost most of each run.
inline void writeFile(const std::string &path, const std::uint8_t *data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd >= 0);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<std::size_t>(n);
    }
    FUZZ_CHECK(::close(fd) == 0);
}

inline std::vector<std::uint8_t> readFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    struct stat st
    {
    };
    FUZZ_CHECK(::fstat(fd, &st) == 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

// Takes bytes off the front of an input.
class Input final
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : data_(data)
        , size_(size)
    {}
    std::uint64_t take(int bytes)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes && size_ > 0; ++i, ++data_, --size_)
            value |= std::uint64_t{*data_} << (8 * i);
        return value;
    }
    const std::uint8_t *data() const { return data_; }
    std::size_t size() const { return size_; }
    void skip(std::size_t n)
    {
        n = n < size_ ? n : size_;
        data_ += n;
        size_ -= n;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
};

} // namespace dayvex::fuzz
