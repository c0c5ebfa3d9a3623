// Characters code page 1252 cannot hold, typed or pasted into the item editors where nothing
// can keep the text in full (a read-only folder, whose sidecar can be neither made nor
// written): the editor shows at once what the record will store, counts the title's limit in
// stored bytes, and says so in the status line of the window that opened it.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "editors/notesmemo.h"
#include "support/statustips.h"
#include "support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTest>

namespace dayvex::test {
namespace {

class EditorCodePage : public EditorFixture
{
protected:
    int notices() const { return status_.replacedNotices(); }
    // Stands in for the main window.
    StatusTipCatcher status_;
};

TEST_F(EditorCodePage, TypedAndPastedCharactersShowAsTheyWillBeStored)
{
    TfrmApptItem editor(
        items_, [] {}, false, &status_);
    editor.prepareNew();
    editor.setTextKeptInFull(false);
    editor.show();

    typeText(editor.edtApptItem, QStringLiteral("Łukasz"));
    EXPECT_EQ(editor.edtApptItem->text(), "Lukasz");
    EXPECT_EQ(notices(), 1) << "one notice for the one replaced character";
    typeText(editor.edtApptItem, QStringLiteral(" café"));
    EXPECT_EQ(notices(), 1) << "a character the code page holds is no replacement";

    QApplication::clipboard()->setText(QStringLiteral("Tea \U0001F375 and €"));
    editor.mmoApptNotes->paste();
    EXPECT_EQ(editor.mmoApptNotes->toPlainText(), "Tea ? and €");
    EXPECT_EQ(notices(), 2);
    typeText(editor.mmoApptNotes, QStringLiteral(" ő"));
    EXPECT_EQ(editor.mmoApptNotes->toPlainText(), "Tea ? and € o");
    EXPECT_EQ(notices(), 3);

    editor.cbxTime->setCurrentIndex(-1);
    typeText(editor.cbxTime->lineEdit(), QStringLiteral("9\u2212ish"));
    EXPECT_EQ(editor.cbxTime->currentText(), "9-ish");

    editor.btnExitClick();
    const std::string rec = readFile(dataPath("ApptList.dat"));
    ASSERT_EQ(rec.size(), 329u);
    EXPECT_EQ(shortStringAt(rec, 10), "Lukasz caf\xE9");
    EXPECT_EQ(shortStringAt(rec, 61), "Tea ? and \x80 o");
    EXPECT_EQ(shortStringAt(rec, 317), "9-ish");
}

// A pasted title of 50 characters with an emoji in it is stored whole: the limit counts stored
// bytes, not UTF-16 units.
TEST_F(EditorCodePage, TitleLimitCountsStoredBytes)
{
    const QString fifty = QString(24, u'a') + QStringLiteral("\U0001F600") + QString(25, u'b');
    ASSERT_EQ(fifty.size(), 51);
    TfrmToDoList editor(
        items_, [] {}, &status_);
    editor.prepareNew();
    editor.setTextKeptInFull(false);
    editor.show();
    editor.edtToDoItem->insert(fifty);
    EXPECT_EQ(editor.edtToDoItem->text(), QString(24, u'a') + u'?' + QString(25, u'b'));

    // One more character does not fit; the 50 already there stay.
    typeText(editor.edtToDoItem, QStringLiteral("\U0001F600"));
    EXPECT_EQ(editor.edtToDoItem->text().size(), 50);
    editor.btnExitClick();
    const std::string rec = readFile(dataPath("ToDoList.dat"));
    ASSERT_EQ(rec.size(), 319u);
    EXPECT_EQ(shortStringAt(rec, 12), std::string(24, 'a') + "?" + std::string(25, 'b'));
}

} // namespace
} // namespace dayvex::test
