#include "editors/frmapptitem.h"

#include "editors/analogclock.h"
#include "editors/editorbars.h"
#include "editors/notesmemo.h"
#include "editors/notestext.h"
#include "editors/radiogroup.h"
#include "editors/timetexts.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dateedit.h"
#include "platform/format.h"
#include "platform/speedbar.h"
#include "store/handover.h"
#include "store/shortstring.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace dayvex {

namespace {

constexpr int kPageAppointment = 0;
constexpr int kPageNotes = 1;
constexpr int kStatusActive = 0;
constexpr int kStatusDone = 1;

TfrmApptItem::SettingsHooks &settingsHooks()
{
    static TfrmApptItem::SettingsHooks hooks;
    return hooks;
}

} // namespace

TfrmApptItem::TfrmApptItem(std::function<void()> dateChange, bool twentyFourHour, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , dateChange_(std::move(dateChange))
    , twentyFourHour_(twentyFourHour)
{
    setObjectName(QStringLiteral("frmApptItem"));
    setSizeGripEnabled(true);

    createMenus();
    createBars();
    createPages();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barMainMenu);
    layout->addWidget(barAppt);
    layout->addWidget(nbkAppt, 1);
    resize(346, 272);

    edtApptItemChange();
    setStampEnabled(false);
}

// An editor destroyed without having been closed still stores its settings once.
TfrmApptItem::~TfrmApptItem()
{
    if (restored_ && settingsHooks().store)
        settingsHooks().store(*this);
}

void TfrmApptItem::createMenus()
{
    pumFile = new QMenu(this);
    pumFile->setObjectName(QStringLiteral("pumFile"));
    mniDateTime = addMenuItem(pumFile, QStringLiteral("mniDateTime"), tr("&Date - Time"),
                              tr("Date - time stamp appointment notes"));
    mniDateTime->setShortcut(Qt::Key_F5);
    mniDateTime->setShortcutContext(Qt::WindowShortcut);
    // The stamp key works while the menu is closed, so the action lives on the window as well.
    addAction(mniDateTime);
    mniBar1 = pumFile->addSeparator();
    mniBar1->setObjectName(QStringLiteral("mniBar1"));
    mniCancel = addMenuItem(pumFile, QStringLiteral("mniCancel"), tr("&Cancel"),
                            tr("Cancel changes and return to Dayvex"));
    mniSave = addMenuItem(pumFile, QStringLiteral("mniSave"), tr("&Save"),
                          tr("Save changes and return to Dayvex"));

    pumToolBar = new QMenu(this);
    pumToolBar->setObjectName(QStringLiteral("pumToolBar"));
    mniExplore = addMenuItem(pumToolBar, QStringLiteral("mniExplore"), tr("I&Explorer Style"),
                             tr("Display tool bar with flat buttons"));
    mniStandard = addMenuItem(pumToolBar, QStringLiteral("mniStandard"), tr("&Standard"),
                              tr("Display tool bar with raised buttons"));
    mniExplore->setCheckable(true);
    mniStandard->setCheckable(true);
    mniExplore->setChecked(true);
    pumFile->setToolTipsVisible(true);
    pumToolBar->setToolTipsVisible(true);

    connect(mniDateTime, &QAction::triggered, this, &TfrmApptItem::btnDateTimeClick);
    connect(mniCancel, &QAction::triggered, this, &TfrmApptItem::btnCancelClick);
    connect(mniSave, &QAction::triggered, this, &TfrmApptItem::btnExitClick);
    connect(mniExplore, &QAction::triggered, this, &TfrmApptItem::mniExploreClick);
    connect(mniStandard, &QAction::triggered, this, &TfrmApptItem::mniStandardClick);
}

