// The interface in the user's language: which translation the start chooses, the finished
// translation files, the main window's menus and Preferences in German, French and Spanish with
// the English texts untouched, and the calendar's first names following the interface language.
#include "platform/interfacelanguage.h"

#include "browse/displaylists.h"
#include "browse/listprintlayout.h"
#include "calendar/plannercalendar.h"
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"
#include "editors/todopriority.h"
#include "items/daylists.h"
#include "items/icalimport.h"
#include "items/itemcommands.h"
#include "items/repeatrule.h"
#include "journal/frmedit.h"
#include "mainwindow/frmmain.h"
#include "mainwindowfixture.h"
#include "platform/ansi.h"
#include "platform/errortext.h"
#include "platform/helpwindow.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/frmabout.h"
#include "settings/languages.h"
#include "settings/notebook.h"
#include "settings/optionsfixture.h"
#include "settings/profilefile.h"
#include "store/backup.h"
#include "store/folderlock.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dayvex::test {

// Runs parts of the program under German, French, Spanish and English and compares the words they
// show with expected texts written here. The chosen translation is state of the whole application,
// so a test first puts it in force through a Translated object, then builds the window, dialog or
// core text it reads. When that object leaves its scope the program is back in English, and
// several tests repeat their reading then. Expected texts are UTF-8 literals, turned into QString
// for Qt's widgets and into ANSI bytes for the core's std::string texts. Separate tests read the
// translation files themselves for completeness.
const QString kTranslationsFolder = QStringLiteral(DAYVEX_TRANSLATIONS_DIR);

// Back to English after each test, so no other test of the program sees a translation.
class Translated
{
public:
    // The install runs in the member initialiser, so the translation is in force as soon as the
    // object exists. Anything that takes its words while it is being built must therefore be
    // created after this object.
    explicit Translated(const QStringList &languages)
        : language(installInterfaceTranslations(kTranslationsFolder, languages))
    {}
    // Asking for English from the same folder replaces what the constructor installed. A failed
    // ASSERT returns from the test body, and leaving the scope still runs this.
    ~Translated() { installInterfaceTranslations(kTranslationsFolder, {QStringLiteral("en")}); }
    // A copy would switch the program to English on its own destruction, while the first object is
    // still meant to hold its language.
    Translated(const Translated &) = delete;
    Translated &operator=(const Translated &) = delete;

    // The code the install returned, which may differ from what was asked for: "fr" for {"fr-CA"},
    // and "en" for {"it"}.
    const QString language;
};

// One list of wanted languages and the single language code that must come out of it.
struct ChoiceCase
{
    // Becomes the last part of the test's name, where gtest accepts only letters, digits and
    // underscores and no duplicates.
    const char *name;
    // In order of preference, best first; the list may be empty.
    QStringList languages;
    // The bare language code without a region, so "es_MX" is expected to give "es".
    const char *chosen;
};

class TranslationChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

// The user's languages in their order: the first one that is English or has a translation wins.
TEST_P(TranslationChoice, FirstLanguageWithATranslationOrEnglishWins)
{
    const Translated t(GetParam().languages);
    EXPECT_EQ(t.language, GetParam().chosen);
    // The language the install returned and the one the program reports afterwards must agree, as
    // other code asks the second.
    EXPECT_EQ(interfaceLanguage(), GetParam().chosen);
}

// The mixed lists pin the order. {"it", "pt_BR", "es"} passes over two languages without a
// translation and stops at "es", while {"en_GB", "de"} stops at English although German could be
// loaded. "C", a lone "it" and an empty list all end at "en".
INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationChoice,
    ::testing::Values(ChoiceCase{"German", {"de"}, "de"},
                      ChoiceCase{"GermanWithRegion", {"de_AT"}, "de"},
                      ChoiceCase{"FrenchOfCanada", {"fr-CA"}, "fr"},
                      ChoiceCase{"SpanishOfMexico", {"es_MX"}, "es"},
                      ChoiceCase{"UntranslatedThenSpanish", {"it", "pt_BR", "es"}, "es"},
                      ChoiceCase{"EnglishBeforeGerman", {"en_GB", "de"}, "en"},
                      ChoiceCase{"TheCLocale", {"C"}, "en"},
                      ChoiceCase{"NoTranslation", {"it"}, "en"},
                      ChoiceCase{"NoLanguage", {}, "en"}),
    [](const ::testing::TestParamInfo<ChoiceCase> &p) { return std::string(p.param.name); });

// Qt's own buttons and dialogs speak the same language as the program's windows.
TEST(InterfaceTranslations, QtsOwnTextsFollowTheProgramsLanguage)
{
    // The lookup uses a context of Qt's own, so it succeeds only if Qt's translation is loaded
    // beside the program's. For "en" the expected text is the key itself, because translate()
    // returns its source text when no translation matches.
    const std::pair<const char *, const char *> cases[] = {
        {"de", "&Ja"}, {"fr", "&Oui"}, {"es", "&Sí"}, {"en", "&Yes"}};
    for (const auto &[language, yes] : cases) {
        const Translated t({QString::fromLatin1(language)});
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(yes))
            << language;
    }
}

TEST(InterfaceTranslations, AMissingFolderLeavesEnglish)
{
    // German is asked for, but the folder holds nothing to load, so the result must name the
    // language really in force and not the one wanted. The lookup below then gives back its own
    // key.
    EXPECT_EQ(installInterfaceTranslations(QStringLiteral("/nonexistent"), {QStringLiteral("de")}),
              "en");
    EXPECT_EQ(QCoreApplication::translate("TfrmMain", "&File"), "&File");
}

