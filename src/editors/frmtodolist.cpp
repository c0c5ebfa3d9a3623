/*
 * Builds and runs the dialog that edits one to-do item, adding a due date and a priority to what
 * ItemEditor supplies. prepareNew() or prepareEdit() has to run before the window is shown; they
 * set the text, priority and rule, and FormShow() then fills in the two dates. btnExitClick()
 * gathers the controls into one EnteredToDo, asks about repeats where needed and passes it to
 * saveToDo(). The priority travels as a button position inside the dialog and as a code in the
 * record.
 */
#include "editors/frmtodolist.h"

#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "editors/repeatcontrol.h"
#include "editors/todopriority.h"
#include "items/itemcommands.h"
#include "platform/ansi.h"
#include "platform/dateedit.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/storedproperties.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace dayvex {

// The fixed-size hint, the missing size grip and the setFixedSize() call in the body belong
// together; making the window resizable means changing all three.
TfrmToDoList::TfrmToDoList(ItemCommands &items, std::function<void()> dateChange, QWidget *parent)
    : ItemEditor(
          WindowTexts{
              .objectName = QStringLiteral("frmToDoList"),
              .extraFlags = Qt::MSWindowsFixedSizeDialogHint,
              .sizeGrip = false,
              .itemBar = QStringLiteral("barToDo"),
              .section = tr("To Do Item"),
              .stampHint = tr("Date - time stamp to do item notes"),
              .cancelCaption = tr("Cancel/Exit To Do Item Edit|"),
              .cancelHint = tr("Cancel and exit to do item edit"),
              .saveButton = QStringLiteral("btnExit"),
              .saveCaption = tr("Save/Exit To Do Item Edit"),
              .saveHint = tr("Save and exit to do item edit"),
          },
          items, items.NewToDo, items.ToDoOpenOnNotes, std::move(dateChange), parent)
    , barToDo(itemBar_)
    , btnExit(saveButton_)
{
    settings_ = new FormStorage(this, QStringLiteral("To Do Items"), toDoItemProperties());
    createPages();

    // The item tool bar and the notebook share one panel under the menu tool bar.
    pnlToDo = new QWidget(this);
    pnlToDo->setObjectName(QStringLiteral("pnlToDo"));
    auto *panel = new QVBoxLayout(pnlToDo);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    // The base class and createPages() made these two as children of the editor itself. They move
    // into the panel, whose layout places them.
    barToDo->setParent(pnlToDo);
    nbkToDoItem->setParent(pnlToDo);
    panel->addWidget(barToDo);
    panel->addWidget(nbkToDoItem, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barMainMenu);
    layout->addWidget(pnlToDo, 1);
    // The window of 371 by 312 grew, in its own proportions, by the Repeat control's line and
    // words.
    setFixedSize(438, 368);

    // Gives the group a valid choice from the start, as saving turns the selected position into a
    // priority code.
    rgpToDoPriority->setItemIndex(kDefaultPriorityIndex);
}

// An editor destroyed without having been closed still stores its settings once.
TfrmToDoList::~TfrmToDoList()
{
    storeSettingsOnce();
}

// Has to run before the constructor arranges the window, as it sets nbkToDoItem. The controls
// special to this editor are placed between createItemPage() and finishPages().
void TfrmToDoList::createPages()
{
    const ItemPage item = createItemPage({
        .notebook = QStringLiteral("nbkToDoItem"),
        .page = QStringLiteral("pageToDoItem"),
        .titleLabel = tr("To Do Item:"),
        .titleEdit = QStringLiteral("edtToDoItem"),
        .titleHint = tr("Enter To Do Item"),
        .titleCapacity = static_cast<int>(TToDoRecord::kTitleCapacity),
        .dateLabel = tr("Date Started:"),
    });
    nbkToDoItem = notebook_;
    lblToDoItem = item.titleLabel;
    edtToDoItem = item.titleEdit;
    QWidget *page = item.page;

    lblDueDate = new QLabel(tr("Due:"), page);
    edtDueDate = new DateEdit(page);
    edtDueDate->setObjectName(QStringLiteral("edtDueDate"));
    edtDueDate->setFirstDayOfWeek(Qt::Sunday);
    edtDueDate->setWeekendsShown(true);
    edtDueDate->setToolTip(tr("The day the item is due; blank for none"));
    edtDueDate->lineEdit()->setAccessibleName(tr("Due"));
    lblDueDate->setBuddy(edtDueDate);

    // The captions are added in index order, so a button's position is the same number that
    // priorityIndex() returns and priorityCode() takes.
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
    grid->addWidget(lblDueDate, 2, 1);
    grid->addWidget(edtDueDate, 3, 1);
    grid->addWidget(rgpToDoPriority, 4, 0, 1, 2);
    grid->addWidget(repeatControl, 5, 0, 1, 2);
    // Spare width is shared 3 to 2 between the title and the date column: of 50 extra pixels, 30
    // go to the title. Spare height goes to the priority row.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(4, 1);

    mmoToDoNotes = finishPages(page, tr("To Do Item"), QStringLiteral("mmoToDoNotes"));
}

