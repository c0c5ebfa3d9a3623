/*
 * Drives a real journal editor window through its actions, buttons, keys and direct method calls,
 * then checks its text, status panels and menus, the dialogs raised and the bytes on disk. A test
 * that needs an existing day file writes it before calling open(), because showing the window is
 * what loads it. Message, file, font and preview dialogs go through dialogs_, where a test puts
 * its answers beforehand and reads afterwards what was asked or reported. The clock, regional
 * settings and clipboard are shared by the whole process, so the fixture sets them before each
 * test.
 */
#include "journal/finddialog.h"
#include "journal/frmedit.h"
#include "journal/journalfile.h"
#include "journal/journalmemo.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "platform/speedbar.h"
#include "support/filebytes.h"
#include "support/menukeys.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace dayvex {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// One journal editor on 21 December 2026 in a fresh program folder, with scripted dialogs and
// a clock standing still.
class JournalEditorTest : public ::testing::Test
{
protected:
    // The captions, the date stamp and the state of the Paste command depend on process-wide
    // settings, so all three are pinned here before an editor exists.
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2026, 12, 21) + encodeTime(14, 5, 9, 0));
        // Text left on the clipboard by an earlier test would enable Paste, which several tests
        // expect to find disabled at the start.
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The editor goes first, while the clock it was opened under is still fixed; only then is
        // the fixed clock taken away.
        editor_.reset();
        setClock({});
    }

    // Opens the editor as the main window does and shows it (which loads the day's file).
    TfrmEdit &open()
    {
        // A second call builds the new editor before the old one is destroyed, and the old one
        // goes without a close query. References from an earlier open() dangle from then on, so
        // tests that open twice take the new reference.
        editor_ = std::make_unique<TfrmEdit>(nullptr,
                                             journalFileName(folder_.string() + "/", date_), date_);
        editor_->show();
        // Short-cuts only reach an active window.
        QApplication::setActiveWindow(editor_.get());
        return *editor_;
    }
    std::string dayFile() const { return journalFileName(folder_.string() + "/", date_); }
    // Puts a day file in place before the editor opens. The Journal folder is missing in a fresh
    // program folder, so it is made first.
    static void write(const std::string &file, const std::string &bytes)
    {
        fs::create_directories(fs::path(file).parent_path());
        writeFile(file, bytes);
    }
    // Types text key by key; the events carry the characters, so any character can be typed.
    static void type(TfrmEdit &e, const QString &text)
    {
        // The key code is 0, so only the character counts and no short-cut can match. sendEvent
        // delivers at once, so the caller can check the result on the next line. One event carries
        // one UTF-16 unit, which would split a character outside the basic plane into two.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e.mmoMemo, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e.mmoMemo, &release);
        }
    }

    // Order matters in these members: folder_ is initialised from temp_, so it must follow it, and
    // editor_ comes last so that it is destroyed before the folder and the dialogs it uses.
    test::ScriptedDialogs dialogs_;
    DateTime date_ = encodeDate(2026, 12, 21);
    TempFolder temp_;
    fs::path folder_ = temp_.path();
    std::unique_ptr<TfrmEdit> editor_;
};

TEST_F(JournalEditorTest, OpensTheDaysFileWithCaptionAndEmptyStatus)
{
    TfrmEdit &e = open();
    // The file name runs year, day, month: 21 December 2026 gives 2026, 21, 12.
    EXPECT_EQ(dayFile(), folder_.string() + "/Journal/20262112.txt");
    EXPECT_EQ(e.journalFileName(), dayFile());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Journal - Dec 21, 2026"));
    EXPECT_EQ(e.pnlTypeEdit->text(), QStringLiteral("1:1"));
    EXPECT_EQ(e.pnlModified->text(), QString());
    EXPECT_EQ(e.pnlNumBytes->text(), QStringLiteral("0 bytes"));
    // The panel shows the path in lower case after one space, so the expected text is lowered as
    // well; the temporary folder's name may hold capitals.
    EXPECT_EQ(e.pnlFilePath->text(), u' ' + QString::fromStdString(dayFile()).toLower());
    for (QAction *a : {e.puiFind, e.puiSelectAll, e.puiFindNext, e.puiCut, e.puiCopy})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton *b : {e.btnFind, e.btnSelectAll, e.btnFindNext, e.btnPaste})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // The text is unmodified, so closing asks nothing and the Journal folder is not created just
    // by looking at a day.
    e.close();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_FALSE(fs::exists(folder_ / "Journal")) << "opening and closing writes nothing";
}