// The text of the element the reader stands on: its characters, a <byte value="xd"/> as the
// character it stands for, and the text of each plural form one after another.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    // Depth starts at 1 for the element already entered. A nested start tag raises it and an end
    // tag lowers it, so the loop stops on the element's own end tag and the caller can read on
    // from there. The atEnd() check ends the loop on a file that is cut off or malformed, where
    // that tag would never come.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("byte"))
                text += QChar(xml.attributes().value(QLatin1String("value")).toUInt(nullptr, 16));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

// Every text of the program has a finished translation in each file, with its placeholders,
// its mnemonic and its doubled ampersands kept.
TEST(InterfaceTranslations, EachFileIsCompleteAndKeepsPlaceholdersAndMnemonics)
{
    // Matches a percent sign and one digit, so "%1" is compared but the count "%n" is not.
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    auto placeholders = [&](const QString &text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        // Sorting lets a translation change the word order: "%2 of %1" and "%1: %2" both become
        // the list %1, %2.
        found.sort();
        found.removeDuplicates(); // each plural form holds the count
        return found;
    };
    // An ampersand on its own marks the mnemonic; "&&" shows one.
    auto mnemonics = [](const QString &text) {
        // The pairs go first, so that only single ampersands are counted. "Save && E&xit" loses
        // its pair and counts 1; counting straight away would give 3.
        return QString(text).remove(QStringLiteral("&&")).count(QLatin1Char('&'));
    };
    for (const char *language : {"de", "fr", "es"}) {
        SCOPED_TRACE(language);
        QFile file(QStringLiteral(DAYVEX_TS_DIR "/dayvex_%1.ts").arg(QLatin1String(language)));
        // An ASSERT, as the checks below would have nothing to read. It also ends the test for the
        // languages still to come.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int messages = 0;
        // Holds the latest source text until its translation element arrives, so the pairing
        // relies on the source standing before the translation within a message.
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("TS")) {
                EXPECT_EQ(xml.attributes().value(QLatin1String("language")),
                          QLatin1String(language));
            } else if (xml.name() == QLatin1String("source")) {
                source = elementText(xml);
            } else if (xml.name() == QLatin1String("translation")) {
                ++messages;
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                const QString translation = elementText(xml);
                SCOPED_TRACE(source.toStdString());
                // Qt's translation files mark a message as unfinished, vanished or obsolete in
                // this attribute and leave it out for a finished one. An entry for a text that has
                // gone from the program therefore fails here too, until it is removed from the
                // file.
                EXPECT_TRUE(type.isEmpty()) << "marked " << type.toStdString();
                EXPECT_FALSE(translation.isEmpty());
                EXPECT_EQ(placeholders(translation), placeholders(source));
                EXPECT_EQ(mnemonics(translation), mnemonics(source)) << translation.toStdString();
                // Compared apart from the mnemonics, because the count above drops the pairs and
                // would not notice a lost one.
                EXPECT_EQ(translation.count(QStringLiteral("&&")),
                          source.count(QStringLiteral("&&")));
                EXPECT_EQ(translation.startsWith(QLatin1Char(' ')),
                          source.startsWith(QLatin1Char(' ')))
                    << "a text joined to another keeps its leading space";
            }
        }
        // A syntax error also makes atEnd() true and ends the loop quietly. Without this check a
        // broken file would pass on the messages read before the error.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // A well-formed file without a single message would otherwise pass, since the checks in
        // the loop would not run.
        EXPECT_GT(messages, 0);
    }
}

// The core's English error texts reach the error box in the interface language, with their
// number, value and path kept; English and unknown texts are shown exactly as they are.
TEST(InterfaceTranslations, ErrorTextsOfTheCoreAreTranslatedAtTheBox)
{
    // The awkward cases are those where the variable part looks like something else: a path that
    // itself holds ": ", a quoted value with a colon in it, and a value "%1" that must not be
    // taken for a placeholder. "Something else: File not found" stays English, because a known
    // text at the end of an unknown one must not be translated by itself.
    const std::pair<const char *, const char *> cases[] = {
        {"File not found", "Datei nicht gefunden"},
        {"Disk full: /data/ApptList.dat", "Datenträger voll: /data/ApptList.dat"},
        {"I/O error 5", "E/A-Fehler 5"},
        {"I/O error 5: /data/x: y", "E/A-Fehler 5: /data/x: y"},
        {"'12: x' is not a valid integer value", "„12: x“ ist kein gültiger Ganzzahlwert"},
        {"'%1' is not a valid date", "„%1“ ist kein gültiges Datum"},
        {"Unexpected error", "Unerwarteter Fehler"},
        {"Something else: File not found", "Something else: File not found"},
        {"", ""},
    };
    {
        // The inner block ends the German translation before the second loop, which expects the
        // same inputs back unchanged.
        const Translated t({QStringLiteral("de")});
        for (const auto &[english, german] : cases)
            EXPECT_EQ(errorText(QString::fromUtf8(english)), QString::fromUtf8(german)) << english;
    }
    for (const auto &[english, german] : cases)
        EXPECT_EQ(errorText(QString::fromUtf8(english)), QString::fromUtf8(english)) << english;
}

// --- texts of the core --------------------------------------------------------------------------

