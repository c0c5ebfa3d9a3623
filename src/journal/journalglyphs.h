#pragma once

#include <QIcon>

namespace dayvex {

// The pictures of the journal's command buttons, drawn in code so they stay sharp at any
// scale and need no image files.
enum class JournalGlyph {
    Save,
    SaveAs,
    Print,
    Close,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    DateTimeStamp,
    AlignLeft,
    AlignRight,
    AlignCenter,
    Font,
    Find,
    FindNext,
};

QIcon journalGlyph(JournalGlyph glyph);

} // namespace dayvex
