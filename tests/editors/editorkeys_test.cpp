// The item editors with the keyboard alone: Enter saves while Save is enabled (the notes keep
// it for line breaks), Escape keeps what was typed, the menu tool bar opens with Alt and a
// letter or with F10, and Tab never stops on a tool-bar button.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "editors/notesmemo.h"
#include "platform/dateedit.h"
#include "support/menukeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace dayvex::test {
namespace {

class EditorKeys : public EditorFixture
{
protected:
    std::size_t appts() const { return readBytes(dataPath("ApptList.dat")).size() / 329; }
};

TEST_F(EditorKeys, EnterSavesFromEveryFieldOfTheItemPageButNotFromTheNotes)
{
    struct Case
    {
        const char *field;
        bool saves;
    };
    const Case cases[] = {{"title", true}, {"date", true}, {"time", true}, {"notes", false}};
    std::size_t saved = 0;
    for (const Case &c : cases) {
        TfrmApptItem editor(
            items_, [] {}, false);
        editor.prepareNew();
        editor.show();
        QTest::keyClicks(editor.edtApptItem, "Dentist");
        QWidget *field = editor.edtApptItem;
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
        EXPECT_EQ(editor.result(), c.saves ? QDialog::Accepted : QDialog::Rejected) << c.field;
        if (!c.saves) {
            EXPECT_EQ(editor.mmoApptNotes->toPlainText(), "\n");
        }
    }
}

TEST_F(EditorKeys, EnterWithoutATitleAndEscapeLeaveEverythingAsItWas)
{
    TfrmToDoList editor(items_, [] {});
    editor.prepareNew();
    editor.show();
    QTest::keyClick(editor.edtToDoItem, Qt::Key_Return);
    EXPECT_TRUE(readBytes(dataPath("ToDoList.dat")).empty());
    EXPECT_TRUE(editor.isVisible());

    QTest::keyClicks(editor.edtToDoItem, "Call");
    QTest::keyClick(editor.edtToDoItem, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.edtToDoItem->text(), "Call");
    QTest::keyClick(editor.edtToDoItem, Qt::Key_Enter);
    EXPECT_EQ(readBytes(dataPath("ToDoList.dat")).size(), 319u);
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
    for (QWidget *stop : tabStops(&editor))
        EXPECT_EQ(qobject_cast<QToolButton *>(stop), nullptr) << stop->objectName().toStdString();
}

} // namespace
} // namespace dayvex::test