// What the core says in one language: a backup report line, the restore warning, an import
// summary, the Display All caption, a day's marks read aloud, a priority, the already-open
// message and a print heading.
struct CoreTexts
{
    // Names the translation to install and also serves as the last part of the test's name.
    const char *language;
    const char *backupLine;
    const char *noBackup;
    const char *importSummary;
    const char *displayAllCaption;
    const char *dayMarks;
    const char *firstPriority;
    const char *alreadyOpen;
    const char *printHeading;
};

// Builds the eight texts from fixed inputs, so that between two calls only the language can make a
// difference. The texts are compared by position, so their order here must match the order in
// ansi().
std::vector<std::string> coreTextsNow()
{
    // The summary takes its numbers from two places: the series and the cut titles from the plan,
    // the added and skipped counts from the result. 12, 1 and an unset 0 make it use the plural,
    // the singular and the form for zero.
    ImportTally plan;
    plan.series = 1;
    plan.titlesCut = 2;
    ImportResult result;
    result.appointmentsAdded = 12;
    result.toDosAdded = 1;
    result.alreadyThere = 3;
    // The list is left empty, so its caption is the one for no items, "0 Appointments".
    DisplayAllList appointments(DisplayAllList::Kind::Appointments);
    DayListState marks;
    // The index must be the day passed to dayMarksSummary below, 7 in both places; another day's
    // marks would be empty.
    marks.ApptDayMarks[7].count = 2;
    marks.ToDoDayMarks[7].count = 1;
    // A message's lines are parted by carriage returns; the third follows the header.
    const auto thirdLine = [](const std::string &message) {
        // The inner find gives the first return, the outer one the second, and the line starts
        // just after it. In "A\rB\rC\rD" the returns stand at 1 and 3, so from is 4 and the result
        // is "C". If no further return follows, find gives npos, and substr cuts the oversized
        // length at the end of the message.
        const std::size_t from = message.find('\r', message.find('\r') + 1) + 1;
        return message.substr(from, message.find('\r', from) - from);
    };
    // US settings are passed for the date, so the heading ends in 3/5/2024 whatever the language
    // and only its words can change.
    return {thirdLine(backupReport(BackupCounts{5, 4, 1, 1})),
            thirdLine(noBackupFilesWarning()),
            importSummary(plan, result),
            appointments.caption(),
            dayMarksSummary(marks, 7),
            priorityCaption(0),
            alreadyOpenMessage("/data/"),
            apptPrintHeading(encodeDate(2024, 3, 5), RegionalSettings::us())};
}

// The core's texts are ANSI bytes, while the literals here are UTF-8. Without the conversion a
// word such as "für" would never match, since its umlaut takes two bytes in UTF-8 and one in ANSI.
std::vector<std::string> ansi(const CoreTexts &t)
{
    std::vector<std::string> texts;
    for (const char *text : {t.backupLine, t.noBackup, t.importSummary, t.displayAllCaption,
                             t.dayMarks, t.firstPriority, t.alreadyOpen, t.printHeading})
        texts.push_back(toAnsi(QString::fromUtf8(text)));
    return texts;
}

// Not a case of its own: it is what coreTextsNow() must return after the translation of a case has
// been removed. A field added to CoreTexts needs a value here as well as in the three cases below.
const CoreTexts kEnglishCore{
    "en",
    "Appointments Processed:\t5",
    "There are no backup files to restore!",
    "Added: 12 appointments, 1 to-do item, 0 journal days.\nSeries kept whole, with their "
    "rules and exceptions: 1.\nSkipped: 3 already in Dayvex.\nCut: 2 "
    "titles to 50 characters.",
    "0 Appointments",
    "2 appointments, 1 to-do item",
    "Critical",
    "Dayvex is already open on the folder /data/. Use that window, or close it before starting "
    "another",
    "Appointments for 3/5/2024"};

class CoreTextLanguage : public ::testing::TestWithParam<CoreTexts>
{
};

// The core builds these without Qt; the window program's translation words them, and the
// English comes back exactly as the core writes it once the translation is gone.
TEST_P(CoreTextLanguage, ReportsSummariesAndCaptionsFollowTheInterfaceLanguage)
{
    {
        const Translated t({QString::fromLatin1(GetParam().language)});
        EXPECT_EQ(coreTextsNow(), ansi(GetParam()));
    }
    // Runs after the block has ended the translation. A text that the core kept from the first
    // call instead of wording it anew would show up here in the wrong language.
    EXPECT_EQ(coreTextsNow(), ansi(kEnglishCore));
}

