/*
 * Keeps the program going when an event handler throws, and derives its regional settings from the
 * system locale. For the latter, fillRegionalFromSystem passes the locale to regionalFromLocale,
 * which first finds the date and time separators and then uses them to translate Qt's format
 * strings into the program's own patterns. Names and am/pm texts go through toAnsi, so the
 * settings hold code-page bytes.
 */
#include "platform/application.h"

#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/errortext.h"

#include <exception>

namespace dayvex {

// QApplication keeps referring to argc and argv, so argc is taken by reference and both must
// outlive this object.
DayvexApplication::DayvexApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool DayvexApplication::notify(QObject *receiver, QEvent *event)
{
    // The error box runs its own event loop, which comes back through here, so an error
    // inside it is caught the same way instead of ending the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        dialogs().error(nullptr, errorText(fromAnsi(e.what())));
    } catch (...) {
        dialogs().error(nullptr, errorText(QStringLiteral("Unexpected error")));
    }
    // After an exception the event counts as not handled.
    return false;
}

namespace {

bool isQtPatternLetter(QChar c)
{
    return QStringLiteral("dMyhHmszAaPpt").contains(c);
}

// Appends text as a literal of the program's pattern language.
void appendLiteral(std::string &out, const QString &text)
{
    // An empty text adds nothing, not even a pair of quotes.
    if (text.isEmpty())
        return;
    const std::string bytes = toAnsi(text);
    // Double quotes are preferred; a text that contains one is put in single quotes instead. The
    // pattern has no escape here, so a text with both kinds has its apostrophes turned into "?",
    // which keeps the literal from ending early.
    const char quote = bytes.find('"') == std::string::npos ? '"' : '\'';
    out += quote;
    for (char c : bytes)
        out += c == quote ? '?' : c;
    out += quote;
}

// Finds the first character outside quotes that is neither letter nor blank: "dd.MM.yyyy" gives
// '.'. A result of 0 means there is none, and the caller then keeps its default.
char firstSeparator(const QString &format)
{
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace()) {
            const std::string b = toAnsi(QString(c));
            return b.empty() ? '\0' : b.front();
        }
    }
    return '\0';
}

} // namespace

