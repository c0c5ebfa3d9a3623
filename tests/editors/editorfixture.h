#pragma once

// Shared setup of the editor window tests: a temporary program folder with empty data files,
// a clock standing still, the US regional settings, scripted dialogs and fresh item commands
// with their hand-over state. Records are checked byte by byte at their documented offsets,
// independently of the store's own decoder.

#include "items/itemcommands.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "platform/regional.h"
#include "support/recordbytes.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace dayvex::test {

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        items_.setDataFolder(dir_.path());
        items_.createMissingFiles();
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2024, 3, 5) + encodeTime(9, 14, 30, 0));
        items_.SelectedDate = encodeDate(2024, 3, 20);
    }

    void TearDown() override { setClock({}); }

    // Runs a Save the way the application does: a run-time error is shown in the error box.
    template <class Editor> bool saveReported(Editor &editor)
    {
        try {
            editor.btnExitClick();
            return true;
        } catch (const RunTimeError &e) {
            dialogs().error(&editor, fromAnsi(e.what()));
            return false;
        }
    }

    // One row of a texts table: a control's object name, its caption and its hint.
    struct ControlTexts
    {
        const char *name, *caption, *hint;
    };
    // Checks that the editor has a child Control (a tool button or a menu item) under each
    // name of the table, with the row's caption and hint.
    template <class Control, std::size_t N>
    static void expectCaptionsAndHints(const QWidget &editor, const ControlTexts (&rows)[N])
    {
        for (const ControlTexts &row : rows) {
            auto *control = editor.findChild<Control *>(row.name);
            ASSERT_NE(control, nullptr) << row.name;
            EXPECT_EQ(control->text(), row.caption);
            EXPECT_EQ(control->toolTip(), row.hint);
        }
    }

    std::string dataPath(const char *name) const { return dir_.file(name); }

    TempFolder dir_;
    ItemCommands items_;
    ScriptedDialogs dialogs_;
    int dateChanges_ = 0;
};

} // namespace dayvex::test