// The zero shows why plural forms are left to the language: German writes "0 Tagebuchtage" in the
// plural, French "0 jour de journal" in the singular.
INSTANTIATE_TEST_SUITE_P(
    Languages, CoreTextLanguage,
    ::testing::Values(
        CoreTexts{
            "de", "Termine verarbeitet:\t5",
            "Es gibt keine Sicherungsdateien zum Wiederherstellen!",
            "Hinzugefügt: 12 Termine, 1 Aufgabe, 0 Tagebuchtage.\nSerien ganz übernommen, mit "
            "ihren Regeln und Ausnahmen: 1.\nÜbersprungen: 3 schon in "
            "Dayvex.\nGekürzt: 2 Titel auf 50 Zeichen.",
            "0 Termine", "2 Termine, 1 Aufgabe", "Kritisch",
            "Dayvex ist bereits für den Ordner /data/ geöffnet. Verwenden Sie dieses "
            "Fenster oder schließen Sie es, bevor Sie ein weiteres starten",
            "Termine am 3/5/2024"},
        CoreTexts{"fr", "Rendez-vous traités :\t5",
                  "Il n'y a aucun fichier de sauvegarde à restaurer !",
                  "Ajouté : 12 rendez-vous, 1 tâche, 0 jour de journal.\nSéries gardées entières, "
                  "avec leurs règles et exceptions : 1.\nIgnoré : 3 déjà "
                  "dans Dayvex.\nRaccourci : 2 titres à 50 caractères.",
                  "0 rendez-vous", "2 rendez-vous, 1 tâche", "Critique",
                  "Dayvex est déjà ouvert sur le dossier /data/. Utilisez cette fenêtre ou "
                  "fermez-la avant d'en ouvrir une autre",
                  "Rendez-vous du 3/5/2024"},
        CoreTexts{"es", "Citas procesadas:\t5", "¡No hay copias de seguridad que restaurar!",
                  "Añadido: 12 citas, 1 tarea, 0 días de diario.\nSeries conservadas enteras, "
                  "con sus reglas y excepciones: 1.\nOmitido: 3 ya en "
                  "Dayvex.\nRecortado: 2 títulos a 50 caracteres.",
                  "0 citas", "2 citas, 1 tarea", "Crítica",
                  "Dayvex ya está abierto en la carpeta /data/. Use esa ventana o ciérrela antes "
                  "de abrir otra",
                  "Citas del 3/5/2024"}),
    [](const ::testing::TestParamInfo<CoreTexts> &p) { return std::string(p.param.language); });

// A repeat rule in words, as the editors show it: the rule's pieces are worded in the interface
// language, with the names of its days and months.
TEST(RepeatRuleLanguage, RulesInWordsFollowTheInterfaceLanguage)
{
    RepeatRule weekly;
    weekly.kind = RepeatKind::Weekly;
    weekly.interval = 2;
    // One bit for a weekday: bit 1 comes out as Monday and bit 4 as Thursday, so the mask is 2 +
    // 16 = 18.
    weekly.weekdays = (1u << 1) | (1u << 4);
    weekly.end = RepeatEnd::OnDate;
    weekly.until = encodeDate(2027, 6, 30);
    RepeatRule monthly;
    monthly.kind = RepeatKind::Monthly;
    monthly.monthly = MonthlyForm::WeekdayOfMonth;
    // -1 stands for the last such weekday of the month, and weekday 5 is Friday, which gives "the
    // last Friday". The interval is left at its default and is worded as "Every month".
    monthly.week = -1;
    monthly.weekday = 5;
    RepeatRule yearly;
    yearly.kind = RepeatKind::Yearly;
    yearly.monthDay = 29;
    yearly.month = 2;
    // The count is worded because the end is AfterCount, as the date of the weekly rule is with
    // OnDate. The monthly rule sets no end, and its sentence has no ending.
    yearly.end = RepeatEnd::AfterCount;
    yearly.count = 10;
    // A lambda, so that the rules are worded again inside each turn of the loop, after that turn's
    // translation is in force. The rules themselves do not change.
    const auto words = [&] {
        return std::vector<std::string>{ruleInWords(weekly), ruleInWords(monthly),
                                        ruleInWords(yearly)};
    };
    const std::pair<const char *, std::vector<const char *>> cases[] = {
        {"de",
         {"Alle 2 Wochen am Montag und Donnerstag, bis 30. Juni 2027",
          "Jeden Monat am letzten Freitag", "Jedes Jahr am 29. Februar, 10-mal"}},
        {"fr",
         {"Toutes les 2 semaines le lundi et jeudi, jusqu'au 30 juin 2027",
          "Chaque mois le dernier vendredi", "Chaque année le 29 février, 10 fois"}},
        {"es",
         {"Cada 2 semanas el lunes y jueves, hasta el 30 de junio de 2027",
          "Cada mes el último viernes", "Cada año el 29 de febrero, 10 veces"}},
        {"en",
         {"Every 2 weeks on Monday and Thursday, until 30 June 2027",
          "Every month on the last "
          "Friday",
          "Every year on 29 February, 10 times"}},
    };
    for (const auto &[language, expected] : cases) {
        SCOPED_TRACE(language);
        const Translated t({QString::fromLatin1(language)});
        std::vector<std::string> ansiExpected;
        for (const char *text : expected)
            ansiExpected.push_back(toAnsi(QString::fromUtf8(text)));
        EXPECT_EQ(words(), ansiExpected);
    }
}

// --- the main window ---------------------------------------------------------------------------

struct MenuTexts
{
    // Given to the translation install and used as the last part of the test's name.
    const char *language;
    // The menu bar's captions, File to Tool Bars.
    std::vector<const char *> menuBar;
    // File's Exit, Options' Preferences and its hint, the appointment bar's first hint.
    const char *exit;
    const char *preferences;
    const char *preferencesHint;
    const char *newAppointmentHint;
    // The list headers of a day without items.
    const char *noAppointments;
    const char *noToDoItems;
};

// What the window must say once a case's translation is gone, so it is checked after each of the
// three languages.
const MenuTexts kEnglish{
    "en",
    {"&File", "&Appointments", "&To Do Items", "&Options", "&Help", "Tool &Bars"},
    "E&xit",
    "Pr&eferences...",
    "Dayvex preferences...",
    "Add new appointment...",
    "0 Appointments",
    "0 To Do Items"};