// Captions are compared with their ampersands and trailing spaces, so a change of an access key or
// of the padding fails here too.
TEST_F(JournalEditorTest, MenusAndButtonsCarryTheirCaptionsKeysAndHints)
{
    TfrmEdit &e = open();
    struct Item
    {
        QAction *action;
        const char *caption, *key, *hint;
    };
    const Item items[] = {
        {e.puiSave, "&Save", "Ctrl+S", "Save Daily Journal"},
        {e.puiPrint, "&Print...", "Ctrl+P", "Print Daily Journal..."},
        {e.puiDateTime, "&Date - Time", "F5", "Insert date - time into current document"},
        {e.puiFindNext, "Find &Next", "F3", "Find Next"},
        {e.mniExplore, "I&Explorer Style", "", "Display tool bar with flat buttons"},
    };
    for (const Item &i : items) {
        EXPECT_EQ(i.action->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(i.action->shortcut().toString(), QString::fromUtf8(i.key));
        EXPECT_EQ(i.action->toolTip(), QString::fromUtf8(i.hint));
    }
    EXPECT_EQ(e.barEdit->buttonCaption(e.btnFind), QStringLiteral("Find Text  "));
    EXPECT_EQ(e.barEdit->buttonCaption(e.btnDateTime), QStringLiteral("Date & Time Stamp"));
    EXPECT_EQ(e.barEdit->sections(),
              (QStringList{QStringLiteral("File Menu"), QStringLiteral("Edit Menu"),
                           QStringLiteral("Character Menu"), QStringLiteral("Search Menu")}));
    EXPECT_EQ(e.btnFindNext->toolTip(), QStringLiteral("Find next occurence of selected text"));
    EXPECT_EQ(e.btnToolBar->text(), QStringLiteral("&Tool Bar"));
    // Left alignment and the flat Explorer style are the starting choices, and the menu entry and
    // the button for left alignment must agree from the start.
    EXPECT_TRUE(e.puiLeft->isChecked());
    EXPECT_TRUE(e.btnLeft->isChecked());
    EXPECT_TRUE(e.mniExplore->isChecked());
}

// Bytes are counted as the file will hold them, not as the document does: a, a line break and b
// are three characters in the document but 1 + 2 + 1 = 4 bytes, since the break is saved as a
// carriage return and line feed.
TEST_F(JournalEditorTest, TypingMarksModifiedAndSaveCreatesTheJournalFolder)
{
    TfrmEdit &e = open();
    type(e, QStringLiteral("a"));
    EXPECT_EQ(e.pnlModified->text(), QStringLiteral(" Modified"));
    EXPECT_EQ(e.pnlNumBytes->text(), QStringLiteral("1 bytes"));
    QTest::keyClick(e.mmoMemo, Qt::Key_Return);
    type(e, QStringLiteral("b"));
    EXPECT_EQ(e.pnlNumBytes->text(), QStringLiteral("4 bytes")) << "a line break counts 2";
    EXPECT_EQ(e.pnlTypeEdit->text(), QStringLiteral("2:2"));
    EXPECT_TRUE(e.puiFind->isEnabled());

    // Without this the test could not show that it is the save that creates the folder.
    ASSERT_FALSE(fs::exists(folder_ / "Journal"));
    e.puiSave->trigger();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join(u'|').toStdString();
    EXPECT_EQ(readFile(dayFile()), "a\r\nb");
    EXPECT_EQ(e.pnlModified->text(), QString());
    e.close();
    EXPECT_TRUE(dialogs_.messages.empty()) << "nothing left to ask after a save";
}

// The memo has the focus and receives the key itself, so this shows that the window's short-cut
// wins over the text control and that no character slips into the text.
TEST_F(JournalEditorTest, CtrlSSavesWhileTheCaretIsInTheText)
{
    TfrmEdit &e = open();
    type(e, QStringLiteral("dear diary"));
    QTest::keyClick(e.mmoMemo, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readFile(dayFile()), "dear diary");
    EXPECT_EQ(e.pnlModified->text(), QString());
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("dear diary")) << "the key typed nothing";
}

