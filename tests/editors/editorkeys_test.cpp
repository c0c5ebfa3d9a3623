// The item editors with the keyboard alone: Enter and Ctrl+S save while Save is enabled (the
// notes keep Enter for line breaks), Escape cancels but asks before it throws away what was
// typed, the menu tool bar opens with Alt and a letter or with F10, and Tab never stops on a
// tool-bar button.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "platform/dateedit.h"
#include "support/menukeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace dayvex::test {
namespace {

// Sends real key events to a shown editor, then judges the outcome by three things: whether the
// window is still visible, its dialog result, and the size of the data files in the fixture's
// temporary folder. Each test starts on empty files, but editors opened in turn within one test
// share the folder, so saved records add up. Confirmation questions are answered from
// dialogs_.answers, which has to be filled before the key that raises the question.
class EditorKeys : public EditorFixture
{
protected:
    // Counts whole appointment records by dividing the file size by the record length, so 0 bytes
    // give 0 and 658 bytes give 2.
    std::size_t appts() const { return readFile(dataPath("ApptList.dat")).size() / 329; }
};

TEST_F(EditorKeys, EnterSavesFromEveryFieldOfTheItemPageButNotFromTheNotes)
{
    struct Case
    {
        const char *field;
        bool saves;
    };
    // The first three rows each add a record, so the file must hold 1, 2 and 3 records; the notes
    // row must leave it at 3.
    const Case cases[] = {{"title", true}, {"date", true}, {"time", true}, {"notes", false}};
    std::size_t saved = 0;
    for (const Case &c : cases) {
        TfrmApptItem editor(
            items_, [] {}, false);
        editor.prepareNew();
        editor.show();
        QTest::keyClicks(editor.edtApptItem, "Dentist");
        QWidget *field = editor.edtApptItem;
        // The date and time controls wrap a line edit, and the key goes to that inner widget
        // because it is where a user's typing lands.
        if (std::string(c.field) == "date")
            field = editor.edtDate->lineEdit();
        else if (std::string(c.field) == "time")
            field = editor.cbxTime->lineEdit();
        else if (std::string(c.field) == "notes")
            field = editor.mmoApptNotes;
        QTest::keyClick(field, Qt::Key_Return);
        if (c.saves)
            ++saved;
        EXPECT_EQ(appts(), saved) << c.field;
        // Rejected is also the result of a dialog that has not finished, so in the notes row it
        // means the editor was not accepted, not that it was cancelled.
        EXPECT_EQ(editor.result(), c.saves ? QDialog::Accepted : QDialog::Rejected) << c.field;
        if (!c.saves) {
            // The line break proves that Enter reached the notes and was used there, not merely
            // lost.
            EXPECT_EQ(editor.mmoApptNotes->toPlainText(), "\n");
        }
    }
}

TEST_F(EditorKeys, EnterWithoutATitleAndEscapeAnsweredNoLeaveEverythingAsItWas)
{
    TfrmToDoList editor(items_, [] {});
    editor.prepareNew();
    editor.show();
    QTest::keyClick(editor.edtToDoItem, Qt::Key_Return);
    EXPECT_TRUE(readFile(dataPath("ToDoList.dat")).empty());
    EXPECT_TRUE(editor.isVisible());

    QTest::keyClicks(editor.edtToDoItem, "Call");
    dialogs_.answers = {ModalResult::No};
    QTest::keyClick(editor.edtToDoItem, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.edtToDoItem->text(), "Call");
    // Key_Enter is the keypad key, while Key_Return above is the main one. One record of 319 bytes
    // afterwards shows that the title survived the No and that the earlier Return wrote nothing.
    QTest::keyClick(editor.edtToDoItem, Qt::Key_Enter);
    EXPECT_EQ(readFile(dataPath("ToDoList.dat")).size(), 319u);
}

// Both editors, opened on a new item: what the user changes, and whether Escape must ask.
struct EscapeCase
{
    const char *what;
    std::function<void(ItemEditor &)> change;
    bool asks;
};

// Returns the editor prepared for a new item and already shown, as the base type, so that one test
// body can drive both kinds.
std::unique_ptr<ItemEditor> openEditor(ItemCommands &items, bool appointment)
{
    if (appointment) {
        auto editor = std::make_unique<TfrmApptItem>(
            items, [] {}, false);
        editor->prepareNew();
        editor->show();
        return editor;
    }
    auto editor = std::make_unique<TfrmToDoList>(items, [] {});
    editor->prepareNew();
    editor->show();
    return editor;
}

TEST_F(EditorKeys, EscapeCancelsAndAsksFirstWhenSomethingWasTyped)
{
    // Takes the first line edit that findChild meets as the title; another line edit placed ahead
    // of it in either editor would divert the typing.
    const auto title = [](ItemEditor &e) { return e.findChild<QLineEdit *>(); };
    const EscapeCase cases[] = {
        {"nothing", [](ItemEditor &) {}, false},
        {"title", [&](ItemEditor &e) { QTest::keyClicks(title(e), "Dentist"); }, true},
        {"title typed and erased",
         [&](ItemEditor &e) {
             // Two letters and two Backspaces end at the empty title again, so the question must
             // depend on what differs now, not on whether keys were pressed.
             QTest::keyClicks(title(e), "ab");
             QTest::keyClick(title(e), Qt::Key_Backspace);
             QTest::keyClick(title(e), Qt::Key_Backspace);
         },
         false},
        {"date", [](ItemEditor &e) { e.edtDate->setText("3/21/2024"); }, true},
        {"notes", [](ItemEditor &e) { QTest::keyClicks(e.findChild<NotesMemo *>(), "call back"); },
         true},
        {"status or priority",
         [](ItemEditor &e) {
             RadioGroup *group = e.findChild<RadioGroup *>();
             // Index 0 becomes 1 and anything else becomes 0, so the choice changes whatever the
             // editor starts with.
             group->setItemIndex(group->itemIndex() == 0 ? 1 : 0);
         },
         true},
    };
    for (const bool appointment : {true, false}) {
        for (const EscapeCase &c : cases) {
            const std::string label =
                std::string(appointment ? "appointment, " : "to do item, ") + c.what;
            // A No keeps the editor open with what was typed; a Yes closes it as Cancel does.
            auto editor = openEditor(items_, appointment);
            c.change(*editor);
            // Taken after the change and before Escape, to compare with the fields once No is
            // answered.
            const QStringList typed = {title(*editor)->text(), editor->edtDate->text()};
            dialogs_.messages.clear();
            // Assigned afresh for each case, because a case that asks nothing leaves both answers
            // unused.
            dialogs_.answers = {ModalResult::No, ModalResult::Yes};
            QTest::keyClick(title(*editor), Qt::Key_Escape);
            if (c.asks) {
                // An assertion rather than an expectation, since the lines below read messages[0].
                ASSERT_EQ(dialogs_.messages.size(), 1u) << label;
                EXPECT_EQ(dialogs_.messages[0].text,
                          "Dayvex\r--------------\rDiscard your changes?");
                EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Confirmation);
                EXPECT_EQ(dialogs_.messages[0].buttons, mbYes | mbNo);
                EXPECT_TRUE(editor->isVisible()) << label;
                EXPECT_EQ(QStringList({title(*editor)->text(), editor->edtDate->text()}), typed)
                    << label;
                // The second Escape must ask again and gets the Yes, which brings the count to 2
                // and closes the editor.
                QTest::keyClick(title(*editor), Qt::Key_Escape);
                EXPECT_EQ(dialogs_.messages.size(), 2u) << label;
            } else {
                EXPECT_TRUE(dialogs_.messages.empty()) << label;
            }
            EXPECT_FALSE(editor->isVisible()) << label;
            EXPECT_EQ(editor->result(), QDialog::Rejected) << label;
        }
    }
    // Checked once after all twelve editors, since a single stray save would leave its record
    // behind.
    EXPECT_TRUE(readFile(dataPath("ApptList.dat")).empty());
    EXPECT_TRUE(readFile(dataPath("ToDoList.dat")).empty());
}