// The window fixture already brings gtest's Test base. WithParamInterface adds only GetParam(),
// where TestWithParam would bring in a second Test base.
class MainWindowLanguage : public MainWindowFixture, public ::testing::WithParamInterface<MenuTexts>
{
protected:
    static QStringList menuBarTexts(const TfrmMain &w)
    {
        QStringList texts;
        // These are object names, not captions. They stay English under a translation, so the same
        // lookup works for each language.
        for (const char *name : {"File Menu", "Appointment Menu", "To Do Items Menu",
                                 "Options Menu", "Help Menu", "Tool Bars Menu"}) {
            const auto *b = w.findChild<QToolButton *>(QString::fromLatin1(name));
            // A button that is not found puts a marker such as "(missing Help Menu)" into the
            // list, so the comparison fails with its name instead of the test crashing on a null
            // pointer.
            texts << (b ? b->text() : QStringLiteral("(missing %1)").arg(QLatin1String(name)));
        }
        return texts;
    }
    static void expectTexts(const TfrmMain &w, const MenuTexts &expected)
    {
        // Each caption shows whole on its fixed-width button.
        for (const QToolButton *b : w.barMainMenu->findChildren<QToolButton *>()) {
            // The mnemonic's ampersand is not drawn as a character, so it must not count towards
            // the width.
            const QString shown = QString(b->text()).remove(QLatin1Char('&'));
            // Six pixels of the button's inner width are held back from the text: with 60 inside,
            // a caption may take up to 54. A longer translation has to be shortened, as the button
            // does not grow.
            EXPECT_LE(b->fontMetrics().horizontalAdvance(shown), b->contentsRect().width() - 6)
                << shown.toStdString();
        }
        QStringList menuBar;
        for (const char *text : expected.menuBar)
            menuBar << QString::fromUtf8(text);
        EXPECT_EQ(menuBarTexts(w), menuBar);
        EXPECT_EQ(w.mniExit->text(), QString::fromUtf8(expected.exit));
        EXPECT_EQ(w.mniPreferences->text(), QString::fromUtf8(expected.preferences));
        EXPECT_EQ(w.mniPreferences->statusTip(), QString::fromUtf8(expected.preferencesHint));
        EXPECT_EQ(w.btnApptNew->toolTip(), QString::fromUtf8(expected.newAppointmentHint));
        // The headers hold a count, so these two lines are right only for a day without items; the
        // test using them writes no data.
        EXPECT_EQ(w.pnlAppts->text(), QString::fromUtf8(expected.noAppointments));
        EXPECT_EQ(w.pnlToDo->text(), QString::fromUtf8(expected.noToDoItems));
    }
};

TEST_P(MainWindowLanguage, MenusAndHintsFollowTheInterfaceLanguageAndEnglishStaysExact)
{
    {
        const Translated t({QString::fromLatin1(GetParam().language)});
        // Stops at once if another language was chosen, instead of reporting a failure for nearly
        // every caption.
        ASSERT_EQ(t.language, GetParam().language);
        expectTexts(open(), GetParam());
        // The window is destroyed while its translation is still in force. The check after the
        // block then reads a window built anew, not one whose captions were set in the earlier
        // language.
        win_.reset();
    }
    // The same window built after the translation is gone speaks the English of the sources.
    expectTexts(open(), kEnglish);
}

// The mnemonics of a bar must differ from one another, so they do not always sit on the first
// letter: Spanish has "A&yuda" because "&Archivo" already takes the A.
INSTANTIATE_TEST_SUITE_P(
    Languages, MainWindowLanguage,
    ::testing::Values(
        MenuTexts{"de",
                  {"&Datei", "&Termine", "&Aufgaben", "&Optionen", "&Hilfe", "&Symbolleisten"},
                  "&Beenden",
                  "&Einstellungen...",
                  "Dayvex-Einstellungen...",
                  "Neuen Termin hinzufügen...",
                  "0 Termine",
                  "0 Aufgaben"},
        MenuTexts{"fr",
                  {"&Fichier", "&Rendez-vous", "&Tâches", "&Options", "A&ide", "&Barres"},
                  "&Quitter",
                  "&Préférences...",
                  "Préférences de Dayvex...",
                  "Ajouter un rendez-vous...",
                  "0 rendez-vous",
                  "0 tâche"},
        MenuTexts{"es",
                  {"&Archivo", "&Citas", "&Tareas", "&Opciones", "A&yuda", "&Barras"},
                  "&Salir",
                  "&Preferencias...",
                  "Preferencias de Dayvex...",
                  "Añadir una cita nueva...",
                  "0 citas",
                  "0 tareas"}),
    [](const ::testing::TestParamInfo<MenuTexts> &p) { return std::string(p.param.language); });

using ListHeaderLanguage = MainWindowFixture;

// The headers count in the language's plural forms; in English they stay the core's own texts.
TEST_F(ListHeaderLanguage, CountsUseTheLanguagesPluralForms)
{
    // Two appointments and one to-do item ask for a plural and a singular at once. The files are
    // written before open(), so that the window finds them when it starts.
    writeAppts(apptBytes(0, day(5), "09:30 am", "Dentist") +
               apptBytes(1, day(5), "12:00 pm", "Lunch"));
    writeToDos(toDoBytes(0, day(5), "1", "Call bank"));
    {
        const Translated t({QStringLiteral("de")});
        TfrmMain &w = open();
        EXPECT_EQ(w.pnlAppts->text(), "2 Termine");
        EXPECT_EQ(w.pnlToDo->text(), "1 Aufgabe");
        win_.reset();
    }
    TfrmMain &w = open();
    EXPECT_EQ(w.pnlAppts->text(), "2 Appointments");
    EXPECT_EQ(w.pnlToDo->text(), "1 To Do Item");
}

