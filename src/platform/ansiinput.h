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
class AnsiLineValidator final : public QValidator
{
    Q_OBJECT

public:
    explicit AnsiLineValidator(int capacity, QObject *parent = nullptr);

    int capacity() const { return capacity_; }
    State validate(QString &input, int &pos) const override;

signals:
    // A character was replaced in what the user typed or pasted.
    void charactersReplaced() const;

private:
    int capacity_;
};

// The same conversion for the multi-line edits, applied where text comes in: the text of a key
// press, the committed text of an input method, and pasted or dropped data. Each gives the
// converted form only when it differs (and nothing when nothing needs converting).
std::optional<QString> ansiKeyText(const QKeyEvent *event);
std::optional<QString> ansiCommitText(const QInputMethodEvent *event);
std::optional<QString> ansiMimeText(const QMimeData *source);

} // namespace dayvex
