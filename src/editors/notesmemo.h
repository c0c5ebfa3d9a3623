#pragma once

#include <QPlainTextEdit>

namespace dayvex {

// The notes edit of both editors: plain text that holds no more than the record's notes field
// (255 characters, a line break counting twice because the record stores it as a carriage
// return and line feed). Typing or pasting beyond the limit keeps only what fits. What is typed,
// pasted or dropped takes its nearest code page 1252 form at once, as the record stores it.
//
// Where the notes are kept in full beside the record (setAnyCharacter), the memo takes any
// character and holds up to ItemExtras::kMaxNotesCharacters characters, a line break counting twice
// as in the record.
class NotesMemo final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit NotesMemo(QWidget *parent = nullptr);

    void setAnyCharacter(bool any);
    bool anyCharacter() const { return anyCharacter_; }

    // The notes as stored in a record ("\r\n" line breaks), and back.
    void setStoredText(const std::string &stored);
    std::string storedText() const;

    // Replaces the selection (or inserts at the caret) with `text`, cut to what fits.
    void insertWithinLimit(const QString &text);
    // The same with a text that takes a line of its own (the date-time stamp).
    void insertLineWithinLimit(const QString &line);

signals:
    // A character typed or pasted was replaced by its nearest code-page form.
    void charactersReplaced();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insert(const QString &text, bool ownLine);
    void insertAnyCharacter(const QString &text, bool ownLine);
    void enforceLimit();
    void enforceCharacterLimit();

    bool enforcing_ = false;
    bool anyCharacter_ = false;
};

} // namespace dayvex
