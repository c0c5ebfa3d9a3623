#pragma once

#include "journal/textsearch.h"

class QString;

namespace dayvex {

class JournalMemo;

// Searches the editor's text from its selection. On success the match becomes the selection
// and is scrolled into view; on failure (also for an empty search text or an empty editor) the
// selection stays as it was.
bool FindInEditor(JournalMemo &editor, const QString &searchText, TFindOptions options);

} // namespace dayvex
