#include "editors/frmtodolist.h"

#include "editors/editorbars.h"
#include "editors/notesmemo.h"
#include "editors/notestext.h"
#include "editors/radiogroup.h"
#include "editors/todopriority.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dateedit.h"
#include "platform/format.h"
#include "platform/speedbar.h"
#include "store/handover.h"
#include "store/shortstring.h"

#include <QAction>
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

constexpr int kPageToDoItem = 0;
constexpr int kPageNotes = 1;

TfrmToDoList::SettingsHooks &settingsHooks()
{
    static TfrmToDoList::SettingsHooks hooks;
    return hooks;
}

} // namespace

TfrmToDoList::TfrmToDoList(std::function<void()> dateChange, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , dateChange_(std::move(dateChange))
{
    setObjectName(QStringLiteral("frmToDoList"));

    createMenus();
    createBars();
    createPages();

    // The item tool bar and the notebook share one panel under the menu tool bar.
    pnlToDo = new QWidget(this);
    pnlToDo->setObjectName(QStringLiteral("pnlToDo"));
    auto *panel = new QVBoxLayout(pnlToDo);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    barToDo->setParent(pnlToDo);
    nbkToDoItem->setParent(pnlToDo);
    panel->addWidget(barToDo);
    panel->addWidget(nbkToDoItem, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barMainMenu);
    layout->addWidget(pnlToDo, 1);
    setFixedSize(371, 266);

    rgpToDoPriority->setItemIndex(kDefaultPriorityIndex);
    edtToDoItemChange();
    setStampEnabled(false);
}

// An editor destroyed without having been closed still stores its settings once.
TfrmToDoList::~TfrmToDoList()
{
    if (restored_ && settingsHooks().store)
        settingsHooks().store(*this);
}

void TfrmToDoList::createMenus()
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

    connect(mniDateTime, &QAction::triggered, this, &TfrmToDoList::btnDateTimeClick);
    connect(mniCancel, &QAction::triggered, this, &TfrmToDoList::btnCancelClick);
    connect(mniSave, &QAction::triggered, this, &TfrmToDoList::btnExitClick);
    connect(mniExplore, &QAction::triggered, this, &TfrmToDoList::mniExploreClick);
    connect(mniStandard, &QAction::triggered, this, &TfrmToDoList::mniStandardClick);
}

