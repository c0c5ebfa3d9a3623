#include "editors/notesmemo.h"

#include "editors/notestext.h"
#include "platform/ansi.h"
#include "platform/ansiinput.h"
#include "store/itemextras.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace dayvex {

namespace {

// Notes kept in full are stored as the record stores them, a line break as a carriage return
// and a line feed, so a line break counts twice against the limit there too.
int fullNotesLength(const QString &text)
{
    return characterCount(text) + static_cast<int>(text.count(QLatin1Char('\n')));
}

// The longest start of `text` that fits `limit` in that count.
QString fullNotesWithin(const QString &text, int limit)
{
    qsizetype i = 0;
    int length = 0;
    while (i < text.size()) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const int cost = text.at(i) == QLatin1Char('\n') ? 2 : 1;
        if (length + cost > limit)
            break;
        length += cost;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

} // namespace

NotesMemo::NotesMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // setPlainText() also emits textChanged, so a loaded text is held to the limit as well.
    connect(this, &QPlainTextEdit::textChanged, this, &NotesMemo::enforceLimit);
}

void NotesMemo::setAnyCharacter(bool any)
{
    anyCharacter_ = any;
}

void NotesMemo::setStoredText(const std::string &stored)
{
    // setPlainText() starts a new undo history, so Undo cannot bring back the notes shown before.
    setPlainText(fromAnsi(notesForDisplay(stored)));
}

std::string NotesMemo::storedText() const
{
    return notesForRecord(toAnsi(toPlainText()));
}

void NotesMemo::insertWithinLimit(const QString &text)
{
    insert(text, false);
}

void NotesMemo::insertLineWithinLimit(const QString &line)
{
    insert(line, true);
}

void NotesMemo::insert(const QString &text, bool ownLine)
{
    if (anyCharacter_) {
        insertAnyCharacter(text, ownLine);
        return;
    }
    QTextCursor cursor = textCursor();
    const QString all = toPlainText();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    const std::string before = toAnsi(all.left(from));
    const std::string after = toAnsi(all.mid(to));
    const NotesInsertion result = ownLine ? insertLineIntoNotes(before, toAnsi(text), after)
                                          : insertIntoNotes(before, toAnsi(text), after);

    // Only the selection is replaced, so the edit's undo history keeps working.
    const std::size_t insertedSize = result.text.size() - before.size() - after.size();
    const QString inserted =
        fromAnsi(std::string_view(result.text).substr(before.size(), insertedSize));
    cursor.insertText(inserted);
    // Each code-page byte is one character of the edit, so the caret's offset carries over.
    cursor.setPosition(from + static_cast<int>(result.caret - before.size()));
    setTextCursor(cursor);
}

// The same for notes kept in full: a line of its own gets its line breaks, and what does not fit
// the limit is cut from the inserted text's end.
void NotesMemo::insertAnyCharacter(const QString &text, bool ownLine)
{
    QTextCursor cursor = textCursor();
    const QString all = toPlainText();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    QString inserted = text;
    int caretBack = 0;
    if (ownLine) {
        if (from > 0 && all.at(from - 1) != QLatin1Char('\n'))
            inserted.prepend(QLatin1Char('\n'));
        if (to < all.size() && all.at(to) != QLatin1Char('\n')) {
            inserted.append(QLatin1Char('\n'));
            caretBack = 1;
        }
    }
    const int room = static_cast<int>(ItemExtras::kMaxNotesCharacters) -
                     fullNotesLength(all.left(from)) - fullNotesLength(all.mid(to));
    if (fullNotesLength(inserted) > room) {
        inserted = fullNotesWithin(inserted, std::max(room, 0));
        caretBack = 0;
    }
    enforcing_ = true;
    cursor.insertText(inserted);
    enforcing_ = false;
    cursor.setPosition(from + static_cast<int>(inserted.size()) - caretBack);
    setTextCursor(cursor);
}

void NotesMemo::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && !anyCharacter_) {
        if (const auto converted = ansiKeyText(event)) {
            QTextCursor cursor = textCursor();
            cursor.insertText(*converted);
            setTextCursor(cursor);
            event->accept();
            emit charactersReplaced();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NotesMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (anyCharacter_) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    if (const auto commit = ansiCommitText(event)) {
        QInputMethodEvent converted(event->preeditString(), event->attributes());
        converted.setCommitString(*commit, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&converted);
        emit charactersReplaced();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void NotesMemo::insertFromMimeData(const QMimeData *source)
{
    if (anyCharacter_) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    if (const auto converted = ansiMimeText(source)) {
        QMimeData plain;
        plain.setText(*converted);
        QPlainTextEdit::insertFromMimeData(&plain);
        emit charactersReplaced();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// Typed or pasted text that would pass the limit is taken back from just before the caret,
// which is where the new text went in.
void NotesMemo::enforceLimit()
{
    if (enforcing_)
        return;
    if (anyCharacter_) {
        enforceCharacterLimit();
        return;
    }
    const QString all = toPlainText();
    std::size_t length = storedNotesLength(toAnsi(all));
    if (length <= kNotesLimit)
        return;

    enforcing_ = true;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    while (length > kNotesLimit && cursor.position() > 0) {
        const QChar c = all.at(cursor.position() - 1);
        length -= c == QLatin1Char('\n') || c == QChar::ParagraphSeparator ? 2 : 1;
        cursor.deletePreviousChar();
    }
    // A text set from outside with the caret at its start is cut at its end instead.
    if (length > kNotesLimit) {
        const std::string kept = notesForRecord(toAnsi(toPlainText()));
        setPlainText(fromAnsi(notesForDisplay(kept)));
    } else {
        setTextCursor(cursor);
    }
    enforcing_ = false;
}

void NotesMemo::enforceCharacterLimit()
{
    const QString all = toPlainText();
    const int limit = static_cast<int>(ItemExtras::kMaxNotesCharacters);
    if (fullNotesLength(all) <= limit)
        return;

    // What came in went in just before the caret, so the text before the caret is cut back
    // until the whole fits; a text set from outside with the caret at its start is cut at its
    // end instead.
    enforcing_ = true;
    QTextCursor cursor = textCursor();
    const int caret = cursor.position();
    const QString after = all.mid(caret);
    const int afterLength = fullNotesLength(after);
    if (afterLength > limit) {
        setPlainText(fullNotesWithin(all, limit));
    } else {
        const QString before = fullNotesWithin(all.left(caret), limit - afterLength);
        cursor.setPosition(static_cast<int>(before.size()));
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
    }
    enforcing_ = false;
}

} // namespace dayvex
