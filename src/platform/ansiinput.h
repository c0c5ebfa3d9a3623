#pragma once

#include <QString>
#include <QValidator>

#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

namespace dayvex {

// The note shown in the status line when typed or pasted text held a character that code page
// 1252 cannot store and that was replaced by its nearest form.
QString ansiReplacedNotice();

// A one-line edit whose text is stored in code page 1252: what is typed, pasted or dropped takes
// its nearest code-page form at once (ansiForm), and the text holds at most `capacity` stored
// bytes (0: no limit). Past the limit the characters just typed, before the caret, are cut.
// Every character of the converted text is one byte, so the limit counts what is stored.
//
// Where the text is kept in full beside the record (setAnyCharacter), nothing is converted and
// the capacity counts characters (code points, so a character outside the basic plane is never
// cut in half).
class AnsiLineValidator final : public QValidator
{
    Q_OBJECT

public:
    explicit AnsiLineValidator(int capacity, QObject *parent = nullptr);

    int capacity() const { return capacity_; }
    // Any character, at most `capacity` of them; or, with `any` false, the code page again with
    // the capacity given to the constructor.
    void setAnyCharacter(bool any, int capacity);
    bool anyCharacter() const { return anyCharacter_; }
    State validate(QString &input, int &pos) const override;

signals:
    // A character was replaced in what the user typed or pasted.
    void charactersReplaced() const;

private:
    State validateAnyCharacter(QString &input, int &pos) const;

    int capacity_;
    int codePageCapacity_;
    bool anyCharacter_ = false;
};

// The number of characters (code points) of `text`, and `text` cut to at most `count` of them.
int characterCount(const QString &text);
QString firstCharacters(const QString &text, int count);

// The same conversion for the multi-line edits, applied where text comes in: the text of a key
// press, the committed text of an input method, and pasted or dropped data. Each gives the
// converted form only when it differs (and nothing when nothing needs converting).
std::optional<QString> ansiKeyText(const QKeyEvent *event);
std::optional<QString> ansiCommitText(const QInputMethodEvent *event);
std::optional<QString> ansiMimeText(const QMimeData *source);

} // namespace dayvex
