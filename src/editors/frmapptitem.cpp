/*
 * Builds and runs the dialog that edits one appointment, on top of ItemEditor, which supplies the
 * title, date, notes, repeat control, tool bars and key handling. prepareNew() or prepareEdit()
 * has to come first, as it sets up the ItemCommands state; showing the dialog then runs
 * FormShow(), which fills the date, time and end boxes from that state. The text in the start box
 * steers the rest: a time of day opens the end time, anything else the end date. btnExitClick()
 * checks the entries, asks about repeats and passes the values on in one saveAppt() call, so they
 * stay in the controls until then.
 */
#include "editors/frmapptitem.h"

#include "editors/analogclock.h"
#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "editors/repeatcontrol.h"
#include "editors/timetexts.h"
#include "items/itemcommands.h"
#include "items/timeofday.h"
#include "items/zonetimes.h"
#include "platform/ansi.h"
#include "platform/ansiinput.h"
#include "platform/clock.h"
#include "platform/dateedit.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/storedproperties.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace dayvex {

namespace {

// These are positions in the caption list given to rgpApptActive, Active first and Done second.
// Reordering the captions without these values would save the opposite status.
constexpr int kStatusActive = 0;
constexpr int kStatusDone = 1;

} // namespace

// The base constructor has already made the tool bar and its Save button when the member list
// runs, so barAppt and btnSave are further names for the base's own widgets and not second
// objects.
TfrmApptItem::TfrmApptItem(ItemCommands &items, std::function<void()> dateChange,
                           bool twentyFourHour, QWidget *parent)
    : ItemEditor(
          WindowTexts{
              .objectName = QStringLiteral("frmApptItem"),
              .extraFlags = {},
              .sizeGrip = true,
              .itemBar = QStringLiteral("barAppt"),
              .section = tr("Appointment"),
              .stampHint = tr("Date - time stamp appointment notes"),
              .cancelCaption = tr("Cancel Appointment Edit"),
              .cancelHint = tr("Cancel changes and return to Dayvex"),
              .saveButton = QStringLiteral("btnSave"),
              .saveCaption = tr("Save Appointment Edit"),
              .saveHint = tr("Save changes and return to Dayvex"),
          },
          items, items.NewAppt, items.ApptOpenOnNotes, std::move(dateChange), parent)
    , barAppt(itemBar_)
    , btnSave(saveButton_)
    , twentyFourHour_(twentyFourHour)
{
    settings_ = new FormStorage(this, QString(), apptItemProperties());
    // The pages come before the layout, because createPages() sets nbkAppt, which the layout takes
    // in below.
    createPages();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barMainMenu);
    layout->addWidget(barAppt);
    layout->addWidget(nbkAppt, 1);
    // The window of 346 by 344 grew, in its own proportions, by the Repeat control's line and
    // words.
    resize(402, 400);
}

// An editor destroyed without having been closed still stores its settings once.
TfrmApptItem::~TfrmApptItem()
{
    // This runs while the controls still exist; Qt deletes child widgets only later, in the base
    // destructor.
    storeSettingsOnce();
}

// Works between two base calls. createItemPage() makes the notebook with the title, date and
// repeat controls, and finishPages() adds the tabs, creates the notes memo and connects the title,
// so it has to come last.
void TfrmApptItem::createPages()
{
    const ItemPage item = createItemPage({
        .notebook = QStringLiteral("nbkAppt"),
        .page = QStringLiteral("pageAppointment"),
        .titleLabel = tr("Appointment:"),
        .titleEdit = QStringLiteral("edtApptItem"),
        .titleHint = tr("Enter Appointment"),
        .titleCapacity = static_cast<int>(TApptRecord::kTitleCapacity),
        .dateLabel = tr("Date:"),
    });
    nbkAppt = notebook_;
    lblApptItem = item.titleLabel;
    edtApptItem = item.titleEdit;
    QWidget *page = item.page;

    lblTime = new QLabel(tr("Time:"), page);
    cbxTime = createTimeBox(QStringLiteral("cbxTime"), page);
    lblTime->setBuddy(cbxTime);
    createEndFields(page);

    rgpApptActive = new RadioGroup(tr("Status"), {tr("Active"), tr("Done")}, 1, page);
    rgpApptActive->setObjectName(QStringLiteral("rgpApptActive"));
    rgpApptActive->setItemIndex(kStatusActive);

    RxClock1 = new AnalogClock(page);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));

    // The grid has three columns. The clock fills the third beside rows 2 to 8, while title and
    // repeat control run across the full width. Row 8, shared by the status group and the clock,
    // takes the spare height, so the entry rows stay together at the top.
    auto *grid = new QGridLayout(page);
    grid->addWidget(lblApptItem, 0, 0, 1, 3);
    grid->addWidget(edtApptItem, 1, 0, 1, 3);
    grid->addWidget(lblDate, 2, 0);
    grid->addWidget(lblTime, 2, 1);
    grid->addWidget(edtDate, 3, 0);
    grid->addWidget(cbxTime, 3, 1);
    grid->addWidget(lblEndDate, 4, 0);
    grid->addWidget(lblEndTime, 4, 1);
    grid->addWidget(edtEndDate, 5, 0);
    grid->addWidget(cbxEndTime, 5, 1);
    grid->addWidget(lblZone, 6, 0, 1, 2);
    grid->addWidget(rgpApptActive, 7, 0, 2, 2);
    grid->addWidget(RxClock1, 2, 2, 7, 1);
    grid->addWidget(repeatControl, 9, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(8, 1);

    mmoApptNotes = finishPages(page, tr("Appointment"), QStringLiteral("mmoApptNotes"));
}

