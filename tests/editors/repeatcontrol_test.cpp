#include "editors/occurrencequestion.h"
#include "editors/repeatcontrol.h"
#include "editors/repeatdialog.h"
#include "platform/dateedit.h"
#include "platform/regional.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

using test::ScriptedDialogs;

const DateTime kThursday = encodeDate(2027, 1, 7);

class RepeatFixture : public ::testing::Test
{
protected:
    void SetUp() override { setRegional(RegionalSettings::us()); }

    // Chooses an item of the Repeat list as a user does, so the control hears it activated.
    static void choose(RepeatControl &control, int item)
    {
        control.cbxRepeat->setCurrentIndex(item);
        emit control.cbxRepeat->activated(item);
    }

    ScriptedDialogs dialogs_;
};

std::string wordsOf(const RepeatControl &control)
{
    return control.lblRepeatWords->text().toStdString();
}

// Each kind of the list repeats on the start's own day, says so under the list, and follows
// the start when it moves.
TEST_F(RepeatFixture, ListedKindsFollowTheStart)
{
    RepeatControl control;
    control.setStartDay(kThursday);
    EXPECT_EQ(control.cbxRepeat->currentText(), "None");
    EXPECT_EQ(wordsOf(control), "");
    struct Case
    {
        int item;
        const char *words;
        const char *afterMove; // the start moved to Monday 31 May 2027
    } cases[] = {
        {1, "Every day", "Every day"},
        {2, "Every week on Thursday", "Every week on Monday"},
        {3, "Every month on day 7", "Every month on day 31"},
        {4, "Every year on 7 January", "Every year on 31 May"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        control.setStartDay(kThursday);
        choose(control, c.item);
        EXPECT_EQ(wordsOf(control), c.words);
        control.setStartDay(encodeDate(2027, 5, 31));
        EXPECT_EQ(wordsOf(control), c.afterMove);
        EXPECT_EQ(control.cbxRepeat->currentIndex(), c.item);
    }
    choose(control, 0);
    EXPECT_EQ(control.rule().kind, RepeatKind::None);
    EXPECT_EQ(wordsOf(control), "");
}

// "Custom..." opens the Repeat dialog; the rule set there is shown in words and stays as set
// when the start moves; Cancel leaves the rule and the list as they were.
TEST_F(RepeatFixture, CustomRuleComesFromTheDialog)
{
    RepeatControl control;
    control.setStartDay(encodeDate(2027, 1, 4));
    choose(control, 2);
    dialogs_.onModal = [](QDialog *d) {
        auto *dialog = qobject_cast<RepeatDialog *>(d);
        EXPECT_EQ(dialog->windowTitle(), "Repeat");
        EXPECT_EQ(dialog->cbxPeriod->currentText(), "weeks");
        EXPECT_TRUE(dialog->chkWeekdays[0]->isChecked()); // Monday, the start's weekday
        dialog->spnInterval->setValue(2);
        dialog->chkWeekdays[3]->setChecked(true); // Thursday
        dialog->radEndOn->setChecked(true);
        dialog->edtEndDate->setText(QStringLiteral("6/30/2027"));
        EXPECT_EQ(dialog->lblWords->text(),
                  "Every 2 weeks on Monday and Thursday, until 30 June 2027");
        return static_cast<int>(QDialog::Accepted);
    };
    choose(control, 5);
    EXPECT_EQ(wordsOf(control), "Every 2 weeks on Monday and Thursday, until 30 June 2027");
    EXPECT_EQ(control.cbxRepeat->currentText(), "Custom...");
    control.setStartDay(encodeDate(2027, 1, 11));
    EXPECT_EQ(wordsOf(control), "Every 2 weeks on Monday and Thursday, until 30 June 2027");

    dialogs_.onModal = [](QDialog *d) {
        qobject_cast<RepeatDialog *>(d)->spnInterval->setValue(5);
        return static_cast<int>(QDialog::Rejected);
    };
    choose(control, 5);
    EXPECT_EQ(wordsOf(control), "Every 2 weeks on Monday and Thursday, until 30 June 2027");
    EXPECT_EQ(control.cbxRepeat->currentText(), "Custom...");
    EXPECT_EQ(dialogs_.modalTitles.size(), 2u);
}

// A rule the dialog cannot show is kept whole and shown as Custom; the dialog starts over from
// a weekly rule, which replaces it only when accepted.
TEST_F(RepeatFixture, KeepsARuleItCannotShow)
{
    RepeatControl control;
    control.setStartDay(kThursday);
    const SeriesStart start{kThursday, SeriesStart::Form::Date, {}};
    const RepeatRule lastWorkday =
        readRRule("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", start);
    control.setRule(lastWorkday);
    EXPECT_EQ(control.cbxRepeat->currentText(), "Custom...");
    EXPECT_EQ(wordsOf(control), "Custom");
    control.setStartDay(encodeDate(2027, 2, 1));
    EXPECT_EQ(control.rule(), lastWorkday);

    dialogs_.onModal = [](QDialog *d) {
        auto *dialog = qobject_cast<RepeatDialog *>(d);
        EXPECT_EQ(dialog->cbxPeriod->currentText(), "weeks");
        return static_cast<int>(QDialog::Rejected);
    };
    choose(control, 5);
    EXPECT_EQ(rruleText(control.rule(), start), "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1");
}

// The dialog shows each part of a rule in its control, and gives back the rule it showed.
TEST_F(RepeatFixture, DialogShowsAndGivesBackEachKindOfRule)
{
    const SeriesStart start{encodeDate(2024, 1, 26), SeriesStart::Form::Date, {}};
    const char *rules[] = {
        "FREQ=DAILY;INTERVAL=3",
        "FREQ=WEEKLY;COUNT=12;BYDAY=MO,WE,SU",
        "FREQ=MONTHLY;BYMONTHDAY=31",
        "FREQ=MONTHLY;INTERVAL=2;UNTIL=20241231;BYDAY=-1FR",
        "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
    };
    for (const char *text : rules) {
        SCOPED_TRACE(text);
        const RepeatRule rule = readRRule(text, start);
        RepeatDialog dialog(rule, start.when);
        EXPECT_EQ(dialog.rule(), rule);
        EXPECT_EQ(dialog.lblWords->text().toStdString(), ruleInWords(rule));
    }
    RepeatDialog lastFriday(readRRule("FREQ=MONTHLY;BYDAY=-1FR", start), start.when);
    EXPECT_TRUE(lastFriday.radMonthWeekday->isChecked());
    EXPECT_EQ(lastFriday.cbxWeek->currentText(), "last");
    EXPECT_EQ(lastFriday.cbxWeekday->currentText(), "Friday");
    EXPECT_FALSE(lastFriday.spnMonthDay->isEnabled());
}

// No weekday chosen is no weekly rule: OK waits for one. A yearly day is one its month has; a
// month's day may be any day, the longer months' days included.
TEST_F(RepeatFixture, DialogTakesOnlyRulesThatHaveDays)
{
    RepeatDialog dialog(presetRule(RepeatKind::Weekly, kThursday), kThursday);
    QPushButton *ok = dialog.buttons->button(QDialogButtonBox::Ok);
    dialog.chkWeekdays[3]->setChecked(false);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.lblWords->text(), "Choose the days of the week.");
    dialog.chkWeekdays[6]->setChecked(true);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.lblWords->text(), "Every week on Sunday");

    dialog.cbxPeriod->setCurrentIndex(3);
    dialog.cbxYearMonth->setCurrentIndex(1);
    EXPECT_EQ(dialog.spnYearDay->maximum(), 29);
    dialog.cbxYearMonth->setCurrentIndex(3);
    EXPECT_EQ(dialog.spnYearDay->maximum(), 30);
    dialog.cbxPeriod->setCurrentIndex(2);
    EXPECT_EQ(dialog.spnMonthDay->maximum(), 31);
}