// Closing with unsaved text asks once. Yes saves and closes, No closes without a file, Cancel
// keeps the window open and writes nothing.
TEST_F(JournalEditorTest, CloseQueryAnswers)
{
    struct Case
    {
        ModalResult answer;
        bool staysOpen;
        bool saved;
    };
    const Case cases[] = {
        {ModalResult::Yes, false, true},
        {ModalResult::No, false, false},
        {ModalResult::Cancel, true, false},
    };
    for (const Case &c : cases) {
        // The Yes case leaves a day file behind. Removing it gives each case an empty day, so that
        // the existence check below speaks of this case alone.
        fs::remove_all(folder_ / "Journal");
        dialogs_.messages.clear();
        dialogs_.answers = {c.answer};
        TfrmEdit &e = open();
        type(e, QStringLiteral("day"));
        e.close();
        ASSERT_EQ(dialogs_.messages.size(), 1u);
        EXPECT_EQ(dialogs_.messages[0].text,
                  QStringLiteral("Dayvex\r--------------\rSave Changes to \"Journal - Dec 21, "
                                 "2026\"?"));
        EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(dialogs_.messages[0].buttons, mbYes | mbNo | mbCancel);
        // Read after close() has returned: the window is hidden when the close was accepted and
        // still visible when it was refused.
        EXPECT_EQ(e.isVisible(), c.staysOpen);
        EXPECT_EQ(fs::exists(dayFile()), c.saved);
        if (c.saved) {
            EXPECT_EQ(readFile(dayFile()), "day");
        }
    }
}

TEST_F(JournalEditorTest, FailedSaveKeepsTextAndModifiedFlag)
{
    // A plain file named Journal blocks the creation of the folder of that name, which makes every
    // save fail without depending on permissions.
    writeFile((folder_ / "Journal").string(), "a file where the folder belongs");
    TfrmEdit &e = open();
    type(e, QStringLiteral("keep me"));
    e.puiSave->trigger();
    // Comparing the whole list also shows that one failed save reports exactly one error.
    EXPECT_EQ(dialogs_.errors, QStringList{QStringLiteral("Cannot create file ") +
                                           QString::fromStdString(dayFile())});
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("keep me"));
    EXPECT_TRUE(e.mmoMemo->document()->isModified());
    EXPECT_EQ(e.pnlModified->text(), QStringLiteral(" Modified"));

    // Yes in the close query tries the save again; it fails, so the window stays open.
    dialogs_.answers = {ModalResult::Yes};
    e.close();
    EXPECT_TRUE(e.isVisible());
    // The first error came from the Save command, the second from the save that the Yes answer
    // started. A count of 2 shows that closing really tried again.
    EXPECT_EQ(dialogs_.errors.size(), 2);
    EXPECT_EQ(readFile((folder_ / "Journal").string()), "a file where the folder belongs");
}

// Each kind of single line end becomes one break on loading. The words make 3 + 3 + 5 = 11 bytes
// and the two breaks 2 each, so the panel says 15 although the file on disk has only 13.
TEST_F(JournalEditorTest, LoneLineFeedsLoadAsLineBreaksAndSaveAsPairs)
{
    write(dayFile(), "one\ntwo\rthree");
    TfrmEdit &e = open();
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(e.pnlNumBytes->text(), QStringLiteral("15 bytes"));
    EXPECT_EQ(e.pnlModified->text(), QString()) << "loading is no change";
    // The caret stands at the start after loading, so the typed character lands before the old
    // text. The save then rewrites every break as a pair.
    type(e, QStringLiteral("!"));
    e.puiSave->trigger();
    EXPECT_EQ(readFile(dayFile()), "!one\r\ntwo\r\nthree");
}

// The file holds one byte per character in code page 1252: E9, 80 and 9C are é, € and œ. The
// loaded text is 8 bytes long. The two typed characters add one byte each, since the Chinese one
// has no place in the code page and becomes a question mark, giving 10.
TEST_F(JournalEditorTest, AnsiTextRoundTrips)
{
    write(dayFile(), "caf\xE9 \x80 \x9C");
    TfrmEdit &e = open();
    EXPECT_EQ(e.mmoMemo->toPlainText(), QString::fromUtf8("café € œ"));
    type(e, QString::fromUtf8("ü\u4e2d"));
    EXPECT_EQ(e.pnlNumBytes->text(), QStringLiteral("10 bytes"));
    e.puiSave->trigger();
    EXPECT_EQ(readFile(dayFile()), "\xFC?caf\xE9 \x80 \x9C");
}

