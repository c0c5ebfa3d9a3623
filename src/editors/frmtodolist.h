#pragma once

#include "editors/itemeditor.h"

#include <functional>

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace dayvex {

class NotesMemo;
class RadioGroup;
class TSpeedBar;

// The to-do item editor: a modal dialog that creates one to-do item or changes one, and writes
// that one record of ToDoList.dat when the user saves.
//
// The main window hands the record over through its item commands (items/itemcommands.h):
// NewToDo, ToDoOpenOnNotes, CurrentToDo, EditToDoRecNo, EditToDoDate and SelectedDate (the
// calendar's date, on which a new item starts). prepareNew() and prepareEdit() run the New,
// Edit and Notes commands and set the controls from what they hand over.
//
// Save has the commands write the record, closes the editor and then calls `dateChange`, the
// main window's
// date-change rebuild of its day lists. A Save that fails (a date that is no date, a data file
// that cannot be written) throws the run-time error from btnExitClick(); the application's
// top-level handler reports it, nothing is written and the editor stays open in its mode.
class TfrmToDoList final : public ItemEditor
{
    Q_OBJECT

public:
    TfrmToDoList(ItemCommands &items, std::function<void()> dateChange, QWidget *parent = nullptr);
    ~TfrmToDoList() override;

    // The New command: NewToDo set, empty title and notes, priority "Important".
    void prepareNew();
    // The Edit (onNotes false) and Notes (onNotes true) commands on CurrentToDo, which holds
    // the record at position recNo.
    void prepareEdit(int recNo, bool onNotes);

    // Stored settings, section "To Do Items": barToDo.Options, mniExplore.Checked and
    // mniStandard.Checked, restored each time the editor is shown and stored when it closes.

    // Handlers, named after their control and event.
    void FormShow() override;
    void edtToDoItemChange();
    void nbkToDoItemChange(int page);
    void btnExitClick() override;

    // Controls of the to-do item editor only.
    QWidget *pnlToDo = nullptr;
    TSpeedBar *barToDo = nullptr;
    QToolButton *btnExit = nullptr;
    QTabWidget *nbkToDoItem = nullptr;
    RadioGroup *rgpToDoPriority = nullptr;
    QLabel *lblToDoItem = nullptr;
    QLineEdit *edtToDoItem = nullptr;
    // The optional due date (blank for none).
    QLabel *lblDueDate = nullptr;
    DateEdit *edtDueDate = nullptr;
    NotesMemo *mmoToDoNotes = nullptr;

protected:
    QStringList entries() const override;

private:
    void createPages();
};

} // namespace dayvex
