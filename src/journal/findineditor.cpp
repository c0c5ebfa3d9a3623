#include "journal/findineditor.h"

#include "journal/journalmemo.h"
#include "platform/ansi.h"

#include <QTextCursor>

namespace dayvex {

bool FindInEditor(JournalMemo &editor, const QString &searchText, TFindOptions options)
{
    if (searchText.isEmpty() || editor.document()->isEmpty())
        return false;
    // One copy of the text per search; it is released on every path when it goes out of scope.
    const AnsiText text = editor.ansiTextWithPositions();
    if (text.bytes.empty())
        return false;
    const std::string pattern = toAnsi(searchText).substr(0, 255);

    const QTextCursor cursor = editor.textCursor();
    const std::size_t start = text.byteOf(cursor.selectionStart());
    const std::size_t end = text.byteOf(cursor.selectionEnd());
    const auto found = FindInText(text.bytes, start, end - start, pattern, options);
    if (!found)
        return false;

    QTextCursor match(editor.document());
    match.setPosition(text.docPos[*found]);
    match.setPosition(text.docPos[*found + pattern.size()], QTextCursor::KeepAnchor);
    editor.setTextCursor(match);
    editor.ensureCursorVisible();
    return true;
}

} // namespace dayvex
