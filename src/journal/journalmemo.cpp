/*
 * Keeps an editor's text within a byte budget measured in its stored form. For output, documentRaw
 * joins the blocks, flatten turns them into one character per byte and encodeFlat makes the bytes.
 * For input, the key, input-method and paste handlers swap in converted text where there is some,
 * then weigh it with storedLength against roomFor before the base class or the cursor inserts it.
 * flatten, storedLength and the paste loop must agree on what each character costs, or the limit
 * and the saved size drift apart.
 */
#include "journal/journalmemo.h"

#include "journal/journalfile.h"
#include "platform/ansi.h"
#include "platform/ansiinput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace dayvex {

namespace {

bool isLineBreak(QChar c)
{
    // Blocks are joined with paragraph separators and a soft break inside a block is a line
    // separator, while pasted or typed text brings "\n" or "\r"; all four count as one break.
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n' || c == u'\r';
}

// One QChar per stored byte: line breaks as "\r\n", surrogate pairs and lone surrogates as "?",
// the zero character (which would end the text when it is loaded again) as a blank. pos[i] is
// the document position that flat character i comes from.
QString flatten(const QString &raw, int base, std::vector<int> *pos)
{
    QString flat;
    flat.reserve(raw.size() + raw.size() / 16);
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (isLineBreak(c)) {
            flat += u"\r\n";
            if (pos) {
                // The position goes in twice because the break fills two bytes. For "a", break,
                // "b" the bytes are "a\r\nb" and the positions 0, 1, 1, 2.
                pos->push_back(base + i);
                pos->push_back(base + i);
            }
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate()) {
            flat += u'?';
            if (pos)
                pos->push_back(base + i);
            // Skipping the low half keeps one byte per pair; its position never enters the map.
            ++i;
            continue;
        }
        flat += c.isSurrogate() ? QChar(u'?') : c.isNull() ? QChar(u' ') : c;
        if (pos)
            pos->push_back(base + i);
    }
    return flat;
}

// The document's characters with block ends as paragraph separators; the last block has none.
QString documentRaw(const QTextDocument *doc)
{
    QString raw;
    // A block's text comes without its separator, so one is added between blocks. That makes an
    // index into raw equal to a document position, which the map relies on.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b != doc->begin())
            raw += QChar::ParagraphSeparator;
        raw += b.text();
    }
    return raw;
}

std::string encodeFlat(const QString &flat)
{
    std::string bytes = toAnsi(flat);
    // Equal lengths are taken as proof that byte i belongs to flat character i.
    if (bytes.size() == static_cast<std::size_t>(flat.size()))
        return bytes;
    // The converter is expected to give one byte per character; should it not, encode one
    // character at a time so the position map stays true.
    bytes.clear();
    for (QChar c : flat) {
        const std::string one = toAnsi(QString(c));
        bytes += one.size() == 1 ? one[0] : '?';
    }
    return bytes;
}

} // namespace

std::size_t AnsiText::byteOf(int docPosition) const
{
    // docPos rises or stays level, so a binary search works. With positions 0, 1, 1, 2, 3 for
    // "a\r\nb", position 1 gives byte 1, the carriage return, and position 2 gives byte 3, the
    // "b". A position inside a surrogate pair gives the byte after its "?".
    const auto it = std::lower_bound(docPos.begin(), docPos.end(), docPosition);
    return static_cast<std::size_t>(it - docPos.begin());
}

JournalMemo::JournalMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , byteLimit_(kJournalMaxBytes)
{}

std::string JournalMemo::ansiText() const
{
    return encodeFlat(flatten(documentRaw(document()), 0, nullptr));
}

std::size_t JournalMemo::byteCount() const
{
    return storedLength(documentRaw(document()));
}

AnsiText JournalMemo::ansiTextWithPositions() const
{
    AnsiText result;
    const QString raw = documentRaw(document());
    result.docPos.reserve(static_cast<std::size_t>(raw.size()) + 1);
    result.bytes = encodeFlat(flatten(raw, 0, &result.docPos));
    // The end of the document closes the map, so it has one entry more than there are bytes and an
    // empty text still maps boundary 0.
    result.docPos.push_back(static_cast<int>(raw.size()));
    return result;
}

void JournalMemo::setAnsiText(std::string_view bytes)
{
    QString text = fromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
}

std::size_t JournalMemo::storedLength(const QString &text)
{
    // Counts without encoding, so it can run on each keystroke. "a\r\nb" and "a\nb" both come to
    // 4: a pair already present is one break, not two.
    std::size_t length = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            length += 2;
            ++i;
        } else if (isLineBreak(c)) {
            length += 2;
        } else {
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            length += 1;
        }
    }
    return length;
}

std::size_t JournalMemo::selectedBytes() const
{
    return storedLength(textCursor().selectedText());
}

