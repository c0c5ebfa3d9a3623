/*
 * Turns failed file operations into errors with a code and a text, and words the conversion
 * errors. An errno value is mapped to a classic code, whose text the constructor looks up; a path
 * can then be added, which yields a new error and leaves the first unchanged.
 */
#include "platform/errors.h"

#include <cerrno>

namespace dayvex {

namespace {

std::string inOutMessage(int code)
{
    switch (code) {
    case EInOutError::kFileNotFound:
        return "File not found";
    case EInOutError::kAccessDenied:
        return "File access denied";
    case EInOutError::kReadBeyondEnd:
        return "Read beyond end of file";
    case EInOutError::kDiskFull:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(code);
    }
}

} // namespace

EInOutError::EInOutError(int code)
    : RunTimeError(inOutMessage(code))
    , code_(code)
{}

EInOutError EInOutError::fromErrno(int err)
{
    switch (err) {
    case ENOENT:
        return EInOutError(kFileNotFound);
    case ENOTDIR:
        // Code 3 has no text of its own in inOutMessage, so this error reads "I/O error 3".
        return EInOutError(kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
        return EInOutError(kAccessDenied);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return EInOutError(kDiskFull);
    default:
        // Other system errors keep their own number in the generic text, even where the number
        // happens to equal one of the classic codes (EIO is 5).
        return EInOutError(err, "I/O error " + std::to_string(err));
    }
}

EInOutError EInOutError::fromErrno(int err, const std::string &path)
{
    return fromErrno(err).withPath(path);
}

EInOutError EInOutError::withPath(const std::string &path) const
{
    // Passing the finished text keeps wording set by fromErrno: EIO stays "I/O error 5: <path>",
    // where the code alone would look up "File access denied".
    return EInOutError(code_, std::string(what()) + ": " + path);
}

std::string invalidIntegerMessage(const std::string &text)
{
    return "'" + text + "' is not a valid integer value";
}

std::string invalidDateMessage(const std::string &text)
{
    return "'" + text + "' is not a valid date";
}

} // namespace dayvex
