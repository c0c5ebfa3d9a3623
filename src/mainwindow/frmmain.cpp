#include "mainwindow/frmmain.h"

#include "mainwindow/syncwindow.h"
#include "sync/folderbackup.h"

#include "browse/frmcalendar.h"
#include "browse/frmdisplayall.h"
#include "browse/listprint.h"
#include "calendar/plannercalendar.h"
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"
#include "items/alarmchoice.h"
#include "items/daylists.h"
#include "journal/frmedit.h"
#include "mainwindow/calendarfiles.h"
#include "mainwindow/commandline.h"
#include "mainwindow/daylistbox.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/helpwindow.h"
#include "platform/printjob.h"
#include "platform/programicons.h"
#include "platform/speedbar.h"
#include "platform/statusclock.h"
#include "settings/formstorage.h"
#include "settings/frmabout.h"
#include "settings/frmoptions.h"
#include "settings/mainformstorage.h"
#include "settings/toolbarstyle.h"
#include "store/backup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace dayvex {

namespace {

QAction *makeAction(QObject *owner, const char *name, const QString &caption, const QString &hint,
                    const QKeySequence &shortcut = {})
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(hint);
    a->setToolTip(hint);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QIcon icon(const char *name)
{
    return commandIcon(QString::fromLatin1(name));
}

} // namespace

// Swallows every tool-tip of the application while hints are off, and tells when a window
// other than the main one closes: the hints it sent to the status line go with it.
class HintFilter final : public QObject
{
public:
    HintFilter(QWidget *mainWindow, std::function<void()> windowClosed)
        : QObject(mainWindow)
        , mainWindow_(mainWindow)
        , windowClosed_(std::move(windowClosed))
    {}
    bool shown = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && !shown)
            return true;
        if (event->type() == QEvent::Hide && watched != mainWindow_ && watched->isWidgetType()) {
            const auto *w = static_cast<QWidget *>(watched);
            // Menus and tool-tips come and go while the mouse moves; they leave no hint behind.
            if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                windowClosed_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *mainWindow_;
    std::function<void()> windowClosed_;
};

TfrmMain::TfrmMain(const std::string &dataFolder, QWidget *parent)
    : QWidget(parent)
    , items_(dataFolder)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Dayvex"));
    // Every window of the program carries its icon; the secondary windows take the
    // application's.
    setWindowIcon(programIcon());
    QApplication::setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    setGeometry(288, 148, 660, 523);

    // Creation: the mark bitmaps beside the executable, then the data files in the program's
    // (data) folder.
    QString missing;
    const QString folder = QString::fromStdString(resourceFolder());
    if (!markPainter_.loadBitmaps(folder, &missing))
        dialogs().error(
            this,
            QStringLiteral("Cannot load the day-mark bitmap %1: File not found").arg(missing));

    createHolders();
    createMenus();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    createMenuBar();
    outer->addWidget(barMainMenu);
    createCommandBar();
    outer->addWidget(barMain);

    slpMain = new QSplitter(Qt::Horizontal, this);
    slpMain->setObjectName(QStringLiteral("slpMain"));
    slpMain->setHandleWidth(5);
    slpMain->setChildrenCollapsible(false);
    createLeftPanel();
    createRightPanel();
    slpMain->addWidget(pnlLeft);
    slpMain->addWidget(pnlRight);
    slpMain->setStretchFactor(0, 1);
    slpMain->setStretchFactor(1, 0);
    slpMain->setSizes({660 - 256 - 5, 256});
    outer->addWidget(slpMain, 1);

    connectCommands();
    strMain = createMainFormStorage(*this);

    // A data file that cannot be created is reported; the window still opens, and the next
    // command that needs the file reports it again.
    try {
        items_.createMissingFiles();
    } catch (const RunTimeError &e) {
        dialogs().error(this, QString::fromLocal8Bit(e.what()));
    }
}

// A main window destroyed while still shown (the program ended without closing it) stores its
// settings all the same.
TfrmMain::~TfrmMain()
{
    strMain->storePending(true);
}

