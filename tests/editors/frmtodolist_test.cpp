#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "platform/dateedit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace dayvex::test {
namespace {

// Offsets of TToDoRecord.
constexpr std::size_t kRecNo = 0, kStatus = 2, kDate = 4, kTitle = 12, kNotes = 63;
// The status stands before the date in this record: 2 + 2 = 4, 4 + 8 = 12, 12 + 51 = 63 and 63 +
// 256 = 319. Each string size includes its length byte, so the title holds 50 characters and the
// notes 255.
constexpr std::size_t kSize = 319;

TToDoRecord toDo(const char *title, DateTime date, const char *status, const char *notes = "")
{
    TToDoRecord r;
    r.ToDoTitle = title;
    r.ToDoDate = date;
    r.ToDoStatus = status;
    r.ToDoNotes = notes;
    return r;
}

class ToDoEditor : public EditorFixture
{
protected:
    std::unique_ptr<TfrmToDoList> makeEditor()
    {
        return std::make_unique<TfrmToDoList>(items_, [this] { ++dateChanges_; });
    }

    // Code "3" is index 2, which differs from the default index 1 of a new item, so a test can
    // tell a stored priority from the default.
    void seed(int count)
    {
        for (int i = 0; i < count; ++i) {
            TToDoRecord r =
                toDo(("Seeded " + std::to_string(i)).c_str(), encodeDate(2024, 1, 1 + i), "3");
            items_.toDoFile().append(r);
        }
    }

    std::string file() const { return readFile(dataPath("ToDoList.dat")); }
};

TEST_F(ToDoEditor, NewItemOpensEmptyWithImportantAndTheSelectedDate)
{
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    // Index 1 is Important, stored as "2".
    EXPECT_EQ(editor->rgpToDoPriority->itemIndex(), 1);
    EXPECT_TRUE(editor->edtToDoItem->text().isEmpty());
    EXPECT_FALSE(editor->btnExit->isEnabled());
    EXPECT_FALSE(editor->mniSave->isEnabled());
    EXPECT_EQ(editor->edtDate->text(), "3/20/2024");
    EXPECT_EQ(editor->windowTitle(), "New - ");
    EXPECT_EQ(editor->nbkToDoItem->currentIndex(), 0);
    // The stamp writes into the notes, so it is disabled while the first page is in front.
    EXPECT_FALSE(editor->btnDateTime->isEnabled());
}

TEST_F(ToDoEditor, NewItemAppendsExactlyTheRecordShown)
{
    seed(2);
    const std::string before = file();
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    QTest::keyClicks(editor->edtToDoItem, "Renew passport");
    EXPECT_EQ(editor->windowTitle(), "New - Renew passport");
    editor->mmoToDoNotes->setPlainText("Photos\nForm");
    editor->rgpToDoPriority->setItemIndex(0);
    QTest::mouseClick(editor->btnExit, Qt::LeftButton);

    const std::string after = file();
    ASSERT_EQ(after.size(), 3 * kSize);
    EXPECT_EQ(after.substr(0, 2 * kSize), before);
    const std::string rec = after.substr(2 * kSize);
    EXPECT_EQ(int16At(rec, kRecNo), 2);
    // The first four priorities are stored as index + 1, so index 0 gives "1"; the last two use
    // the letters T and X.
    EXPECT_EQ(shortStringAt(rec, kStatus), "1");
    EXPECT_EQ(doubleAt(rec, kDate), encodeDate(2024, 3, 20));
    EXPECT_EQ(shortStringAt(rec, kTitle), "Renew passport");
    EXPECT_EQ(shortStringAt(rec, kNotes), "Photos\r\nForm");
    EXPECT_EQ(dateChanges_, 1);
    EXPECT_EQ(editor->result(), QDialog::Accepted);
}

TEST_F(ToDoEditor, EachPriorityWritesItsCode)
{
    const char *codes[] = {"1", "2", "3", "4", "T", "X"};
    for (int index = 0; index < 6; ++index) {
        // A fresh editor prepared as new for each code makes every save an append, so the loop
        // index is also the record's position and number.
        auto editor = makeEditor();
        editor->prepareNew();
        editor->show();
        editor->edtToDoItem->setText("Item");
        // Clicks the button itself instead of calling setItemIndex, so the choice takes the same
        // path as a user's.
        editor->rgpToDoPriority->button(index)->click();
        editor->btnExitClick();
    }
    const std::string after = file();
    ASSERT_EQ(after.size(), 6 * kSize);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shortStringAt(after, i * kSize + kStatus), codes[i]);
        EXPECT_EQ(int16At(after, i * kSize + kRecNo), static_cast<std::int16_t>(i));
    }
}

