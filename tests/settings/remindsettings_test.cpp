// What the reminder service reads of the settings file.
#include "settings/remindsettings.h"

#include "settings/profilefile.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

TEST(RemindSettings, ReadAsTheWindowsStoreThem)
{
    struct Case
    {
        const char *file;
        const char *lead;
        bool on;
    };
    const Case cases[] = {
        {"", "0", false},
        {"[Main Form]\r\nedtSpin_Text=15\r\n[Preferences]\r\nchkRemindClosed_Checked=True\r\n",
         "15", true},
        {"[main form]\nEDTSPIN_TEXT= 90 \n[preferences]\nchkremindclosed_checked=true\n", "90",
         true},
        {"[Preferences]\r\nchkRemindClosed_Checked=False\r\n", "0", false},
        // Junk is the default, never a guess.
        {"[Main Form]\nedtSpin_Text=soon\n[Preferences]\nchkRemindClosed_Checked=maybe\n", "0",
         false},
        {"[Main Form]\nedtSpin_Text=-5\n", "0", false},
        {"[Main Form]\nedtSpin_Text=99999\n", "0", false},
        // The switch lives with Preferences, not with the main window.
        {"[Main Form]\nchkRemindClosed_Checked=True\n", "0", false},
    };
    for (const Case &c : cases) {
        const RemindSettings s = remindSettingsOf(ProfileFile::parse(c.file));
        EXPECT_EQ(s.leadText, c.lead) << c.file;
        EXPECT_EQ(s.remindWhenClosed, c.on) << c.file;
    }
}

} // namespace
} // namespace dayvex