void TfrmMain::createHolders()
{
    // Invisible holders of settings; they are never part of a layout. No reminders come until
    // the user sets a lead time in Preferences.
    edtSpin = new QLineEdit(QStringLiteral("0"), this);
    edtSpin->setObjectName(QStringLiteral("edtSpin"));
    TwoFourHour = new QCheckBox(this);
    TwoFourHour->setObjectName(QStringLiteral("TwoFourHour"));
    ButtonHints = new QCheckBox(this);
    ButtonHints->setObjectName(QStringLiteral("ButtonHints"));
    ButtonHints->setChecked(true);
    Buttons = new QLineEdit(QStringLiteral("0"), this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    lblAppts = new QLabel(this);
    lblAppts->setObjectName(QStringLiteral("lblAppts"));
    lblNumber = new QLabel(this);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    for (QWidget *w : {static_cast<QWidget *>(edtSpin), static_cast<QWidget *>(TwoFourHour),
                       static_cast<QWidget *>(ButtonHints), static_cast<QWidget *>(Buttons),
                       static_cast<QWidget *>(lblAppts), static_cast<QWidget *>(lblNumber)})
        w->hide();
}

void TfrmMain::createMenus()
{
    pumFile = new QMenu(QStringLiteral("File"), this);
    pumFile->setObjectName(QStringLiteral("pumFile"));
    mniBackup = makeAction(this, "mniBackup", "&Backup...", "Backup Dayvex database...");
    mniRestore = makeAction(this, "mniRestore", "&Restore...", "Restore Dayvex database...");
    mniCustomize =
        makeAction(this, "mniCustomize", "&Customize Tool Bar...", "Customize tool bar...");
    mniPrintSetup =
        makeAction(this, "mniPrintSetup", "P&rint Setup...", "Setup Win 3.x Printer...");
    mniExit = makeAction(this, "mniExit", "E&xit", "Exit Dayvex");
    mniImportCalendar = makeAction(this, "mniImportCalendar", "&Import iCalendar...",
                                   "Add the items of a calendar file...");
    mniExportCalendar = makeAction(this, "mniExportCalendar", "&Export iCalendar...",
                                   "Write every item to a calendar file...");
    pumFile->addAction(mniBackup);
    pumFile->addAction(mniRestore);
    pumFile->addSeparator();
    pumFile->addAction(mniImportCalendar);
    pumFile->addAction(mniExportCalendar);
    pumFile->addSeparator();
    mniSynchronize =
        makeAction(this, "mniSynchronize", "S&ynchronize", "Synchronize with the calendar server");
    mniSyncSettings = makeAction(this, "mniSyncSettings", "Sync Se&ttings...",
                                 "Calendar server, user name and password...");
    pumFile->addAction(mniSynchronize);
    pumFile->addAction(mniSyncSettings);
    pumFile->addSeparator();
    pumFile->addAction(mniCustomize);
    pumFile->addSeparator();
    pumFile->addAction(mniPrintSetup);
    pumFile->addSeparator();
    pumFile->addAction(mniExit);

    pumAppts = new QMenu(QStringLiteral("Appointments"), this);
    pumAppts->setObjectName(QStringLiteral("pumAppts"));
    mniApptNew = makeAction(this, "mniApptNew", "&New...", "Add new appointment...",
                            QKeySequence(Qt::CTRL | Qt::Key_A));
    mniApptEdit = makeAction(this, "mniApptEdit", "&Edit...", "Edit highlighted appointment...");
    mniApptDelete = makeAction(this, "mniApptDelete", "&Delete", "Delete highlighted appointment");
    mniApptNotes = makeAction(this, "mniApptNotes", "No&tes...", "Display appointment notes...");
    mniApptPrint = makeAction(this, "mniApptPrint", "&Print...", "Print appointment list...");
    mniApptDone = makeAction(this, "mniApptDone", "D&one", "Mark appointment as done");
    pumAppts->addActions({mniApptNew, mniApptEdit, mniApptDelete});
    pumAppts->addSeparator();
    pumAppts->addActions({mniApptNotes, mniApptPrint, mniApptDone});

    pumToDo = new QMenu(QStringLiteral("To Do Items"), this);
    pumToDo->setObjectName(QStringLiteral("pumToDo"));
    mniToDoNew = makeAction(this, "mniToDoNew", "&New...", "Add new to do item...",
                            QKeySequence(Qt::CTRL | Qt::Key_T));
    mniToDoEdit = makeAction(this, "mniToDoEdit", "&Edit...", "Edit highlighted to do item...");
    mniToDoDelete = makeAction(this, "mniToDoDelete", "&Delete", "Delete highlighted to do item");
    mniToDoNotes = makeAction(this, "mniToDoNotes", "No&tes...", "Display to do item notes...");
    mniToDoPrint = makeAction(this, "mniToDoPrint", "&Print...", "Print current to do items...");
    mniToDoDone = makeAction(this, "mniToDoDone", "D&one", "Mark to do item as done");
    pumToDo->addActions({mniToDoNew, mniToDoEdit, mniToDoDelete});
    pumToDo->addSeparator();
    pumToDo->addActions({mniToDoNotes, mniToDoPrint, mniToDoDone});

    pumCalendar = new QMenu(QStringLiteral("Options"), this);
    pumCalendar->setObjectName(QStringLiteral("pumCalendar"));
    mniToday = makeAction(this, "mniToday", "&Today's Date", "Return to today's date",
                          QKeySequence(Qt::CTRL | Qt::Key_Home));
    mniJournal = makeAction(this, "mniJournal", "Daily &Journal...", "Display daily journal...",
                            QKeySequence(Qt::CTRL | Qt::Key_J));
    mniDisplayAll =
        makeAction(this, "mniDisplayAll", "&Display All...", "Display all appts and to do items...",
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    mniPrintCalendar =
        makeAction(this, "mniPrintCalendar", "&Print Calendar...", "Print calendar...");
    mniPreferences = makeAction(this, "mniPreferences", "Pr&eferences...", "Dayvex preferences...",
                                QKeySequence(Qt::CTRL | Qt::Key_Comma));
    mniFind = makeAction(this, "mniFind", "&Find...", "Find appointments and to do items...",
                         QKeySequence::Find);
    pumCalendar->addActions({mniToday, mniJournal, mniDisplayAll, mniFind, mniPrintCalendar});
    pumCalendar->addSeparator();
    pumCalendar->addAction(mniPreferences);

    pumHelp = new QMenu(QStringLiteral("Help"), this);
    pumHelp->setObjectName(QStringLiteral("pumHelp"));
    mniContents = makeAction(this, "mniContents", "&Contents...", "Help contents...",
                             QKeySequence(Qt::Key_F1));
    mniSearch = makeAction(this, "mniSearch", "&Search For Help On...", "Search for help on...");
    mniHowToUse = makeAction(this, "mniHowToUse", "&How to Use Help...", "How to use help...");
    mniAbout = makeAction(this, "mniAbout", "&About Dayvex...", "About Dayvex...");
    pumHelp->addActions({mniContents, mniSearch, mniHowToUse});
    pumHelp->addSeparator();
    pumHelp->addAction(mniAbout);

    pumToolBars = new QMenu(QStringLiteral("Tool Bars"), this);
    pumToolBars->setObjectName(QStringLiteral("pumToolBars"));
    mniExplore =
        makeAction(this, "mniExplore", "I&Explorer Style", "Display tool bar with flat buttons");
    mniStandard =
        makeAction(this, "mniStandard", "&Standard", "Display tool bar with raised buttons");
    mniExplore->setCheckable(true);
    mniStandard->setCheckable(true);
    mniExplore->setChecked(true);
    pumToolBars->addActions({mniExplore, mniStandard});

    // Undo has no menu line: it takes back the last Done or Delete, whichever list it was in.
    mniUndo =
        makeAction(this, "mniUndo", "Undo", "Undo the last Done or Delete", QKeySequence::Undo);

    // The shortcuts work wherever the focus is in the window.
    addActions({mniApptNew, mniToDoNew, mniContents, mniFind, mniToday, mniJournal, mniDisplayAll,
                mniPreferences, mniUndo});
}

void TfrmMain::createMenuBar()
{
    barMainMenu = new QToolBar(this);
    barMainMenu->setObjectName(QStringLiteral("barMainMenu"));
    barMainMenu->setFixedHeight(29);
    barMainMenu->setMovable(false);
    barMainMenu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // The underlined letters open the menus with Alt, as on a menu bar.
    struct Entry
    {
        QMenu *menu;
        const char *caption;
        const char *name;
        const char *hint;
    };
    const Entry entries[] = {
        {pumFile, "&File", "File Menu", "File menu"},
        {pumAppts, "&Appointments", "Appointment Menu", "Appointments menu"},
        {pumToDo, "&To Do Items", "To Do Items Menu", "To do items menu"},
        {pumCalendar, "&Options", "Options Menu", "Options menu"},
        {pumHelp, "&Help", "Help Menu", "Help menu"},
        {pumToolBars, "Tool &Bars", "Tool Bars Menu", "Tool bars menu"},
    };
    for (const Entry &e : entries) {
        auto *b = new QToolButton(barMainMenu);
        b->setObjectName(QString::fromLatin1(e.name));
        b->setText(QString::fromLatin1(e.caption));
        b->setMenu(e.menu);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedSize(95, 22);
        b->setToolTip(QString::fromLatin1(e.hint));
        b->setStatusTip(QString::fromLatin1(e.hint));
        b->setAutoRaise(true);
        barMainMenu->addWidget(b);
    }
    bindMenuBarKeys(this, barMainMenu);
}

void TfrmMain::createCommandBar()
{
    barMain = new TSpeedBar(this);
    barMain->setObjectName(QStringLiteral("barMain"));
    barMain->setFixedHeight(29);
    struct Button
    {
        const char *section;
        const char *caption;
        QAction *command;
        QIcon icon;
    };
    const Button buttons[] = {
        {"File Menu", "Backup Dayvex", mniBackup, icon("dayvex-backup")},
        {"File Menu", "Restore Dayvex", mniRestore, icon("dayvex-restore")},
        {"File Menu", "Customize Tool Bar", mniCustomize, icon("dayvex-customize-toolbar")},
        {"File Menu", "Setup Printer", mniPrintSetup, icon("document-page-setup")},
        {"File Menu", "Exit Dayvex", mniExit, icon("application-exit")},
        {"Options Menu", "Today's Date", mniToday, icon("dayvex-today")},
        {"Options Menu", "Daily Journal", mniJournal, icon("dayvex-journal")},
        {"Options Menu", "Find Items", mniFind, icon("system-search")},
        {"Options Menu", "Display All", mniDisplayAll, icon("dayvex-display-all")},
        {"Options Menu", "Print Calendar", mniPrintCalendar, icon("dayvex-print-calendar")},
        {"Options Menu", "Dayvex Preferences", mniPreferences, icon("preferences-system")},
        {"Help Menu", "Help Contents", mniContents, icon("help-contents")},
        {"Help Menu", "Search For Help On", mniSearch, icon("dayvex-help-search")},
        {"Help Menu", "How to Use Help", mniHowToUse, icon("help-faq")},
        {"Help Menu", "About Dayvex", mniAbout, icon("help-about")},
    };
    for (const Button &b : buttons)
        barMain->addButton(QString::fromLatin1(b.section), QString::fromLatin1(b.caption),
                           b.command, b.icon);
    // The stored layout names these buttons by the names the window always gave them.
    barMain->button(QStringLiteral("Customize Tool Bar"))
        ->setObjectName(QStringLiteral("btnCustom"));
    barMain->button(QStringLiteral("Today's Date"))->setObjectName(QStringLiteral("btnToday"));
    barMain->button(QStringLiteral("Daily Journal"))->setObjectName(QStringLiteral("btnJournal"));
    barMain->button(QStringLiteral("Dayvex Preferences"))
        ->setObjectName(QStringLiteral("btnOptions"));
}

void TfrmMain::createRightPanel()
{
    pnlRight = new QWidget(slpMain);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    pnlRight->setMinimumWidth(200);
    auto *layout = new QVBoxLayout(pnlRight);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    splItems = new QSplitter(Qt::Vertical, pnlRight);
    splItems->setObjectName(QStringLiteral("splItems"));
    splItems->setHandleWidth(5);
    splItems->setChildrenCollapsible(false);
    layout->addWidget(splItems);

    auto makeHeader = [](QWidget *parent, const char *name) {
        auto *header = new QLabel(parent);
        header->setObjectName(QString::fromLatin1(name));
        header->setFixedHeight(20);
        header->setAlignment(Qt::AlignCenter);
        header->setFrameStyle(QFrame::Panel | QFrame::Raised);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        return header;
    };
    auto makeBar = [](QWidget *parent, const char *name,
                      std::initializer_list<std::pair<QAction *, QIcon>> items) {
        auto *bar = new QToolBar(parent);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(16, 16));
        bar->setMovable(false);
        for (const auto &[action, icon] : items) {
            bar->addAction(action);
            action->setIcon(icon);
        }
        keepButtonsOutOfFocus(bar);
        return bar;
    };

    auto *apptPart = new QWidget(splItems);
    auto *apptLayout = new QVBoxLayout(apptPart);
    apptLayout->setContentsMargins(0, 0, 0, 0);
    apptLayout->setSpacing(0);
    pnlAppts = makeHeader(apptPart, "pnlAppts");
    lstAppts = new DayListBox(apptPart);
    lstAppts->setObjectName(QStringLiteral("lstAppts"));
    lstAppts->setAccessibleName(QStringLiteral("Appointments"));
    lstAppts->setMinimumHeight(48);
    btnApptNew = makeAction(this, "btnApptNew", "New Appointment", "Add new appointment...");
    btnApptEdit = makeAction(this, "btnApptEdit", "Edit Highlighted Appointment",
                             "Edit highlighted appointment...");
    btnApptDelete =
        makeAction(this, "btnApptDelete", "Delete Appointment", "Delete highlighted appointment");
    btnApptNotes =
        makeAction(this, "btnApptNotes", "View Appointment Notes", "Display appointment notes...");
    btnApptPrint =
        makeAction(this, "btnApptPrint", "Print Appointments", "Print appointment list...");
    btnApptDone =
        makeAction(this, "btnApptDone", "Mark Appointment as Done", "Mark appointment as done");
    barAppts = makeBar(apptPart, "barAppts",
                       {{btnApptNew, icon("appointment-new")},
                        {btnApptEdit, icon("dayvex-appointment-edit")},
                        {btnApptDelete, icon("dayvex-appointment-delete")},
                        {btnApptNotes, icon("dayvex-appointment-notes")},
                        {btnApptPrint, icon("dayvex-appointment-print")},
                        {btnApptDone, icon("dayvex-appointment-done")}});
    apptLayout->addWidget(pnlAppts);
    apptLayout->addWidget(lstAppts, 1);
    apptLayout->addWidget(barAppts);

    auto *toDoPart = new QWidget(splItems);
    auto *toDoLayout = new QVBoxLayout(toDoPart);
    toDoLayout->setContentsMargins(0, 0, 0, 0);
    toDoLayout->setSpacing(0);
    pnlToDo = makeHeader(toDoPart, "pnlToDo");
    lstToDo = new DayListBox(toDoPart);
    lstToDo->setObjectName(QStringLiteral("lstToDo"));
    lstToDo->setAccessibleName(QStringLiteral("To Do Items"));
    lstToDo->setMinimumHeight(48);
    btnToDoNew = makeAction(this, "btnToDoNew", "New To Do Item", "Add new to do item...");
    btnToDoEdit = makeAction(this, "btnToDoEdit", "Edit Highlighted To Do Item",
                             "Edit highlighted to do item...");
    btnToDoDelete =
        makeAction(this, "btnToDoDelete", "Delete To Do Item", "Delete highlighted to do item");
    btnToDoNotes =
        makeAction(this, "btnToDoNotes", "View To Do Item Notes", "Display to do item notes...");
    btnToDoPrint =
        makeAction(this, "btnToDoPrint", "Print To Do Items", "Print current to do items...");
    btnToDoDone =
        makeAction(this, "btnToDoDone", "Mark To Do Item as Done", "Mark to do item as done");
    barToDo = makeBar(toDoPart, "barToDo",
                      {{btnToDoNew, icon("dayvex-todo-new")},
                       {btnToDoEdit, icon("dayvex-todo-edit")},
                       {btnToDoDelete, icon("dayvex-todo-delete")},
                       {btnToDoNotes, icon("dayvex-todo-notes")},
                       {btnToDoPrint, icon("dayvex-todo-print")},
                       {btnToDoDone, icon("dayvex-todo-done")}});
    toDoLayout->addWidget(pnlToDo);
    toDoLayout->addWidget(lstToDo, 1);
    toDoLayout->addWidget(barToDo);

    splItems->addWidget(apptPart);
    splItems->addWidget(toDoPart);
    const int apptHeight = 20 + 153 + barAppts->sizeHint().height();
    splItems->setSizes({apptHeight, 400});
    splItems->setStretchFactor(0, 0);
    splItems->setStretchFactor(1, 1);

    lstAppts->setContextMenuPolicy(Qt::CustomContextMenu);
    lstToDo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstAppts, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pumAppts->popup(lstAppts->viewport()->mapToGlobal(p)); });
    connect(lstToDo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pumToDo->popup(lstToDo->viewport()->mapToGlobal(p)); });
    // The lists are empty until the first date change fills them.
    for (QAction *a : {btnApptPrint, btnToDoPrint, mniApptPrint, mniToDoPrint})
        a->setEnabled(false);
}