TEST_F(ToDoEditor, OpeningSelectsThePriorityOfTheStoredCode)
{
    struct Case
    {
        const char *code;
        int index;
    };
    // A code outside the six, here "D", an empty one and "q", falls back to index 1, Important.
    const Case cases[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}, {"T", 4},
                          {"X", 5}, {"D", 1}, {"", 1},  {"q", 1}};
    for (const Case &c : cases) {
        items_.CurrentToDo = toDo("Item", encodeDate(2024, 3, 1), c.code);
        auto editor = makeEditor();
        editor->prepareEdit(0, false);
        editor->show();
        EXPECT_EQ(editor->rgpToDoPriority->itemIndex(), c.index) << "'" << c.code << "'";
    }
}

TEST_F(ToDoEditor, EditSavedUnchangedWritesTheSameFieldsAtItsPosition)
{
    seed(3);
    const std::string before = file();
    // The caller has to load the record first: prepareEdit fills the editor from CurrentToDo, and
    // its position argument says where the save goes.
    items_.toDoFile().read(1, items_.CurrentToDo);
    auto editor = makeEditor();
    editor->prepareEdit(1, false);
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "Edit - Seeded 1");
    EXPECT_EQ(editor->rgpToDoPriority->itemIndex(), 2);
    EXPECT_EQ(editor->edtDate->text(), "1/2/2024");
    editor->btnExitClick();
    // The whole file is compared, so the bytes behind the end of a shorter string must come out
    // the same as well.
    EXPECT_EQ(file(), before);
    // The callback runs after a save even when no field was changed.
    EXPECT_EQ(dateChanges_, 1);

    // A changed title lands at the same position, the neighbours untouched.
    items_.toDoFile().read(1, items_.CurrentToDo);
    auto again = makeEditor();
    again->prepareEdit(1, false);
    again->show();
    again->edtToDoItem->setText("Changed");
    // Index 4, Telephone, is written as "T", the first code that is not a digit.
    again->rgpToDoPriority->setItemIndex(4);
    again->btnExitClick();
    const std::string after = file();
    ASSERT_EQ(after.size(), 3 * kSize);
    EXPECT_EQ(after.substr(0, kSize), before.substr(0, kSize));
    EXPECT_EQ(after.substr(2 * kSize), before.substr(2 * kSize));
    EXPECT_EQ(int16At(after, kSize + kRecNo), 1);
    EXPECT_EQ(shortStringAt(after, kSize + kStatus), "T");
    EXPECT_EQ(shortStringAt(after, kSize + kTitle), "Changed");
}

TEST_F(ToDoEditor, JulianStartDateIsShownConverted)
{
    const DateTime day = encodeDate(2023, 11, 30);
    // The added 1721425 makes this a Julian day number, which prepareEdit must turn back into the
    // plain day.
    items_.CurrentToDo = toDo("Old", day + 1721425.0, "4");
    auto editor = makeEditor();
    editor->prepareEdit(0, false);
    editor->show();
    EXPECT_EQ(items_.EditToDoDate, day);
    EXPECT_EQ(editor->edtDate->text(), "11/30/2023");
}

TEST_F(ToDoEditor, CancelWritesNothing)
{
    seed(1);
    const std::string before = file();
    items_.toDoFile().read(0, items_.CurrentToDo);
    for (int way = 0; way < 3; ++way) {
        auto editor = makeEditor();
        editor->prepareEdit(0, false);
        editor->show();
        editor->edtToDoItem->setText("Changed");
        // Title and priority both differ from the stored record, so a save by any of the three
        // ways would alter the file.
        editor->rgpToDoPriority->setItemIndex(5);
        if (way == 0)
            QTest::mouseClick(editor->btnCancel, Qt::LeftButton);
        else if (way == 1)
            editor->mniCancel->trigger();
        else
            editor->close();
        EXPECT_FALSE(editor->isVisible()) << way;
    }
    EXPECT_EQ(file(), before);
    EXPECT_EQ(dateChanges_, 0);
}

