/*
 * Fits entered text to what code page 1252 and a length limit can hold. The validator corrects the
 * text in place and answers Acceptable even after a change, so input is mended rather than
 * refused. In its any-character mode it skips the conversion and only limits the length, counted
 * in whole characters. The three functions at the end convert the text of a key press, an
 * input-method commit or a paste, and return a value only when ansiForm replaced something.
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

int characterCount(const QString &text)
{
    int count = 0;
    // A surrogate pair advances i twice but count once, so "a" and an emoji are 3 code units and 2
    // characters.
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return count;
}

QString firstCharacters(const QString &text, int count)
{
    qsizetype i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
    }
    return text.left(i);
}

AnsiLineValidator::AnsiLineValidator(int capacity, QObject *parent)
    : QValidator(parent)
    , capacity_(capacity)
    , codePageCapacity_(capacity)
{}

// `capacity` counts only when `any` is true; otherwise the limit given to the constructor comes
// back.
void AnsiLineValidator::setAnyCharacter(bool any, int capacity)
{
    anyCharacter_ = any;
    capacity_ = any ? capacity : codePageCapacity_;
}

QValidator::State AnsiLineValidator::validateAnyCharacter(QString &input, int &pos) const
{
    if (capacity_ <= 0)
        return Acceptable;
    pos = std::clamp(pos, 0, static_cast<int>(input.size()));
    QString left = input.left(pos);
    QString right = input.mid(pos);
    const int rightCount = characterCount(right);
    if (characterCount(left) + rightCount <= capacity_)
        return Acceptable;
    // Past the limit the characters just typed, before the caret, go first.
    if (rightCount > capacity_)
        right = firstCharacters(right, capacity_);
    // With capacity 5, "abcd" before the caret and "xyz" after it, left keeps 5 - 3 = 2
    // characters: "abxyz", caret at 2.
    left = firstCharacters(left, capacity_ - std::min(rightCount, capacity_));
    input = left + right;
    pos = static_cast<int>(left.size());
    return Acceptable;
}

QValidator::State AnsiLineValidator::validate(QString &input, int &pos) const
{
    if (anyCharacter_)
        return validateAnyCharacter(input, pos);
    // The two sides of the caret are converted apart, so the caret stays behind what was typed.
    pos = std::clamp(pos, 0, static_cast<int>(input.size()));
    bool leftReplaced = false;
    bool rightReplaced = false;
    QString left = ansiForm(input.left(pos), &leftReplaced);
    QString right = ansiForm(input.mid(pos), &rightReplaced);
    // Measured after conversion, which can lengthen the text ("ﬁ" becomes "fi"). Converted text
    // has no surrogate pairs, so size() is the character count here.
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
    // Cutting to the capacity alone does not raise the signal.
    if (leftReplaced || rightReplaced)
        emit charactersReplaced();
    return Acceptable;
}

std::optional<QString> ansiKeyText(const QKeyEvent *event)
{
    const QString text = event->text();
    // Ctrl and Meta combinations are commands, not text to convert.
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
