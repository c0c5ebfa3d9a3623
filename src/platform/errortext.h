#pragma once

#include <QString>

namespace dayvex {

// A run-time error's text as the error box shows it, in the interface language. The core builds
// its messages in English without Qt ("File not found", "I/O error 5", "'x' is not a valid
// date", each perhaps followed by ": " and a path); the known ones are translated here, with
// their number, value or path kept, and any other text is shown as it is.
QString errorText(const QString &message);

} // namespace dayvex
