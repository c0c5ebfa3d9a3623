#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <cstddef>
#include <string>
#include <vector>

namespace dayvex {

// The journal text as it is stored: code page 1252 bytes, lines joined by carriage return and
// line feed pairs, together with where each byte boundary lies in the editor's document. Every
// document character gives exactly one byte (a character 1252 cannot hold becomes "?", a
// surrogate pair one "?") except a line break, which gives two.
struct AnsiText
{
    std::string bytes;
    // docPos[b] is the document position of the byte boundary b, for b = 0 .. bytes.size().
    std::vector<int> docPos;
    // The byte boundary of a document position.
    std::size_t byteOf(int docPosition) const;
};

// The multi-line edit of the journal. It holds at most byteLimit() bytes in the stored form:
// typing, pasting, dropping and input-method text that would pass it are refused or cut, so
// the editor never holds a text that it would refuse to load again. What comes in takes its
// nearest code page 1252 form at once, so the text shown is the text saved.
class JournalMemo final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit JournalMemo(QWidget *parent = nullptr);

    std::size_t byteLimit() const { return byteLimit_; }
    void setByteLimit(std::size_t limit) { byteLimit_ = limit; }

    // The stored form of the whole text, and its length in bytes.
    std::string ansiText() const;
    std::size_t byteCount() const;
    // The stored form with the byte-to-position map, for the text search.
    AnsiText ansiTextWithPositions() const;
    // Shows stored bytes: line-break pairs become the editor's line breaks.
    void setAnsiText(std::string_view bytes);

    // Replaces the selection by text when the result fits the limit; false (and a beep) when
    // it does not.
    bool insertWithinLimit(const QString &text);
    // How many bytes text takes in the stored form.
    static std::size_t storedLength(const QString &text);

    // The lines as they are displayed, wrapped paragraphs split where the edit breaks them.
    QStringList displayedLines() const;
    // Line and column, from 1, of a document position in the displayed lines.
    QPoint lineAndColumn(int docPosition) const;

signals:
    // A character typed or pasted was replaced by its nearest code-page form.
    void charactersReplaced();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    std::size_t selectedBytes() const;
    std::size_t roomFor() const;

    std::size_t byteLimit_;
};

} // namespace dayvex