TEST_F(JournalEditorTest, TooLargeFileIsShownReadOnlyAndNeverOverwritten)
{
    // One byte over the limit is the smallest file that must be refused for editing.
    const std::string big(kJournalMaxBytes + 1, 'x');
    write(dayFile(), big);
    TfrmEdit &e = open();
    EXPECT_EQ(dialogs_.errors, QStringList{QStringLiteral("Text greater than 32K")});
    EXPECT_TRUE(e.isReadOnlyJournal());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Journal - Dec 21, 2026 (read only)"));
    EXPECT_FALSE(e.puiSave->isEnabled());
    EXPECT_FALSE(e.btnSaveAs->isEnabled());
    EXPECT_FALSE(e.puiDateTime->isEnabled());
    // Each way of changing or saving is tried in turn: keys, the date stamp called directly, the
    // disabled Save action, whose trigger does nothing, and the save method itself, which must
    // refuse on its own.
    type(e, QStringLiteral("typed"));
    e.mniDateTimeClick();
    e.puiSave->trigger();
    e.mniSaveClick();
    // No question is expected. Should one come up, the scripted Yes would ask for a save, and the
    // message check or the comparison of the file would catch it.
    dialogs_.answers = {ModalResult::Yes};
    e.close();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(readFile(dayFile()), big);
}

// A zero byte ends the text that can be shown; saving would throw the rest of the file away, so
// the journal opens for viewing only, with a message, and the file stays as it is.
TEST_F(JournalEditorTest, ZeroByteFileIsShownReadOnlyAndNeverOverwritten)
{
    // The length is given because a string built from the literal alone would end at the first
    // zero and hold only the word before it.
    const std::string bytes("before\0after the zero byte", 27);
    write(dayFile(), bytes);
    TfrmEdit &e = open();
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("before"));
    EXPECT_EQ(dialogs_.errors, QStringList{QString::fromStdString(zeroByteMessage(dayFile()))});
    EXPECT_TRUE(e.isReadOnlyJournal());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Journal - Dec 21, 2026 (read only)"));
    EXPECT_FALSE(e.puiSave->isEnabled());
    EXPECT_FALSE(e.puiSaveAs->isEnabled());
    type(e, QStringLiteral("typed"));
    // Called directly, past the disabled menu entry, so the method's own guard is tested.
    e.mniSaveClick();
    dialogs_.answers = {ModalResult::Yes};
    e.close();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(readFile(dayFile()), bytes);
}

// The text starts 3 bytes below the limit. The letter takes 1 and the line break 2, so the limit
// is reached exactly, and the next letter and the tab must be refused.
TEST_F(JournalEditorTest, TypingAndPastingStopAtTheLoadLimit)
{
    write(dayFile(), std::string(kJournalMaxBytes - 3, 'x'));
    TfrmEdit &e = open();
    e.mmoMemo->moveCursor(QTextCursor::End);
    type(e, QStringLiteral("a"));
    QTest::keyClick(e.mmoMemo, Qt::Key_Return); // 2 bytes: fills the text exactly
    EXPECT_EQ(e.mmoMemo->byteCount(), kJournalMaxBytes);
    type(e, QStringLiteral("b"));
    QTest::keyClick(e.mmoMemo, Qt::Key_Tab);
    EXPECT_EQ(e.mmoMemo->byteCount(), kJournalMaxBytes) << "no key passes the limit";

    // Replacing a selection frees its bytes; a paste keeps only what fits.
    QTest::keyClick(e.mmoMemo, Qt::Key_Backspace);
    // The two backspaces remove the break and the letter, leaving 3 bytes free. Of the pasted text
    // p and q fit; the break needs 2 bytes with 1 left, so the paste is cut there and the rest is
    // dropped, even though one more letter would fit.
    QTest::keyClick(e.mmoMemo, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("pq\nrs"));
    // The Paste action must be enabled before it is triggered, as triggering a disabled action
    // does nothing and the test would then measure no paste at all.
    e.UpdateMenus();
    ASSERT_TRUE(e.puiPaste->isEnabled());
    e.puiPaste->trigger();
    EXPECT_EQ(e.mmoMemo->byteCount(), kJournalMaxBytes - 1) << "the line break would not fit";
    EXPECT_TRUE(e.mmoMemo->toPlainText().endsWith(QStringLiteral("xpq"))) << "cut before a break";
    e.puiSave->trigger();
    // Loading refuses what is over the limit, so the editor must not let a text grow past it, or a
    // saved journal would come back read only.
    EXPECT_EQ(loadJournal(dayFile()).status, JournalLoad::Status::Loaded)
        << "what is saved always loads again";
}