void TfrmMain::createLeftPanel()
{
    pnlLeft = new QWidget(slpMain);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    auto *layout = new QVBoxLayout(pnlLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    calMain = new TPlannerCalendar(pnlLeft);
    calMain->setObjectName(QStringLiteral("calMain"));
    calMain->setCalendarStyle(csOwnerDraw);
    calMain->setDayTitleLetters(3);
    calMain->setAcceptDrops(true);
    calMain->installEventFilter(this);
    calMain->setAccessibleName(QStringLiteral("Calendar"));
    calMain->setDayDescription(
        [this](int day) { return fromAnsi(dayMarksSummary(dayLists_, day)); });
    calMain->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(calMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pumCalendar->popup(calMain->mapToGlobal(p)); });
    layout->addWidget(calMain, 1);

    auto *status = new QFrame(pnlLeft);
    status->setObjectName(QStringLiteral("pnlStatusPanel"));
    status->setFixedHeight(25);
    status->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(2, 2, 2, 2);
    statusLayout->setSpacing(2);
    pnlStatus = new QLabel(status);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken); // the bevel
    // A long hint is cut at the panel's end; it never widens the panel and squeezes the lists.
    pnlStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cloMain = new TRxClock(status);
    cloMain->setObjectName(QStringLiteral("cloMain"));
    cloMain->setFixedWidth(94);
    cloMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLayout->addWidget(pnlStatus, 1);
    statusLayout->addWidget(cloMain);
    layout->addWidget(status);
}