void TfrmToDoList::createBars()
{
    barMainMenu = makeEditorBar(QStringLiteral("barMainMenu"), this);
    btnFile = addMenuButton(barMainMenu, QStringLiteral("btnFile"), tr("File"), tr("File menu..."),
                            pumFile);
    btnToolBar = addMenuButton(barMainMenu, QStringLiteral("btnToolBar"), tr("Tool Bar"),
                               tr("Tool bar menu..."), pumToolBar);

    barToDo = new TSpeedBar(this);
    barToDo->setObjectName(QStringLiteral("barToDo"));
    const QString section = QStringLiteral("To Do Item");
    QStyle *s = style();
    btnDateTime =
        barToDo->addButton(section, QStringLiteral("btnDateTime"), tr("Date - Time Stamp"),
                           tr("Date - time stamp to do item notes"),
                           s->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnCancel = barToDo->addButton(
        section, QStringLiteral("btnCancel"), tr("Cancel/Exit To Do Item Edit|"),
        tr("Cancel and exit to do item edit"), s->standardIcon(QStyle::SP_DialogCancelButton));
    btnExit = barToDo->addButton(
        section, QStringLiteral("btnExit"), tr("Save/Exit To Do Item Edit"),
        tr("Save and exit to do item edit"), s->standardIcon(QStyle::SP_DialogSaveButton));

    connect(btnDateTime->defaultAction(), &QAction::triggered, this,
            &TfrmToDoList::btnDateTimeClick);
    connect(btnCancel->defaultAction(), &QAction::triggered, this, &TfrmToDoList::btnCancelClick);
    connect(btnExit->defaultAction(), &QAction::triggered, this, &TfrmToDoList::btnExitClick);
}

void TfrmToDoList::createPages()
{
    nbkToDoItem = new QTabWidget(this);
    nbkToDoItem->setObjectName(QStringLiteral("nbkToDoItem"));

    auto *page = new QWidget(nbkToDoItem);
    page->setObjectName(QStringLiteral("pageToDoItem"));
    lblToDoItem = new QLabel(tr("To Do Item:"), page);
    edtToDoItem = new QLineEdit(page);
    edtToDoItem->setObjectName(QStringLiteral("edtToDoItem"));
    edtToDoItem->setToolTip(tr("Enter To Do Item"));
    edtToDoItem->setMaxLength(static_cast<int>(TToDoRecord::kTitleCapacity));
    lblToDoItem->setBuddy(edtToDoItem);

    lblDate = new QLabel(tr("Date Started:"), page);
    edtDate = new DateEdit(page);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setFirstDayOfWeek(Qt::Sunday);
    edtDate->setWeekendsShown(true);
    lblDate->setBuddy(edtDate);

    QStringList captions;
    for (int i = 0; i < kPriorityCount; ++i)
        captions << fromAnsi(priorityCaption(i));
    rgpToDoPriority = new RadioGroup(tr("Priority"), captions, 2, page);
    rgpToDoPriority->setObjectName(QStringLiteral("rgpToDoPriority"));

    auto *grid = new QGridLayout(page);
    grid->addWidget(lblToDoItem, 0, 0);
    grid->addWidget(edtToDoItem, 1, 0);
    grid->addWidget(lblDate, 0, 1);
    grid->addWidget(edtDate, 1, 1);
    grid->addWidget(rgpToDoPriority, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(2, 1);
    nbkToDoItem->addTab(page, tr("To Do Item"));

    mmoToDoNotes = new NotesMemo(nbkToDoItem);
    mmoToDoNotes->setObjectName(QStringLiteral("mmoToDoNotes"));
    nbkToDoItem->addTab(mmoToDoNotes, tr("Notes"));

    connect(edtToDoItem, &QLineEdit::textChanged, this, &TfrmToDoList::edtToDoItemChange);
    connect(nbkToDoItem, &QTabWidget::currentChanged, this, &TfrmToDoList::nbkToDoItemChange);
}

void TfrmToDoList::setSettingsHooks(SettingsHooks hooks)
{
    settingsHooks() = std::move(hooks);
}

bool TfrmToDoList::barFlat() const
{
    return barToDo->isFlat();
}

// The style switch replaces the bar's whole option set, as the stored options do.
void TfrmToDoList::setBarFlat(bool flat)
{
    barToDo->setOptions(flat ? TSpeedBar::sbAllowDrag | TSpeedBar::sbFlatBtns
                             : TSpeedBar::sbAllowDrag);
}

void TfrmToDoList::prepareNew()
{
    NewToDo = true;
    edtToDoItem->clear();
    mmoToDoNotes->clear();
    rgpToDoPriority->setItemIndex(kDefaultPriorityIndex);
    edtToDoItemChange();
}

void TfrmToDoList::prepareEdit(int recNo, bool onNotes)
{
    ToDoOpenOnNotes = onNotes;
    NewToDo = false;
    rgpToDoPriority->setItemIndex(priorityIndex(CurrentToDo.ToDoStatus));
    EditToDoRecNo = recNo;
    edtToDoItem->setText(fromAnsi(CurrentToDo.ToDoTitle));
    mmoToDoNotes->setStoredText(CurrentToDo.ToDoNotes);
    // The date may still be held as a Julian day number; it is converted in memory only.
    convertJulianDate(CurrentToDo.ToDoDate, SelectedDate);
    EditToDoDate = CurrentToDo.ToDoDate;
    edtToDoItemChange();
}

void TfrmToDoList::showEvent(QShowEvent *event)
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

void TfrmToDoList::done(int result)
{
    if (restored_ && settingsHooks().store)
        settingsHooks().store(*this);
    restored_ = false;
    QDialog::done(result);
}

void TfrmToDoList::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the editor: leaving without saving is Cancel's job, and a stray key
    // must not throw away what was typed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmToDoList::FormShow()
{
    edtDate->setDate(NewToDo ? SelectedDate : EditToDoDate);
    edtToDoItemChange();
}

void TfrmToDoList::FormActivate()
{
    if (ToDoOpenOnNotes) {
        nbkToDoItem->setCurrentIndex(kPageNotes);
        mmoToDoNotes->setFocus();
        setStampEnabled(true);
    } else {
        nbkToDoItem->setCurrentIndex(kPageToDoItem);
        edtToDoItem->setFocus();
        setStampEnabled(false);
    }
}

void TfrmToDoList::edtToDoItemChange()
{
    const QString title = edtToDoItem->text();
    btnExit->defaultAction()->setEnabled(!title.isEmpty());
    mniSave->setEnabled(!title.isEmpty());
    setWindowTitle((NewToDo ? tr("New - ") : tr("Edit - ")) + title);
}

void TfrmToDoList::nbkToDoItemChange(int page)
{
    setStampEnabled(page == kPageNotes);
}

void TfrmToDoList::setStampEnabled(bool enabled)
{
    btnDateTime->defaultAction()->setEnabled(enabled);
    mniDateTime->setEnabled(enabled);
}

void TfrmToDoList::btnDateTimeClick()
{
    if (!btnDateTime->defaultAction()->isEnabled())
        return;
    mmoToDoNotes->insertWithinLimit(fromAnsi(dateTimeStamp(now())));
    mmoToDoNotes->setFocus();
}

void TfrmToDoList::btnCancelClick()
{
    reject();
}

void TfrmToDoList::btnExitClick()
{
    if (!btnExit->defaultAction()->isEnabled())
        return;

    // Every field is worked out before anything is written, so a failure leaves both the file
    // and the buffer as they were and a later Save starts afresh in the same mode.
    TToDoRecord record = NewToDo ? TToDoRecord{} : CurrentToDo;
    record.ToDoStatus = priorityCode(rgpToDoPriority->itemIndex());
    record.ToDoDate = std::floor(strToDate(toAnsi(edtDate->text())));
    record.ToDoTitle = fitShortString(toAnsi(edtToDoItem->text()), TToDoRecord::kTitleCapacity);
    record.ToDoNotes = mmoToDoNotes->storedText();

    const ToDoFile file = toDoFile();
    if (NewToDo) {
        file.append(record);
    } else {
        record.RecNo = static_cast<std::int16_t>(EditToDoRecNo);
        file.overwrite(EditToDoRecNo, record);
    }
    CurrentToDo = record;

    // The record is on disk: the editor closes before the lists are rebuilt, so a failing
    // rebuild cannot leave it open to write the same item a second time.
    accept();
    if (dateChange_)
        dateChange_();
}

// The two style items work as a pair: the chosen one ends up checked, the other unchecked, and
// the item bar takes the chosen look. Qt has already toggled a checkable item when its handler
// runs, so the checks are set outright; choosing the checked item leaves everything as it was.
void TfrmToDoList::mniExploreClick()
{
    mniExplore->setChecked(true);
    mniStandard->setChecked(false);
    setBarFlat(true);
}

void TfrmToDoList::mniStandardClick()
{
    mniStandard->setChecked(true);
    mniExplore->setChecked(false);
    setBarFlat(false);
}

} // namespace dayvex