// Saving under another name counts as a save: the modified mark goes and closing asks nothing. The
// editor still belongs to its day, so the file name and path panel stay, and the day file keeps
// its old text.
TEST_F(JournalEditorTest, SaveAsWritesACopyAndLeavesTheDayAlone)
{
    write(dayFile(), "old");
    const std::string copy = (folder_ / "copy.txt").string();
    dialogs_.fileNames = {QString::fromStdString(copy)};
    TfrmEdit &e = open();
    const QString path = e.pnlFilePath->text();
    type(e, QStringLiteral("new "));
    e.btnSaveAs->click();
    EXPECT_EQ(readFile(copy), "new old");
    EXPECT_EQ(readFile(dayFile()), "old");
    EXPECT_EQ(e.journalFileName(), dayFile());
    EXPECT_EQ(e.pnlFilePath->text(), path);
    EXPECT_EQ(e.pnlModified->text(), QString());
    e.close();
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(readFile(dayFile()), "old");

    // A cancelled dialog saves nothing at all.
    TfrmEdit &again = open();
    // The day file still says old, so this is a new change in a new editor. No further file name
    // was scripted, so the dialog counts as cancelled and the change must stay marked as unsaved.
    type(again, QStringLiteral("x"));
    again.mniSaveAsClick();
    EXPECT_TRUE(again.mmoMemo->document()->isModified());
}

// The text has abc at offsets 4 and 12. The search runs from the caret downwards, ignores case by
// default and does not wrap round, so the third search finds nothing.
TEST_F(JournalEditorTest, FindSelectsEachMatchThenReportsNone)
{
    write(dayFile(), "one\nabc two abc");
    TfrmEdit &e = open();
    e.dlgFind->setFindText(QStringLiteral("ABC"));
    e.btnFindClick();
    EXPECT_TRUE(e.dlgFind->isVisible());
    EXPECT_TRUE(e.puiFindNext->isEnabled());
    // The search is started from the dialog's own button, so the path from the dialog to the memo
    // is covered as well.
    QTest::mouseClick(e.dlgFind->btnFindNext, Qt::LeftButton);
    EXPECT_FALSE(e.dlgFind->isVisible()) << "the dialog closes after each search";
    QTextCursor c = e.mmoMemo->textCursor();
    EXPECT_EQ(c.selectionStart(), 4);
    EXPECT_EQ(c.selectedText(), QStringLiteral("abc"));
    EXPECT_TRUE(e.puiCopy->isEnabled());

    QTest::keyClick(e.mmoMemo, Qt::Key_F3);
    c = e.mmoMemo->textCursor();
    EXPECT_EQ(c.selectionStart(), 12);
    EXPECT_EQ(e.pnlTypeEdit->text(), QStringLiteral("2:9"));

    e.mniFindNextClick();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, QStringLiteral("Cannot find \"ABC\"."));
    EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Information);
    EXPECT_EQ(dialogs_.messages[0].buttons, int(mbOK));
    // A failed search switches Find Next off in the menu and on the tool bar together, while the
    // last match stays selected.
    EXPECT_FALSE(e.puiFindNext->isEnabled());
    EXPECT_FALSE(e.btnFindNext->isEnabled());
    EXPECT_EQ(e.mmoMemo->textCursor().selectionStart(), 12) << "selection unchanged";

    // Upwards with match case, from the end.
    e.mmoMemo->moveCursor(QTextCursor::End);
    // The word stands at the very start of the text, so only a search running backwards from the
    // end can reach it.
    e.dlgFind->setFindText(QStringLiteral("one"));
    e.dlgFind->setOptions(frMatchCase | frWholeWord);
    e.btnFindClick();
    // Stands in for the press of the dialog's button.
    e.Find();
    EXPECT_EQ(e.mmoMemo->textCursor().selectionStart(), 0);
    EXPECT_EQ(e.mmoMemo->textCursor().selectedText(), QStringLiteral("one"));
}

// The menu entries and the buttons are two views of one setting. It is changed once from each
// side, and both must then show the new choice and drop the old one.
TEST_F(JournalEditorTest, AlignmentFromMenuAndButtonsStaysInStep)
{
    TfrmEdit &e = open();
    e.puiRight->trigger();
    EXPECT_EQ(e.memoAlignment(), Qt::AlignRight);
    EXPECT_TRUE(e.btnRight->isChecked());
    EXPECT_FALSE(e.btnLeft->isChecked());
    EXPECT_TRUE(e.puiRight->isChecked());
    EXPECT_FALSE(e.puiLeft->isChecked());

    e.btnCenter->click();
    EXPECT_EQ(e.memoAlignment(), Qt::AlignHCenter);
    EXPECT_TRUE(e.puiCenter->isChecked());
    EXPECT_FALSE(e.puiRight->isChecked());
    EXPECT_FALSE(e.btnRight->isChecked());
    // In a QTextDocument a change of block format marks the document modified. That mark must not
    // remain here, or closing would ask to save a text that has not changed.
    EXPECT_FALSE(e.mmoMemo->document()->isModified()) << "alignment is no change of the text";
}

