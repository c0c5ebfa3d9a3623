#include "editors/frmapptitem.h"

#include "platform/ansiinput.h"

#include "editors/analogclock.h"
#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "editors/timetexts.h"
#include "items/itemcommands.h"
#include "platform/ansi.h"
#include "platform/ansiinput.h"
#include "platform/clock.h"
#include "platform/dateedit.h"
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

namespace dayvex {

namespace {

constexpr int kStatusActive = 0;
constexpr int kStatusDone = 1;

} // namespace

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
    createPages();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barMainMenu);
    layout->addWidget(barAppt);
    layout->addWidget(nbkAppt, 1);
    resize(346, 272);
}

// An editor destroyed without having been closed still stores its settings once.
TfrmApptItem::~TfrmApptItem()
{
    storeSettingsOnce();
}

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
    cbxTime = new QComboBox(page);
    cbxTime->setObjectName(QStringLiteral("cbxTime"));
    cbxTime->setEditable(true);
    cbxTime->setInsertPolicy(QComboBox::NoInsert);
    // A typed time is stored as it stands, so it is converted to code-page characters too.
    auto *timeValidator = new AnsiLineValidator(0, cbxTime);
    cbxTime->setValidator(timeValidator);
    connect(timeValidator, &AnsiLineValidator::charactersReplaced, this,
            &TfrmApptItem::showReplacedNotice);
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

    mmoApptNotes = finishPages(page, tr("Appointment"), QStringLiteral("mmoApptNotes"));
}

void TfrmApptItem::prepareNew()
{
    items_.newAppt();
    prepareNewItem();
    rgpApptActive->setItemIndex(kStatusActive);
}

void TfrmApptItem::prepareEdit(int recNo, bool onNotes)
{
    items_.editAppt(recNo, onNotes);
    const TApptRecord &record = items_.CurrentAppt;
    rgpApptActive->setItemIndex(items_.currentApptDone() ? kStatusDone : kStatusActive);
    cbxTime->setEditText(fromAnsi(record.ApptTime));
    prepareEditItem(record.ApptTitle, record.ApptNotes);
}

void TfrmApptItem::FormShow()
{
    cbxTime->clear();
    for (const std::string &text : quarterHourTexts(twentyFourHour_))
        cbxTime->addItem(fromAnsi(text));

    // The record keeps the time in the form that was shown when it was saved; a new
    // appointment starts at the quarter hour after the current one. The buffer itself is left
    // alone until Save, so a cancelled New leaves the selected record as the list read it.
    edtDate->setDate(items_.apptEditorDate());
    std::string storedTime = items_.CurrentAppt.ApptTime;
    if (items_.NewAppt) {
        const TimeParts time = decodeTime(now());
        const int index = nextQuarterHourIndex(time.hour, time.minute);
        cbxTime->setCurrentIndex(index < kQuarterHours ? index : -1);
        if (index >= kQuarterHours)
            cbxTime->setEditText(QString());
        storedTime = timeTextForRecord(toAnsi(cbxTime->currentText()));
    }
    cbxTime->setEditText(fromAnsi(timeTextForDisplay(storedTime, twentyFourHour_)));
    edtApptItemChange();
}

QStringList TfrmApptItem::entries() const
{
    return ItemEditor::entries() << cbxTime->currentText()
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

void TfrmApptItem::btnExitClick()
{
    if (!saveEnabled())
        return;

    items_.saveAppt({
        .dateText = enteredDateText(),
        .timeText = timeTextForRecord(toAnsi(cbxTime->currentText())),
        .title = enteredTitle(),
        .notes = enteredNotes(),
        .done = rgpApptActive->itemIndex() == kStatusDone,
    });
    closeSaved();
}

} // namespace dayvex
