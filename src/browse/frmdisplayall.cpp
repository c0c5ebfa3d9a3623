/*
 * Shows the appointment and to-do records in two lists and marks the selected one deleted or
 * restored. Showing the window fills both lists. Selecting a row puts its record number into a
 * hidden label and reads the record into the caller's buffer, and the delete and restore commands
 * then work from that label and buffer. Each command ends by refilling its list, which drops the
 * selection and disables the commands until a row is selected again. Buttons, menu entries and the
 * Delete key all meet in the same handlers.
 */
#include "browse/frmdisplayall.h"

#include "editors/occurrencequestion.h"

#include "items/daylists.h"
#include "items/itemcommands.h"
#include "items/occurrences.h"
#include "platform/ansi.h"
#include "platform/format.h"
#include "platform/hintedaction.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/storedproperties.h"
#include "settings/toolbarstyle.h"
#include "settings/valueforms.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace dayvex {

namespace {

constexpr int kClientWidth = 288;
constexpr int kClientHeight = 396;
constexpr int kInitialApptsHeight = 124;
// Serves both as the widget minimum of each list and as the limit in setApptsHeight. The two have
// to agree, or the splitter would override the computed sizes.
constexpr int kMinimumPartHeight = 100;

TSpeedBar *speedBar(QWidget *parent, const char *name)
{
    auto *bar = new TSpeedBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    // The bars of this window start with flat buttons and no other option.
    bar->setOptions(TSpeedBar::sbFlatBtns);
    return bar;
}

QLabel *countPanel(QToolBar *bar, const char *name)
{
    auto *panel = new QLabel(bar);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    QFont bold = panel->font();
    bold.setBold(true);
    panel->setFont(bold);
    // The panel takes all spare width of its bar, which pushes whatever is added after it to the
    // right end. It is therefore created before the bar's buttons.
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(panel);
    return panel;
}

// A label used as storage for a record number. It is a child of the bar but is never added to its
// layout, so it has to be hidden or it would lie over the bar's contents.
QLabel *hiddenLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
    return label;
}

QTableView *listBox(QWidget *parent, const char *name, QAbstractItemModel *model)
{
    // A list box of one column. Its rows all have the height of one line, fixed: a list of tens
    // of thousands of lines is then laid out and painted without visiting each row.
    auto *list = new QTableView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setModel(model);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    list->setWordWrap(false);
    // Tab then moves on to the next control instead of stepping through the rows.
    list->setTabKeyNavigation(false);
    list->horizontalHeader()->hide();
    // The single column fills the width of the view. With the horizontal scroll bar off, a longer
    // text is cut, and for a series the tool tip makes up for it.
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The font is measured only once, here, so the window's font must be set before the lists are
    // created. A font 15 pixels high gives rows of 17.
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(list->font()).height() + 2);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// The pictures of the buttons, made once: the style draws them from compressed images, which
// would cost every opening of the window as much as reading thousands of records.
QIcon buttonIcon(QStyle::StandardPixmap kind)
{
    // Keyed by the kind of picture, so both Delete buttons share one icon. An icon stays as first
    // drawn until the program ends.
    static std::map<int, QIcon> icons;
    auto it = icons.find(kind);
    if (it == icons.end())
        it = icons.emplace(kind, QApplication::style()->standardIcon(kind)).first;
    return it->second;
}

// Turns the text that a selection handler left in a hidden label back into the number the file
// calls need.
int recNoOf(const QLabel *label)
{
    return strToInt(toAnsi(label->text()));
}

} // namespace

// Holds a reference to the list, not a copy: the list must exist as long as a view asks for rows,
// and each refill must be followed by reset().
DisplayAllModel::DisplayAllModel(const DisplayAllList &list, QObject *parent)
    : QAbstractListModel(parent)
    , list_(list)
{}

// The list has already changed when this runs, so nothing stands between the two calls. A reset
// also clears the view's selection without a selectionChanged signal, which is why the fill
// methods clear the label and disable the commands themselves.
void DisplayAllModel::reset()
{
    beginResetModel();
    endResetModel();
}

int DisplayAllModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows have no children in a flat list.
    return parent.isValid() ? 0 : static_cast<int>(list_.count());
}