// A clock standing at exactly midnight has no time part, and the stamp is then the date alone.
TEST_F(JournalEditorTest, DateTimeStampLeavesOutMidnight)
{
    struct Case
    {
        DateTime clock;
        const char *stamp;
    };
    const Case cases[] = {
        {encodeDate(2026, 12, 21) + encodeTime(14, 5, 9, 0), "12/21/2026 2:05:09 PM"},
        {encodeDate(2026, 12, 21), "12/21/2026"},
    };
    for (const Case &c : cases) {
        setFixedClock(c.clock);
        TfrmEdit &e = open();
        QTest::keyClick(e.mmoMemo, Qt::Key_F5);
        EXPECT_EQ(e.mmoMemo->toPlainText(), QString::fromUtf8(c.stamp));
        EXPECT_EQ(e.pnlModified->text(), QStringLiteral(" Modified"));
        // Nothing is saved, so the next case opens on an empty journal again and its stamp is the
        // whole text.
        dialogs_.answers = {ModalResult::No};
        e.close();
    }
}

// Copy, Delete and Paste are run as a chain: the copied text must survive the deletion and come
// back whole. Deleting everything also disables Find, since there is no text left to search.
TEST_F(JournalEditorTest, ClipboardCommandsAndFont)
{
    write(dayFile(), "hello world");
    TfrmEdit &e = open();
    e.SelectAll();
    EXPECT_TRUE(e.puiCut->isEnabled());
    EXPECT_FALSE(e.puiPaste->isEnabled());
    e.btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello world"));
    e.btnDelete->click();
    EXPECT_EQ(e.mmoMemo->toPlainText(), QString());
    EXPECT_FALSE(e.puiFind->isEnabled());
    EXPECT_TRUE(e.btnPaste->isEnabled());
    e.btnPaste->click();
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("hello world"));

    dialogs_.fontAnswer = QFont(QStringLiteral("Liberation Mono"), 15);
    e.btnFont->click();
    EXPECT_EQ(e.mmoMemo->font().pointSize(), 15);
    // The second font is scripted but the dialog reports a cancel, so the size must stay at the 15
    // points chosen before.
    dialogs_.fontAccepted = false;
    dialogs_.fontAnswer = QFont(QStringLiteral("Liberation Sans"), 9);
    e.puiFont->trigger();
    EXPECT_EQ(e.mmoMemo->font().pointSize(), 15) << "a cancelled dialog changes nothing";
}

// The two styles exclude each other, and choosing the current one again must not clear its check
// mark, as a plain checkable action would.
TEST_F(JournalEditorTest, ToolBarStyleSwitch)
{
    TfrmEdit &e = open();
    EXPECT_TRUE(e.flatButtons());
    e.mniStandard->trigger();
    EXPECT_FALSE(e.flatButtons());
    EXPECT_FALSE(e.btnFind->autoRaise());
    EXPECT_TRUE(e.mniStandard->isChecked());
    EXPECT_FALSE(e.mniExplore->isChecked());
    e.mniStandard->trigger();
    EXPECT_TRUE(e.mniStandard->isChecked()) << "clicking the checked style changes nothing";
    e.mniExplore->trigger();
    EXPECT_TRUE(e.btnSave->autoRaise());
}

// Prints to a PDF, reads the text back with pdftotext and compares it line by line with what the
// memo displays, so paper and window must break the paragraph at the same words.
TEST_F(JournalEditorTest, PrintWritesTheLinesAsTheWindowBreaksThem)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    std::string paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += "word" + std::to_string(i) + ' ';
    write(dayFile(), "Title\n" + paragraph + "\nlast line\n");
    TfrmEdit &e = open();
    // The narrow window forces the paragraph to wrap; the pending events are processed so that the
    // lines are read after the new layout.
    e.resize(320, 300);
    QApplication::processEvents();
    const QStringList shown = e.mmoMemo->displayedLines();
    // Unwrapped, the text would make 4 lines: the title, the paragraph, the last line and the
    // empty one after the final break. More than 4 therefore proves a wrap.
    ASSERT_GT(shown.size(), 4) << "the paragraph must wrap";

    const QString pdf = QString::fromStdString((folder_ / "journal.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    e.setPrinter(&printer);
    e.btnPrint->click();
    ASSERT_TRUE(dialogs_.errors.isEmpty());

    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    QStringList printed;
    // The layout option pads lines with spaces and a page ends in a form feed, so both sides are
    // trimmed and blank lines left out before they are compared.
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty())
            printed << line.trimmed();
    QStringList expected;
    for (const QString &line : shown)
        if (!line.trimmed().isEmpty())
            expected << line.trimmed();
    EXPECT_EQ(printed, expected);
}