using MainToolBarLanguage = MainWindowFixture;

// The customising dialog shows the bar's sections and captions in the interface language, while
// the settings file lists the shown buttons by names that stay the same in every language: a
// layout stored in English comes back under German, and German stores the same keys.
TEST_F(MainToolBarLanguage, CaptionsAndSectionsAreTranslatedAndTheStoredLayoutIsNot)
{
    std::vector<std::pair<std::string, std::string>> english;
    {
        TfrmMain &w = open();
        // Hiding one button makes the stored layout differ from the default, so the restore under
        // German has something visible to bring back.
        w.barMain->setButtonShown(QStringLiteral("btnSetupPrinter"), false);
        english = w.barMain->layoutKeys();
        win_.reset();
    }
    // Guards the access to element 5 below.
    ASSERT_GT(english.size(), 6u);
    // The prefix is 16 characters long, the 15 of the button's name and the comma after it. It
    // shows that the stored value lists names and not captions.
    EXPECT_EQ(english[5].second.substr(0, 16), "btnBackupDayvex,");

    const Translated t({QStringLiteral("de")});
    TfrmMain &w = open();
    EXPECT_EQ(w.barMain->sections(),
              QStringList({QString::fromUtf8("Menü Datei"), QString::fromUtf8("Menü Optionen"),
                           QString::fromUtf8("Menü Hilfe")}));
    EXPECT_EQ(w.barMain->buttonCaptions(QString::fromUtf8("Menü Datei")),
              QStringList({"Dayvex sichern", "Dayvex wiederherstellen", "Symbolleiste anpassen",
                           "Drucker einrichten", "Dayvex beenden"}));
    const QToolButton *backup = w.barMain->button(QStringLiteral("btnBackupDayvex"));
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->toolTip(), "Dayvex-Datenbank sichern...");
    EXPECT_EQ(w.barMain->buttonAction(QStringLiteral("btnToday")), w.mniToday);

    // Stands in for the settings file: it looks a key up in the layout saved under English and
    // returns nullopt for one that is not there.
    w.barMain->restoreLayoutKeys([&english](const std::string &key) -> std::optional<std::string> {
        for (const auto &[k, v] : english)
            if (k == key)
                return v;
        return std::nullopt;
    });
    EXPECT_FALSE(w.barMain->isButtonShown(QStringLiteral("btnSetupPrinter")));
    EXPECT_TRUE(w.barMain->isButtonShown(QStringLiteral("btnBackupDayvex")));
    // After the restore, the German window must give exactly the keys and values that the English
    // one gave.
    EXPECT_EQ(w.barMain->layoutKeys(), english);

    // The dialog has the window as its parent and is owned here too. That is sound because the
    // pointer goes first, at the end of the test, and a destroyed QObject takes itself off its
    // parent's list.
    std::unique_ptr<QDialog> dialog(w.barMain->createCustomizeDialog(&w));
    const auto *categories = dialog->findChild<QListWidget *>(QStringLiteral("lstCategories"));
    const auto *buttons = dialog->findChild<QListWidget *>(QStringLiteral("lstButtons"));
    ASSERT_TRUE(categories && buttons);
    EXPECT_EQ(categories->item(0)->text(), QString::fromUtf8("Menü Datei"));
    EXPECT_EQ(buttons->item(0)->text(), "Dayvex sichern");
}

// The sections of the editors' tool bars, as their customising dialogs show them.
TEST(EditorToolBarLanguage, SectionsFollowTheInterfaceLanguage)
{
    test::TempFolder dir;
    ItemCommands items;
    items.setDataFolder(dir.path());
    // The folder has to be set first, since the files are created in it. The editors below work on
    // these items.
    items.createMissingFiles();
    const std::pair<const char *, std::vector<const char *>> cases[] = {
        {"de",
         {"Termin", "Aufgabe", "Menü Datei", "Menü Bearbeiten", "Menü Zeichen", "Menü Suchen"}},
        {"fr",
         {"Rendez-vous", "Tâche", "Menu Fichier", "Menu Édition", "Menu Caractère",
          "Menu Recherche"}},
        {"es", {"Cita", "Tarea", "Menú Archivo", "Menú Editar", "Menú Carácter", "Menú Buscar"}},
        {"en",
         {"Appointment", "To Do Item", "File Menu", "Edit Menu", "Character Menu", "Search Menu"}},
    };
    for (const auto &[language, sections] : cases) {
        SCOPED_TRACE(language);
        // Declared before the three editors and inside the loop, so they are built under this
        // language and destroyed before it is taken away.
        const Translated t({QString::fromLatin1(language)});
        TfrmApptItem appointment(items, {}, false);
        TfrmToDoList toDo(items, {});
        TfrmEdit journal(nullptr, dir.path() + "/Journal/20241203.txt", encodeDate(2024, 3, 12));
        // The lists are joined in a fixed order, the appointment editor's section, the to-do
        // editor's and then the journal's four, and the expected row has to follow the same order.
        QStringList shown = appointment.barAppt->sections() + toDo.barToDo->sections() +
                            journal.barEdit->sections();
        QStringList expected;
        for (const char *section : sections)
            expected << QString::fromUtf8(section);
        EXPECT_EQ(shown, expected);
    }
}

