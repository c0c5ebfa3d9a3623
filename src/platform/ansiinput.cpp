/*
 * Brings text entered in the edits into code page 1252 by way of ansiForm. The validator rewrites
 * a one-line edit's whole text on each call and signals when a character was replaced; the three
 * free functions hand back converted text for one key press, input-method commit or paste, or
 * nullopt when ansiForm replaced nothing.
 */
#include "platform/ansiinput.h"

#include "platform/ansi.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

namespace dayvex {

QString ansiReplacedNotice()
{
    return QObject::tr("A character Dayvex cannot store was replaced");
}

AnsiLineValidator::AnsiLineValidator(int capacity, QObject *parent)
    : QValidator(parent)
    , capacity_(capacity)
{}

QValidator::State AnsiLineValidator::validate(QString &input, int &pos) const
{
    // The two sides of the caret are converted apart, so the caret stays behind what was typed.
    pos = std::clamp(pos, 0, static_cast<int>(input.size()));
    bool leftReplaced = false;
    bool rightReplaced = false;
    QString left = ansiForm(input.left(pos), &leftReplaced);
    QString right = ansiForm(input.mid(pos), &rightReplaced);
    // With capacity 5, four characters before the caret and three after it, the right side stays
    // whole and the left is cut to two. The right is cut only when it alone exceeds the capacity,
    // which then leaves the left empty.
    if (capacity_ > 0 && left.size() + right.size() > capacity_) {
        if (right.size() > capacity_)
            right.truncate(capacity_);
        left.truncate(capacity_ - right.size());
    }
    const QString result = left + right;
    if (result != input) {
        input = result;
        pos = static_cast<int>(left.size());
    }
    if (leftReplaced || rightReplaced)
        emit charactersReplaced();
    return Acceptable;
}

std::optional<QString> ansiKeyText(const QKeyEvent *event)
{
    const QString text = event->text();
    // Keys held with Ctrl or Meta are commands rather than typed text, so they are left alone.
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return std::nullopt;
    bool replaced = false;
    QString converted = ansiForm(text, &replaced);
    if (!replaced)
        return std::nullopt;
    return converted;
}

std::optional<QString> ansiCommitText(const QInputMethodEvent *event)
{
    bool replaced = false;
    QString commit = ansiForm(event->commitString(), &replaced);
    if (!replaced)
        return std::nullopt;
    return commit;
}

std::optional<QString> ansiMimeText(const QMimeData *source)
{
    if (!source || !source->hasText())
        return std::nullopt;
    bool replaced = false;
    QString converted = ansiForm(source->text(), &replaced);
    if (!replaced)
        return std::nullopt;
    return converted;
}

} // namespace dayvex