TEST_F(EditorKeys, CtrlSSavesFromAnyFieldWhileSaveIsEnabled)
{
    struct Case
    {
        bool appointment;
        const char *file;
        std::size_t size;
    };
    for (const Case &c : {Case{true, "ApptList.dat", 329}, Case{false, "ToDoList.dat", 319}}) {
        auto editor = openEditor(items_, c.appointment);
        // Qt fires a window's shortcuts only while that window is active, so without this Ctrl+S
        // might never reach Save.
        QApplication::setActiveWindow(editor.get());
        auto *title = editor->findChild<QLineEdit *>();
        // Without a title Save is disabled, and so is its key.
        QTest::keyClick(title, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(editor->isVisible()) << c.file;
        EXPECT_TRUE(readFile(dataPath(c.file)).empty()) << c.file;

        QTest::keyClicks(title, "Dentist");
        // From the notes too, where Enter is a line break.
        auto *notes = editor->findChild<NotesMemo *>();
        notes->setFocus();
        QTest::keyClick(notes, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(editor->isVisible()) << c.file;
        EXPECT_EQ(editor->result(), QDialog::Accepted) << c.file;
        EXPECT_EQ(readFile(dataPath(c.file)).size(), c.size) << c.file;
    }
    // This editor is neither prepared nor shown, so the shortcut must already be set on the menu
    // item by construction.
    EXPECT_EQ(TfrmApptItem(
                  items_, [] {}, false)
                  .mniSave->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(EditorKeys, MenuBarKeysAndNoFocusOnToolBarButtons)
{
    TfrmApptItem editor(
        items_, [] {}, false);
    editor.prepareNew();
    editor.show();
    EXPECT_EQ(menuOpenedBy(&editor, Qt::Key_F, Qt::AltModifier), editor.pumFile);
    EXPECT_EQ(menuOpenedBy(&editor, Qt::Key_T, Qt::AltModifier), editor.pumToolBar);
    EXPECT_EQ(menuOpenedBy(&editor, Qt::Key_F10, Qt::NoModifier), editor.pumFile);
    // The cast gives null for anything but a tool button, so a failure names the button that Tab
    // would stop on.
    for (QWidget *stop : tabStops(&editor))
        EXPECT_EQ(qobject_cast<QToolButton *>(stop), nullptr) << stop->objectName().toStdString();
}

} // namespace
} // namespace dayvex::test