void TfrmMain::connectCommands()
{
    auto *sync = new SyncCommands(this, items_.dataFolder(), desktopSecretStore());
    sync->setTwentyFourHour([this] { return TwoFourHour->isChecked(); });
    connect(mniSynchronize, &QAction::triggered, this, [this, sync] {
        if (sync->synchronizeNow())
            calMainDateChange();
    });
    connect(mniSyncSettings, &QAction::triggered, this, [sync] { sync->editSettings(); });
    connect(mniExit, &QAction::triggered, this, &QWidget::close);
    connect(mniCustomize, &QAction::triggered, this, [this] { barMain->customize(this); });
    connect(mniPrintSetup, &QAction::triggered, this, &TfrmMain::mniPrintSetupClick);
    for (QAction *a : {mniApptPrint, btnApptPrint})
        connect(a, &QAction::triggered, this, &TfrmMain::btnApptPrintClick);
    for (QAction *a : {mniToDoPrint, btnToDoPrint})
        connect(a, &QAction::triggered, this, &TfrmMain::btnToDoPrintClick);
    connect(mniPrintCalendar, &QAction::triggered, this, &TfrmMain::mniPrintCalendarClick);
    connect(mniApptNew, &QAction::triggered, this, &TfrmMain::btnApptNewClick);
    connect(btnApptNew, &QAction::triggered, this, &TfrmMain::btnApptNewClick);
    for (QAction *a : {mniApptEdit, btnApptEdit})
        connect(a, &QAction::triggered, this, &TfrmMain::btnApptEditClick);
    for (QAction *a : {mniApptNotes, btnApptNotes})
        connect(a, &QAction::triggered, this, &TfrmMain::btnApptNotesClick);
    for (QAction *a : {mniApptDone, btnApptDone})
        connect(a, &QAction::triggered, this, &TfrmMain::btnApptDoneClick);
    for (QAction *a : {mniApptDelete, btnApptDelete})
        connect(a, &QAction::triggered, this, &TfrmMain::btnApptDeleteClick);
    connect(mniToDoNew, &QAction::triggered, this, &TfrmMain::btnToDoNewClick);
    connect(btnToDoNew, &QAction::triggered, this, &TfrmMain::btnToDoNewClick);
    for (QAction *a : {mniToDoEdit, btnToDoEdit})
        connect(a, &QAction::triggered, this, &TfrmMain::btnToDoEditClick);
    for (QAction *a : {mniToDoNotes, btnToDoNotes})
        connect(a, &QAction::triggered, this, &TfrmMain::btnToDoNotesClick);
    for (QAction *a : {mniToDoDone, btnToDoDone})
        connect(a, &QAction::triggered, this, &TfrmMain::btnToDoDoneClick);
    for (QAction *a : {mniToDoDelete, btnToDoDelete})
        connect(a, &QAction::triggered, this, &TfrmMain::btnToDoDeleteClick);
    connect(mniToday, &QAction::triggered, this, &TfrmMain::mniTodayClick);
    connect(mniUndo, &QAction::triggered, this, &TfrmMain::mniUndoClick);
    connect(mniJournal, &QAction::triggered, this, &TfrmMain::mniJournalClick);
    connect(mniBackup, &QAction::triggered, this, &TfrmMain::mniBackupClick);
    connect(mniRestore, &QAction::triggered, this, &TfrmMain::mniRestoreClick);
    connect(mniDisplayAll, &QAction::triggered, this, &TfrmMain::mniDisplayAllClick);
    connect(mniPreferences, &QAction::triggered, this, &TfrmMain::mniPreferencesClick);
    connect(mniAbout, &QAction::triggered, this, &TfrmMain::mniAboutClick);
    connect(mniImportCalendar, &QAction::triggered, this, &TfrmMain::mniImportCalendarClick);
    connect(mniExportCalendar, &QAction::triggered, this,
            [this] { exportCalendarFile(this, items_.dataFolder()); });
    connect(mniFind, &QAction::triggered, this, &TfrmMain::mniFindClick);
    connect(mniContents, &QAction::triggered, this, [this] { showHelp(HelpCommand::Contents); });
    connect(mniSearch, &QAction::triggered, this, [this] { showHelp(HelpCommand::PartialKey); });
    connect(mniHowToUse, &QAction::triggered, this, [this] { showHelp(HelpCommand::HelpOnHelp); });
    connectToolBarStyle(mniExplore, mniStandard, {barMain},
                        TSpeedBar::sbAllowDrag | TSpeedBar::sbFlatBtns, TSpeedBar::sbAllowDrag);

    connect(lstAppts, &DayListBox::currentLineChanged, this, &TfrmMain::lstApptsClick);
    connect(lstToDo, &DayListBox::currentLineChanged, this, &TfrmMain::lstToDoClick);
    connect(lstAppts, &QAbstractItemView::doubleClicked, this, &TfrmMain::btnApptEditClick);
    connect(lstToDo, &QAbstractItemView::doubleClicked, this, &TfrmMain::btnToDoEditClick);
    connect(lstAppts, &DayListBox::enterPressed, this, [this] {
        if (!lstAppts->hasSelection()) {
            btnApptNewClick();
            return;
        }
        lstApptsClick();
        btnApptEditClick();
    });
    connect(lstToDo, &DayListBox::enterPressed, this, [this] {
        if (!lstToDo->hasSelection()) {
            btnToDoNewClick();
            return;
        }
        lstToDoClick();
        btnToDoEditClick();
    });
    connect(lstAppts, &DayListBox::deletePressed, this, [this] {
        if (lstAppts->hasSelection())
            btnApptDeleteClick();
    });
    connect(lstToDo, &DayListBox::deletePressed, this, [this] {
        if (lstToDo->hasSelection())
            btnToDoDeleteClick();
    });

    connect(calMain, &TPlannerCalendar::dateChange, this, &TfrmMain::calMainDateChange);
    connect(calMain, &TPlannerCalendar::function1Click, this, &TfrmMain::mniJournalClick);
    connect(calMain, &TPlannerCalendar::function2Click, this, &TfrmMain::mniTodayClick);
    calMain->setOnDrawCell([this](QPainter &canvas, int day, const QRect &rect, const QPoint &,
                                  bool state) { calMainDrawCell(canvas, day, rect, state); });
    connect(cloMain, &TRxClock::alarm, this, &TfrmMain::cloMainAlarm);
}

