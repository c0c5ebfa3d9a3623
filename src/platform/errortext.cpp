/*
 * Translates English run-time messages by recognising their wording. errorText first tries the
 * forms that quote a value, then cuts the message at the first ": ", has the head looked up and
 * puts the tail back untranslated.
 */
#include "platform/errortext.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace dayvex {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("RunTimeError", text);
}

// The message without the ": path" an I/O error may carry.
QString translatedHead(const QString &head)
{
    // The macro only marks the texts for the translation tools; the lookup happens at run time in
    // translated(), so the context name must be the same in both places.
    static const char *const kFixed[] = {
        QT_TRANSLATE_NOOP("RunTimeError", "File not found"),
        QT_TRANSLATE_NOOP("RunTimeError", "File access denied"),
        QT_TRANSLATE_NOOP("RunTimeError", "Read beyond end of file"),
        QT_TRANSLATE_NOOP("RunTimeError", "Disk full"),
        QT_TRANSLATE_NOOP("RunTimeError", "Unexpected error"),
    };
    for (const char *text : kFixed)
        if (head == QLatin1String(text))
            return translated(text);
    static const QRegularExpression ioError(QStringLiteral("^I/O error (-?\\d+)$"));
    if (const QRegularExpressionMatch m = ioError.match(head); m.hasMatch())
        return translated(QT_TRANSLATE_NOOP("RunTimeError", "I/O error %1")).arg(m.captured(1));
    // An empty result means the head is unknown, and errorText then returns the whole message
    // unchanged.
    return {};
}

} // namespace

QString errorText(const QString &message)
{
    // The value in quotes may hold anything, a colon included, so these are matched whole.
    static const QRegularExpression invalid(
        QStringLiteral("^'(.*)' is not a valid (integer value|date)$"),
        QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = invalid.match(message); m.hasMatch()) {
        const char *text =
            m.captured(2) == QLatin1String("date")
                ? QT_TRANSLATE_NOOP("RunTimeError", "'%1' is not a valid date")
                : QT_TRANSLATE_NOOP("RunTimeError", "'%1' is not a valid integer value");
        return translated(text).arg(m.captured(1));
    }
    // The first ": " is the cut, so a path that itself contains ": " stays whole in the tail.
    const qsizetype colon = message.indexOf(QLatin1String(": "));
    const QString head = colon < 0 ? message : message.left(colon);
    const QString shown = translatedHead(head);
    if (shown.isEmpty())
        return message;
    // mid(colon) starts at the colon, so "Disk full: /a/b" keeps ": /a/b" after the translated
    // head.
    return colon < 0 ? shown : shown + message.mid(colon);
}

} // namespace dayvex