// The About box has a fixed size: each of its labels shows its whole text in each language.
TEST(AboutBoxLanguage, EveryTextFitsItsLabel)
{
    test::TempFolder dir;
    for (const char *language : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(language);
        const Translated t({QString::fromLatin1(language)});
        TfrmAbout about(dir.path());
        about.show();
        for (const QLabel *label : about.findChildren<QLabel *>()) {
            // Labels without text or with a picture have no words to measure.
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const QRect room = label->contentsRect();
            // Asks the font for the space the text takes within the label's own area, wrapped only
            // where the label wraps. A wrapped text that is too long shows up in the height; a
            // single word too wide to break shows up in the width.
            const QRect needed = label->fontMetrics().boundingRect(
                room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                label->text());
            EXPECT_LE(needed.height(), room.height()) << label->text().toStdString();
            EXPECT_LE(needed.width(), room.width()) << label->text().toStdString();
        }
    }
}

// --- help pages ----------------------------------------------------------------------------------

// Each language has every English page, and the help window opens those of the interface
// language, English otherwise; a page's links stay among the pages of its language.
TEST(HelpPagesLanguage, EachLanguageHasEveryPageAndTheWindowShowsThem)
{
    HelpWindow probe;
    // The list of English pages is the measure for the other languages: a page added to the help
    // must be added to each translated folder too. QDir::Files keeps the language folders
    // themselves out of the list.
    const QStringList english =
        QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
    // With an empty list the comparisons and loops below would prove nothing.
    ASSERT_GE(english.size(), 10);
    // Italian has no translation, so its case checks that the window falls back to the English
    // pages.
    const std::pair<const char *, const char *> cases[] = {
        {"de", "Inhalt der Dayvex-Hilfe"},
        {"fr", "Sommaire de l'aide de Dayvex"},
        {"es", "Contenido de la ayuda de Dayvex"},
        {"it", "Dayvex Help Contents"},
    };
    for (const auto &[language, contents] : cases) {
        SCOPED_TRACE(language);
        const Translated t({QString::fromLatin1(language)});
        if (t.language != QLatin1String("en")) {
            EXPECT_EQ(QDir(QStringLiteral(":/help/") + t.language)
                          .entryList({QStringLiteral("*.html")}, QDir::Files),
                      english);
        }
        HelpWindow help;
        EXPECT_EQ(help.contentsList()->count(), english.size());
        EXPECT_EQ(help.contentsList()->item(0)->text(), QString::fromUtf8(contents));
        EXPECT_EQ(help.currentPage().fileName(), "index.html");
        // English pages lie directly in the help folder and the others in a folder named by their
        // code, so German starts at /help/de/index.html.
        const QString folder = t.language == QLatin1String("en")
                                   ? QStringLiteral("/help/")
                                   : QStringLiteral("/help/%1/").arg(t.language);
        EXPECT_EQ(help.currentPage().path(), folder + QStringLiteral("index.html"));
        for (int i = 0; i < help.contentsList()->count(); ++i) {
            // The list items carry the address of their page as user data, so pages are opened by
            // it and not by their translated titles.
            const QUrl page = help.contentsList()->item(i)->data(Qt::UserRole).toUrl();
            help.openPage(page);
            const QString text = help.browser()->toPlainText();
            EXPECT_FALSE(text.trimmed().isEmpty()) << page.toString().toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("{{"))) << page.toString().toStdString();
        }
        help.showHelpOnHelp();
        EXPECT_EQ(help.currentPage().path(), folder + QStringLiteral("howtousehelp.html"));
        // Every link of the contents page leads to a page of the same language.
        help.showContents();
        const QString html = help.browser()->toHtml();
        for (const QString &name : english) {
            if (name != QLatin1String("index.html")) {
                // The link must be the bare file name. Such a link is resolved against the page it
                // stands on, which keeps the reader in the folder of the current language.
                EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1\"").arg(name)))
                    << name.toStdString();
            }
        }
        // The expected caption comes from the same lookup as the window's, so this shows that the
        // tab is translated, not which word it uses. For Italian the lookup returns "&Contents".
        EXPECT_EQ(help.tabs()->tabText(0), QCoreApplication::translate("HelpWindow", "&Contents"));
    }
}

using CalendarNamesOfTheInterface = MainWindowFixture;

// A first start shows the month and day names of the interface language; names stored in the
// settings file stay whatever the interface language.
TEST_F(CalendarNamesOfTheInterface, FollowTheLanguageUntilTheSettingsFileHasNames)
{
    ProfileFile stored;
    {
        TfrmMain &english = open();
        EXPECT_EQ(english.calMain->MonthNames().value(0), "January");
        // Saves the English names before the window is dropped; they play the settings file of an
        // earlier start.
        english.strMain->storeTo(stored, false);
        win_.reset();
    }
    const Translated t({QStringLiteral("es")});
    TfrmMain &spanish = open();
    EXPECT_EQ(spanish.calMain->MonthNames().value(0), "Enero");
    // Index 3 is Wednesday, as the day names begin with Sunday.
    EXPECT_EQ(spanish.calMain->DayTitles().value(3), QString::fromUtf8("Miércoles"));
    // Up to here the names came from the interface language. Restoring must replace them with the
    // stored English ones although Spanish is still in force.
    spanish.strMain->restoreFrom(stored);
    EXPECT_EQ(spanish.calMain->MonthNames().value(0), "January");
    EXPECT_EQ(spanish.calMain->DayTitles().value(3), "Wednesday");
}