// --- first showing -------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!firstShown_) {
        firstShown_ = true;
        firstShow();
    }
}

void TfrmMain::firstShow()
{
    // Tool-tips for the whole application follow ButtonHints; the filter swallows them when off.
    hintFilter_ = new HintFilter(this, [this] { showCurrentHint(); });
    hintFilter_->shown = ButtonHints->isChecked();
    qApp->installEventFilter(hintFilter_);
    cloMain->setTwelveHour(!TwoFourHour->isChecked());
    if (calMain->ControlBarStyle() == cbsAdvanced) {
        const int count = strToInt(toAnsi(Buttons->text()));
        if (count >= 0 && count <= 2) {
            if (auto *b = calMain->Function1Button())
                b->setVisible(count == 2);
            if (auto *b = calMain->Function2Button())
                b->setVisible(count >= 1);
        }
    }
    // The tool-bar buttons keep their own pictures; the calendar's function buttons take
    // them, as Preferences gives them, so a restart shows both bars as they were.
    giveCalendarToolBarGlyphs();
    Qt::Alignment align;
    switch (calMain->DayTextHorzPos()) {
    case hLeft:
        align = Qt::AlignLeft;
        break;
    case hRight:
        align = Qt::AlignRight;
        break;
    default:
        align = Qt::AlignHCenter;
    }
    switch (calMain->DayTextVertPos()) {
    case vTop:
        align |= Qt::AlignTop;
        break;
    case vBottom:
        align |= Qt::AlignBottom;
        break;
    default:
        align |= Qt::AlignVCenter;
    }
    markPainter_.DayNumberAlign = align;
    // The calendar was created on now(); when the clock has not moved since, SetDate raises no
    // date change, but the lists and the alarm must be built all the same.
    const DateTime start = now();
    if (calMain->Date() == start)
        calMainDateChange();
    else
        calMain->SetDate(start);
}

