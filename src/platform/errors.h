#pragma once

#include <stdexcept>
#include <string>

namespace dayvex {

// The run-time errors of the program. A command that fails throws one of these; the
// application's top-level handler shows its message and the program goes on running.
class RunTimeError : public std::runtime_error
{
public:
    explicit RunTimeError(const std::string &message)
        : std::runtime_error(message)
    {}
};

// A failed file operation. The code follows the classic DOS numbering, which decides the text:
// 2 "File not found", 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full",
// anything else "I/O error <code>".
class EInOutError final : public RunTimeError
{
public:
    explicit EInOutError(int code);
    // An error with its own text; for system codes whose numbers the classic codes also use.
    EInOutError(int code, const std::string &message)
        : RunTimeError(message)
        , code_(code)
    {}
    int code() const { return code_; }

    // Maps a C errno value onto the codes above.
    static EInOutError fromErrno(int err);
    // The same error about one file: the message keeps its text and names the file after it,
    // as in "File access denied: /home/me/ApptList.dat".
    static EInOutError fromErrno(int err, const std::string &path);
    EInOutError withPath(const std::string &path) const;

    static constexpr int kFileNotFound = 2;
    static constexpr int kPathNotFound = 3;
    static constexpr int kAccessDenied = 5;
    static constexpr int kReadBeyondEnd = 100;
    static constexpr int kDiskFull = 101;

private:
    int code_;
};

// A text that is not a number or not a date, or a date that cannot be encoded.
class EConvertError final : public RunTimeError
{
public:
    explicit EConvertError(const std::string &message)
        : RunTimeError(message)
    {}
};

// A 16-bit counter that would pass its limit.
class EIntOverflow final : public RunTimeError
{
public:
    EIntOverflow()
        : RunTimeError("Integer overflow")
    {}
    // The same error with what overflowed: "Integer overflow: <detail>".
    explicit EIntOverflow(const std::string &detail)
        : RunTimeError("Integer overflow: " + detail)
    {}
};

// The texts of the conversion errors, "%s" standing for the offending text.
std::string invalidIntegerMessage(const std::string &text); // "'%s' is not a valid integer value"
std::string invalidDateMessage(const std::string &text);    // "'%s' is not a valid date"
inline constexpr const char *kInvalidDateEncode = "Invalid argument to date encode";
inline constexpr const char *kInvalidTimeEncode = "Invalid argument to time encode";

} // namespace dayvex