TEST(CalendarLanguageOfTheInterface, BuiltInNamesWhereTheProgramHasThem)
{
    // The region is ignored whether it follows an underscore or a hyphen. "esperanto" starts with
    // "es" but must give English, so comparing only the first two letters would be wrong. An empty
    // code gives English as well.
    const std::pair<const char *, CalendarLanguage> cases[] = {
        {"es", CalendarLanguage::Spanish},        {"es_MX", CalendarLanguage::Spanish},
        {"fr-CA", CalendarLanguage::French},      {"fr", CalendarLanguage::French},
        {"de", CalendarLanguage::German},         {"de_CH", CalendarLanguage::German},
        {"en", CalendarLanguage::English},        {"", CalendarLanguage::English},
        {"esperanto", CalendarLanguage::English},
    };
    for (const auto &[code, language] : cases)
        EXPECT_EQ(calendarLanguageFor(code), language) << code;
}

// --- Preferences ---------------------------------------------------------------------------------

using PreferencesLanguage = OptionsFixture;

// The pages show translated captions but the settings file keeps the English ones, so a page
// stored under one language opens under another.
TEST_F(PreferencesLanguage, PagesShowTranslatedCaptionsAndStoreTheEnglishOnes)
{
    const Translated t({QStringLiteral("de")});
    // The fixture built its dialog before the test body ran, and so in English. Tearing it down
    // and setting it up again by hand gives one built under German; gtest's own TearDown at the
    // end then removes this second dialog.
    TearDown();
    SetUp();
    QStringList pages;
    for (int i = 0; i < dlg->nbkOptions->count(); ++i)
        pages << dlg->nbkOptions->tabText(i);
    EXPECT_EQ(pages, QStringList({"&Allgemein", "&Steuerung", "&Farbe/Schrift", "S&onstiges",
                                  "S&prachen", "&Titel", "Tages&text"}));
    EXPECT_EQ(dlg->windowTitle(), "Dayvex-Einstellungen");
    EXPECT_EQ(dlg->radSpanish->text(), "Spanisch");
    EXPECT_EQ(dlg->mniLanguage->text(), "S&prachen");

    // Chooses a page other than the first through its menu command, so that the stored page is one
    // the test picked.
    dlg->mniMisc->trigger();
    EXPECT_EQ(dlg->nbkOptions->tabText(dlg->nbkOptions->currentIndex()), "S&onstiges");
    ProfileFile profile;
    dlg->strOptions->storeTo(profile, false);
    // The page on screen reads "S&onstiges", but the stored value is the English caption with its
    // ampersand. That value is the key by which the page is found again, so changing an English
    // caption would orphan stored choices.
    EXPECT_EQ(profile.read("Preferences", "nbkOptions_ActivePage"), "&Misc");

    // The opposite direction: English captions written into the profile must select the German
    // pages "S&prachen" and "Monat 2".
    profile.write("Preferences", "nbkOptions_ActivePage", "&Languages");
    profile.write("Preferences", "nbkCustom_ActivePage", "Month 2");
    dlg->strOptions->restoreFrom(profile);
    EXPECT_EQ(dlg->nbkOptions->tabText(dlg->nbkOptions->currentIndex()), "S&prachen");
    EXPECT_EQ(dlg->nbkCustom->tabText(dlg->nbkCustom->currentIndex()), "Monat 2");
    // The custom names start as the English names: they are the calendar's data, not its text.
    EXPECT_EQ(dlg->edtJanuary->text(), "January");
}

// Every page's caption shows whole, in each language, on the dialog's own width.
TEST_F(PreferencesLanguage, PageCaptionsFitTheDialogInEachLanguage)
{
    for (const char *language : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(language);
        const Translated t({QString::fromLatin1(language)});
        // The dialog is rebuilt in each turn, because the one at hand was made under the language
        // before.
        TearDown();
        SetUp();
        dlg->show();
        // The size hint is the width the tabs need side by side. If it exceeds the notebook, some
        // captions would be cut or have to be scrolled to.
        EXPECT_LE(dlg->nbkOptions->tabBar()->sizeHint().width(), dlg->nbkOptions->width());
        const QString close = dlg->btnOK->text();
        EXPECT_LE(dlg->btnOK->fontMetrics().horizontalAdvance(close),
                  dlg->btnOK->contentsRect().width())
            << close.toStdString();
    }
}

// Without a stored choice, the language page checks the interface language's names.
TEST_F(PreferencesLanguage, TheFirstLanguageChoiceFollowsTheInterface)
{
    // Pointers to members name a button without needing a dialog. Plain pointers would dangle, as
    // the loop destroys and rebuilds the dialog in each turn.
    const std::pair<const char *, QRadioButton * TfrmOptions::*> cases[] = {
        {"fr", &TfrmOptions::radFrench},
        {"es", &TfrmOptions::radSpanish},
        {"de", &TfrmOptions::radGerman},
        {"en", &TfrmOptions::radEnglish},
    };
    for (const auto &[language, checked] : cases) {
        SCOPED_TRACE(language);
        const Translated t({QString::fromLatin1(language)});
        TearDown();
        SetUp();
        // Applies the member pointer to the dialog SetUp has just built, in which no stored choice
        // has been restored.
        EXPECT_TRUE(((*dlg).*checked)->isChecked());
    }
}

} // namespace dayvex::test
