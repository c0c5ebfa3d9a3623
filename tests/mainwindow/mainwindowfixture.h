#pragma once

// Shared setup of the main window tests: a temporary program folder, a clock standing still at
// 09:00 on Tuesday 5 March 2024, the US regional settings, scripted dialogs, clean hand-over
// variables and the mark bitmaps of the source tree. Data files are written byte by byte at the
// documented record offsets, independently of the store's own encoder, and read back the same
// way (support/recordbytes.h).

#include "calendar/daymarkpainter.h"
#include "mainwindow/daylistbox.h"
#include "mainwindow/frmmain.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "support/qtprinters.h"
#include "support/recordbytes.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <QColor>
#include <QKeySequence>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

// Readable failure messages for the Qt values the tests compare (the text ones in
// support/qtprinters.h).
inline void PrintTo(const QColor &c, std::ostream *os)
{
    *os << c.name().toStdString();
}
inline void PrintTo(const QKeySequence &k, std::ostream *os)
{
    *os << '"' << k.toString().toStdString() << '"';
}

namespace dayvex::test {

// The lines a day list shows, as the user reads them.
inline QStringList shownLines(const DayListBox *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->shownText(i);
    return rows;
}

constexpr std::size_t kApptSize = 329;
constexpr std::size_t kToDoSize = 319;
// Offsets of the appointment record.
constexpr std::size_t kApptRecNo = 0, kApptDate = 2, kApptTitle = 10, kApptNotes = 61,
                      kApptTime = 317, kApptStatus = 327;
// Offsets of the to-do record.
constexpr std::size_t kToDoRecNo = 0, kToDoStatus = 2, kToDoDate = 4, kToDoTitle = 12,
                      kToDoNotes = 63;

// A short string field: length byte, the text, zero bytes up to the capacity.
inline std::string shortStringBytes(const std::string &text, std::size_t capacity)
{
    std::string field(1 + capacity, '\0');
    field[0] = static_cast<char>(text.size());
    std::memcpy(field.data() + 1, text.data(), text.size());
    return field;
}

inline void putInt16(std::string &bytes, std::size_t offset, std::int16_t v)
{
    std::memcpy(bytes.data() + offset, &v, sizeof v);
}

inline void putDouble(std::string &bytes, std::size_t offset, double v)
{
    std::memcpy(bytes.data() + offset, &v, sizeof v);
}

inline void putField(std::string &bytes, std::size_t offset, const std::string &text,
                     std::size_t capacity)
{
    const std::string field = shortStringBytes(text, capacity);
    bytes.replace(offset, field.size(), field);
}

inline std::string apptBytes(int recNo, DateTime date, const std::string &time,
                             const std::string &title, const std::string &status = "A",
                             const std::string &notes = "")
{
    std::string r(kApptSize, '\0');
    putInt16(r, kApptRecNo, static_cast<std::int16_t>(recNo));
    putDouble(r, kApptDate, date);
    putField(r, kApptTitle, title, 50);
    putField(r, kApptNotes, notes, 255);
    putField(r, kApptTime, time, 9);
    putField(r, kApptStatus, status, 1);
    return r;
}

inline std::string toDoBytes(int recNo, DateTime date, const std::string &status,
                             const std::string &title, const std::string &notes = "")
{
    std::string r(kToDoSize, '\0');
    putInt16(r, kToDoRecNo, static_cast<std::int16_t>(recNo));
    putField(r, kToDoStatus, status, 1);
    putDouble(r, kToDoDate, date);
    putField(r, kToDoTitle, title, 50);
    putField(r, kToDoNotes, notes, 255);
    return r;
}

class MainWindowFixture : public ::testing::Test
{
protected:
    // The moment the window is first shown: Tuesday 5 March 2024, 09:00.
    static inline const DateTime kStart = encodeDate(2024, 3, 5) + encodeTime(9, 0, 0, 0);

    static DateTime day(int d) { return encodeDate(2024, 3, d); }
    static DateTime at(int d, int hour, int minute)
    {
        return encodeDate(2024, 3, d) + encodeTime(hour, minute, 0, 0);
    }

    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        setFixedClock(kStart);
    }

    void TearDown() override
    {
        win_.reset();
        setClock({});
    }

    // Creates the window and shows it the first time, as start-up does. The clock moves on by a
    // second between the two, as it does when the program starts, so the first showing moves
    // the calendar to a new moment (creating and showing on one clock reading is a test of its
    // own). The bitmaps beside the test program are missing (that error is recorded by the
    // scripted dialogs), so the ones of the source tree are loaded afterwards. A lead time, when
    // given, is the alarm's before the first showing arms it (the window starts with none).
    TfrmMain &open(const char *leadTime = nullptr)
    {
        setFixedClock(kStart - encodeTime(0, 0, 1, 0));
        win_ = std::make_unique<TfrmMain>(folder());
        if (leadTime)
            win_->edtSpin->setText(QString::fromLatin1(leadTime));
        win_->dayMarkPainter().loadBitmaps(QStringLiteral(DAYVEX_SOURCE_DIR "/resources/"));
        setFixedClock(kStart);
        win_->show();
        return *win_;
    }

    std::string folder() const { return dir_.folder(); }
    std::string path(const char *name) const { return folder() + name; }

    // The files of the data folder, by name.
    void writeFile(const char *name, const std::string &bytes) const
    {
        test::writeFile(path(name), bytes);
    }
    std::string readFile(const char *name) const { return test::readFile(path(name)); }
    void writeAppts(const std::string &bytes) const { writeFile("ApptList.dat", bytes); }
    void writeToDos(const std::string &bytes) const { writeFile("ToDoList.dat", bytes); }
    std::string appts() const { return readFile("ApptList.dat"); }
    std::string toDos() const { return readFile("ToDoList.dat"); }

    TempFolder dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<TfrmMain> win_;
};

} // namespace dayvex::test
