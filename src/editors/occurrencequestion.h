#pragma once

#include "items/occurrencescope.h"

#include <QString>

class QWidget;

namespace dayvex {

// What is done to an occurrence of a repeating item.
enum class OccurrenceAction { Change, Done, Delete };

// Asks which occurrences of the repeating item titled `title` the action applies to: "Only this
// one", "This and the following", "All of them" or Cancel. The question is a message box of the
// program's dialogs, so tests answer it from their script; any other answer is Cancel.
OccurrenceScope askWhichOccurrences(QWidget *parent, OccurrenceAction action, const QString &title);

// The question's text for the action.
QString occurrenceQuestionText(OccurrenceAction action, const QString &title);

} // namespace dayvex
