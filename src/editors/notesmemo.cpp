#include "editors/notesmemo.h"

#include "editors/notestext.h"
#include "platform/ansi.h"
#include "platform/ansiinput.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <QSignalBlocker>
#include <QTextCursor>

namespace dayvex {

NotesMemo::NotesMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &NotesMemo::enforceLimit);
}

void NotesMemo::setStoredText(const std::string &stored)
{
    setPlainText(fromAnsi(notesForDisplay(stored)));
}

std::string NotesMemo::storedText() const
{
    return notesForRecord(toAnsi(toPlainText()));
}

void NotesMemo::insertWithinLimit(const QString &text)
{
    QTextCursor cursor = textCursor();
    const QString all = toPlainText();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    const std::string before = toAnsi(all.left(from));
    const NotesInsertion result = insertIntoNotes(before, toAnsi(text), toAnsi(all.mid(to)));

    // Only the selection is replaced, so the edit's undo history keeps working.
    const QString inserted =
        fromAnsi(std::string_view(result.text).substr(before.size(), result.caret - before.size()));
    cursor.insertText(inserted);
    setTextCursor(cursor);
}

void NotesMemo::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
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

} // namespace dayvex
