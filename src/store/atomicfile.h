#pragma once

#include <string>
#include <string_view>

namespace dayvex {

// Replaces the whole content of the file at path, or leaves it as it was: the bytes go to a
// uniquely named temporary file beside it, which is flushed to disk and renamed over the
// target; the folder is flushed after the rename. A failure removes the temporary file and
// throws EInOutError with a message that names the file.
void replaceFileContents(const std::string &path, std::string_view bytes);

// The same in two steps, for commands that replace several files and want all of them or none:
// stage() writes and flushes the temporary file; commit() renames it into place.
class StagedFile final
{
public:
    StagedFile(std::string path, std::string_view bytes);
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    StagedFile(StagedFile &&other) noexcept;
    StagedFile &operator=(StagedFile &&) = delete;
    // Removes the temporary file unless it was committed.
    ~StagedFile();

    void commit();
    const std::string &path() const { return path_; }

private:
    std::string path_;
    std::string temporary_;
};

} // namespace dayvex