std::size_t JournalMemo::roomFor() const
{
    // The selection is about to be replaced, so its bytes count as free. With a limit of 100, 90
    // bytes held and 20 selected, 70 are kept and 30 are left. The min keeps the unsigned
    // subtraction from wrapping round.
    const std::size_t kept = byteCount() - std::min(byteCount(), selectedBytes());
    return byteLimit_ > kept ? byteLimit_ - kept : 0;
}

bool JournalMemo::insertWithinLimit(const QString &text)
{
    // All or nothing: a text that is too long is refused whole and the selection stays as it was.
    if (isReadOnly() || storedLength(text) > roomFor()) {
        QApplication::beep();
        return false;
    }
    textCursor().insertText(text);
    return true;
}

void JournalMemo::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        // A key with a converted form is inserted here and does not reach the base class, which
        // would insert the original character.
        if (const auto converted = ansiKeyText(event)) {
            event->accept();
            if (insertWithinLimit(*converted))
                emit charactersReplaced();
            return;
        }
    }
    const QString text = event->text();
    // Only keys that add text are weighed. Backspace carries a control character and shortcuts
    // carry Ctrl or Meta, so deleting and copying still work when the memo is full.
    const bool inserts =
        !text.isEmpty() && !isReadOnly() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
        (text.at(0).isPrint() || text.at(0) == u'\t' || text.at(0) == u'\r' || text.at(0) == u'\n');
    if (inserts && storedLength(text) > roomFor()) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void JournalMemo::inputMethodEvent(QInputMethodEvent *event)
{
    // The event's commit string is replaced in a copy that keeps the composition text and
    // attributes. The copy is declared at function level because event may point to it until the
    // end.
    QInputMethodEvent converted(event->preeditString(), event->attributes());
    if (const auto commit = ansiCommitText(event)) {
        converted.setCommitString(*commit, event->replacementStart(), event->replacementLength());
        emit charactersReplaced();
        event = &converted;
    }
    if (!event->commitString().isEmpty() && storedLength(event->commitString()) > roomFor()) {
        QApplication::beep();
        // Only the commit string is dropped; the composition state still reaches the base class,
        // so its display stays in step with the input method.
        QInputMethodEvent trimmed(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&trimmed);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void JournalMemo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    QString text = source->text();
    if (const auto converted = ansiMimeText(source)) {
        text = *converted;
        emit charactersReplaced();
    }
    // Zero characters go before the counting, so they use up no room.
    text.remove(QChar(u'\0'));
    // Keep as much of the text as fits, never cutting a line break or a surrogate pair apart.
    const std::size_t room = roomFor();
    std::size_t used = 0;
    int keep = 0;
    while (keep < text.size()) {
        int next = keep + 1;
        std::size_t cost = 1;
        const QChar c = text.at(keep);
        if (c == u'\r' && next < text.size() && text.at(next) == u'\n') {
            ++next;
            cost = 2;
        } else if (isLineBreak(c)) {
            cost = 2;
        } else if (c.isHighSurrogate() && next < text.size() && text.at(next).isLowSurrogate()) {
            ++next;
        }
        // With room for 3 bytes, "ab\r\ncd" keeps "ab": the break would raise the count from 2 to
        // 4, and the loop stops there rather than trying later characters.
        if (used + cost > room)
            break;
        used += cost;
        keep = next;
    }
    if (keep < text.size()) {
        QApplication::beep();
        text.truncate(keep);
    }
    // Returning here leaves the selection in place when nothing fits.
    if (text.isEmpty())
        return;
    QMimeData trimmed;
    trimmed.setText(text);
    QPlainTextEdit::insertFromMimeData(&trimmed);
}

QStringList JournalMemo::displayedLines() const
{
    QStringList lines;
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        layout->blockBoundingRect(b); // lays the block out if it has not been yet
        const QTextLayout *tl = b.layout();
        const QString text = b.text();
        // A block without laid-out lines still yields one entry; lineAndColumn counts it as one
        // line too, so both number lines alike.
        if (!tl || tl->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

QPoint JournalMemo::lineAndColumn(int docPosition) const
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    int lineIndex = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        layout->blockBoundingRect(b);
        const QTextLayout *tl = b.layout();
        const int lineCount = tl ? std::max(1, tl->lineCount()) : 1;
        const int offset = docPosition - b.position();
        // A block's length includes its separator, so length - 1 is the spot after its last
        // character. The last block also takes positions beyond the end.
        if (offset <= b.length() - 1 || !b.next().isValid()) {
            if (!tl || tl->lineCount() == 0)
                return {lineIndex + 1, offset + 1};
            const QTextLine line = tl->lineForTextPosition(std::clamp(offset, 0, b.length() - 1));
            if (!line.isValid())
                return {lineIndex + 1, offset + 1};
            return {lineIndex + line.lineNumber() + 1, offset - line.textStart() + 1};
        }
        lineIndex += lineCount;
    }
    return {1, 1};
}

} // namespace dayvex