// Makes an editable list for a time, used for both start and end. The entries are filled in by
// FormShow(), since they depend on the 12 or 24-hour setting.
QComboBox *TfrmApptItem::createTimeBox(const QString &name, QWidget *page)
{
    auto *box = new QComboBox(page);
    box->setObjectName(name);
    // Editable has to be set before the validator: a combo box without a line edit ignores
    // setValidator().
    box->setEditable(true);
    // Without this, Enter could add a typed text to the list, and the positions would no longer
    // match the quarter-hour index that FormShow() selects by.
    box->setInsertPolicy(QComboBox::NoInsert);
    // A typed time is stored as it stands, so it is converted to code-page characters too.
    auto *validator = new AnsiLineValidator(0, box);
    box->setValidator(validator);
    connect(validator, &AnsiLineValidator::charactersReplaced, this,
            &TfrmApptItem::showReplacedNotice);
    box->setMaxVisibleItems(12);
    return box;
}

// Needs cbxTime to exist already, because its change signal is connected at the end, after the
// labels and boxes that the handlers write to have been made.
void TfrmApptItem::createEndFields(QWidget *page)
{
    lblEndTime = new QLabel(tr("&Ends:"), page);
    cbxEndTime = createTimeBox(QStringLiteral("cbxEndTime"), page);
    cbxEndTime->setToolTip(
        tr("The time the appointment ends, blank for none; a time before the start ends on "
           "the next day"));
    lblEndTime->setBuddy(cbxEndTime);

    lblEndDate = new QLabel(tr("E&nd date:"), page);
    edtEndDate = new DateEdit(page);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    edtEndDate->setFirstDayOfWeek(Qt::Sunday);
    edtEndDate->setWeekendsShown(true);
    edtEndDate->setToolTip(
        tr("The last day of an appointment without a time; blank for a single day"));
    edtEndDate->lineEdit()->setAccessibleName(tr("End date"));
    lblEndDate->setBuddy(edtEndDate);

    // Stays hidden until showEnd() finds a foreign zone to name.
    lblZone = new QLabel(page);
    lblZone->setObjectName(QStringLiteral("lblZone"));
    lblZone->hide();

    connect(cbxTime, &QComboBox::currentTextChanged, this, &TfrmApptItem::cbxTimeChange);
    connect(cbxEndTime, &QComboBox::currentTextChanged, this, &TfrmApptItem::cbxEndTimeChange);
}

// Enables the end time when the start text reads as a time of day, and the end date otherwise. The
// box that is switched off keeps its text, so a user who corrects the start gets the earlier entry
// back; btnExitClick() leaves out the text of a disabled box. The closing call rewords the end
// label, which depends on both times.
void TfrmApptItem::cbxTimeChange()
{
    const bool timed = timeOfDayIn(toAnsi(cbxTime->currentText())).has_value();
    lblEndTime->setEnabled(timed);
    cbxEndTime->setEnabled(timed);
    lblEndDate->setEnabled(!timed);
    edtEndDate->setEnabled(!timed);
    cbxEndTimeChange();
}