TEST_F(JournalEditorTest, PrintShowsAPreviewOfThePagesFirst)
{
    write(dayFile(), "Title\nmorning notes\n");
    TfrmEdit &e = open();
    e.resize(320, 300);
    QApplication::processEvents();
    const QString pdf = QString::fromStdString((folder_ / "journal.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    e.setPrinter(&printer);

    // Closing the preview prints nothing.
    dialogs_.previewAccepted = false;
    e.btnPrint->click();
    EXPECT_EQ(dialogs_.previews, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // The preview is given exactly the pages that then print.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip macro returns from the function it stands in, so it has to be in the test body and
    // not in the lambda below. The checks on the cancelled preview have already run by now.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    auto textOf = [&](const QString &file) {
        QProcess process;
        process.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString previewPdf = QString::fromStdString((folder_ / "preview.pdf").string());
    // Plays the part of the preview window: it paints the offered pages into a PDF of its own and
    // returns true to accept them, so the print goes ahead.
    dialogs_.onPreview = [&](QPrinter &p, const PaintPages &paint) {
        QPrinter copy(QPrinter::HighResolution);
        copy.setOutputFormat(QPrinter::PdfFormat);
        copy.setOutputFileName(previewPdf);
        // The same page layout is needed for the same line and page breaks; with the default
        // layout the two texts could differ for no fault of the editor.
        copy.setPageLayout(p.pageLayout());
        QPainter painter(&copy);
        paint(copy, painter);
        // Ending the painter completes the PDF, which is read back later.
        painter.end();
        return true;
    };
    e.btnPrint->click();
    EXPECT_EQ(dialogs_.previews, 2);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Two failed conversions would both give an empty text and compare equal, so one of them is
    // first shown to hold the journal's words.
    EXPECT_TRUE(textOf(pdf).contains(QStringLiteral("morning notes")));
    EXPECT_EQ(textOf(previewPdf), textOf(pdf));
}

// Showing the window loads the file only the first time. A reload on a later show would put the
// changed file in place of the typed text and lose it.
TEST_F(JournalEditorTest, ReturningToTheWindowKeepsTheText)
{
    write(dayFile(), "on disk");
    TfrmEdit &e = open();
    type(e, QStringLiteral("typed "));
    write(dayFile(), "changed behind our back");
    e.hide();
    e.show();
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("typed on disk"));
}

TEST_F(JournalEditorTest, RendersWithAllItsParts)
{
    write(dayFile(), "Dear diary,\nToday the calendar shows the journal window with its tool "
                     "bars, its text and its four status panels.");
    TfrmEdit &e = open();
    QApplication::processEvents();
    const QImage shot = e.grab().toImage();
    // With this variable set, the picture is also saved to the path it names, for looking at; the
    // checks run the same either way.
    if (const char *out = std::getenv("DAYVEX_JOURNAL_SHOT"))
        shot.save(QString::fromLocal8Bit(out));
    // The grabbed picture is measured in device pixels, so the window's size is scaled by the
    // ratio of the screen.
    EXPECT_EQ(shot.size(), QSize(514, 366) * shot.devicePixelRatio());

    // Where a part lies in the window, in the window's own coordinates.
    const auto placeOf = [&e](const QWidget *w) {
        return QRect(w->mapTo(&e, QPoint()), w->size());
    };
    const QRect window = e.rect();
    const QRect menu = placeOf(e.barMainMenu), bar = placeOf(e.barEdit), memo = placeOf(e.mmoMemo),
                status = placeOf(e.pnlStatusBar);
    // Top to bottom: the menu tool bar, the command bar, the text, the status bar, each shown
    // whole inside the window.
    for (const QRect &part : {menu, bar, memo, status}) {
        EXPECT_FALSE(part.isEmpty());
        EXPECT_TRUE(window.contains(part)) << part.x() << "," << part.y();
    }
    // QRect's bottom() is the last row inside the rectangle, so parts that touch have a bottom one
    // less than the next top.
    EXPECT_LE(menu.bottom(), bar.top());
    EXPECT_LE(bar.bottom(), memo.top());
    EXPECT_LE(memo.bottom(), status.top());
    EXPECT_EQ(status.bottom(), window.bottom());

    // The text is drawn: the memo's first line holds dark pixels on its light ground.
    const qreal ratio = shot.devicePixelRatio();
    // A patch inside the memo's edge, half its width and 16 rows high. Its points are in window
    // coordinates and are scaled to device pixels when the picture is read.
    const QRect firstLine(memo.left() + 4, memo.top() + 2, memo.width() / 2, 16);
    int dark = 0;
    for (int y = firstLine.top(); y <= firstLine.bottom(); ++y)
        for (int x = firstLine.left(); x <= firstLine.right(); ++x)
            dark += qGray(shot.pixel(QPoint(x, y) * ratio)) < 96;
    EXPECT_GT(dark, 20);

    // The four status panels side by side, saying where the caret is, that nothing changed,
    // which file this is and how long it is (the line break counts two bytes).
    EXPECT_EQ(e.pnlTypeEdit->text(), QStringLiteral("1:1"));
    EXPECT_EQ(e.pnlModified->text(), QString());
    EXPECT_EQ(e.pnlFilePath->text(), u' ' + QString::fromStdString(dayFile()).toLower());
    EXPECT_EQ(e.pnlNumBytes->text(), QStringLiteral("113 bytes"));
    // Starts at -1 so that a first panel at the window's left edge, at 0, still counts as further
    // right.
    int left = -1;
    for (const QLabel *panel : {e.pnlTypeEdit, e.pnlModified, e.pnlFilePath, e.pnlNumBytes}) {
        const QRect place = placeOf(panel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(status.contains(place));
        EXPECT_GT(place.left(), left);
        left = place.left();
    }
}

// A character code page 1252 cannot hold is replaced as it comes in, so the journal shows what
// its file will hold, and the status bar says so.
TEST_F(JournalEditorTest, CharactersOutsideTheCodePageAreReplacedAsTheyComeIn)
{
    TfrmEdit &e = open();
    // The Polish letter has a near match and becomes a plain l. The emoji is two UTF-16 units but
    // one character, so it gives a single question mark.
    test::typeText(e.mmoMemo, QStringLiteral("Wrocław \U0001F600"));
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("Wroclaw ?"));
    EXPECT_TRUE(e.pnlStatusBar->currentMessage().contains(QStringLiteral("replaced")));

    // Clears the earlier notice, so that the next check can only see a message raised by the text
    // typed after it.
    e.pnlStatusBar->clearMessage();
    test::typeText(e.mmoMemo, QStringLiteral(" caf\u00E9"));
    EXPECT_TRUE(e.pnlStatusBar->currentMessage().isEmpty()) << "nothing was replaced";

    // The minus sign is outside the code page and turns into a hyphen, while the curly quotes are
    // in it, as bytes 93 and 94, and stay.
    QApplication::clipboard()->setText(QStringLiteral(" \u2212 \u201Cok\u201D"));
    e.UpdateMenus();
    ASSERT_TRUE(e.puiPaste->isEnabled());
    e.puiPaste->trigger();
    EXPECT_EQ(e.mmoMemo->toPlainText(), QStringLiteral("Wroclaw ? caf\u00E9 - \u201Cok\u201D"));
    EXPECT_TRUE(e.pnlStatusBar->currentMessage().contains(QStringLiteral("replaced")));
    // The text has no line break, and each character left in it takes one byte, so the two counts
    // must agree.
    EXPECT_EQ(e.mmoMemo->byteCount(), static_cast<std::size_t>(e.mmoMemo->toPlainText().size()));

    e.puiSave->trigger();
    EXPECT_EQ(readFile(dayFile()), "Wroclaw ? caf\xE9 - \x93ok\x94");
}

// The menu bar is built from tool buttons, so its Alt keys and F10 are checked by the popup that
// opens. Tool buttons must also stay out of the Tab order: the cast gives null for any other kind
// of widget.
TEST_F(JournalEditorTest, MenuBarOpensWithAltAndF10)
{
    TfrmEdit &e = open();
    EXPECT_EQ(test::menuOpenedBy(&e, Qt::Key_E, Qt::AltModifier), e.pumPopup);
    EXPECT_EQ(test::menuOpenedBy(&e, Qt::Key_S, Qt::AltModifier), e.pumSearch);
    EXPECT_EQ(test::menuOpenedBy(&e, Qt::Key_F10, Qt::NoModifier), e.pumFile);
    for (QWidget *stop : test::tabStops(&e))
        EXPECT_EQ(qobject_cast<QToolButton *>(stop), nullptr) << stop->objectName().toStdString();
}

} // namespace
} // namespace dayvex
