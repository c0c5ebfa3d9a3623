#pragma once

#include "editors/itemeditor.h"
#include "platform/datetime.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace dayvex {

class AnalogClock;
class NotesMemo;
class RadioGroup;
class TSpeedBar;

// The appointment editor: a modal dialog that creates one appointment or changes one, and
// writes that one record of ApptList.dat when the user saves.
//
// The main window hands the record over through its item commands (items/itemcommands.h):
// NewAppt, ApptOpenOnNotes, CurrentAppt, EditApptRecNo, EditApptDate and SelectedDate (the
// calendar's date, on which a new appointment starts). prepareNew() and prepareEdit() run the
// New, Edit and Notes commands and set the controls from what they hand over.
//
// Save has the commands write the record, closes the editor and then calls `dateChange`, the
// main window's
// date-change rebuild of its day lists. `twentyFourHour` is the main window's 24-hour clock
// setting; it decides the form of the time texts. A Save that fails (a date that is no date,
// a data file that cannot be written) throws the run-time error from btnExitClick(); the
// application's top-level handler reports it, nothing is written and the editor stays open in
// its mode, ready for a corrected Save.
class TfrmApptItem final : public ItemEditor
{
    Q_OBJECT

public:
    TfrmApptItem(ItemCommands &items, std::function<void()> dateChange, bool twentyFourHour,
                 QWidget *parent = nullptr);
    ~TfrmApptItem() override;

    // The New command: NewAppt set, empty title and notes, status "Active".
    void prepareNew();
    // The Edit (onNotes false) and Notes (onNotes true) commands on CurrentAppt, which holds
    // the record at position recNo.
    void prepareEdit(int recNo, bool onNotes);

    // Stored settings, section "TfrmApptItem": barAppt.Options, mniExplore.Checked and
    // mniStandard.Checked, restored each time the editor is shown and stored when it closes.

    // Handlers, named after their control and event.
    void FormShow() override;
    void edtApptItemChange();
    // The start time decides which kind of end the appointment can have.
    void cbxTimeChange();
    void cbxEndTimeChange();
    void nbkApptChange(int page);
    void btnExitClick() override;

    // Controls of the appointment editor only.
    TSpeedBar *barAppt = nullptr;
    QToolButton *btnSave = nullptr;
    QTabWidget *nbkAppt = nullptr;
    RadioGroup *rgpApptActive = nullptr;
    QLabel *lblApptItem = nullptr;
    QLineEdit *edtApptItem = nullptr;
    QLabel *lblTime = nullptr;
    QComboBox *cbxTime = nullptr;
    // The end: a time (blank for none) for an appointment with a start time, an end date
    // (blank for a single day) for one without. Each is enabled only for its kind.
    QLabel *lblEndTime = nullptr;
    QComboBox *cbxEndTime = nullptr;
    QLabel *lblEndDate = nullptr;
    DateEdit *edtEndDate = nullptr;
    // The time zone of an appointment that keeps its own ("New York time"); hidden when the
    // appointment keeps local time.
    QLabel *lblZone = nullptr;
    AnalogClock *RxClock1 = nullptr;
    NotesMemo *mmoApptNotes = nullptr;

protected:
    QStringList entries() const override;

private:
    void createPages();
    void createEndFields(QWidget *page);
    QComboBox *createTimeBox(const QString &name, QWidget *page);
    // The end and the zone of the edited appointment (none for a new one).
    void showEnd();

    bool twentyFourHour_ = false;
    // The end of an appointment that ends a day or more after its start, and the time its box
    // showed for it.
    std::optional<DateTime> longEnd_;
    QString longEndText_;
};

} // namespace dayvex
