/*
 * Sends failing events through the application object and checks that the exception ends up as one
 * message in the scripted dialogs instead of leaving the event loop. Posted and directly sent
 * events are both covered, as are exceptions that carry no text. The remaining tests turn Qt's
 * locale formats into the platform's pattern letters and read whole regional settings from three
 * locales. The application object made in main must exist before the tests run, since event
 * delivery goes through it.
 */
#include "platform/application.h"

#include "platform/ansi.h"
#include "platform/errors.h"
#include "support/scripteddialogs.h"

#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace dayvex {
namespace {

// A window whose event handler fails the way a command does.
class FailingObject final : public QObject
{
public:
    // Counts deliveries, so a test can tell an event handled once from one delivered again after
    // the error.
    int handled = 0;
    bool throwNonStandard = false;

protected:
    // Qt passes events of type User and above to customEvent, which is why the tests use that
    // type.
    void customEvent(QEvent *) override
    {
        ++handled;
        if (throwNonStandard)
            throw 42;
        throw RunTimeError("'abc' is not a valid integer value");
    }
};

TEST(Application, ErrorInAnEventHandlerIsShownOnceAndTheProgramGoesOn)
{
    test::ScriptedDialogs scripted;
    FailingObject target;
    // A posted event belongs to the queue, which deletes it, so it must come from the heap. The
    // sent events in the next test stay with the caller and can live on the stack.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    bool laterEventRan = false;
    // Events after the failing one are still delivered: the loop goes on.
    QTimer::singleShot(0, [&] { laterEventRan = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(target.handled, 1);
    EXPECT_EQ(scripted.errors, QStringList{QStringLiteral("'abc' is not a valid integer value")});
    EXPECT_TRUE(laterEventRan);
}

TEST(Application, SentEventsAndUnknownExceptionsAreCaughtToo)
{
    test::ScriptedDialogs scripted;
    FailingObject target;
    QEvent first(QEvent::User);
    // The handler never returned a result, so the caller gets false, as for an event nobody
    // handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &first));
    target.throwNonStandard = true;
    QEvent second(QEvent::User);
    QCoreApplication::sendEvent(&target, &second);
    EXPECT_EQ(scripted.errors.size(), 2);
    // An int has no message to show, so a fixed text takes its place.
    EXPECT_EQ(scripted.errors.value(1), QStringLiteral("Unexpected error"));
}

TEST(Application, MessagesInCodePage1252AreShownAsTyped)
{
    test::ScriptedDialogs scripted;
    class Thrower final : public QObject
    {
    protected:
        void customEvent(QEvent *) override { throw RunTimeError(invalidDateMessage("\xE9t\xE9")); }
    } target;
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&target, &e);
    EXPECT_EQ(scripted.errors, QStringList{QString::fromUtf8("'été' is not a valid date")});
}

struct FormatCase
{
    const char *qt;
    char dateSep, timeSep;
    const char *expected;
};

// Minutes become "n" because "m" is the month here: "h:mm:ss AP t" turns into "h:nn:ss AMPM",
// losing the zone with its blank. The locale's own separator becomes "/" or ":", so "H.mm.ss"
// gives "h:nn:ss"; with 0 for the separator the dot in "d. MMM yyyy" stays. Quoted text moves into
// double quotes.
TEST(Application, QtFormatsBecomeThePlatformPatternLetters)
{
    const FormatCase cases[] = {
        {"M/d/yy", '/', 0, "m/d/yy"},
        {"dd.MM.yyyy", '.', 0, "dd/mm/yyyy"},
        {"yyyy-MM-dd", '-', 0, "yyyy/mm/dd"},
        {"dddd, MMMM d, yyyy", 0, 0, "dddd, mmmm d, yyyy"},
        {"dddd d 'de' MMMM 'de' yyyy", 0, 0, "dddd d \"de\" mmmm \"de\" yyyy"},
        {"h:mm:ss AP t", 0, ':', "h:nn:ss AMPM"},
        {"HH:mm", 0, ':', "hh:nn"},
        {"H.mm.ss", 0, '.', "h:nn:ss"},
        {"h 'o''clock'", 0, 0, "h \"o'clock\""},
        {"d. MMM yyyy", 0, 0, "d. mmm yyyy"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(patternFromQtFormat(QString::fromLatin1(c.qt), c.dateSep, c.timeSep), c.expected)
            << c.qt;
}

TEST(Application, RegionalSettingsComeFromTheLocale)
{
    const RegionalSettings us =
        regionalFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.dateSeparator, '/');
    EXPECT_EQ(us.timeSeparator, ':');
    EXPECT_EQ(us.shortDateFormat, "m/d/yy");
    EXPECT_EQ(us.longTimeFormat, "h:nn:ss AMPM");
    EXPECT_EQ(us.thousandSeparator, ',');
    EXPECT_EQ(us.timeAMString, "AM");
    // The name lists start at 0, with January and Sunday first, although Qt counts months from 1
    // and has Sunday as day 7.
    EXPECT_EQ(us.longMonthNames[0], "January");
    EXPECT_EQ(us.shortDayNames[0], "Sun");
    EXPECT_EQ(us.longDayNames[6], "Saturday");

    const RegionalSettings de = regionalFromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.dateSeparator, '.');
    EXPECT_EQ(de.decimalSeparator, ',');
    EXPECT_EQ(de.thousandSeparator, '.');
    EXPECT_EQ(de.longMonthNames[2], "M\xE4rz");
    EXPECT_EQ(de.longDayNames[0], "Sonntag");

    // A group separator the code page cannot hold becomes a blank, not a question mark.
    const RegionalSettings fr = regionalFromLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_NE(fr.thousandSeparator, '?');
    EXPECT_EQ(fr.longMonthNames[1], "f\xE9vrier");
}

} // namespace
} // namespace dayvex

int main(int argc, char **argv)
{
    // Set before the application is built, which is when Qt picks its platform. The final 0 keeps
    // a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    dayvex::DayvexApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