// --- status line and tool-tips --------------------------------------------------------------

bool TfrmMain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        pnlStatus->setText(QStringLiteral(" ") + tip);
        return true;
    }
    return QWidget::event(event);
}

void TfrmMain::showCurrentHint()
{
    // The hint of the control under the mouse, as entering it would have shown it.
    QString hint;
    if (isVisible()) {
        for (QWidget *w = childAt(mapFromGlobal(QCursor::pos())); w && w != this;
             w = w->parentWidget()) {
            if (!w->statusTip().isEmpty()) {
                hint = w->statusTip();
                break;
            }
        }
    }
    pnlStatus->setText(hint.isEmpty() ? QString() : QStringLiteral(" ") + hint);
}

// --- day lists ------------------------------------------------------------------------------

void TfrmMain::calMainDateChange()
{
    lstAppts->selectRow(-1);
    lstToDo->selectRow(-1);
    setApptItemCommandsEnabled(false);
    setToDoItemCommandsEnabled(false);
    lblNumber->clear();
    lblAppts->clear();
    rebuildAppts();
    rebuildToDo();
}

void TfrmMain::rebuildAppts()
{
    items_.SelectedDate = calMain->Date();
    AppointmentList list =
        buildAppointmentList(dayLists_, items_.apptFile(), items_.SelectedDate, now());
    lstAppts->setLines(std::move(list.lines));
    pnlAppts->setText(fromAnsi(list.header));
    lblAppts->clear();
    updatePrintCommands();
    chooseNextAlarm();
}

void TfrmMain::rebuildToDo()
{
    items_.SelectedDate = calMain->Date();
    ToDoList list = buildToDoList(dayLists_, items_.toDoFile(), items_.SelectedDate);
    lstToDo->setLines(std::move(list.lines));
    pnlToDo->setText(fromAnsi(list.header));
    lblNumber->clear();
    updatePrintCommands();
}

void TfrmMain::setApptItemCommandsEnabled(bool enabled)
{
    for (QAction *a : {btnApptEdit, btnApptDelete, btnApptNotes, btnApptDone, mniApptEdit,
                       mniApptDelete, mniApptNotes, mniApptDone})
        a->setEnabled(enabled);
}

void TfrmMain::setToDoItemCommandsEnabled(bool enabled)
{
    for (QAction *a : {btnToDoEdit, btnToDoDelete, btnToDoNotes, btnToDoDone, mniToDoEdit,
                       mniToDoDelete, mniToDoNotes, mniToDoDone})
        a->setEnabled(enabled);
}

void TfrmMain::lstApptsClick()
{
    lblAppts->clear();
    if (!lstAppts->hasSelection())
        return;
    setApptItemCommandsEnabled(true);
    const std::string line = lstAppts->selectedLine();
    lblAppts->setText(fromAnsi(recordNumberText(line)));
    items_.selectAppt(selectedRecNo(lblAppts));
}

void TfrmMain::lstToDoClick()
{
    lblNumber->clear();
    if (!lstToDo->hasSelection())
        return;
    setToDoItemCommandsEnabled(true);
    const std::string line = lstToDo->selectedLine();
    lblNumber->setText(fromAnsi(recordNumberText(line)));
    items_.selectToDo(selectedRecNo(lblNumber));
}

int TfrmMain::selectedRecNo(const QLabel *label) const
{
    return strToInt(toAnsi(label->text()));
}

