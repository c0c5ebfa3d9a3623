#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dayvex {

// The file a write to path really replaces: path itself, or the file a symbolic link at path
// leads to (followed to its end), so that a link stays a link and its target gets the content.
std::string replacementTarget(const std::string &path);

// The new content of one file, written under a fresh name beside the file it replaces (the
// target of a link, see replacementTarget): <name>.tmp and six letters or digits. The file
// itself is untouched until commit(); a staged file that was not committed is removed again.
// The new file gets the access rights of the file it replaces, or a new file's usual rights
// (0666 less the umask) when there is none. Failures throw EInOutError naming the target.
class StagedFile final
{
public:
    explicit StagedFile(const std::string &path);
    StagedFile(const std::string &path, std::string_view bytes);
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    StagedFile(StagedFile &&other) noexcept;
    StagedFile &operator=(StagedFile &&) = delete;
    ~StagedFile();

    void write(const std::uint8_t *from, std::size_t count);
    void write(std::string_view bytes);
    // Flushes the content to the disk and closes the file: a full disk or a failing device
    // shows up here at the latest, before anything is renamed.
    void finish();
    // Renames the finished file over its target and flushes the target's folder.
    void commit();
    // Leaves the finished file where it is for someone else to rename (a change of several
    // files, which renames its files once its commit point is on the disk).
    void release() { staged_.clear(); }

    // The file replaced (a link's target) and the staged file's name.
    const std::string &target() const { return target_; }
    const std::string &stagedPath() const { return staged_; }
    // The name the caller gave.
    const std::string &path() const { return path_; }

private:
    std::string path_;
    std::string target_;
    std::string staged_;
    int fd_ = -1;
};

// Replaces the whole content of the file at path, or leaves it as it was: a StagedFile
// written, flushed and renamed over the target; the folder is flushed after the rename.
void replaceFileContents(const std::string &path, std::string_view bytes);

// Whether name (a bare file name) is one that StagedFile, or an older writer of this program,
// gives a staged file of the file named base: base + ".tmp" + six letters or digits (or up to
// three digits), base + "." + six letters or digits, or base + ".old<pid>-<n>".
bool isStagedNameOf(std::string_view name, std::string_view base);

// Removes the staged files that killed replaces of path left beside it (the names
// isStagedNameOf gives, plain files only). Returns how many were removed.
int removeStagedLeftovers(const std::string &path);

} // namespace dayvex