// newToDo() comes first, because the caption and the start date depend on the state it sets.
void TfrmToDoList::prepareNew()
{
    items_.newToDo();
    prepareText(true, {}, {});
    rgpToDoPriority->setItemIndex(kDefaultPriorityIndex);
    showRule(items_.toDoEditorDate(), {});
}

// Loads the record through editToDo() before reading it. The priority code becomes a button
// position here, and btnExitClick() turns it back.
void TfrmToDoList::prepareEdit(int recNo, bool onNotes)
{
    items_.editToDo(recNo, onNotes);
    const TToDoRecord &record = items_.CurrentToDo;
    rgpToDoPriority->setItemIndex(priorityIndex(record.ToDoStatus));
    prepareText(false, items_.currentToDoTitle(), items_.currentToDoNotes());
    showRule(items_.toDoEditorDate(), items_.currentToDoRule());
}

// Runs at each showing, before the base class notes the entries for its Escape question.
void TfrmToDoList::FormShow()
{
    edtDate->setDate(items_.toDoEditorDate());
    // The extras may still belong to the selected record when a new item is made, so the due date
    // is taken from them only for an existing item; otherwise the box is blank.
    const ItemExtras &extras = items_.CurrentToDoExtras;
    if (!items_.NewToDo && extras.due)
        edtDueDate->setDate(*extras.due);
    else
        edtDueDate->setText(QString());
    edtToDoItemChange();
}

// The due date and priority join the base entries, so that Escape asks before dropping a change to
// either.
QStringList TfrmToDoList::entries() const
{
    return ItemEditor::entries() << edtDueDate->text()
                                 << QString::number(rgpToDoPriority->itemIndex());
}

void TfrmToDoList::edtToDoItemChange()
{
    titleChange();
}

void TfrmToDoList::nbkToDoItemChange(int page)
{
    pageChange(page);
}

// Runs for the Save button, the menu item and Enter. Returning early or throwing keeps the editor
// open with what was typed.
void TfrmToDoList::btnExitClick()
{
    if (!saveEnabled())
        return;

    // The members are filled in the order written, so an unreadable start date is reported before
    // an unreadable due date, and both before any question. A blank due date passes as an empty
    // text.
    EnteredToDo entered{
        .dateText = enteredDateText(),
        .title = enteredTitleForSave(),
        .notes = enteredNotesForSave(),
        .priority = priorityCode(rgpToDoPriority->itemIndex()),
        .utf8 = textKeptInFull(),
        .dueDateText = enteredOptionalDateText(*edtDueDate),
        .repeat = repeatControl->rule(),
    };
    // With no single occurrence opened, or an item that does not repeat, the answer is All and no
    // question appears.
    const OccurrenceScope scope =
        askScopeOfChange(items_.CurrentToDoOccurrence.has_value() && items_.currentToDoRepeats(),
                         items_.currentToDoTitle());
    if (scope == OccurrenceScope::Cancel)
        return;
    // Saving comes before closing: if it throws, the window stays open and the day lists are not
    // rebuilt.
    items_.saveToDo(entered, scope);
    closeSaved();
}

} // namespace dayvex
