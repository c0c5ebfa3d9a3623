/*
 * Replaces a file's contents in one step: new bytes go to a temporary file beside the target,
 * which is synced and then renamed over it, so whoever opens the path finds the old contents or
 * the new, not a mixture. A StagedFile owns the descriptor fd_ and the name staged_, and is used
 * in the order construct, write, commit, where commit calls finish itself if need be. Destroying
 * it without a commit removes the temporary file. removeStagedLeftovers deletes files that
 * earlier, interrupted runs left behind, recognised by isStagedNameOf.
 */
#include "store/atomicfile.h"

#include "platform/errors.h"
#include "store/fileio.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

namespace {

[[noreturn]] void failWith(int err, const std::string &path)
{
    throw EInOutError::fromErrno(err, path);
}

// Links are followed this many times at most, as the system follows them.
constexpr int kMaxLinks = 40;

std::string readLink(const std::string &path)
{
    // readlink adds no terminating zero and reports the length instead, so the buffer is cut to
    // that length afterwards.
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0)
        return {};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

mode_t usualNewFileMode()
{
    // The mask can only be read by setting it, hence the second call that puts it back. A mask of
    // 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool allOf(std::string_view text, bool (*test)(char))
{
    for (const char c : text) {
        if (!test(c))
            return false;
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// Follows links by hand because rename would replace the link itself and leave the file it points
// to unchanged. A path that does not exist is returned as it stands, so new files work too.
std::string replacementTarget(const std::string &path)
{
    std::string target = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st
        {
        };
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        const std::string to = readLink(target);
        if (to.empty())
            return target;
        // A relative link is relative to the folder of the link.
        if (to.front() == '/' || target.find('/') == std::string::npos) {
            target = to;
        } else {
            std::string joined = folderOf(target);
            joined += '/';
            joined += to;
            target = std::move(joined);
        }
    }
    return target;
}

StagedFile::StagedFile(const std::string &path)
    : path_(path)
    , target_(replacementTarget(path))
{
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkstemp replaces the six X in place.
    staged_ = target_ + ".tmpXXXXXX";
    fd_ = ::mkstemp(staged_.data());
    if (fd_ < 0) {
        staged_.clear();
        failWith(errno, target_);
    }
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    struct stat st
    {
    };
    // mkstemp creates the file for its owner only, so the mode of the file being replaced, or the
    // usual one for a new file, has to be set explicitly.
    const mode_t mode = (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                            ? (st.st_mode & 07777)
                            : usualNewFileMode();
    if (::fchmod(fd_, mode) != 0) {
        // Saved first, as close and unlink may change errno. The clean-up is done by hand because
        // the destructor does not run when this constructor throws.
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        ::unlink(staged_.c_str());
        staged_.clear();
        failWith(err, target_);
    }
}

StagedFile::StagedFile(const std::string &path, std::string_view bytes)
    : StagedFile(path)
{
    // The delegated constructor has completed by now, so if write or finish throws, the destructor
    // does run and removes the temporary file.
    write(bytes);
    finish();
}

StagedFile::StagedFile(StagedFile &&other) noexcept
    : path_(std::move(other.path_))
    , target_(std::move(other.target_))
    , staged_(std::move(other.staged_))
    , fd_(other.fd_)
{
    // A moved-from string may still hold text; clearing it keeps the other object's destructor
    // from deleting the file this one now owns.
    other.staged_.clear();
    other.fd_ = -1;
}

StagedFile::~StagedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!staged_.empty())
        ::unlink(staged_.c_str());
}

void StagedFile::write(const std::uint8_t *from, std::size_t count)
{
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done until all are written.
    while (done < count) {
        const ssize_t n = ::write(fd_, from + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failWith(errno, target_);
        }
        // A result of 0 sets no error and would make the loop spin forever, so it is reported as a
        // full disk.
        if (n == 0)
            failWith(ENOSPC, target_);
        done += static_cast<std::size_t>(n);
    }
}

void StagedFile::write(std::string_view bytes)
{
    write(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

void StagedFile::finish()
{
    if (fd_ < 0)
        return;
    // Must precede the rename, or a crash could leave the target's name on data that never reached
    // the disk.
    if (::fsync(fd_) != 0)
        failWith(errno, target_);
    const int fd = fd_;
    // Given up before close, so that the destructor does not close the same number again if close
    // fails.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        failWith(errno, target_);
}

void StagedFile::commit()
{
    finish();
    if (::rename(staged_.c_str(), target_.c_str()) != 0)
        failWith(errno, target_);
    // The temporary name no longer exists after the rename; clearing it leaves the destructor
    // nothing to delete. When rename fails, staged_ stays set and the file is removed.
    staged_.clear();
    syncFolder(folderOf(target_));
}

void replaceFileContents(const std::string &path, std::string_view bytes)
{
    StagedFile staged(path, bytes);
    staged.commit();
}

bool isStagedNameOf(std::string_view name, std::string_view base)
{
    // For base "a.dat", names such as "a.dat.Ab3xY9", "a.dat.tmpAb3xY9", "a.dat.tmp12" and
    // "a.dat.old12-3" match; "a.dat" itself does not.
    if (base.empty() || name.size() <= base.size() + 1 || name.substr(0, base.size()) != base ||
        name[base.size()] != '.')
        return false;
    const std::string_view rest = name.substr(base.size() + 1);
    if (rest.size() == 6 && allOf(rest, isLetterOrDigit))
        return true;
    if (rest.substr(0, 3) == "tmp") {
        const std::string_view tail = rest.substr(3);
        return (tail.size() == 6 && allOf(tail, isLetterOrDigit)) ||
               (!tail.empty() && tail.size() <= 3 && allOf(tail, isDigit));
    }
    if (rest.substr(0, 3) == "old") {
        const std::string_view tail = rest.substr(3);
        const std::size_t dash = tail.find('-');
        return dash != std::string_view::npos && dash > 0 && dash + 1 < tail.size() &&
               allOf(tail.substr(0, dash), isDigit) && allOf(tail.substr(dash + 1), isDigit);
    }
    return false;
}

int removeStagedLeftovers(const std::string &path)
{
    // Resolved in the same way as in StagedFile, so the search runs in the folder where the
    // temporary files were made.
    const std::filesystem::path target(replacementTarget(path));
    const std::string base = target.filename().string();
    if (base.empty())
        return 0;
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // is_regular_file follows links, so links need the separate test to be left alone.
        if (!isStagedNameOf(name, base) || !it->is_regular_file(typeError) ||
            it->is_symlink(typeError))
            continue;
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace dayvex