// Walks the format once, taking a quoted literal, a run of one pattern letter or a single other
// character at each step. With '.' as date separator "dd.MM.yyyy" becomes "dd/mm/yyyy"; with ':'
// as time separator "h:mm AP" becomes "h:nn AMPM".
std::string patternFromQtFormat(const QString &format, char dateSeparator, char timeSeparator)
{
    std::string out;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted literal; two quotes in a row stand for one quote character.
            QString literal;
            ++i;
            while (i < n) {
                if (format.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && format.at(i + 1) == QLatin1Char('\'')) {
                        literal += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += format.at(i++);
            }
            // Two quotes outside a literal open and close it at once, so an empty literal here
            // stands for one quote character.
            if (literal.isEmpty())
                literal = QStringLiteral("'");
            appendLiteral(out, literal);
            continue;
        }
        if (isQtPatternLetter(c)) {
            // The run length picks the short or long form, so "M" and "MMMM" stay different.
            qsizetype run = 1;
            while (i + run < n && format.at(i + run) == c)
                ++run;
            const char letter = static_cast<char>(c.toLatin1());
            switch (letter) {
            case 'd':
                out += std::string(static_cast<std::size_t>(qMin<qsizetype>(run, 4)), 'd');
                break;
            case 'M':
                out += std::string(static_cast<std::size_t>(qMin<qsizetype>(run, 4)), 'm');
                break;
            case 'y':
                out += run >= 3 ? "yyyy" : "yy";
                break;
            case 'h':
            case 'H':
                // The difference between h and H is not kept; AMPM is what marks a twelve-hour
                // format in the result.
                out += run >= 2 ? "hh" : "h";
                break;
            case 'm':
                // Minutes become n because m already stands for months in the result.
                out += run >= 2 ? "nn" : "n";
                break;
            case 's':
                out += run >= 2 ? "ss" : "s";
                break;
            case 'z':
                out += run >= 3 ? "zzz" : "z";
                break;
            case 'A':
            case 'a':
                // "AP", "ap", "A" and "a" all show the regional am/pm texts.
                out += "AMPM";
                // The run counted only equal letters, so the P of "AP" is taken in here; otherwise
                // the next step would add it as a literal.
                if (i + run < n && format.at(i + run).toLower() == QLatin1Char('p'))
                    ++run;
                break;
            case 'P':
            case 'p':
                // A P that follows no A is plain text.
                appendLiteral(out, QString(run, c));
                break;
            case 't':
                // The program has no time zones; drop the zone and the blank before it.
                while (!out.empty() && out.back() == ' ')
                    out.pop_back();
                break;
            default:
                break;
            }
            i += run;
            continue;
        }
        const std::string b = toAnsi(QString(c));
        const char byte = b.empty() ? '?' : b.front();
        // Separators are tested before the quoting below, since '/' and ':' in the result stand
        // for the regional ones. A '/' or ':' that is not the separator must be quoted, as must
        // letters, which could be read as pattern letters.
        if (dateSeparator != '\0' && byte == dateSeparator && !c.isSpace())
            out += '/';
        else if (timeSeparator != '\0' && byte == timeSeparator && !c.isSpace())
            out += ':';
        else if (c.isLetter() || byte == '/' || byte == ':' || byte == '"' || byte == '\'' ||
                 static_cast<unsigned char>(byte) >= 0x80)
            appendLiteral(out, QString(c));
        else
            out += byte;
        ++i;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

RegionalSettings regionalFromLocale(const QLocale &locale)
{
    RegionalSettings r;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longDate = locale.dateFormat(QLocale::LongFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);

    // The separators are settled before any pattern is built, because the patterns replace exactly
    // these characters. A format without one leaves the default of RegionalSettings.
    if (const char sep = firstSeparator(shortDate); sep != '\0')
        r.dateSeparator = sep;
    if (const char sep = firstSeparator(longTime); sep != '\0')
        r.timeSeparator = sep;
    r.shortDateFormat = patternFromQtFormat(shortDate, r.dateSeparator, '\0');
    // The long date keeps its punctuation as it is: only the short date uses the separator.
    r.longDateFormat = patternFromQtFormat(longDate, '\0', '\0');
    r.shortTimeFormat = patternFromQtFormat(shortTime, '\0', r.timeSeparator);
    r.longTimeFormat = patternFromQtFormat(longTime, '\0', r.timeSeparator);

    // A separator that code page 1252 cannot hold (a narrow no-break space, say) becomes a
    // plain blank rather than a question mark inside every number.
    auto singleByte = [](const QString &text, char fallback) {
        const std::string b = toAnsi(text.left(1));
        // A "?" that the text did not start with means the conversion failed, so the fallback is
        // used, as it is for an empty text. An Arabic decimal separator (U+066B), for one, becomes
        // '.'.
        return b.empty() || (b.front() == '?' && !text.startsWith(QLatin1Char('?'))) ? fallback
                                                                                     : b.front();
    };
    r.thousandSeparator = singleByte(locale.groupSeparator(), ' ');
    r.decimalSeparator = singleByte(locale.decimalPoint(), '.');
    // Locales without am/pm texts keep the defaults.
    if (!locale.amText().isEmpty())
        r.timeAMString = toAnsi(locale.amText());
    if (!locale.pmText().isEmpty())
        r.timePMString = toAnsi(locale.pmText());

    for (int m = 1; m <= 12; ++m) {
        r.shortMonthNames[static_cast<std::size_t>(m - 1)] =
            toAnsi(locale.monthName(m, QLocale::ShortFormat));
        r.longMonthNames[static_cast<std::size_t>(m - 1)] =
            toAnsi(locale.monthName(m, QLocale::LongFormat));
    }
    // QLocale counts Monday as 1 and Sunday as 7; the program's tables start with Sunday.
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;
        r.shortDayNames[static_cast<std::size_t>(d)] =
            toAnsi(locale.dayName(qtDay, QLocale::ShortFormat));
        r.longDayNames[static_cast<std::size_t>(d)] =
            toAnsi(locale.dayName(qtDay, QLocale::LongFormat));
    }
    return r;
}

// Must run before anything formats or reads dates with the regional settings, as runProgram does
// before it creates the window.
void fillRegionalFromSystem()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return;
    setRegional(regionalFromLocale(system));
}

} // namespace dayvex
