// The stored settings of the journal and of the to-do editor: what each keeps, and that a
// restart brings it back.

#include "editors/frmtodolist.h"
#include "items/itemcommands.h"
#include "journal/frmedit.h"
#include "journal/journalfile.h"
#include "journal/journalmemo.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/profilefile.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace dayvex::test {
namespace {

// Gives each test an empty data folder, US formats, a stopped clock and an opener window that
// knows the settings file. The tests open a window from opener_, change it, close it, and then
// look both at the file and at a second window of the same kind.
class WindowSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        items_.setDataFolder(dir_.folder());
        items_.createMissingFiles();
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2026, 12, 21) + encodeTime(14, 5, 9, 0));
        items_.SelectedDate = encodeDate(2026, 12, 21);
        // The window that opens the others has the settings file.
        (new FormStorage(&opener_, QStringLiteral("Opener"), {}))->setFileName([this] {
            return settingsFile();
        });
    }
    // The fixed clock outlives the fixture object, so it has to be cleared or later tests would
    // run at this time.
    void TearDown() override { setClock({}); }
    std::string settingsFile() const { return dir_.path() + "/dayvex.ini"; }
    std::unique_ptr<TfrmEdit> journal()
    {
        const DateTime date = encodeDate(2026, 12, 21);
        auto e =
            std::make_unique<TfrmEdit>(&opener_, journalFileName(items_.dataFolder(), date), date);
        e->show();
        return e;
    }
    // Reads the file anew on each call, so the tests see what has reached the disk and not what a
    // window still holds.
    ProfileFile stored() const { return ProfileFile::load(settingsFile()); }

    // Declared first and therefore destroyed last, after the members that work with files in this
    // folder.
    TempFolder dir_;
    QWidget opener_;
    ItemCommands items_;
    ScriptedDialogs dialogs_;
};

TEST_F(WindowSettings, TheJournalKeepsAlignmentFontStyleAndItsBarLayout)
{
    {
        // The inner block ends this window's life before the file is read, so nothing the second
        // window shows can come from the first.
        auto e = journal();
        e->puiRight->trigger();
        // QFont::family() returns the family that was asked for, so the check below holds even
        // where this font is not installed.
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(14);
        e->mmoMemo->setFont(font);
        e->mniStandard->trigger();
        e->barEdit->setButtonShown(QStringLiteral("btnPrint"), false);
        // The window is closed by rejecting it, and its settings must be stored all the same.
        e->reject();
    }
    const ProfileFile p = stored();
    std::vector<std::string> keys;
    for (const auto &[key, value] : p.entries("TfrmEdit"))
        keys.push_back(key);
    // The order counts too. Five keys describe the window's placement and sixteen come from eleven
    // properties, because the font alone takes six: 5 + 10 + 6 = 21.
    const std::vector<std::string> expected{
        "Flags",
        "ShowCmd",
        "MinMaxPos",
        "NormPos",
        "Visible",
        "mmoMemo_Alignment",
        "mmoMemo_FontColor",
        "mmoMemo_FontHeight",
        "mmoMemo_FontName",
        "mmoMemo_FontPitch",
        "mmoMemo_FontSize",
        "mmoMemo_FontStyle",
        "btnLeft_Down",
        "btnRight_Down",
        "btnCenter_Down",
        "puiLeft_Checked",
        "puiCenter_Checked",
        "puiRight_Checked",
        "mniExplore_Checked",
        "mniStandard_Checked",
        "barEdit_Options",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(p.read("TfrmEdit", "mmoMemo_Alignment"), "taRightJustify");
    EXPECT_EQ(p.read("TfrmEdit", "mmoMemo_FontName"), "Liberation Mono");
    EXPECT_EQ(p.read("TfrmEdit", "mmoMemo_FontSize"), "14");
    // Only the menu entry puiRight was triggered, so this shows that the bar button follows it.
    EXPECT_EQ(p.read("TfrmEdit", "btnRight_Down"), "True");
    // Choosing the standard style takes sbFlatBtns out of the set and leaves dragging allowed.
    EXPECT_EQ(p.read("TfrmEdit", "barEdit_Options"), "[sbAllowDrag]");
    // The hidden button is not among the form's own keys: the bar's layout has a section named
    // after form and bar together.
    ASSERT_TRUE(p.hasSection("TfrmEditbarEdit"));
    EXPECT_EQ(p.read("TfrmEditbarEdit", "Version"), "1");

    auto again = journal();
    EXPECT_EQ(again->memoAlignment(), Qt::AlignRight);
    EXPECT_TRUE(again->btnRight->defaultAction()->isChecked());
    EXPECT_TRUE(again->puiRight->isChecked());
    EXPECT_FALSE(again->puiLeft->isChecked());
    EXPECT_EQ(again->mmoMemo->font().family(), "Liberation Mono");
    EXPECT_EQ(again->mmoMemo->font().pointSize(), 14);
    EXPECT_TRUE(again->mniStandard->isChecked());
    EXPECT_FALSE(again->barEdit->isFlat());
    EXPECT_FALSE(again->barEdit->isButtonShown(QStringLiteral("btnPrint")));
    // A button that was left alone must still be shown, so hiding one does not spread to others.
    EXPECT_TRUE(again->barEdit->isButtonShown(QStringLiteral("btnSave")));
}

TEST_F(WindowSettings, TheJournalsCustomizeDialogListsItsFourSections)
{
    QStringList categories;
    // Stands in for the user: it gathers the categories while the dialog is up, then answers
    // Rejected so that no customization is accepted. If the list is not found, categories stays
    // empty and the comparison below fails without a crash.
    dialogs_.onModal = [&](QDialog *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lstCategories"));
        for (int i = 0; list && i < list->count(); ++i)
            categories << list->item(i)->text();
        return int(QDialog::Rejected);
    };
    auto e = journal();
    // The test triggers the entry from code, so whether a user could choose it has to be checked
    // separately.
    ASSERT_TRUE(e->puiCustomize->isEnabled());
    e->puiCustomize->trigger();
    EXPECT_EQ(categories, (QStringList{"File Menu", "Edit Menu", "Character Menu", "Search Menu"}));
}

TEST_F(WindowSettings, TheToDoEditorKeepsItsToolBarStyle)
{
    {
        // As with the journal, the first editor is gone before the second is made. Cancelling
        // drops the new item but must still store the bar style.
        TfrmToDoList editor(
            items_, [] {}, &opener_);
        editor.prepareNew();
        editor.show();
        editor.mniStandard->trigger();
        editor.btnCancelClick();
    }
    // This editor's section has a name of its own, where the journal uses TfrmEdit.
    EXPECT_EQ(stored().read("To Do Items", "barToDo_Options"), "[sbAllowDrag]");
    EXPECT_EQ(stored().read("To Do Items", "mniStandard_Checked"), "True");
    TfrmToDoList editor(
        items_, [] {}, &opener_);
    editor.prepareNew();
    editor.show();
    // The flat state and the two menu marks are checked separately: the bar must have been
    // restyled, and exactly one of the two entries marked.
    EXPECT_FALSE(editor.barFlat());
    EXPECT_TRUE(editor.mniStandard->isChecked());
    EXPECT_FALSE(editor.mniExplore->isChecked());
}

} // namespace
} // namespace dayvex::test