void TfrmApptItem::createBars()
{
    barMainMenu = makeEditorBar(QStringLiteral("barMainMenu"), this);
    btnFile = addMenuButton(barMainMenu, QStringLiteral("btnFile"), tr("File"), tr("File menu..."),
                            pumFile);
    btnToolBar = addMenuButton(barMainMenu, QStringLiteral("btnToolBar"), tr("Tool Bar"),
                               tr("Tool bar menu..."), pumToolBar);

    barAppt = new TSpeedBar(this);
    barAppt->setObjectName(QStringLiteral("barAppt"));
    const QString section = QStringLiteral("Appointment");
    QStyle *s = style();
    btnDateTime =
        barAppt->addButton(section, QStringLiteral("btnDateTime"), tr("Date - Time Stamp"),
                           tr("Date - time stamp appointment notes"),
                           s->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnCancel = barAppt->addButton(
        section, QStringLiteral("btnCancel"), tr("Cancel Appointment Edit"),
        tr("Cancel changes and return to Dayvex"), s->standardIcon(QStyle::SP_DialogCancelButton));
    btnSave = barAppt->addButton(section, QStringLiteral("btnSave"), tr("Save Appointment Edit"),
                                 tr("Save changes and return to Dayvex"),
                                 s->standardIcon(QStyle::SP_DialogSaveButton));

    connect(btnDateTime->defaultAction(), &QAction::triggered, this,
            &TfrmApptItem::btnDateTimeClick);
    connect(btnCancel->defaultAction(), &QAction::triggered, this, &TfrmApptItem::btnCancelClick);
    connect(btnSave->defaultAction(), &QAction::triggered, this, &TfrmApptItem::btnExitClick);
}

void TfrmApptItem::createPages()
{
    nbkAppt = new QTabWidget(this);
    nbkAppt->setObjectName(QStringLiteral("nbkAppt"));

    auto *page = new QWidget(nbkAppt);
    page->setObjectName(QStringLiteral("pageAppointment"));
    lblApptItem = new QLabel(tr("Appointment:"), page);
    edtApptItem = new QLineEdit(page);
    edtApptItem->setObjectName(QStringLiteral("edtApptItem"));
    edtApptItem->setToolTip(tr("Enter Appointment"));
    edtApptItem->setMaxLength(static_cast<int>(TApptRecord::kTitleCapacity));
    lblApptItem->setBuddy(edtApptItem);

    lblDate = new QLabel(tr("Date:"), page);
    edtDate = new DateEdit(page);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setFirstDayOfWeek(Qt::Sunday);
    edtDate->setWeekendsShown(true);
    lblDate->setBuddy(edtDate);

    lblTime = new QLabel(tr("Time:"), page);
    cbxTime = new QComboBox(page);
    cbxTime->setObjectName(QStringLiteral("cbxTime"));
    cbxTime->setEditable(true);
    cbxTime->setInsertPolicy(QComboBox::NoInsert);
    cbxTime->setMaxVisibleItems(12);
    lblTime->setBuddy(cbxTime);

    rgpApptActive = new RadioGroup(tr("Status"), {tr("Active"), tr("Done")}, 1, page);
    rgpApptActive->setObjectName(QStringLiteral("rgpApptActive"));
    rgpApptActive->setItemIndex(kStatusActive);

    RxClock1 = new AnalogClock(page);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));

    auto *grid = new QGridLayout(page);
    grid->addWidget(lblApptItem, 0, 0, 1, 3);
    grid->addWidget(edtApptItem, 1, 0, 1, 3);
    grid->addWidget(lblDate, 2, 0);
    grid->addWidget(lblTime, 2, 1);
    grid->addWidget(edtDate, 3, 0);
    grid->addWidget(cbxTime, 3, 1);
    grid->addWidget(rgpApptActive, 4, 0, 2, 2);
    grid->addWidget(RxClock1, 2, 2, 4, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(5, 1);
    nbkAppt->addTab(page, tr("Appointment"));

    mmoApptNotes = new NotesMemo(nbkAppt);
    mmoApptNotes->setObjectName(QStringLiteral("mmoApptNotes"));
    nbkAppt->addTab(mmoApptNotes, tr("Notes"));

    connect(edtApptItem, &QLineEdit::textChanged, this, &TfrmApptItem::edtApptItemChange);
    connect(nbkAppt, &QTabWidget::currentChanged, this, &TfrmApptItem::nbkApptChange);
}

void TfrmApptItem::setSettingsHooks(SettingsHooks hooks)
{
    settingsHooks() = std::move(hooks);
}

bool TfrmApptItem::barFlat() const
{
    return barAppt->isFlat();
}

// The style switch replaces the bar's whole option set, as the stored options do.
void TfrmApptItem::setBarFlat(bool flat)
{
    barAppt->setOptions(flat ? TSpeedBar::sbAllowDrag | TSpeedBar::sbFlatBtns
                             : TSpeedBar::sbAllowDrag);
}

void TfrmApptItem::prepareNew()
{
    NewAppt = true;
    edtApptItem->clear();
    mmoApptNotes->clear();
    rgpApptActive->setItemIndex(kStatusActive);
    edtApptItemChange();
}

void TfrmApptItem::prepareEdit(int recNo, bool onNotes)
{
    ApptOpenOnNotes = onNotes;
    NewAppt = false;
    rgpApptActive->setItemIndex(CurrentAppt.ApptStatus == kApptDone ? kStatusDone : kStatusActive);
    EditApptRecNo = recNo;
    edtApptItem->setText(fromAnsi(CurrentAppt.ApptTitle));
    mmoApptNotes->setStoredText(CurrentAppt.ApptNotes);
    // The date may still be held as a Julian day number; it is converted in memory only.
    convertJulianDate(CurrentAppt.ApptDate, SelectedDate);
    EditApptDate = CurrentAppt.ApptDate;
    cbxTime->setEditText(fromAnsi(CurrentAppt.ApptTime));
    edtApptItemChange();
}