// An end time that is not after the start ends the next day; the label says so, so that an
// overnight appointment is never a surprise and a slip of am and pm is seen before Save.
void TfrmApptItem::cbxEndTimeChange()
{
    // An end days later keeps its day while its time is left as it was shown.
    if (longEnd_ && cbxEndTime->currentText() == longEndText_) {
        // Any other text in the end box falls through to the next-day comparison below. Typing the
        // original text again brings the dated label back, because longEnd_ is kept until the next
        // showEnd().
        lblEndTime->setText(tr("&Ends (%1):").arg(fromAnsi(formatDateTime("ddddd", *longEnd_))));
        return;
    }
    const bool nextDay =
        endsNextDay(toAnsi(cbxTime->currentText()), toAnsi(cbxEndTime->currentText()));
    lblEndTime->setText(nextDay ? tr("&Ends (next day):") : tr("&Ends:"));
}

// Runs newAppt() first, since the caption and the start date read the state it sets. Only title,
// notes, status and rule are set here; date, time and end follow in FormShow().
void TfrmApptItem::prepareNew()
{
    items_.newAppt();
    prepareText(true, {}, {});
    rgpApptActive->setItemIndex(kStatusActive);
    showRule(items_.apptEditorDate(), {});
}

// editAppt() has to run before anything is read, as it loads the record that the following lines
// show.
void TfrmApptItem::prepareEdit(int recNo, bool onNotes)
{
    items_.editAppt(recNo, onNotes);
    const TApptRecord &record = items_.CurrentAppt;
    rgpApptActive->setItemIndex(items_.currentApptDone() ? kStatusDone : kStatusActive);
    // The stored text stands here only until FormShow() replaces it with the form that suits the
    // clock setting.
    cbxTime->setEditText(fromAnsi(record.ApptTime));
    prepareText(false, items_.currentApptTitle(), items_.currentApptNotes());
    showRule(items_.apptEditorDate(), items_.currentApptRule());
}

// Fills the end boxes and the zone label, and records a long end for cbxEndTimeChange().
// FormShow() calls it after the lists are filled and refreshes the labels afterwards.
void TfrmApptItem::showEnd()
{
    // For a new appointment the current extras may still be those of the selected record, so an
    // empty set stands in for them. It also keeps both tests further down from passing, although
    // CurrentAppt.ApptTime is read there in either case.
    const ItemExtras none;
    const ItemExtras &extras = items_.NewAppt ? none : items_.CurrentApptExtras;
    cbxEndTime->setCurrentIndex(-1);
    cbxEndTime->setEditText(extras.end ? fromAnsi(timeBoxText(*extras.end, twentyFourHour_))
                                       : QString());
    if (extras.endDate)
        edtEndDate->setDate(*extras.endDate);
    else
        edtEndDate->setText(QString());

    // The boxes show local time, as every list does; the zone the appointment was made in
    // shows its own clock beside them.
    QString zone;
    // Cleared first, so that the long end of an appointment shown earlier cannot label this one.
    longEnd_.reset();
    const std::optional<TimeOfDay> start = timeOfDayIn(items_.CurrentAppt.ApptTime);
    if (start) {
        // A DateTime counts days, with the time of day as the fraction. The floor drops any time
        // held in ApptDate before the start time is added.
        const DateTime local =
            std::floor(items_.CurrentAppt.ApptDate) + encodeTime(start->hour, start->minute, 0, 0);
        if (!extras.tzid.empty() && extras.zoneStart && !zoneIsLocal(extras.tzid, local))
            zone = fromAnsi(zoneTimeText(*extras.zoneStart, extras.tzid, twentyFourHour_));
        // A start at 10:00 on day 100 is about 100.417. An end at 9:00 on day 101 is 101.375, less
        // than a day later, so the next-day label is enough. An end at 10:30 on day 102 is about
        // 102.438, two days later, and its date has to be remembered, because the box shows only a
        // time.
        if (extras.end && *extras.end - local >= 1) {
            longEnd_ = *extras.end;
            longEndText_ = cbxEndTime->currentText();
        }
    }
    lblZone->setText(zone);
    lblZone->setVisible(!zone.isEmpty());
}

