// What the reminder service reads of the settings file.
#include "settings/remindsettings.h"

#include "settings/profilefile.h"
#include "settings/storedproperties.h"

#include <algorithm>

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

TEST(RemindSettings, TheSwitchIsStoredWithPreferences)
{
    const std::vector<std::string> &list = preferencesProperties();
    EXPECT_NE(std::find(list.begin(), list.end(), kRemindWhenClosedProperty), list.end());
}

TEST(RemindAutostart, EntryStartsTheServiceOnTheWindowsFolder)
{
    const std::string entry = remindAutostartEntry(
        "/usr/libexec/dayvex/dayvex-remind", "/home/a/My Data/", "/home/a/.config/d.ini", true);
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Type=Application\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=\"/usr/libexec/dayvex/dayvex-remind\" \"--remind\" \"--data-dir\" "
                         "\"/home/a/My Data/\" \"--settings\" \"/home/a/.config/d.ini\"\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Hidden=false\n"), std::string::npos);
    EXPECT_NE(remindAutostartEntry("/p", "/d/", "/s", false).find("Hidden=true\n"),
              std::string::npos);
}

TEST(RemindAutostart, PathsAreQuotedAsDesktopEntriesReadThem)
{
    struct Case
    {
        const char *folder;
        const char *written; // in the Exec line
    };
    // Inside quotes ", `, $ and \ take a backslash; the file's own string escape then doubles
    // every backslash; % is doubled for the field codes.
    const Case cases[] = {
        {"/d/", "\"/d/\""},
        {"/a \"b\"/", "\"/a \\\\\"b\\\\\"/\""},
        {"/$HOME/`x`/", "\"/\\\\$HOME/\\\\`x\\\\`/\""},
        {"/back\\slash/", "\"/back\\\\\\\\slash/\""},
        {"/100%/", "\"/100%%/\""},
    };
    for (const Case &c : cases) {
        const std::string entry = remindAutostartEntry("/p", c.folder, "/s", true);
        EXPECT_NE(entry.find(std::string("\"--data-dir\" ") + c.written + " "), std::string::npos)
            << c.folder << "\n"
            << entry;
    }
    // A path with a line break cannot be written into the entry: none is made.
    EXPECT_EQ(remindAutostartEntry("/p", "/a\nb/", "/s", true), "");
}

} // namespace
} // namespace dayvex