void TfrmApptItem::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        if (settingsHooks().restore)
            settingsHooks().restore(*this);
        restored_ = true;
        FormShow();
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TfrmApptItem::done(int result)
{
    if (restored_ && settingsHooks().store)
        settingsHooks().store(*this);
    restored_ = false;
    QDialog::done(result);
}

void TfrmApptItem::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the editor: leaving without saving is Cancel's job, and a stray key
    // must not throw away what was typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmApptItem::FormShow()
{
    cbxTime->clear();
    for (const std::string &text : quarterHourTexts(twentyFourHour_))
        cbxTime->addItem(fromAnsi(text));

    // The record keeps the time in the form that was shown when it was saved; a new
    // appointment starts at the quarter hour after the current one. The buffer itself is left
    // alone until Save, so a cancelled New leaves the selected record as the list read it.
    std::string storedTime = CurrentAppt.ApptTime;
    if (NewAppt) {
        edtDate->setDate(SelectedDate);
        const TimeParts time = decodeTime(now());
        const int index = nextQuarterHourIndex(time.hour, time.minute);
        cbxTime->setCurrentIndex(index < kQuarterHours ? index : -1);
        if (index >= kQuarterHours)
            cbxTime->setEditText(QString());
        storedTime = timeTextForRecord(toAnsi(cbxTime->currentText()));
    } else {
        edtDate->setDate(EditApptDate);
    }
    cbxTime->setEditText(fromAnsi(timeTextForDisplay(storedTime, twentyFourHour_)));
    edtApptItemChange();
}

void TfrmApptItem::FormActivate()
{
    if (ApptOpenOnNotes) {
        nbkAppt->setCurrentIndex(kPageNotes);
        mmoApptNotes->setFocus();
        setStampEnabled(true);
    } else {
        nbkAppt->setCurrentIndex(kPageAppointment);
        edtApptItem->setFocus();
        setStampEnabled(false);
    }
}

void TfrmApptItem::edtApptItemChange()
{
    const QString title = edtApptItem->text();
    btnSave->defaultAction()->setEnabled(!title.isEmpty());
    mniSave->setEnabled(!title.isEmpty());
    setWindowTitle((NewAppt ? tr("New - ") : tr("Edit - ")) + title);
}

void TfrmApptItem::nbkApptChange(int page)
{
    setStampEnabled(page == kPageNotes);
}

void TfrmApptItem::setStampEnabled(bool enabled)
{
    btnDateTime->defaultAction()->setEnabled(enabled);
    mniDateTime->setEnabled(enabled);
}

void TfrmApptItem::btnDateTimeClick()
{
    if (!btnDateTime->defaultAction()->isEnabled())
        return;
    mmoApptNotes->insertWithinLimit(fromAnsi(dateTimeStamp(now())));
    mmoApptNotes->setFocus();
}

void TfrmApptItem::btnCancelClick()
{
    reject();
}

void TfrmApptItem::btnExitClick()
{
    if (!btnSave->defaultAction()->isEnabled())
        return;

    // Every field is worked out before anything is written, so a failure leaves both the file
    // and the buffer as they were and a later Save starts afresh in the same mode.
    TApptRecord record = NewAppt ? TApptRecord{} : CurrentAppt;
    const std::string status = rgpApptActive->itemIndex() == kStatusDone ? kApptDone : kApptActive;
    record.ApptStatus = status;
    record.ApptDate = std::floor(strToDate(toAnsi(edtDate->text())));
    record.ApptTitle = fitShortString(toAnsi(edtApptItem->text()), TApptRecord::kTitleCapacity);
    record.ApptNotes = mmoApptNotes->storedText();
    record.ApptTime = timeTextForRecord(toAnsi(cbxTime->currentText()));

    const ApptFile file = apptFile();
    if (NewAppt) {
        file.append(record);
    } else {
        record.RecNo = static_cast<std::int16_t>(EditApptRecNo);
        file.overwrite(EditApptRecNo, record);
    }
    CurrentAppt = record;
    NewAppt = false;

    // The record is on disk: the editor closes before the lists are rebuilt, so a failing
    // rebuild cannot leave it open in a mode that no longer matches the file.
    accept();
    if (dateChange_)
        dateChange_();
}

// The two style items work as a pair: the chosen one ends up checked, the other unchecked, and
// the item bar takes the chosen look. Qt has already toggled a checkable item when its handler
// runs, so the checks are set outright; choosing the checked item leaves everything as it was.
void TfrmApptItem::mniExploreClick()
{
    mniExplore->setChecked(true);
    mniStandard->setChecked(false);
    setBarFlat(true);
}

void TfrmApptItem::mniStandardClick()
{
    mniStandard->setChecked(true);
    mniExplore->setChecked(false);
    setBarFlat(false);
}

} // namespace dayvex
