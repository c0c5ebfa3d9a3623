#include "platform/dialogs.h"

#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

TEST(Dialogs, MessageHeaderIsNameDashesAndCarriageReturns)
{
    EXPECT_EQ(messageHeader(), QStringLiteral("Dayvex\r--------------\r"));
    EXPECT_EQ(messageHeader(16), QStringLiteral("Dayvex\r----------------\r"));
    EXPECT_EQ(messageHeader(-3), QStringLiteral("Dayvex\r\r"));
}

TEST(Dialogs, BoxesAreTitledByKind)
{
    EXPECT_EQ(messageTitle(MsgKind::Warning), QStringLiteral("Warning"));
    EXPECT_EQ(messageTitle(MsgKind::Error), QStringLiteral("Error"));
    EXPECT_EQ(messageTitle(MsgKind::Information), QStringLiteral("Information"));
    EXPECT_EQ(messageTitle(MsgKind::Confirmation), QStringLiteral("Confirm"));
}

TEST(Dialogs, CarriageReturnsShowAsLineBreaks)
{
    EXPECT_EQ(messageDisplayText(messageHeader() + QStringLiteral("One\rTwo\r\nThree")),
              QStringLiteral("Dayvex\n--------------\nOne\nTwo\nThree"));
}

TEST(Dialogs, ScriptedDialogsAreInForceWhileInstalled)
{
    Dialogs *real = &dialogs();
    {
        test::ScriptedDialogs scripted;
        EXPECT_EQ(&dialogs(), &scripted);
        dialogs().error(nullptr, QStringLiteral("File not found"));
        EXPECT_EQ(scripted.errors, QStringList{QStringLiteral("File not found")});
    }
    EXPECT_EQ(&dialogs(), real);
}

} // namespace
} // namespace dayvex
