/*
 * Pins down the error types: the texts for input and output codes, the mapping from errno, the
 * wording of conversion errors, and their common base class. Callers and users see these texts, so
 * they are compared in full.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace dayvex {
namespace {

TEST(EInOutErrorTest, CodesGiveTheirTexts)
{
    // Codes 3 and 32 have no text of their own and fall back to "I/O error" with the number, as
    // does 0.
    const struct
    {
        int code;
        const char *text;
    } cases[] = {
        {2, "File not found"}, {5, "File access denied"}, {100, "Read beyond end of file"},
        {101, "Disk full"},    {3, "I/O error 3"},        {32, "I/O error 32"},
        {0, "I/O error 0"},
    };
    for (const auto &c : cases) {
        const EInOutError error(c.code);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_STREQ(error.what(), c.text) << "code " << c.code;
    }
}

TEST(EInOutErrorTest, ErrnoMapsOntoFileCodes)
{
    // Several errno values may share one code, as EACCES, EPERM and EROFS do. EISDIR and EMFILE
    // have no counterpart and pass through unchanged.
    const struct
    {
        int err;
        int code;
    } cases[] = {
        {ENOENT, EInOutError::kFileNotFound},
        {ENOTDIR, EInOutError::kPathNotFound},
        {EACCES, EInOutError::kAccessDenied},
        {EPERM, EInOutError::kAccessDenied},
        {EROFS, EInOutError::kAccessDenied},
        {ENOSPC, EInOutError::kDiskFull},
        {EDQUOT, EInOutError::kDiskFull},
        {EISDIR, EISDIR},
        {EMFILE, EMFILE},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EInOutError::fromErrno(c.err).code(), c.code) << "errno " << c.err;
    // The text follows from the mapped code here, not from the errno number.
    EXPECT_STREQ(EInOutError::fromErrno(ENOSPC).what(), "Disk full");
    // A device error keeps its own number and is not mistaken for "File access denied".
    EXPECT_STREQ(EInOutError::fromErrno(EIO).what(), "I/O error 5");
}

TEST(ConversionErrorTest, MessagesQuoteTheText)
{
    EXPECT_EQ(invalidIntegerMessage("12a"), "'12a' is not a valid integer value");
    // Empty input still shows its pair of quotes.
    EXPECT_EQ(invalidIntegerMessage(""), "'' is not a valid integer value");
    EXPECT_EQ(invalidDateMessage("2/30/2024"), "'2/30/2024' is not a valid date");
}

TEST(ConversionErrorTest, AllErrorsAreRunTimeErrors)
{
    // The top-level handler catches RunTimeError, so every kind must derive from it.
    EXPECT_THROW(throw EInOutError(2), RunTimeError);
    EXPECT_THROW(throw EConvertError("x"), RunTimeError);
    EXPECT_THROW(throw EIntOverflow(), RunTimeError);
    EXPECT_STREQ(EIntOverflow().what(), "Integer overflow");
}

} // namespace
} // namespace dayvex