// --- item commands --------------------------------------------------------------------------

bool TfrmMain::confirmDelete(const QString &what)
{
    const QString text = messageHeader() + QStringLiteral("Are you sure you wish to delete this ") +
                         what + QLatin1Char('?');
    return dialogs().message(this, text, MsgKind::Warning, mbYes | mbNo) == ModalResult::Yes;
}

void TfrmMain::btnApptNewClick()
{
    TfrmApptItem editor(
        items_, [this] { calMainDateChange(); }, TwoFourHour->isChecked(), this);
    editor.prepareNew();
    dialogs().execModal(&editor);
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::editAppt(bool onNotes)
{
    TfrmApptItem editor(
        items_, [this] { calMainDateChange(); }, TwoFourHour->isChecked(), this);
    editor.prepareEdit(selectedRecNo(lblAppts), onNotes);
    dialogs().execModal(&editor);
    calMain->RefreshDays();
}

void TfrmMain::btnApptEditClick()
{
    editAppt(false);
}

void TfrmMain::btnApptNotesClick()
{
    editAppt(true);
}

void TfrmMain::btnApptDoneClick()
{
    items_.apptDone(selectedRecNo(lblAppts));
    calMainDateChange();
    calMain->Relayout();
}

void TfrmMain::btnApptDeleteClick()
{
    if (!confirmDelete(QStringLiteral("Appointment")))
        return;
    items_.deleteAppt(selectedRecNo(lblAppts));
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::btnToDoNewClick()
{
    TfrmToDoList editor(
        items_, [this] { calMainDateChange(); }, this);
    editor.prepareNew();
    dialogs().execModal(&editor);
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::editToDo(bool onNotes)
{
    TfrmToDoList editor(
        items_, [this] { calMainDateChange(); }, this);
    editor.prepareEdit(selectedRecNo(lblNumber), onNotes);
    dialogs().execModal(&editor);
    calMain->RefreshDays();
}

void TfrmMain::btnToDoEditClick()
{
    editToDo(false);
}

void TfrmMain::btnToDoNotesClick()
{
    editToDo(true);
}

void TfrmMain::btnToDoDoneClick()
{
    items_.toDoDone(selectedRecNo(lblNumber));
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::btnToDoDeleteClick()
{
    if (!confirmDelete(QStringLiteral("To Do Item")))
        return;
    items_.deleteToDo(selectedRecNo(lblNumber));
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::mniUndoClick()
{
    // A step whose record was changed since is dropped unwritten; the bell says nothing
    // happened.
    if (!items_.undo())
        QApplication::beep();
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::mniTodayClick()
{
    calMain->SetDate(now());
    calMain->RefreshDays();
}

void TfrmMain::mniImportCalendarClick()
{
    if (importCalendarFile(this, items_.dataFolder()))
        calMainDateChange();
}

void TfrmMain::mniFindClick()
{
    if (!search_) {
        search_ = new SearchWindow(
            [this](const std::string &text) {
                return searchItems(items_.apptFile(), items_.toDoFile(), text);
            },
            this);
        connect(search_, &SearchWindow::matchChosen, this, &TfrmMain::showSearchMatch);
    }
    search_->show();
    search_->raise();
    search_->activateWindow();
    search_->edtSearch->setFocus();
    search_->edtSearch->selectAll();
}

void TfrmMain::showSearchMatch(const SearchMatch &match)
{
    calMain->SetDate(match.date);
    calMain->RefreshDays();
    const bool appointment = match.kind == SearchMatch::Kind::Appointment;
    DayListBox *list = appointment ? lstAppts : lstToDo;
    for (int row = 0; row < list->count(); ++row) {
        if (lineRecNo(list->line(row)) != match.recNo)
            continue;
        list->selectRow(row);
        list->setFocus();
        if (appointment)
            lstApptsClick();
        else
            lstToDoClick();
        break;
    }
    activateWindow();
}

void TfrmMain::mniJournalClick()
{
    openDailyJournal(this, items_.dataFolder(), calMain->Date(), &printer());
}

// --- printing -------------------------------------------------------------------------------

QPrinter &TfrmMain::printer()
{
    if (!printer_)
        printer_ = makeDefaultPrinter();
    return *printer_;
}

void TfrmMain::mniPrintSetupClick()
{
    dialogs().printerSetup(this, printer());
}

void TfrmMain::updatePrintCommands()
{
    const bool appts = lstAppts->count() > 0;
    const bool toDos = lstToDo->count() > 0;
    btnApptPrint->setEnabled(appts);
    mniApptPrint->setEnabled(appts);
    btnToDoPrint->setEnabled(toDos);
    mniToDoPrint->setEnabled(toDos);
}

void TfrmMain::btnApptPrintClick()
{
    printDayList(this, printer(), apptPrintHeading(calMain->Date()), lstAppts->lines());
}

void TfrmMain::btnToDoPrintClick()
{
    printDayList(this, printer(), toDoPrintHeading(calMain->Date()), lstToDo->lines());
}

void TfrmMain::mniPrintCalendarClick()
{
    TfrmCalendar frmCalendar(*calMain, dayLists_.ApptDayMarks, dayLists_.ToDoDayMarks, markPainter_,
                             printer(), this);
    dialogs().execModal(&frmCalendar);
}

// --- backup, restore, display all -----------------------------------------------------------

void TfrmMain::mniBackupClick()
{
    const BackupCounts counts = backupFolder(items_.dataFolder());
    dialogs().message(this, fromAnsi(backupReport(counts)), MsgKind::Information, mbOK);
}

void TfrmMain::mniRestoreClick()
{
    const std::optional<RestoreCounts> counts = restoreFolder(items_.dataFolder());
    if (!counts) {
        dialogs().message(this, fromAnsi(noBackupFilesWarning()), MsgKind::Warning, mbOK);
        return;
    }
    calMainDateChange();
    calMain->RefreshDays();
    dialogs().message(this, fromAnsi(restoreReport(*counts)), MsgKind::Information, mbOK);
}

void TfrmMain::mniDisplayAllClick()
{
    {
        TfrmDisplayAll window(items_.apptFile(), items_.toDoFile(), items_.CurrentAppt,
                              items_.CurrentToDo, this);
        window.setUndo(&items_);
        dialogs().execModal(&window);
    }
    // The lists are built anew, which clears their selections: the commands that need a
    // selected line wait for the next one.
    setApptItemCommandsEnabled(false);
    setToDoItemCommandsEnabled(false);
    rebuildAppts();
    rebuildToDo();
    calMain->RefreshDays();
}

void TfrmMain::mniPreferencesClick()
{
    OptionsHost host;
    host.calMain = calMain;
    host.edtSpin = edtSpin;
    host.TwoFourHour = TwoFourHour;
    host.ButtonHints = ButtonHints;
    host.Buttons = Buttons;
    host.cloMain = cloMain;
    host.dayNumberAlign = &markPainter_.DayNumberAlign;
    host.dialogOwner = this;
    host.showHints = [this](bool shown) { setShowHints(shown); };
    host.todayGlyph = [this] { return toolBarGlyph("Today's Date"); };
    host.journalGlyph = [this] { return toolBarGlyph("Daily Journal"); };
    host.rebuildAppts = [this] { rebuildAppts(); };
    TfrmOptions options(std::move(host), this);
    dialogs().execModal(&options);
}

QPixmap TfrmMain::toolBarGlyph(const char *caption) const
{
    const QAction *a = barMain->buttonAction(QString::fromLatin1(caption));
    return a ? a->icon().pixmap(QSize(16, 16)) : QPixmap();
}

void TfrmMain::giveCalendarToolBarGlyphs()
{
    // The calendar takes them only while its advanced control bar shows function buttons.
    calMain->setGlyphFunction2(toolBarGlyph("Today's Date"));
    calMain->setGlyphFunction1(toolBarGlyph("Daily Journal"));
}

void TfrmMain::mniAboutClick()
{
    TfrmAbout about(items_.dataFolder(), this);
    dialogs().execModal(&about);
}

void TfrmMain::setShowHints(bool shown)
{
    if (hintFilter_)
        hintFilter_->shown = shown;
}

// --- drag and drop --------------------------------------------------------------------------

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // A tool-bar button dragged off its bar while customising is no line for the calendar.
    if (watched == calMain &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop) &&
        static_cast<QDropEvent *>(event)->mimeData()->hasFormat(TSpeedBar::buttonMimeType())) {
        event->ignore();
        return true;
    }
    if (watched == calMain) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *e = static_cast<QDragMoveEvent *>(event);
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            e->acceptProposedAction();
            calMainDragDrop(qobject_cast<QWidget *>(e->source()), e->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonPress:
            // A click on the calendar hands the keyboard to the appointment list.
            QMetaObject::invokeMethod(
                this, [this] { lstAppts->setFocus(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::calMainDragDrop(QWidget *source, const QPoint &pos)
{
    const int day = calMain->DayAtPoint(pos.x(), pos.y());
    calMain->setDay(day);
    if (day > 0)
        calMain->repaintCell(day, [this](QPainter &canvas, const QRect &rect) {
            calMainDrawCell(canvas, calMain->Day(), rect, true);
        });
    if (source == lstToDo)
        btnToDoNewClick();
    else if (source == lstAppts)
        btnApptNewClick();
}

// --- day marks ------------------------------------------------------------------------------

void TfrmMain::calMainDrawCell(QPainter &canvas, int day, const QRect &rect, bool selected)
{
    DayMarkPainter::CellLook look{calMain->shownBackColor(),    calMain->shownHighlightBackColor(),
                                  calMain->FontDay(),           calMain->FontHighLight(),
                                  calMain->shownDayTextColor(), calMain->shownHighlightTextColor()};
    markPainter_.paint(canvas, look, day, rect, selected, dayLists_.ApptDayMarks[day],
                       dayLists_.ToDoDayMarks[day]);
}

// --- alarm ----------------------------------------------------------------------------------

void TfrmMain::chooseNextAlarm()
{
    const AlarmChoice choice = chooseAlarm(toAnsi(edtSpin->text()), now(), dayLists_);
    if (choice.disarm) {
        cloMain->setAlarmEnabled(false);
        return;
    }
    if (choice.armed) {
        AlarmTitle = choice.title;
        AlarmTimeText = choice.timeText;
        cloMain->setAlarmTime(choice.hour, choice.minute);
        cloMain->setAlarmEnabled(true);
    } else {
        cloMain->setAlarmEnabled(false);
    }
}

void TfrmMain::cloMainAlarm()
{
    if (!notifier_) {
        notifier_ = new DesktopNotifier(this);
        connect(notifier_, &DesktopNotifier::activated, this, [this] {
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
        });
    }
    notifier_->notify(
        fromAnsi(AlarmTimeText + "  " + AlarmTitle),
        fromAnsi("Your appointment with " + AlarmTitle + " is due at " + AlarmTimeText));
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    dialogs().message(this, fromAnsi(reminderText(AlarmTitle, AlarmTimeText)), MsgKind::Information,
                      mbOK);
    rebuildAppts();
}

// --- help ---------------------------------------------------------------------------------

void TfrmMain::showHelp(HelpCommand command)
{
    if (!help_)
        help_ = new HelpWindow(this);
    switch (command) {
    case HelpCommand::Contents:
        help_->showContents();
        break;
    case HelpCommand::PartialKey:
        help_->showSearch();
        break;
    case HelpCommand::HelpOnHelp:
        help_->showHelpOnHelp();
        break;
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (help_)
        help_->quit();
    QWidget::closeEvent(event);
}

} // namespace dayvex
