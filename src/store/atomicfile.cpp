#include "store/atomicfile.h"

#include "platform/errors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dayvex {

namespace {

[[noreturn]] void failWith(int err, const std::string &path)
{
    const EInOutError e = EInOutError::fromErrno(err);
    throw EInOutError(e.code(), std::string(e.what()) + ": " + path);
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

void syncFolder(const std::string &path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the rename is done; a folder that cannot be opened cannot be flushed
    ::fsync(fd);
    ::close(fd);
}

// Writes bytes to a new temporary file beside path and flushes it; returns its name.
std::string writeTemporary(const std::string &path, std::string_view bytes)
{
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        failWith(errno, path);
    std::string temporary(name.data());
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temporary.c_str());
        failWith(err, path);
    };
    ::fchmod(fd, 0644);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        failWith(err, path);
    }
    return temporary;
}

} // namespace

StagedFile::StagedFile(std::string path, std::string_view bytes)
    : path_(std::move(path))
    , temporary_(writeTemporary(path_, bytes))
{}

StagedFile::StagedFile(StagedFile &&other) noexcept
    : path_(std::move(other.path_))
    , temporary_(std::move(other.temporary_))
{
    other.temporary_.clear();
}

StagedFile::~StagedFile()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void StagedFile::commit()
{
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        failWith(errno, path_);
    temporary_.clear();
    syncFolder(path_);
}

void replaceFileContents(const std::string &path, std::string_view bytes)
{
    StagedFile staged(path, bytes);
    staged.commit();
}

} // namespace dayvex
