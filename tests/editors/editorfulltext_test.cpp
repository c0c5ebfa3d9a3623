// The item editors where the title and notes are kept in full beside the record: any character
// stays as typed, the title holds 255 characters and the notes 32,000, and the status line
// never speaks of replaced characters.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "editors/notesmemo.h"
#include "store/itemextras.h"
#include "support/statustips.h"
#include "support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace dayvex::test {
namespace {

class EditorFullText : public EditorFixture
{
protected:
    int notices() const { return status_.replacedNotices(); }
    StatusTipCatcher status_;
};

const QString kFullTextGreek = QStringLiteral("Συνάντηση με τον Γιώργο");

TEST_F(EditorFullText, TitleTakesAnyCharacterUpTo255)
{
    TfrmApptItem editor(
        items_, [] {}, false, &status_);
    editor.prepareNew();
    EXPECT_TRUE(editor.textKeptInFull()) << "a folder that can keep the text in full";
    editor.show();

    typeText(editor.edtApptItem, kFullTextGreek + QStringLiteral(" \U0001F375"));
    EXPECT_EQ(editor.edtApptItem->text(), kFullTextGreek + QStringLiteral(" \U0001F375"));
    EXPECT_EQ(notices(), 0);

    // 255 characters fit; the one typed past them is refused, and a character outside the
    // basic plane counts once and is never cut in half.
    editor.edtApptItem->clear();
    const QString full = QString(254, QChar(0x03A9)) + QStringLiteral("\U0001F600");
    editor.edtApptItem->insert(full);
    EXPECT_EQ(editor.edtApptItem->text(), full);
    typeText(editor.edtApptItem, QStringLiteral("Ω"));
    EXPECT_EQ(editor.edtApptItem->text(), full);
    editor.edtApptItem->setCursorPosition(0);
    typeText(editor.edtApptItem, QStringLiteral("\U0001F601"));
    EXPECT_EQ(editor.edtApptItem->text(), full) << "typed before the caret, cut there";
    editor.edtApptItem->clear();
    editor.edtApptItem->insert(QString(300, QChar(0x03B1)));
    EXPECT_EQ(editor.edtApptItem->text(), QString(255, QChar(0x03B1)));
}

TEST_F(EditorFullText, NotesTakeAnyCharacterUpTo32000)
{
    TfrmToDoList editor(
        items_, [] {}, &status_);
    editor.prepareNew();
    EXPECT_TRUE(editor.textKeptInFull()) << "a folder that can keep the text in full";
    editor.show();

    QApplication::clipboard()->setText(kFullTextGreek + QStringLiteral("\nłódź ő \U0001F375"));
    editor.mmoToDoNotes->paste();
    EXPECT_EQ(editor.mmoToDoNotes->toPlainText(),
              kFullTextGreek + QStringLiteral("\nłódź ő \U0001F375"));
    typeText(editor.mmoToDoNotes, QStringLiteral(" ő"));
    EXPECT_EQ(notices(), 0);

    // A line break counts twice, as the notes are stored; what is pasted past the limit is cut.
    editor.mmoToDoNotes->clear();
    const QString lines = QString(QStringLiteral("αβγδεζηθ\n")).repeated(3200);
    ASSERT_EQ(lines.size() + lines.count(u'\n'),
              static_cast<qsizetype>(ItemExtras::kMaxNotesCharacters));
    QApplication::clipboard()->setText(lines + QStringLiteral("overflow"));
    editor.mmoToDoNotes->paste();
    EXPECT_EQ(editor.mmoToDoNotes->toPlainText(), lines);
    typeText(editor.mmoToDoNotes, QStringLiteral("x"));
    EXPECT_EQ(editor.mmoToDoNotes->toPlainText(), lines);

    // The stamp gets a line of its own and no more than fits.
    editor.mmoToDoNotes->setPlainText(
        QString(static_cast<int>(ItemExtras::kMaxNotesCharacters) - 4, u'a'));
    editor.mmoToDoNotes->moveCursor(QTextCursor::End);
    editor.nbkToDoItem->setCurrentIndex(1);
    editor.btnDateTimeClick();
    EXPECT_EQ(editor.mmoToDoNotes->toPlainText(),
              QString(static_cast<int>(ItemExtras::kMaxNotesCharacters) - 4, u'a') +
                  QStringLiteral("\n3/"));
}

// The switch goes both ways: back on the record's code page the title holds 50 stored bytes
// again and a character the code page lacks is replaced and said so.
TEST_F(EditorFullText, CodePageAgainWhenNothingKeepsTheText)
{
    TfrmApptItem editor(
        items_, [] {}, false, &status_);
    editor.prepareNew();
    editor.setTextKeptInFull(false);
    editor.show();
    typeText(editor.edtApptItem, QStringLiteral("Ωμέγα"));
    EXPECT_EQ(editor.edtApptItem->text(), "?????");
    EXPECT_EQ(notices(), 5);
    editor.edtApptItem->insert(QString(60, u'a'));
    EXPECT_EQ(editor.edtApptItem->text().size(), 50);
}

} // namespace
} // namespace dayvex::test