// An end date that is no date is reported when OK is pressed, and the dialog stays open.
TEST_F(RepeatFixture, DialogReportsAnEndThatIsNoDate)
{
    RepeatDialog dialog(presetRule(RepeatKind::Daily, kThursday), kThursday);
    dialog.show();
    dialog.radEndOn->setChecked(true);
    dialog.edtEndDate->setText(QStringLiteral("13/45/2027"));
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].contains(QStringLiteral("13/45/2027")));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
}

// The question offers the three answers and Cancel; each answer means its occurrences.
TEST_F(RepeatFixture, QuestionMapsEachAnswer)
{
    struct Case
    {
        ModalResult answer;
        OccurrenceScope scope;
    } cases[] = {
        {ModalResult::ThisOne, OccurrenceScope::ThisOne},
        {ModalResult::Following, OccurrenceScope::ThisAndFollowing},
        {ModalResult::AllOfThem, OccurrenceScope::All},
        {ModalResult::Cancel, OccurrenceScope::Cancel},
    };
    for (const Case &c : cases) {
        dialogs_.answers = {c.answer};
        EXPECT_EQ(askWhichOccurrences(nullptr, OccurrenceAction::Delete, QStringLiteral("Rent")),
                  c.scope);
    }
    ASSERT_EQ(dialogs_.messages.size(), 4u);
    EXPECT_EQ(dialogs_.messages[0].text,
              messageHeader() + "\"Rent\" repeats.\rWhich occurrences do you want to delete?");
    EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(dialogs_.messages[0].buttons,
              static_cast<int>(mbThisOne | mbFollowing | mbAllOfThem | mbCancel));
    EXPECT_TRUE(occurrenceQuestionText(OccurrenceAction::Change, QStringLiteral("x"))
                    .endsWith("Which occurrences does the change apply to?"));
    EXPECT_TRUE(occurrenceQuestionText(OccurrenceAction::Done, QStringLiteral("x"))
                    .endsWith("Which occurrences are done?"));
}

// The real box: its buttons say the answers, and a click on each gives that answer.
TEST(OccurrenceQuestionBox, EachButtonGivesItsAnswer)
{
    const std::pair<QString, OccurrenceScope> buttons[] = {
        {QStringLiteral("&Only this one"), OccurrenceScope::ThisOne},
        {QStringLiteral("This and the &following"), OccurrenceScope::ThisAndFollowing},
        {QStringLiteral("&All of them"), OccurrenceScope::All},
        {QStringLiteral("Cancel"), OccurrenceScope::Cancel},
    };
    for (const auto &[caption, scope] : buttons) {
        SCOPED_TRACE(caption.toStdString());
        bool clicked = false;
        QTimer::singleShot(0, [&, caption = caption] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->defaultButton()->text(), "&Only this one");
            for (QAbstractButton *b : box->buttons())
                if (b->text() == caption) {
                    b->click();
                    clicked = true;
                }
        });
        EXPECT_EQ(askWhichOccurrences(nullptr, OccurrenceAction::Change, QStringLiteral("Rent")),
                  scope);
        EXPECT_TRUE(clicked);
    }
}

} // namespace
} // namespace dayvex