// Called by the base class each time the program shows the window, just before it takes the
// snapshot that Escape compares with. Whatever is filled in here therefore does not count as a
// change by the user.
void TfrmApptItem::FormShow()
{
    // The lists are rebuilt at each showing; without clearing them the entries would double.
    cbxTime->clear();
    cbxEndTime->clear();
    for (const std::string &text : quarterHourTexts(twentyFourHour_)) {
        cbxTime->addItem(fromAnsi(text));
        cbxEndTime->addItem(fromAnsi(text));
    }

    // The record keeps the time in the form that was shown when it was saved; a new
    // appointment starts at the quarter hour after the current one. The buffer itself is left
    // alone until Save, so a cancelled New leaves the selected record as the list read it.
    edtDate->setDate(items_.apptEditorDate());
    std::string storedTime = items_.CurrentAppt.ApptTime;
    if (items_.NewAppt) {
        const TimeParts time = decodeTime(now());
        const int index = nextQuarterHourIndex(time.hour, time.minute);
        // Late in the day the next quarter can lie past the last list entry. The start is then
        // left blank, and the appointment begins as one without a time.
        cbxTime->setCurrentIndex(index < kQuarterHours ? index : -1);
        if (index >= kQuarterHours)
            cbxTime->setEditText(QString());
        // The proposed time takes the same route through record form and display form as a stored
        // one, so both end up written alike.
        storedTime = timeTextForRecord(toAnsi(cbxTime->currentText()));
    }
    cbxTime->setEditText(fromAnsi(timeTextForDisplay(storedTime, twentyFourHour_)));
    showEnd();
    // Called outright, because the boxes send no signal when their text stays the same, and
    // because showEnd() sets longEnd_ only after it has filled the end box.
    cbxTimeChange();
    edtApptItemChange();
}

// Adds this editor's own controls to the base list. A control missing here could be changed and
// then lost on Escape without the question.
QStringList TfrmApptItem::entries() const
{
    return ItemEditor::entries() << cbxTime->currentText() << cbxEndTime->currentText()
                                 << edtEndDate->text()
                                 << QString::number(rgpApptActive->itemIndex());
}

void TfrmApptItem::edtApptItemChange()
{
    titleChange();
}

void TfrmApptItem::nbkApptChange(int page)
{
    pageChange(page);
}

// The order matters: the checks and the question come before saveAppt(), so each early return
// leaves the record untouched and the editor open.
void TfrmApptItem::btnExitClick()
{
    if (!saveEnabled())
        return;

    // Throws when the text is no date, so the comparison below can rely on the start date being
    // readable.
    const std::string dateText = enteredDateText();
    const std::string endDateText =
        edtEndDate->isEnabled() ? enteredOptionalDateText(*edtEndDate) : std::string();
    // A last day before the first is a slip, not a wish: the editor stays open to mend it.
    if (!endDateText.empty() && std::floor(edtEndDate->date()) < std::floor(edtDate->date())) {
        dialogs().message(this, messageHeader() + tr("The end date is before the start date."),
                          MsgKind::Warning, mbOK);
        edtEndDate->setFocus();
        return;
    }
    // The end box takes only a time of day; anything else would be dropped without a word.
    const std::string endTimeText =
        cbxEndTime->isEnabled() ? timeTextForRecord(toAnsi(cbxEndTime->currentText().trimmed()))
                                : std::string();
    // Only the end is checked. The start box may hold any text; one that is no time of day simply
    // makes this an appointment without a time.
    if (!endTimeText.empty() && !timeOfDayIn(endTimeText)) {
        dialogs().message(this,
                          messageHeader() +
                              tr("The end time must be a time of day, such as %1, or blank.")
                                  .arg(fromAnsi(quarterHourText(42, twentyFourHour_))),
                          MsgKind::Warning, mbOK);
        cbxEndTime->setFocus();
        return;
    }
    // The question appears only when one occurrence of a repeating appointment was opened;
    // otherwise the change applies to all without asking. It names the stored title, not the one
    // just typed.
    const OccurrenceScope scope =
        askScopeOfChange(items_.CurrentApptOccurrence.has_value() && items_.currentApptRepeats(),
                         items_.currentApptTitle());
    if (scope == OccurrenceScope::Cancel)
        return;
    // The utf8 flag has to agree with the title and notes: all three follow textKeptInFull(),
    // which decides between UTF-8 and code-page bytes.
    items_.saveAppt(
        {
            .dateText = dateText,
            .timeText = timeTextForRecord(toAnsi(cbxTime->currentText())),
            .title = enteredTitleForSave(),
            .notes = enteredNotesForSave(),
            .done = rgpApptActive->itemIndex() == kStatusDone,
            .utf8 = textKeptInFull(),
            .endTimeText = endTimeText,
            .endDateText = endDateText,
            .repeat = repeatControl->rule(),
        },
        scope);
    // Reached only when saveAppt() has returned; an exception from it skips the closing and the
    // rebuild of the day lists.
    closeSaved();
}

} // namespace dayvex