QVariant DisplayAllModel::data(const QModelIndex &index, int role) const
{
    // The row is compared with the list's present count because a refill changes the list before
    // the view hears of it, and it may now be shorter.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() ||
        index.row() < 0 || static_cast<std::size_t>(index.row()) >= list_.count())
        return {};
    // Only the visible part: the record number never shows, however wide the list is made. A
    // series is one row, its first occurrence's, followed by its rule in words, which its hint
    // shows whole where the narrow window cuts the row.
    const auto row = static_cast<std::size_t>(index.row());
    const std::string words = list_.ruleInWords(row);
    // An empty value means no tool tip, so only rows of a series have one.
    if (role == Qt::ToolTipRole)
        return words.empty() ? QVariant() : QVariant(QString::fromStdString(words));
    // A row text "Team meeting" with the rule "every week" becomes "Team meeting  (every week)";
    // without a rule the text stays as it is.
    std::string text = list_.fullShownText(row);
    if (!words.empty()) {
        text += "  (";
        text += words;
        text += ')';
    }
    return QString::fromStdString(text);
}

// The two buffers are kept by reference and are overwritten by each selection, so they must
// outlive the window.
TfrmDisplayAll::TfrmDisplayAll(ApptFile appts, ToDoFile toDos, TApptRecord &apptBuffer,
                               TToDoRecord &toDoBuffer, QWidget *parent)
    // Only a system menu: no minimise or maximise buttons.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , appts_(std::move(appts))
    , toDos_(std::move(toDos))
    , apptBuffer_(apptBuffer)
    , toDoBuffer_(toDoBuffer)
{
    setObjectName(QStringLiteral("frmDisplayAll"));
    setWindowTitle(tr("Display All"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);

    // The order of these calls matters. The views need the models, the menu buttons in createBars
    // need the menus, and barAppts exists only after createLists, so the style switch is connected
    // last.
    apptModel_ = new DisplayAllModel(apptList_, this);
    toDoModel_ = new DisplayAllModel(toDoList_, this);
    createMenus();
    createBars();
    createLists();
    // The switch replaces the whole option set of each bar.
    connectToolBarStyle(mniExplore, mniStandard, {barAbout, barAppts, barToDo},
                        TSpeedBar::sbFlatBtns, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barMainMenu);
    layout->addWidget(barAbout);
    layout->addWidget(splDispAll, 1);
    layout->addWidget(barToDo);
    // The window opens at its designed size and may be made larger, the lists taking the
    // room; its size is kept with its placement in the settings file.
    setMinimumWidth(kClientWidth);
    resize(kClientWidth, kClientHeight);
    // Comes after resize() because the splitter may have no sizes yet, and the available height is
    // then worked out from the window's own.
    setApptsHeight(kInitialApptsHeight);

    // With no row selected there is neither a record number nor a freshly read buffer for the
    // commands to act on.
    setApptCommandsEnabled(false);
    setToDoCommandsEnabled(false);

    strDisplay = new FormStorage(this, QString(), displayAllProperties());
    strDisplay->bind(
        "lstAppts.Height", [this] { return std::optional(std::to_string(apptsHeight())); },
        [this](const std::string &text) {
            // Text that is not a whole number is ignored and leaves the current split. An equal
            // height is skipped too, so a stored "124" does not disturb a list that is already 124
            // pixels high.
            if (isProfileInt(text) && parseProfileInt(text) != apptsHeight())
                setApptsHeight(parseProfileInt(text));
        });
}

// A window destroyed without having been closed still stores its settings once.
TfrmDisplayAll::~TfrmDisplayAll()
{
    // This has to happen in the destructor's body: the binding for lstAppts.Height asks the list
    // widget for its height, and the child widgets are deleted only later, by the base class.
    strDisplay->storePending(true);
}

void TfrmDisplayAll::createMenus()
{
    pumMain = new QMenu(this);
    pumMain->setObjectName(QStringLiteral("pumMain"));
    mniDAppt = addMenuItem(pumMain, QStringLiteral("mniDAppt"), tr("&Delete Appointment"),
                           tr("Delete highlighted appointment"));
    mniUAppt = addMenuItem(pumMain, QStringLiteral("mniUAppt"), tr("&Restore Appointment"),
                           tr("Undelete highlighted appointment"));
    pumMain->addSeparator();
    mniDToDo = addMenuItem(pumMain, QStringLiteral("mniDToDo"), tr("D&elete To Do Item"),
                           tr("Delete highlighted to do item"));
    mniUToDo = addMenuItem(pumMain, QStringLiteral("mniUToDo"), tr("Re&store To Do Item"),
                           tr("Undelete highlighted to do item"));
    pumMain->addSeparator();
    mniClose =
        addMenuItem(pumMain, QStringLiteral("mniClose"), tr("&Close"), tr("Close display all"));
    // Qt menus do not show the tool tips of their actions unless this is set.
    pumMain->setToolTipsVisible(true);

    const ToolBarMenu toolBar = createToolBarMenu(this, QStringLiteral("pumToolBar"));
    pumToolBar = toolBar.menu;
    mniExplore = toolBar.explore;
    mniStandard = toolBar.standard;
    pumToolBar->setToolTipsVisible(true);

    // These are separate actions from those of the bar buttons, though they lead to the same
    // slots. Enabling or disabling a command therefore has to cover both.
    connect(mniDAppt, &QAction::triggered, this, &TfrmDisplayAll::btnDelApptsClick);
    connect(mniUAppt, &QAction::triggered, this, &TfrmDisplayAll::btnUndelApptClick);
    connect(mniDToDo, &QAction::triggered, this, &TfrmDisplayAll::btnDelToDoClick);
    connect(mniUToDo, &QAction::triggered, this, &TfrmDisplayAll::btnUndelToDoClick);
    connect(mniClose, &QAction::triggered, this, &TfrmDisplayAll::btnExitClick);

    mniUndo = new QAction(tr("Undo"), this);
    mniUndo->setObjectName(QStringLiteral("mniUndo"));
    mniUndo->setShortcut(QKeySequence::Undo);
    // The action is in no menu. Adding it to the window is what makes its shortcut work.
    addAction(mniUndo);
    connect(mniUndo, &QAction::triggered, this, &TfrmDisplayAll::undoClick);
}

// Builds the bars that belong to the window itself. barAppts is made in createLists because it
// sits under its list, inside the splitter.
void TfrmDisplayAll::createBars()
{
    barMainMenu = new QToolBar(this);
    barMainMenu->setObjectName(QStringLiteral("barMainMenu"));
    barMainMenu->setMovable(false);
    barMainMenu->setFloatable(false);
    barMainMenu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    btnFile = addMenuButton(barMainMenu, QStringLiteral("btnFile"), tr("File"), tr("File menu..."),
                            pumMain);
    btnToolBar = addMenuButton(barMainMenu, QStringLiteral("btnToolBar"), tr("Tool Bar"),
                               tr("Tool bar menu..."), pumToolBar);

    barAbout = speedBar(this, "barAbout");
    btnExit = barAbout->addButton(QStringLiteral("Display All"), QStringLiteral("btnExit"),
                                  tr("Close Display All"), tr("Close display all"),
                                  buttonIcon(QStyle::SP_DialogCloseButton));
    // The bar holds this one button, with room for its caption beside the picture.
    btnExit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The width is fixed from the caption at this moment, plus 40 pixels for picture and margins:
    // a caption 90 pixels wide gives a button of 130.
    btnExit->setFixedSize(btnExit->fontMetrics().horizontalAdvance(btnExit->text()) + 40,
                          btnExit->height());
    connect(btnExit->defaultAction(), &QAction::triggered, this, &TfrmDisplayAll::btnExitClick);

    barToDo = speedBar(this, "barToDo");
    pnlToDo = countPanel(barToDo, "pnlToDo");
    btnDelToDo = barToDo->addButton(QStringLiteral("To Do Items"), QStringLiteral("btnDelToDo"),
                                    tr("Delete To Do Item"), tr("Delete highlighted to do item"),
                                    buttonIcon(QStyle::SP_TrashIcon));
    btnUnDelToDo = barToDo->addButton(QStringLiteral("To Do Items"), QStringLiteral("btnUnDelToDo"),
                                      tr("Undo Delete"), tr("Undelete highlighted to do item"),
                                      buttonIcon(QStyle::SP_ArrowBack));
    lblNumber = hiddenLabel(barToDo, "lblNumber");
    // The slots hang on the buttons' default actions, not on their clicks, so that eventFilter can
    // trigger the same action and test whether it is enabled.
    connect(btnDelToDo->defaultAction(), &QAction::triggered, this,
            &TfrmDisplayAll::btnDelToDoClick);
    connect(btnUnDelToDo->defaultAction(), &QAction::triggered, this,
            &TfrmDisplayAll::btnUndelToDoClick);
}

void TfrmDisplayAll::createLists()
{
    splDispAll = new QSplitter(Qt::Vertical, this);
    splDispAll->setObjectName(QStringLiteral("splDispAll"));
    splDispAll->setHandleWidth(5);
    // A part cannot be dragged shut, so the minimum heights hold for the user's dragging as well.
    splDispAll->setChildrenCollapsible(false);

    // List and bar share one widget, so the bar stays at the lower edge of its list when the
    // handle moves.
    auto *apptPart = new QWidget(splDispAll);
    auto *apptLayout = new QVBoxLayout(apptPart);
    apptLayout->setContentsMargins(0, 0, 0, 0);
    apptLayout->setSpacing(0);
    lstAppts = listBox(apptPart, "lstAppts", apptModel_);
    lstAppts->setAccessibleName(tr("Appointments"));
    lstAppts->setMinimumHeight(kMinimumPartHeight);

    barAppts = speedBar(apptPart, "barAppts");
    pnlAppts = countPanel(barAppts, "pnlAppts");
    btnDelAppts = barAppts->addButton(
        QStringLiteral("Appointments"), QStringLiteral("btnDelAppts"), tr("Delete Appointment"),
        tr("Delete highlighted appointment"), buttonIcon(QStyle::SP_TrashIcon));
    btnUnDelAppt = barAppts->addButton(
        QStringLiteral("Appointments"), QStringLiteral("btnUnDelAppt"), tr("Undo Delete"),
        tr("Undelete highlighted appointment"), buttonIcon(QStyle::SP_ArrowBack));
    lblAppts = hiddenLabel(barAppts, "lblAppts");
    connect(btnDelAppts->defaultAction(), &QAction::triggered, this,
            &TfrmDisplayAll::btnDelApptsClick);
    connect(btnUnDelAppt->defaultAction(), &QAction::triggered, this,
            &TfrmDisplayAll::btnUndelApptClick);
    apptLayout->addWidget(lstAppts, 1);
    apptLayout->addWidget(barAppts);

    lstToDoList = listBox(splDispAll, "lstToDoList", toDoModel_);
    lstToDoList->setAccessibleName(tr("To Do Items"));
    lstToDoList->setMinimumHeight(kMinimumPartHeight);

    // Both widgets are already children of the splitter. Adding them again settles their order:
    // appointments at index 0, to-do items at 1, as the stretch factors and setApptsHeight assume.
    splDispAll->addWidget(apptPart);
    splDispAll->addWidget(lstToDoList);
    // When the window grows, the added height goes to the to-do list and the appointments keep
    // theirs.
    splDispAll->setStretchFactor(0, 0);
    splDispAll->setStretchFactor(1, 1);

    // The Delete key deletes the selected line of the list that has the keyboard.
    lstAppts->installEventFilter(this);
    lstToDoList->installEventFilter(this);

    // A view gets a new selection model with each setModel call, so this connection holds only
    // because listBox has already set the model.
    connect(lstAppts->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmDisplayAll::lstApptsClick);
    connect(lstToDoList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmDisplayAll::lstToDoListClick);
}

// The height of the list alone, without the bar below it. setApptsHeight takes the same measure,
// so a stored value comes back unchanged if it fits.
int TfrmDisplayAll::apptsHeight() const
{
    return lstAppts->height();
}

// Converts the height of the list into splitter sizes, whose first part also contains the bar.
// With a total of 341 and a bar of 26, the most allowed is 215. A request for 124 gives the parts
// 150 and 191; a request for 300 is cut to 215 and gives 241 and 100.
void TfrmDisplayAll::setApptsHeight(int listHeight)
{
    const QList<int> sizes = splDispAll->sizes();
    // value() yields 0 for a missing entry, so a splitter without sizes falls into the case below.
    int total = sizes.value(0) + sizes.value(1);
    // Before the window is first laid out, the splitter gets what the bars leave of the window.
    if (total <= kMinimumPartHeight)
        total = height() - barMainMenu->sizeHint().height() - barAbout->sizeHint().height() -
                barToDo->sizeHint().height() - splDispAll->handleWidth();
    const int bar = barAppts->sizeHint().height();
    // std::clamp needs an upper limit not below the lower one. In a total of 200 with a bar of 26
    // only 74 would remain, which is raised to 100.
    const int most = std::max(kMinimumPartHeight, total - bar - kMinimumPartHeight);
    const int apptHeight = std::clamp(listHeight, kMinimumPartHeight, most);
    splDispAll->setSizes(
        {apptHeight + bar, std::max(kMinimumPartHeight, total - apptHeight - bar)});
}

bool TfrmDisplayAll::barsFlat() const
{
    return barAbout->isFlat();
}

void TfrmDisplayAll::showEvent(QShowEvent *event)
{
    // The settings were restored just before, by the window's storage.
    QDialog::showEvent(event);
    // Each show event reads both files anew, so changes made while the window was hidden appear
    // and an earlier selection is lost.
    FormShow();
}

bool TfrmDisplayAll::eventFilter(QObject *watched, QEvent *event)
{
    // Only the plain key counts. With Shift, Ctrl or another modifier the event takes its normal
    // way.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // As the list's Delete button does, and only while it may.
        QToolButton *button = watched == lstAppts      ? btnDelAppts
                              : watched == lstToDoList ? btnDelToDo
                                                       : nullptr;
        if (button) {
            if (button->defaultAction()->isEnabled())
                button->defaultAction()->trigger();
            // The key is used up even while the command is disabled, so the table never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDisplayAll::FormShow()
{
    fillToDo();
    fillAppts();
}

// Delete and restore are switched together, whatever the status of the selected record.
void TfrmDisplayAll::setApptCommandsEnabled(bool enabled)
{
    for (QAction *a :
         {btnDelAppts->defaultAction(), btnUnDelAppt->defaultAction(), mniDAppt, mniUAppt})
        a->setEnabled(enabled);
}

void TfrmDisplayAll::setToDoCommandsEnabled(bool enabled)
{
    for (QAction *a :
         {btnDelToDo->defaultAction(), btnUnDelToDo->defaultAction(), mniDToDo, mniUToDo})
        a->setEnabled(enabled);
}

void TfrmDisplayAll::fillAppts()
{
    // Done before the refill, because the model's reset drops the selection without lstApptsClick
    // being called. The old number would otherwise stay behind for a command to use.
    setApptCommandsEnabled(false);
    lblAppts->clear();
    // The view follows the list also when a read fails part way: it shows the lines read so far.
    struct Refresh
    {
        TfrmDisplayAll &w;
        // Runs after fill() below has ended, by return or by exception, so rows and caption match
        // what the list then holds.
        ~Refresh()
        {
            w.apptModel_->reset();
            w.pnlAppts->setText(fromAnsi(w.apptList_.caption()));
        }
    } refresh{*this};
    apptList_.fill(appts_);
}

void TfrmDisplayAll::fillToDo()
{
    setToDoCommandsEnabled(false);
    lblNumber->clear();
    // The same arrangement as in fillAppts: the destructor updates view and caption once fill()
    // has ended.
    struct Refresh
    {
        TfrmDisplayAll &w;
        ~Refresh()
        {
            w.toDoModel_->reset();
            w.pnlToDo->setText(fromAnsi(w.toDoList_.caption()));
        }
    } refresh{*this};
    toDoList_.fill(toDos_);
}

// Gives -1 without a selection. The lists allow one selected row at most, so the first is the only
// one.
int TfrmDisplayAll::selectedRow(const QTableView *list) const
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmDisplayAll::lstApptsClick()
{
    lblAppts->clear();
    const int row = selectedRow(lstAppts);
    if (row < 0)
        return;
    setApptCommandsEnabled(true);
    // The number comes from the full line in the core list, since the text the model shows leaves
    // it out.
    lblAppts->setText(fromAnsi(recordNumberText(apptList_.line(static_cast<std::size_t>(row)))));
    // Fills the buffer that btnDelApptsClick and btnUndelApptClick later pass on together with
    // this number.
    appts_.read(recNoOf(lblAppts), apptBuffer_);
}

void TfrmDisplayAll::lstToDoListClick()
{
    lblNumber->clear();
    const int row = selectedRow(lstToDoList);
    if (row < 0)
        return;
    setToDoCommandsEnabled(true);
    lblNumber->setText(fromAnsi(recordNumberText(toDoList_.line(static_cast<std::size_t>(row)))));
    // As for appointments, the later delete or restore relies on this buffer holding the selected
    // record.
    toDos_.read(recNoOf(lblNumber), toDoBuffer_);
}

// Decides how far a Delete reaches. A default result has the scope All and sends the caller down
// the path that marks the whole record, so every case without a choice to offer returns {}.
TfrmDisplayAll::SeriesDelete TfrmDisplayAll::askSeriesDelete(const DisplayAllList &list,
                                                             const QTableView *view,
                                                             bool appointment)
{
    // Without the program's commands the window marks records only: a whole series.
    const int row = selectedRow(view);
    if (!undo_ || row < 0 || list.ruleInWords(static_cast<std::size_t>(row)).empty())
        return {};
    const int recNo = list.position(static_cast<std::size_t>(row));
    // Selecting comes first: the extras and the date read below are the commands' current item,
    // which would otherwise still be an earlier one.
    if (appointment)
        undo_->selectAppt(recNo);
    else
        undo_->selectToDo(recNo);
    const ItemExtras &extras = appointment ? undo_->CurrentApptExtras : undo_->CurrentToDoExtras;
    const DateTime day = appointment ? undo_->CurrentAppt.ApptDate : undo_->CurrentToDo.ToDoDate;
    std::optional<Occurrence> first;
    try {
        first = Series(extras.icalText).firstFrom(dayOf(day));
    } catch (const ECalendarError &) {
        return {}; // a text that holds no series: the record is all there is
    }
    // Without an occurrence from the record's own day on, there is no single one to offer.
    if (!first)
        return {};
    const QString title =
        QString::fromStdString(appointment ? undo_->currentApptTitle() : undo_->currentToDoTitle());
    const OccurrenceScope scope = askWhichOccurrences(this, OccurrenceAction::Delete, title);
    // The row stands for the series' first occurrence, so from it on is the whole series.
    if (scope == OccurrenceScope::ThisAndFollowing)
        return {};
    // The id matters to the callers only for ThisOne; for Cancel they stop before using it.
    return {scope, first->recurrenceId};
}

void TfrmDisplayAll::btnDelApptsClick()
{
    const SeriesDelete series = askSeriesDelete(apptList_, lstAppts, true);
    if (series.scope == OccurrenceScope::Cancel)
        return;
    const int recNo = recNoOf(lblAppts);
    // undo_ is set here: askSeriesDelete returns ThisOne only after it has found the commands
    // present.
    if (series.scope == OccurrenceScope::ThisOne) {
        undo_->deleteAppt(recNo, series.recurrenceId, OccurrenceScope::ThisOne);
        // This deletion went through the commands and not through the window's buffer, so the
        // record is read again to bring the buffer in line with the file.
        appts_.read(recNo, apptBuffer_);
        fillAppts();
        return;
    }
    // The copy is taken before deleteListedItem, which works on the buffer itself. Undo needs the
    // record both as it was and as it became.
    const TApptRecord before = apptBuffer_;
    deleteListedItem(appts_, recNo, apptBuffer_);
    if (undo_)
        undo_->keepApptUndo(recNo, before, apptBuffer_);
    fillAppts();
}

// Asks nothing, also for a series, and hands nothing to the undo commands, unlike the delete.
void TfrmDisplayAll::btnUndelApptClick()
{
    restoreListedItem(appts_, recNoOf(lblAppts), apptBuffer_);
    fillAppts();
}

void TfrmDisplayAll::btnDelToDoClick()
{
    const SeriesDelete series = askSeriesDelete(toDoList_, lstToDoList, false);
    if (series.scope == OccurrenceScope::Cancel)
        return;
    const int recNo = recNoOf(lblNumber);
    // Only this one occurrence goes, by way of the commands; the record is then read again, as in
    // btnDelApptsClick.
    if (series.scope == OccurrenceScope::ThisOne) {
        undo_->deleteToDo(recNo, series.recurrenceId, OccurrenceScope::ThisOne);
        toDos_.read(recNo, toDoBuffer_);
        fillToDo();
        return;
    }
    // Keeps the state before the change for undo, as the next call alters the buffer.
    const TToDoRecord before = toDoBuffer_;
    deleteListedItem(toDos_, recNo, toDoBuffer_);
    if (undo_)
        undo_->keepToDoUndo(recNo, before, toDoBuffer_);
    fillToDo();
}

void TfrmDisplayAll::undoClick()
{
    if (!undo_ || !undo_->canUndo())
        return;
    // Asked before undo() runs, since afterwards the commands may no longer describe the step just
    // taken back.
    const ItemCommands::UndoKind kind = undo_->undoKind();
    // A failed undo is only signalled by a beep; the list is refilled all the same and shows what
    // the file now holds.
    if (!undo_->undo())
        QApplication::beep();
    if (kind == ItemCommands::UndoKind::Appt)
        fillAppts();
    else
        fillToDo();
}

void TfrmDisplayAll::btnUndelToDoClick()
{
    restoreListedItem(toDos_, recNoOf(lblNumber), toDoBuffer_);
    fillToDo();
}

void TfrmDisplayAll::btnExitClick()
{
    // There is nothing left to confirm or save for the records: each command has already done its
    // work on the files.
    accept();
}

} // namespace dayvex