TEST_F(ToDoEditor, BadDateIsReportedAndACorrectedSaveAppendsOnce)
{
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    editor->edtToDoItem->setText("Taxes");
    editor->edtDate->setText("someday");
    EXPECT_FALSE(saveReported(*editor));
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors[0], "'someday' is not a valid date. Type the date as 12/25/2024");
    EXPECT_EQ(file().size(), 0u);
    EXPECT_TRUE(editor->isVisible());
    // Still being New is what lets the corrected save below append its record.
    EXPECT_TRUE(items_.NewToDo);

    editor->edtDate->setText("4/15/2024");
    EXPECT_TRUE(saveReported(*editor));
    const std::string after = file();
    // Nothing was seeded, so a size of one record shows that the failed try left nothing behind.
    ASSERT_EQ(after.size(), kSize);
    EXPECT_EQ(doubleAt(after, kDate), encodeDate(2024, 4, 15));
    EXPECT_EQ(shortStringAt(after, kTitle), "Taxes");
}

TEST_F(ToDoEditor, NewItemAfterANotesCommandOpensOnNotes)
{
    items_.CurrentToDo = toDo("Item", encodeDate(2024, 3, 1), "2", "old notes");
    {
        auto editor = makeEditor();
        editor->prepareEdit(0, true);
        editor->show();
        EXPECT_EQ(editor->nbkToDoItem->currentIndex(), 1);
        editor->reject();
    }
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    // The page is remembered from the Notes command given to the earlier editor, although that one
    // was rejected.
    EXPECT_EQ(editor->nbkToDoItem->currentIndex(), 1);
    EXPECT_EQ(editor->nbkToDoItem->tabText(1), "Notes");
    EXPECT_TRUE(editor->btnDateTime->isEnabled());
    // The page carries over, the text does not: CurrentToDo was filled with "old notes", yet a new
    // item starts without any.
    EXPECT_TRUE(editor->mmoToDoNotes->toPlainText().isEmpty());
    editor->btnDateTimeClick();
    // With no other text in the notes the stamp gets no line break.
    EXPECT_EQ(editor->mmoToDoNotes->toPlainText(), "3/5/2024 9:14:30 AM");
    editor->nbkToDoItem->setCurrentIndex(0);
    EXPECT_FALSE(editor->btnDateTime->isEnabled());
    EXPECT_FALSE(editor->mniDateTime->isEnabled());
}

TEST_F(ToDoEditor, ControlsCarryTheirNamesCaptionsAndHints)
{
    auto editor = makeEditor();
    const ControlTexts buttons[] = {
        {"btnDateTime", "Date - Time Stamp", "Date - time stamp to do item notes"},
        {"btnCancel", "Cancel/Exit To Do Item Edit|", "Cancel and exit to do item edit"},
        {"btnExit", "Save/Exit To Do Item Edit", "Save and exit to do item edit"},
    };
    ASSERT_NO_FATAL_FAILURE(expectCaptionsAndHints<QToolButton>(*editor, buttons));
    const ControlTexts items[] = {
        {"mniDateTime", "&Date - Time", "Date - time stamp appointment notes"},
        {"mniCancel", "&Cancel", "Cancel changes and return to Dayvex"},
        {"mniSave", "&Save", "Save changes and return to Dayvex"},
    };
    ASSERT_NO_FATAL_FAILURE(expectCaptionsAndHints<QAction>(*editor, items));
    const char *priorities[] = {"Critical",         "Important", "Should be done",
                                "Get around to it", "Telephone", "Done"};
    // Fatal, since the loop below uses the button at each of the six indexes.
    ASSERT_EQ(editor->rgpToDoPriority->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(editor->rgpToDoPriority->button(i)->text(), priorities[i]);
    EXPECT_EQ(editor->rgpToDoPriority->title(), "Priority");
    EXPECT_EQ(editor->lblToDoItem->text(), "To Do Item:");
    EXPECT_EQ(editor->lblDate->text(), "Date Started:");
    EXPECT_EQ(editor->edtToDoItem->toolTip(), "Enter To Do Item");
    EXPECT_EQ(editor->nbkToDoItem->tabText(0), "To Do Item");
    EXPECT_EQ(editor->size(), QSize(438, 368));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());

    // The style switch works on this editor's bar too: choosing Standard raises the buttons and
    // unchecks the other item.
    editor->mniStandard->trigger();
    EXPECT_FALSE(editor->btnExit->autoRaise());
    EXPECT_FALSE(editor->mniExplore->isChecked());
}

} // namespace
} // namespace dayvex::test
