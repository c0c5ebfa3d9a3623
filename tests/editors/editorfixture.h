#pragma once

// Shared setup of the editor window tests: a temporary program folder with empty data files,
// a clock standing still, the US regional settings, scripted dialogs and clean hand-over
// variables. Records are checked byte by byte at their documented offsets, independently of
// the store's own decoder.

#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "platform/regional.h"
#include "store/handover.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace dayvex::test {

inline std::string readBytes(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

inline std::int16_t rawInt16(const std::string &bytes, std::size_t offset)
{
    std::int16_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

inline double rawDouble(const std::string &bytes, std::size_t offset)
{
    double v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// A short string field: length byte, then the text.
inline std::string rawShortString(const std::string &bytes, std::size_t offset)
{
    const auto length = static_cast<unsigned char>(bytes[offset]);
    return bytes.substr(offset + 1, length);
}

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        setProgramFolder(dir_.path().toStdString() + "/");
        apptFile().createIfMissing();
        toDoFile().createIfMissing();
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2024, 3, 5) + encodeTime(9, 14, 30, 0));

        CurrentAppt = TApptRecord{};
        CurrentToDo = TToDoRecord{};
        NewAppt = false;
        NewToDo = false;
        EditApptRecNo = 0;
        EditToDoRecNo = 0;
        ApptOpenOnNotes = false;
        ToDoOpenOnNotes = false;
        EditApptDate = 0;
        EditToDoDate = 0;
        SelectedDate = encodeDate(2024, 3, 20);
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

    std::string dataPath(const char *name) const { return dir_.path().toStdString() + "/" + name; }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    int dateChanges_ = 0;
};

} // namespace dayvex::test
