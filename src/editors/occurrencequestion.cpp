/*
 * Puts the question for an action on a repeating item into words, shows it as a message box and
 * turns the button pressed into a scope. The text is a sentence with the item's title, then the
 * question for the action on its own line.
 */
#include "editors/occurrencequestion.h"

#include "platform/dialogs.h"

#include <QCoreApplication>

namespace dayvex {

QString occurrenceQuestionText(OccurrenceAction action, const QString &title)
{
    QString question;
    switch (action) {
    case OccurrenceAction::Change:
        question = QCoreApplication::translate("OccurrenceQuestion",
                                               "Which occurrences does the change apply to?");
        break;
    case OccurrenceAction::Done:
        question = QCoreApplication::translate("OccurrenceQuestion", "Which occurrences are done?");
        break;
    case OccurrenceAction::Delete:
        question = QCoreApplication::translate("OccurrenceQuestion",
                                               "Which occurrences do you want to delete?");
        break;
    }
    // `arg()` runs on the title sentence alone; the question is joined on afterwards, so nothing
    // in it is taken for a place marker.
    return messageHeader() +
           QCoreApplication::translate("OccurrenceQuestion", "\"%1\" repeats.").arg(title) +
           QLatin1Char('\r') + question;
}

OccurrenceScope askWhichOccurrences(QWidget *parent, OccurrenceAction action, const QString &title)
{
    switch (dialogs().message(parent, occurrenceQuestionText(action, title), MsgKind::Confirmation,
                              mbThisOne | mbFollowing | mbAllOfThem | mbCancel)) {
    case ModalResult::ThisOne:
        return OccurrenceScope::ThisOne;
    case ModalResult::Following:
        return OccurrenceScope::ThisAndFollowing;
    case ModalResult::AllOfThem:
        return OccurrenceScope::All;
    // Cancel and every result not named above end here, so no occurrence is touched without an
    // explicit choice.
    default:
        return OccurrenceScope::Cancel;
    }
}

} // namespace dayvex
