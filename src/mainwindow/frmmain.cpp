/*
 * Builds and runs the main window: a month calendar beside the appointment and to-do lists of the
 * selected day, with menus, tool bars, a hint line and a clock. The constructor creates menus and
 * actions first, then the bars and panels that use them, and connects everything last. A date
 * change or edited item leads to rebuildAppts and rebuildToDo, which refill dayLists_ and the
 * lists; rebuildAppts then arms the clock. Selecting a line puts its record number into a hidden
 * label, from which the item commands read it. When the clock rings, cloMainAlarm reports the
 * reminders, and another rebuild arms the next one.
 */
#include "mainwindow/frmmain.h"

#include "sync/folderbackup.h"
#include "sync/syncwindow.h"

#include "app/commandline.h"
#include "browse/frmcalendar.h"
#include "browse/frmdisplayall.h"
#include "browse/listprint.h"
#include "calendar/plannercalendar.h"
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"
#include "editors/occurrencequestion.h"
#include "items/alarmchoice.h"
#include "items/calendarfiles.h"
#include "items/daylists.h"
#include "journal/frmedit.h"
#include "mainwindow/daylistbox.h"
#include "mainwindow/mainformstorage.h"
#include "mainwindow/remindswitch.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/helpwindow.h"
#include "platform/hintedaction.h"
#include "platform/interfacelanguage.h"
#include "platform/printjob.h"
#include "platform/programicons.h"
#include "platform/speedbar.h"
#include "platform/statusclock.h"
#include "settings/formstorage.h"
#include "settings/frmabout.h"
#include "settings/frmoptions.h"
#include "settings/languages.h"
#include "settings/toolbarstyle.h"
#include "store/backup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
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

// The interface text in the user's language; the English text is the key.
QString ui(const char *text)
{
    // The context must be the same "TfrmMain" that the QT_TRANSLATE_NOOP marks carry, or the
    // lookup finds nothing. A text without a translation comes back as its English key, so a
    // missing entry shows English rather than a blank.
    return QCoreApplication::translate("TfrmMain", text);
}

// Caption and hint arrive as English keys that the call sites mark with QT_TRANSLATE_NOOP, which
// leaves the text unchanged, and are translated only here. The name is passed on untranslated. A
// caller that leaves out the shortcut gets an action with an empty key sequence.
QAction *makeAction(QObject *owner, const char *name, const char *caption, const char *hint,
                    const QKeySequence &shortcut = {})
{
    return hintedAction(owner, QString::fromLatin1(name), ui(caption), ui(hint), shortcut);
}

// The calendar's first month and day names follow the interface language; names restored from
// the settings file replace them.
void showInterfaceLanguageNames(TPlannerCalendar &calendar)
{
    const CalendarLanguage language = calendarLanguageFor(interfaceLanguage().toStdString());
    // For English nothing is set, so the calendar keeps the names it was created with.
    if (language == CalendarLanguage::English)
        return;
    const CalendarNames &names = builtInNames(language);
    QStringList months;
    for (const std::string &name : names.months)
        months << fromAnsi(name);
    QStringList days;
    for (const std::string &name : names.days)
        days << fromAnsi(name);
    calendar.setMonthNames(months);
    calendar.setDayTitles(days);
}

// Looks a picture up by its theme-like name through commandIcon; the bars ask for their button
// pictures here.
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
    // The main window is the QObject parent, so the filter is deleted together with it. The
    // callback is kept as a member and may run whenever another window hides, so whatever it
    // captures has to live as long as the filter.
    HintFilter(QWidget *mainWindow, std::function<void()> windowClosed)
        : QObject(mainWindow)
        , mainWindow_(mainWindow)
        , windowClosed_(std::move(windowClosed))
    {}
    // Read afresh for each tool-tip event, so switching hints on or off takes effect at once,
    // without installing or removing the filter.
    bool shown = true;

protected:
    // Installed on the application, this sees the events of its objects before they do, so the
    // cheap type tests come first. Returning true for a tool-tip ends its delivery. A hidden
    // window is only noted and the event goes on as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && !shown)
            return true;
        if (event->type() == QEvent::Hide && watched != mainWindow_ && watched->isWidgetType()) {
            // The cast relies on the isWidgetType test just above. Only real windows count: a
            // hidden child control, such as a button that is switched off, also gets a Hide event
            // and must not reset the hint line.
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

// The order of the steps matters. Menus and their actions must exist before the bars that show
// them, the splitter before the panels that take it as parent, and all controls before
// connectCommands and the settings storage, which is handed the whole window. Missing data files
// are created last, so an error box appears when the window is already complete.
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
    // Naming the buttons one by one leaves out the maximize button; the window can be minimized
    // and closed from its title bar.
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
        dialogs().error(this,
                        tr("Cannot load the day-mark bitmap %1: File not found").arg(missing));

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
    // The lists start 256 pixels wide and the calendar takes the rest of the 660 less the 5-pixel
    // handle, which is 399. The stretch factors above give any later gain in width to the
    // calendar, while the lists keep theirs.
    slpMain->setSizes({660 - 256 - 5, 256});
    outer->addWidget(slpMain, 1);

    connectCommands();
    // Comes after every control has been created and connected, because the storage works on the
    // finished window.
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
    // The child controls still exist at this point: QWidget's own destructor deletes them only
    // after this body has run, so their values can still be read.
    strMain->storePending(true);
}

// These controls serve as variables that can be stored and shared with the Preferences dialog.
// edtSpin holds the lead time text for the reminders, TwoFourHour and ButtonHints are switches,
// and Buttons says how many function buttons the calendar shows. The two labels carry the record
// number of the selected line and are empty while there is none.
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
    // Meant to hold 0, 1 or 2; firstShow ignores a number outside that range.
    Buttons = new QLineEdit(QStringLiteral("0"), this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    // Record number of the selected appointment as text; lblNumber below does the same for the
    // to-do list. selectedRecNo turns either of them back into a number.
    lblAppts = new QLabel(this);
    lblAppts->setObjectName(QStringLiteral("lblAppts"));
    lblNumber = new QLabel(this);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    // A child control without a layout would appear at the window's top left corner as soon as the
    // window is shown, so each one is hidden explicitly.
    for (QWidget *w : {static_cast<QWidget *>(edtSpin), static_cast<QWidget *>(TwoFourHour),
                       static_cast<QWidget *>(ButtonHints), static_cast<QWidget *>(Buttons),
                       static_cast<QWidget *>(lblAppts), static_cast<QWidget *>(lblNumber)})
        w->hide();
}

// Creates the actions and the menus that hold them; what the actions do is connected later, in
// connectCommands. The appointment, to-do and options menus are used twice, from the menu bar and
// as context menus of the lists and the calendar, so a change to one shows in both places.
void TfrmMain::createMenus()
{
    pumFile = new QMenu(tr("File"), this);
    pumFile->setObjectName(QStringLiteral("pumFile"));
    mniBackup = makeAction(this, "mniBackup", QT_TRANSLATE_NOOP("TfrmMain", "&Backup..."),
                           QT_TRANSLATE_NOOP("TfrmMain", "Backup Dayvex database..."));
    mniRestore = makeAction(this, "mniRestore", QT_TRANSLATE_NOOP("TfrmMain", "&Restore..."),
                            QT_TRANSLATE_NOOP("TfrmMain", "Restore Dayvex database..."));
    mniCustomize =
        makeAction(this, "mniCustomize", QT_TRANSLATE_NOOP("TfrmMain", "&Customize Tool Bar..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Customize tool bar..."));
    mniPrintSetup =
        makeAction(this, "mniPrintSetup", QT_TRANSLATE_NOOP("TfrmMain", "P&rint Setup..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Setup Win 3.x Printer..."));
    mniExit = makeAction(this, "mniExit", QT_TRANSLATE_NOOP("TfrmMain", "E&xit"),
                         QT_TRANSLATE_NOOP("TfrmMain", "Exit Dayvex"));
    mniImportCalendar =
        makeAction(this, "mniImportCalendar", QT_TRANSLATE_NOOP("TfrmMain", "&Import iCalendar..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Add the items of a calendar file..."));
    mniExportCalendar =
        makeAction(this, "mniExportCalendar", QT_TRANSLATE_NOOP("TfrmMain", "&Export iCalendar..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Write every item to a calendar file..."));
    pumFile->addAction(mniBackup);
    pumFile->addAction(mniRestore);
    pumFile->addSeparator();
    pumFile->addAction(mniImportCalendar);
    pumFile->addAction(mniExportCalendar);
    pumFile->addSeparator();
    mniSynchronize =
        makeAction(this, "mniSynchronize", QT_TRANSLATE_NOOP("TfrmMain", "S&ynchronize"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Synchronize with the calendar server"));
    mniSyncSettings =
        makeAction(this, "mniSyncSettings", QT_TRANSLATE_NOOP("TfrmMain", "Sync Se&ttings..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Calendar server, user name and password..."));
    pumFile->addAction(mniSynchronize);
    pumFile->addAction(mniSyncSettings);
    pumFile->addSeparator();
    pumFile->addAction(mniCustomize);
    pumFile->addSeparator();
    pumFile->addAction(mniPrintSetup);
    pumFile->addSeparator();
    pumFile->addAction(mniExit);

    pumAppts = new QMenu(tr("Appointments"), this);
    pumAppts->setObjectName(QStringLiteral("pumAppts"));
    // The shortcut belongs to this menu action alone. The button action btnApptNew, which runs the
    // same command, carries none, since two enabled actions with one key in the same window would
    // make the key ambiguous in Qt.
    mniApptNew = makeAction(this, "mniApptNew", QT_TRANSLATE_NOOP("TfrmMain", "&New..."),
                            QT_TRANSLATE_NOOP("TfrmMain", "Add new appointment..."),
                            QKeySequence(Qt::CTRL | Qt::Key_A));
    mniApptEdit = makeAction(this, "mniApptEdit", QT_TRANSLATE_NOOP("TfrmMain", "&Edit..."),
                             QT_TRANSLATE_NOOP("TfrmMain", "Edit highlighted appointment..."));
    mniApptDelete = makeAction(this, "mniApptDelete", QT_TRANSLATE_NOOP("TfrmMain", "&Delete"),
                               QT_TRANSLATE_NOOP("TfrmMain", "Delete highlighted appointment"));
    mniApptNotes = makeAction(this, "mniApptNotes", QT_TRANSLATE_NOOP("TfrmMain", "No&tes..."),
                              QT_TRANSLATE_NOOP("TfrmMain", "Display appointment notes..."));
    mniApptPrint = makeAction(this, "mniApptPrint", QT_TRANSLATE_NOOP("TfrmMain", "&Print..."),
                              QT_TRANSLATE_NOOP("TfrmMain", "Print appointment list..."));
    mniApptDone = makeAction(this, "mniApptDone", QT_TRANSLATE_NOOP("TfrmMain", "D&one"),
                             QT_TRANSLATE_NOOP("TfrmMain", "Mark appointment as done"));
    pumAppts->addActions({mniApptNew, mniApptEdit, mniApptDelete});
    pumAppts->addSeparator();
    pumAppts->addActions({mniApptNotes, mniApptPrint, mniApptDone});

    pumToDo = new QMenu(tr("To Do Items"), this);
    pumToDo->setObjectName(QStringLiteral("pumToDo"));
    mniToDoNew = makeAction(this, "mniToDoNew", QT_TRANSLATE_NOOP("TfrmMain", "&New..."),
                            QT_TRANSLATE_NOOP("TfrmMain", "Add new to do item..."),
                            QKeySequence(Qt::CTRL | Qt::Key_T));
    mniToDoEdit = makeAction(this, "mniToDoEdit", QT_TRANSLATE_NOOP("TfrmMain", "&Edit..."),
                             QT_TRANSLATE_NOOP("TfrmMain", "Edit highlighted to do item..."));
    mniToDoDelete = makeAction(this, "mniToDoDelete", QT_TRANSLATE_NOOP("TfrmMain", "&Delete"),
                               QT_TRANSLATE_NOOP("TfrmMain", "Delete highlighted to do item"));
    mniToDoNotes = makeAction(this, "mniToDoNotes", QT_TRANSLATE_NOOP("TfrmMain", "No&tes..."),
                              QT_TRANSLATE_NOOP("TfrmMain", "Display to do item notes..."));
    mniToDoPrint = makeAction(this, "mniToDoPrint", QT_TRANSLATE_NOOP("TfrmMain", "&Print..."),
                              QT_TRANSLATE_NOOP("TfrmMain", "Print current to do items..."));
    mniToDoDone = makeAction(this, "mniToDoDone", QT_TRANSLATE_NOOP("TfrmMain", "D&one"),
                             QT_TRANSLATE_NOOP("TfrmMain", "Mark to do item as done"));
    pumToDo->addActions({mniToDoNew, mniToDoEdit, mniToDoDelete});
    pumToDo->addSeparator();
    pumToDo->addActions({mniToDoNotes, mniToDoPrint, mniToDoDone});

    pumCalendar = new QMenu(tr("Options"), this);
    pumCalendar->setObjectName(QStringLiteral("pumCalendar"));
    mniToday = makeAction(this, "mniToday", QT_TRANSLATE_NOOP("TfrmMain", "&Today's Date"),
                          QT_TRANSLATE_NOOP("TfrmMain", "Return to today's date"),
                          QKeySequence(Qt::CTRL | Qt::Key_Home));
    mniJournal = makeAction(this, "mniJournal", QT_TRANSLATE_NOOP("TfrmMain", "Daily &Journal..."),
                            QT_TRANSLATE_NOOP("TfrmMain", "Display daily journal..."),
                            QKeySequence(Qt::CTRL | Qt::Key_J));
    mniDisplayAll =
        makeAction(this, "mniDisplayAll", QT_TRANSLATE_NOOP("TfrmMain", "&Display All..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Display all appts and to do items..."),
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    mniPrintCalendar =
        makeAction(this, "mniPrintCalendar", QT_TRANSLATE_NOOP("TfrmMain", "&Print Calendar..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Print calendar..."));
    mniPreferences =
        makeAction(this, "mniPreferences", QT_TRANSLATE_NOOP("TfrmMain", "Pr&eferences..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Dayvex preferences..."),
                   QKeySequence(Qt::CTRL | Qt::Key_Comma));
    mniFind = makeAction(this, "mniFind", QT_TRANSLATE_NOOP("TfrmMain", "&Find..."),
                         QT_TRANSLATE_NOOP("TfrmMain", "Find appointments and to do items..."),
                         QKeySequence::Find);
    pumCalendar->addActions({mniToday, mniJournal, mniDisplayAll, mniFind, mniPrintCalendar});
    pumCalendar->addSeparator();
    pumCalendar->addAction(mniPreferences);

    pumHelp = new QMenu(tr("Help"), this);
    pumHelp->setObjectName(QStringLiteral("pumHelp"));
    mniContents =
        makeAction(this, "mniContents", QT_TRANSLATE_NOOP("TfrmMain", "&Contents..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Help contents..."), QKeySequence(Qt::Key_F1));
    mniSearch =
        makeAction(this, "mniSearch", QT_TRANSLATE_NOOP("TfrmMain", "&Search For Help On..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "Search for help on..."));
    mniHowToUse =
        makeAction(this, "mniHowToUse", QT_TRANSLATE_NOOP("TfrmMain", "&How to Use Help..."),
                   QT_TRANSLATE_NOOP("TfrmMain", "How to use help..."));
    mniAbout = makeAction(this, "mniAbout", QT_TRANSLATE_NOOP("TfrmMain", "&About Dayvex..."),
                          QT_TRANSLATE_NOOP("TfrmMain", "About Dayvex..."));
    pumHelp->addActions({mniContents, mniSearch, mniHowToUse});
    pumHelp->addSeparator();
    pumHelp->addAction(mniAbout);

    // The menu and its two style choices come ready made from the helper; connectCommands later
    // ties them to barMain.
    const ToolBarMenu toolBars =
        createToolBarMenu(this, QStringLiteral("pumToolBars"), tr("Tool Bars"));
    pumToolBars = toolBars.menu;
    mniExplore = toolBars.explore;
    mniStandard = toolBars.standard;

    // Undo has no menu line: it takes back the last Done or Delete, whichever list it was in.
    mniUndo = makeAction(this, "mniUndo", QT_TRANSLATE_NOOP("TfrmMain", "Undo"),
                         QT_TRANSLATE_NOOP("TfrmMain", "Undo the last Done or Delete"),
                         QKeySequence::Undo);

    // The shortcuts work wherever the focus is in the window.
    addActions({mniApptNew, mniToDoNew, mniContents, mniFind, mniToday, mniJournal, mniDisplayAll,
                mniPreferences, mniUndo});
}

// The menu bar is a tool bar whose buttons open the menus, so createMenus must have run before:
// the table below copies the menu pointers as they are at this moment.
void TfrmMain::createMenuBar()
{
    barMainMenu = new QToolBar(this);
    barMainMenu->setObjectName(QStringLiteral("barMainMenu"));
    barMainMenu->setFixedHeight(29);
    barMainMenu->setMovable(false);
    // Hides the small arrow that Qt draws on a tool button with a menu, so that the buttons look
    // like plain menu titles.
    barMainMenu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // The underlined letters open the menus with Alt, as on a menu bar.
    struct Entry
    {
        QMenu *menu;
        const char *caption;
        const char *name;
        const char *hint;
    };
    // The captions and hints stand here as English keys and are translated in the loop below. The
    // names are object names and stay the same in every language.
    const Entry entries[] = {
        {pumFile, QT_TRANSLATE_NOOP("TfrmMain", "&File"), "File Menu",
         QT_TRANSLATE_NOOP("TfrmMain", "File menu")},
        {pumAppts, QT_TRANSLATE_NOOP("TfrmMain", "&Appointments"), "Appointment Menu",
         QT_TRANSLATE_NOOP("TfrmMain", "Appointments menu")},
        {pumToDo, QT_TRANSLATE_NOOP("TfrmMain", "&To Do Items"), "To Do Items Menu",
         QT_TRANSLATE_NOOP("TfrmMain", "To do items menu")},
        {pumCalendar, QT_TRANSLATE_NOOP("TfrmMain", "&Options"), "Options Menu",
         QT_TRANSLATE_NOOP("TfrmMain", "Options menu")},
        {pumHelp, QT_TRANSLATE_NOOP("TfrmMain", "&Help"), "Help Menu",
         QT_TRANSLATE_NOOP("TfrmMain", "Help menu")},
        {pumToolBars, QT_TRANSLATE_NOOP("TfrmMain", "Tool &Bars"), "Tool Bars Menu",
         QT_TRANSLATE_NOOP("TfrmMain", "Tool bars menu")},
    };
    for (const Entry &e : entries) {
        auto *b = new QToolButton(barMainMenu);
        b->setObjectName(QString::fromLatin1(e.name));
        b->setText(ui(e.caption));
        b->setMenu(e.menu);
        // Opens the menu on the press itself; the button has no action of its own.
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedSize(95, 22);
        b->setToolTip(ui(e.hint));
        // The status tip is what reaches the hint line: Qt sends it as an event when the mouse
        // enters the button, and TfrmMain::event shows it.
        b->setStatusTip(ui(e.hint));
        b->setAutoRaise(true);
        barMainMenu->addWidget(b);
    }
    // Called after the loop, when the bar already holds its buttons.
    bindMenuBarKeys(this, barMainMenu);
}

// Offers the bar every command it can show, grouped by section. The buttons reuse the menu's own
// actions, so createMenus must have run, and enabling or triggering a command works the same from
// either place.
void TfrmMain::createCommandBar()
{
    barMain = new TSpeedBar(this);
    barMain->setObjectName(QStringLiteral("barMain"));
    barMain->setFixedHeight(29);
    struct Button
    {
        const char *section;
        // The stored layout lists the shown buttons by these names, so they stay the same
        // whatever language the captions are shown in.
        const char *name;
        const char *caption;
        QAction *command;
        QIcon icon;
    };
    // Shared by the rows of the table, so buttons of one group carry exactly the same section
    // text.
    const char *const file = QT_TRANSLATE_NOOP("TfrmMain", "File Menu");
    const char *const options = QT_TRANSLATE_NOOP("TfrmMain", "Options Menu");
    const char *const help = QT_TRANSLATE_NOOP("TfrmMain", "Help Menu");
    const Button buttons[] = {
        {file, "btnBackupDayvex", QT_TRANSLATE_NOOP("TfrmMain", "Backup Dayvex"), mniBackup,
         icon("dayvex-backup")},
        {file, "btnRestoreDayvex", QT_TRANSLATE_NOOP("TfrmMain", "Restore Dayvex"), mniRestore,
         icon("dayvex-restore")},
        {file, "btnCustom", QT_TRANSLATE_NOOP("TfrmMain", "Customize Tool Bar"), mniCustomize,
         icon("dayvex-customize-toolbar")},
        {file, "btnSetupPrinter", QT_TRANSLATE_NOOP("TfrmMain", "Setup Printer"), mniPrintSetup,
         icon("document-page-setup")},
        {file, "btnExitDayvex", QT_TRANSLATE_NOOP("TfrmMain", "Exit Dayvex"), mniExit,
         icon("application-exit")},
        {options, "btnToday", QT_TRANSLATE_NOOP("TfrmMain", "Today's Date"), mniToday,
         icon("dayvex-today")},
        {options, "btnJournal", QT_TRANSLATE_NOOP("TfrmMain", "Daily Journal"), mniJournal,
         icon("dayvex-journal")},
        {options, "btnFindItems", QT_TRANSLATE_NOOP("TfrmMain", "Find Items"), mniFind,
         icon("system-search")},
        {options, "btnDisplayAll", QT_TRANSLATE_NOOP("TfrmMain", "Display All"), mniDisplayAll,
         icon("dayvex-display-all")},
        {options, "btnPrintCalendar", QT_TRANSLATE_NOOP("TfrmMain", "Print Calendar"),
         mniPrintCalendar, icon("dayvex-print-calendar")},
        {options, "btnOptions", QT_TRANSLATE_NOOP("TfrmMain", "Dayvex Preferences"), mniPreferences,
         icon("preferences-system")},
        {help, "btnHelpContents", QT_TRANSLATE_NOOP("TfrmMain", "Help Contents"), mniContents,
         icon("help-contents")},
        {help, "btnSearchForHelpOn", QT_TRANSLATE_NOOP("TfrmMain", "Search For Help On"), mniSearch,
         icon("dayvex-help-search")},
        {help, "btnHowtoUseHelp", QT_TRANSLATE_NOOP("TfrmMain", "How to Use Help"), mniHowToUse,
         icon("help-faq")},
        {help, "btnAboutDayvex", QT_TRANSLATE_NOOP("TfrmMain", "About Dayvex"), mniAbout,
         icon("help-about")},
    };
    // Section and caption are translated, the name is not. giveCalendarToolBarGlyphs finds
    // "btnToday" and "btnJournal" by these names, so renaming them here has to be matched there.
    for (const Button &b : buttons)
        barMain->addButton(ui(b.section), QString::fromLatin1(b.name), ui(b.caption), b.command,
                           b.icon);
}

// Stacks two parts of the same make in a vertical splitter, appointments above and to-do items
// below, each with a header, a list and a bar of buttons. The header texts are left empty here;
// the first rebuild of the lists fills them.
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
    // Fills a bar from pairs of action and picture. The picture is set on the action itself rather
    // than on the button, so the action has it wherever else it is shown.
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
        // Comes after the loop, because the bar creates a button only when an action is added to
        // it.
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
    lstAppts->setAccessibleName(tr("Appointments"));
    lstAppts->setMinimumHeight(48);
    // The bar has actions of its own beside those of the menu, with longer captions. Each pair
    // runs the same command but has two enabled states, so code that enables or disables a command
    // must treat both, as setApptItemCommandsEnabled and updatePrintCommands do.
    btnApptNew = makeAction(this, "btnApptNew", QT_TRANSLATE_NOOP("TfrmMain", "New Appointment"),
                            QT_TRANSLATE_NOOP("TfrmMain", "Add new appointment..."));
    btnApptEdit = makeAction(this, "btnApptEdit",
                             QT_TRANSLATE_NOOP("TfrmMain", "Edit Highlighted Appointment"),
                             QT_TRANSLATE_NOOP("TfrmMain", "Edit highlighted appointment..."));
    btnApptDelete =
        makeAction(this, "btnApptDelete", QT_TRANSLATE_NOOP("TfrmMain", "Delete Appointment"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Delete highlighted appointment"));
    btnApptNotes =
        makeAction(this, "btnApptNotes", QT_TRANSLATE_NOOP("TfrmMain", "View Appointment Notes"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Display appointment notes..."));
    btnApptPrint =
        makeAction(this, "btnApptPrint", QT_TRANSLATE_NOOP("TfrmMain", "Print Appointments"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Print appointment list..."));
    btnApptDone =
        makeAction(this, "btnApptDone", QT_TRANSLATE_NOOP("TfrmMain", "Mark Appointment as Done"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Mark appointment as done"));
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
    lstToDo->setAccessibleName(tr("To Do Items"));
    lstToDo->setMinimumHeight(48);
    btnToDoNew = makeAction(this, "btnToDoNew", QT_TRANSLATE_NOOP("TfrmMain", "New To Do Item"),
                            QT_TRANSLATE_NOOP("TfrmMain", "Add new to do item..."));
    btnToDoEdit = makeAction(this, "btnToDoEdit",
                             QT_TRANSLATE_NOOP("TfrmMain", "Edit Highlighted To Do Item"),
                             QT_TRANSLATE_NOOP("TfrmMain", "Edit highlighted to do item..."));
    btnToDoDelete =
        makeAction(this, "btnToDoDelete", QT_TRANSLATE_NOOP("TfrmMain", "Delete To Do Item"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Delete highlighted to do item"));
    btnToDoNotes =
        makeAction(this, "btnToDoNotes", QT_TRANSLATE_NOOP("TfrmMain", "View To Do Item Notes"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Display to do item notes..."));
    btnToDoPrint =
        makeAction(this, "btnToDoPrint", QT_TRANSLATE_NOOP("TfrmMain", "Print To Do Items"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Print current to do items..."));
    btnToDoDone =
        makeAction(this, "btnToDoDone", QT_TRANSLATE_NOOP("TfrmMain", "Mark To Do Item as Done"),
                   QT_TRANSLATE_NOOP("TfrmMain", "Mark to do item as done"));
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
    // The 20 is the fixed height of the header and 153 the starting height of the list, to which
    // the bar adds what it asks for. With a bar of 26 pixels, for instance, the upper part starts
    // at 199.
    const int apptHeight = 20 + 153 + barAppts->sizeHint().height();
    splItems->setSizes({apptHeight, 400});
    // When the window grows in height, the to-do part takes the gain and the appointment part
    // keeps its size.
    splItems->setStretchFactor(0, 0);
    splItems->setStretchFactor(1, 1);

    lstAppts->setContextMenuPolicy(Qt::CustomContextMenu);
    lstToDo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt reports the position for a scrolling list in the coordinates of its viewport, not of its
    // frame, so the viewport does the mapping to the screen. The calendar, which is mapped
    // directly in createLeftPanel, needs no such step.
    connect(lstAppts, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pumAppts->popup(lstAppts->viewport()->mapToGlobal(p)); });
    connect(lstToDo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pumToDo->popup(lstToDo->viewport()->mapToGlobal(p)); });
    // The lists are empty until the first date change fills them.
    for (QAction *a : {btnApptPrint, btnToDoPrint, mniApptPrint, mniToDoPrint})
        a->setEnabled(false);
}

// Puts the calendar above a status panel that holds the hint line and the clock. Both are created
// here with their looks only; their signals are connected in connectCommands.
void TfrmMain::createLeftPanel()
{
    pnlLeft = new QWidget(slpMain);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    auto *layout = new QVBoxLayout(pnlLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    calMain = new TPlannerCalendar(pnlLeft);
    calMain->setObjectName(QStringLiteral("calMain"));
    // In this style the window draws the day cells itself, through the handler that
    // connectCommands sets with setOnDrawCell.
    calMain->setCalendarStyle(csOwnerDraw);
    calMain->setDayTitleLetters(3);
    showInterfaceLanguageNames(*calMain);
    calMain->setAcceptDrops(true);
    // Accepting drops makes Qt send the drag events to the calendar; the filter lets this window
    // answer them in eventFilter, where a dragged list line becomes a new item.
    calMain->installEventFilter(this);
    calMain->setAccessibleName(tr("Calendar"));
    // The text is made when it is asked for, from dayLists_ as it is then, so it follows each
    // rebuild without being set again.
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
    // The clock keeps this width, and the hint line beside it takes all the rest through its
    // stretch of 1.
    cloMain->setFixedWidth(94);
    cloMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLayout->addWidget(pnlStatus, 1);
    statusLayout->addWidget(cloMain);
    layout->addWidget(status);
}

// Ties actions, lists, calendar and clock to their handlers. It needs all controls in place, so
// the constructor calls it after both panels. Commands that exist as a menu action and a button
// action are connected in pairs to one slot, so both ways behave alike.
void TfrmMain::connectCommands()
{
    // Owned by the window as its QObject parent. The lambdas below hold only a copy of the
    // pointer, which stays valid as long as the window lives.
    auto *sync = new SyncCommands(this, items_.dataFolder(), desktopSecretStore());
    // Handed over as a question rather than a value, so a later change in Preferences is seen at
    // the next call.
    sync->setTwentyFourHour([this] { return TwoFourHour->isChecked(); });
    connect(mniSynchronize, &QAction::triggered, this, [this, sync] {
        // The lists are rebuilt only when the call returns true; otherwise the selection and the
        // lists stay as they are.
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

    // Selecting a line by mouse or keyboard arrives here, so the hidden label and the enabled
    // commands follow the selection either way.
    connect(lstAppts, &DayListBox::currentLineChanged, this, &TfrmMain::lstApptsClick);
    connect(lstToDo, &DayListBox::currentLineChanged, this, &TfrmMain::lstToDoClick);
    connect(lstAppts, &QAbstractItemView::doubleClicked, this, &TfrmMain::btnApptEditClick);
    connect(lstToDo, &QAbstractItemView::doubleClicked, this, &TfrmMain::btnToDoEditClick);
    // Enter on a list without a selection starts a new item. With one, the click handler runs
    // first, so the record number that the editor takes from the label is that of the line
    // selected now.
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
    // The key reaches this handler whatever the state of the Delete action, so the selection has
    // to be tested here: without one the label is empty and names no record.
    connect(lstAppts, &DayListBox::deletePressed, this, [this] {
        if (lstAppts->hasSelection())
            btnApptDeleteClick();
    });
    connect(lstToDo, &DayListBox::deletePressed, this, [this] {
        if (lstToDo->hasSelection())
            btnToDoDeleteClick();
    });

    connect(calMain, &TPlannerCalendar::dateChange, this, &TfrmMain::calMainDateChange);
    // The first function button opens the journal and the second returns to today. firstShow and
    // giveCalendarToolBarGlyphs rely on the same order.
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
    // The window may be shown many times, for example after being minimized, but the set-up runs
    // once. The flag is set before the call, so a further show event raised during firstShow
    // cannot start it again.
    if (!firstShown_) {
        firstShown_ = true;
        firstShow();
    }
}

// Applies what the setting holders contain by the time the window first appears, rather than their
// defaults at construction. The looks of the clock, the calendar and the day numbers are set
// first; the lists are built last, and with them the first alarm is armed.
void TfrmMain::firstShow()
{
    // Tool-tips for the whole application follow ButtonHints; the filter swallows them when off.
    hintFilter_ = new HintFilter(this, [this] { showCurrentHint(); });
    hintFilter_->shown = ButtonHints->isChecked();
    qApp->installEventFilter(hintFilter_);
    cloMain->setTwelveHour(!TwoFourHour->isChecked());
    if (calMain->ControlBarStyle() == cbsAdvanced) {
        const int count = strToInt(toAnsi(Buttons->text()));
        // With 0 both function buttons are hidden, with 1 only the second one shows, which returns
        // to today, and with 2 the journal button joins it. Any other number leaves both as the
        // calendar has them.
        if (count >= 0 && count <= 2) {
            // The calendar may return no button, so each pointer is tested before use.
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
    // Set before the date below fills the day marks, so the marks are painted from the start
    // around day numbers in their final place.
    markPainter_.DayNumberAlign = align;
    // The calendar was created on now(); when the clock has not moved since, SetDate raises no
    // date change, but the lists and the alarm must be built all the same.
    const DateTime start = now();
    // Exactly one of the two ways builds the lists: a direct call when the calendar already stands
    // on this moment, or the dateChange signal that SetDate raises. Reading the clock once into
    // start keeps the comparison and the new date the same.
    if (calMain->Date() == start)
        calMainDateChange();
    else
        calMain->SetDate(start);
}

// --- status line and tool-tips --------------------------------------------------------------

bool TfrmMain::event(QEvent *event)
{
    // Qt sends the status tip of a control up through its parents, so the hints of all children of
    // this window end here. Returning true marks the event as handled. The leading blank keeps the
    // text off the panel's sunken edge.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        pnlStatus->setText(QStringLiteral(" ") + tip);
        return true;
    }
    return QWidget::event(event);
}

// Called when another window has closed, whose last hint may still stand in the line. It walks
// from the control under the mouse up through its parents and takes the first status tip. If the
// mouse is outside the window, childAt gives null, the loop does not run and the line is cleared.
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
    // The full refresh, used for a new date and after most changes to the data. Rebuilding
    // replaces the lines, so a kept selection or record number could point at another record; both
    // are dropped, and the commands that need a selected line are disabled, before the lists are
    // filled again.
    lstAppts->selectRow(-1);
    lstToDo->selectRow(-1);
    setApptItemCommandsEnabled(false);
    setToDoItemCommandsEnabled(false);
    lblNumber->clear();
    lblAppts->clear();
    rebuildAppts();
    rebuildToDo();
}

// Reads the appointments of the calendar's date into the list and refills the appointment side of
// dayLists_. It does not disable the item commands itself; calMainDateChange and
// mniDisplayAllClick do that before they call it.
void TfrmMain::rebuildAppts()
{
    // Both rebuilds copy the calendar's date into items_, so the editors, which are given items_,
    // work with the day on view.
    items_.SelectedDate = calMain->Date();
    AppointmentList list =
        buildAppointmentList(dayLists_, items_.apptFile(), items_.SelectedDate, now());
    // The header is read before the parts of the list are moved out into the list box below.
    pnlAppts->setText(fromAnsi(list.header));
    lstAppts->setLines(std::move(list.lines), {.fullLines = std::move(list.fullLines),
                                               .hints = std::move(list.hints),
                                               .errors = {},
                                               .recurrenceIds = std::move(list.recurrenceIds),
                                               .repeats = std::move(list.repeats)});
    lblAppts->clear();
    updatePrintCommands();
    // Must follow the build: the choice is made from dayLists_, whose table of today's
    // appointments has just been renewed. Every route that changes appointments and rebuilds them
    // therefore renews the alarm as well.
    chooseNextAlarm();
}

// Works as rebuildAppts does, but also passes the overdue flags to the list box as errors, where
// appointments pass none. To-do items take no part in the alarm, so none is chosen here.
void TfrmMain::rebuildToDo()
{
    items_.SelectedDate = calMain->Date();
    ToDoList list = buildToDoList(dayLists_, items_.toDoFile(), items_.SelectedDate);
    pnlToDo->setText(fromAnsi(list.header));
    lstToDo->setLines(std::move(list.lines), {.fullLines = std::move(list.fullLines),
                                              .hints = std::move(list.hints),
                                              .errors = std::move(list.overdue),
                                              .recurrenceIds = std::move(list.recurrenceIds),
                                              .repeats = std::move(list.repeats)});
    lblNumber->clear();
    updatePrintCommands();
}

// Covers the commands that act on a selected line, each as a button and a menu action. New is left
// out because it needs no selection, and Print because it depends on the number of lines, which
// updatePrintCommands checks.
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
    // Cleared before the test, so that after losing the selection the label never keeps the number
    // of a line that was selected earlier.
    lblAppts->clear();
    if (!lstAppts->hasSelection())
        return;
    setApptItemCommandsEnabled(true);
    const std::string line = lstAppts->selectedLine();
    lblAppts->setText(fromAnsi(recordNumberText(line)));
    // The recurrence id goes along with the record number because a repeating appointment is one
    // record with several occurrences; the number alone would not tell which of them is selected.
    // apptScope later asks items_ about this choice.
    items_.selectAppt(selectedRecNo(lblAppts), lstAppts->selectedRecurrenceId());
}

void TfrmMain::lstToDoClick()
{
    lblNumber->clear();
    if (!lstToDo->hasSelection())
        return;
    setToDoItemCommandsEnabled(true);
    const std::string line = lstToDo->selectedLine();
    lblNumber->setText(fromAnsi(recordNumberText(line)));
    items_.selectToDo(selectedRecNo(lblNumber), lstToDo->selectedRecurrenceId());
}

// The label holds a number only while a line is selected, so the item commands that call this have
// to be disabled or guarded when nothing is.
int TfrmMain::selectedRecNo(const QLabel *label) const
{
    return strToInt(toAnsi(label->text()));
}

// --- item commands --------------------------------------------------------------------------

bool TfrmMain::confirmDelete(const QString &question)
{
    const QString text = messageHeader() + question;
    // Only Yes counts as consent; any other result of the box leaves the record alone.
    return dialogs().message(this, text, MsgKind::Warning, mbYes | mbNo) == ModalResult::Yes;
}

void TfrmMain::btnApptNewClick()
{
    // The callback lets the editor refresh the lists behind it while it is still open. The clock
    // style is passed as it is now and holds for this one editor.
    TfrmApptItem editor(
        items_, [this] { calMainDateChange(); }, TwoFourHour->isChecked(), this);
    editor.prepareNew();
    dialogs().execModal(&editor);
    // The lists are refreshed once more whatever the result of the dialog, so they agree with the
    // file even if the editor never used its callback.
    calMainDateChange();
    calMain->RefreshDays();
}

// Serves both Edit and Notes; onNotes is the only difference between them. The record number is
// read from the label before the dialog opens, so a refresh during the editing, which empties the
// label, does not matter to it.
void TfrmMain::editAppt(bool onNotes)
{
    TfrmApptItem editor(
        items_, [this] { calMainDateChange(); }, TwoFourHour->isChecked(), this);
    editor.prepareEdit(selectedRecNo(lblAppts), onNotes);
    dialogs().execModal(&editor);
    // After an edit only the calendar's days are refreshed here. The lists are left to the
    // callback given to the editor, so a selected line is not dropped when the editor makes no use
    // of it.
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

// Decides whether a command is meant for one occurrence or the whole record. A record that does
// not repeat, or a selection without an occurrence, needs no question and gives All. Otherwise the
// user is asked, and the callers must treat Cancel as a wish to change nothing.
OccurrenceScope TfrmMain::apptScope(OccurrenceAction action)
{
    if (!items_.CurrentApptOccurrence || !items_.currentApptRepeats())
        return OccurrenceScope::All;
    return askWhichOccurrences(this, action, QString::fromStdString(items_.currentApptTitle()));
}

OccurrenceScope TfrmMain::toDoScope(OccurrenceAction action)
{
    if (!items_.CurrentToDoOccurrence || !items_.currentToDoRepeats())
        return OccurrenceScope::All;
    return askWhichOccurrences(this, action, QString::fromStdString(items_.currentToDoTitle()));
}

void TfrmMain::btnApptDoneClick()
{
    // The question comes before anything is written, so Cancel leaves record, lists and selection
    // as they were.
    const OccurrenceScope scope = apptScope(OccurrenceAction::Done);
    if (scope == OccurrenceScope::Cancel)
        return;
    items_.apptDone(selectedRecNo(lblAppts), lstAppts->selectedRecurrenceId(), scope);
    calMainDateChange();
    calMain->Relayout();
}

void TfrmMain::btnApptDeleteClick()
{
    // For an occurrence the question which occurrences is the confirmation: it has Cancel.
    const OccurrenceScope scope = apptScope(OccurrenceAction::Delete);
    // The scope is tested first, so after Cancel no second box appears. The plain Yes/No question
    // comes only when no occurrence is selected, because then apptScope has returned All without
    // asking.
    if (scope == OccurrenceScope::Cancel ||
        (!items_.CurrentApptOccurrence &&
         !confirmDelete(tr("Are you sure you wish to delete this Appointment?"))))
        return;
    // The label and the recurrence id are read before calMainDateChange, which clears both the
    // label and the selection.
    items_.deleteAppt(selectedRecNo(lblAppts), lstAppts->selectedRecurrenceId(), scope);
    calMainDateChange();
    calMain->RefreshDays();
}

// Follows btnApptNewClick step by step; only the editor differs, which takes no clock style.
void TfrmMain::btnToDoNewClick()
{
    TfrmToDoList editor(
        items_, [this] { calMainDateChange(); }, this);
    editor.prepareNew();
    dialogs().execModal(&editor);
    calMainDateChange();
    calMain->RefreshDays();
}

// The to-do counterpart of editAppt, with the record number taken from lblNumber.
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
    const OccurrenceScope scope = toDoScope(OccurrenceAction::Done);
    if (scope == OccurrenceScope::Cancel)
        return;
    items_.toDoDone(selectedRecNo(lblNumber), lstToDo->selectedRecurrenceId(), scope);
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::btnToDoDeleteClick()
{
    // Same order as for appointments: the question about occurrences first, then the plain
    // confirmation only for an item without a selected occurrence.
    const OccurrenceScope scope = toDoScope(OccurrenceAction::Delete);
    if (scope == OccurrenceScope::Cancel ||
        (!items_.CurrentToDoOccurrence &&
         !confirmDelete(tr("Are you sure you wish to delete this To Do Item?"))))
        return;
    items_.deleteToDo(selectedRecNo(lblNumber), lstToDo->selectedRecurrenceId(), scope);
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::mniUndoClick()
{
    // A step whose record was changed since is dropped unwritten; the bell says nothing
    // happened.
    if (!items_.undo())
        QApplication::beep();
    // Runs whether or not a step was taken back, so the lists show the file as it stands in both
    // cases.
    calMainDateChange();
    calMain->RefreshDays();
}

void TfrmMain::mniTodayClick()
{
    // When this changes the calendar's date, the dateChange signal rebuilds the lists, so no
    // rebuild is needed here.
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
    // The search window is created at first use and then kept, owned by this window. The first
    // time it opens without a search; a hidden one repeats its last search; one still visible is
    // only brought to the front with its results unchanged.
    if (!search_) {
        search_ = new SearchWindow(
            [this](const std::string &text) {
                // The record files are asked for at each search rather than when the window is
                // created, so a search reads the data as they are at that time.
                return searchItemsUtf8(items_.apptFile(), items_.toDoFile(), text);
            },
            this);
        connect(search_, &SearchWindow::matchChosen, this, &TfrmMain::showSearchMatch);
    } else if (!search_->isVisible()) {
        // The items may have changed since the window was last open.
        search_->runSearch();
    }
    search_->show();
    search_->raise();
    search_->activateWindow();
    search_->edtSearch->setFocus();
    // The old search text is selected whole, so typing replaces it at once.
    search_->edtSearch->selectAll();
}

void TfrmMain::showSearchMatch(const SearchMatch &match)
{
    // The date has to change first: the lists hold only the lines of the selected day, and the
    // dateChange signal refills them before the loop looks for the record.
    calMain->SetDate(match.date);
    calMain->RefreshDays();
    const bool appointment = match.kind == SearchMatch::Kind::Appointment;
    DayListBox *list = appointment ? lstAppts : lstToDo;
    // Finds the line by record number, since its row depends on the order of the list. If no line
    // has that number, nothing is selected and only the date has moved. The loop stops at the
    // first match, so of several lines with one number the first is chosen.
    for (int row = 0; row < list->count(); ++row) {
        if (lineRecNo(list->line(row)) != match.recNo)
            continue;
        list->selectRow(row);
        list->setFocus();
        // The click handler is called directly, so label, commands and items_ match the chosen
        // line without depending on the list's own signal.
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
    // The printer is made when first needed and then shared by printer setup, the lists, the
    // calendar and the journal, so what is chosen in the setup holds for all of them until the
    // program ends.
    if (!printer_)
        printer_ = makeDefaultPrinter();
    return *printer_;
}

void TfrmMain::mniPrintSetupClick()
{
    dialogs().printerSetup(this, printer());
}

// Called from both rebuilds, so the Print commands are enabled exactly when their list has lines.
// It checks both lists each time, which does no harm when only one has changed.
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
    printList(*lstAppts, apptPrintHeading(calMain->Date()));
}

void TfrmMain::btnToDoPrintClick()
{
    printList(*lstToDo, toDoPrintHeading(calMain->Date()));
}

// The printout shows the lines as the list does, with their full titles.
void TfrmMain::printList(const DayListBox &list, const std::string &heading)
{
    // The full lines are used when the list has them, otherwise the lines as shown. The last
    // argument tells the printing code which of the two it was given.
    const std::vector<std::string> &full = list.fullLines();
    printDayList(this, printer(), heading, full.empty() ? list.lines() : full, !full.empty());
}

void TfrmMain::mniPrintCalendarClick()
{
    // The form gets the calendar, the current day marks and the window's own mark painter, so the
    // printout is made from the same data and settings as the screen.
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
    // No value means that there was nothing to restore; the lists are left alone, as the data
    // files have not been replaced.
    if (!counts) {
        dialogs().message(this, fromAnsi(noBackupFilesWarning()), MsgKind::Warning, mbOK);
        return;
    }
    // The lists are rebuilt before the report appears, so the window behind the box already shows
    // the restored items.
    calMainDateChange();
    calMain->RefreshDays();
    dialogs().message(this, fromAnsi(restoreReport(*counts)), MsgKind::Information, mbOK);
}

void TfrmMain::mniDisplayAllClick()
{
    {
        // The inner block ends the life of the window before the lists are rebuilt below. It is
        // given the records selected in the main window and, through setUndo, the same items_ that
        // the Undo command here uses.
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
    // Hands the dialog the window's own controls, not copies, so it can apply settings to them
    // directly. They are borrowed: the window owns them and outlives the dialog.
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
    // The two answers are copied out because the dialog is destroyed at the end of the block,
    // before they are needed.
    bool remindClicked = false, remind = false;
    {
        TfrmOptions options(std::move(host), this);
        dialogs().execModal(&options);
        remindClicked = options.remindSwitchClicked();
        remind = options.chkRemindClosed->isChecked();
    }
    // After the dialog has stored its settings, which the service reads when it starts.
    if (remindClicked) {
        const std::string problem =
            applyRemindWhenClosed(remind, items_.dataFolder(), SettingsFileName);
        // An empty text means success; anything else is the message for the user.
        if (!problem.empty())
            dialogs().message(this, fromAnsi(problem), MsgKind::Warning, mbOK);
    }
}

QPixmap TfrmMain::toolBarGlyph(const char *name) const
{
    const QAction *a = barMain->buttonAction(QString::fromLatin1(name));
    // Without a button of that name the result is a null pixmap, not an error. The size is that of
    // the small tool-bar pictures.
    return a ? a->icon().pixmap(QSize(16, 16)) : QPixmap();
}

void TfrmMain::giveCalendarToolBarGlyphs()
{
    // The calendar takes them only while its advanced control bar shows function buttons.
    calMain->setGlyphFunction2(toolBarGlyph("btnToday"));
    // The pictures are paired with the buttons as the clicks are in connectCommands: journal on
    // the first, today on the second.
    calMain->setGlyphFunction1(toolBarGlyph("btnJournal"));
}

void TfrmMain::mniAboutClick()
{
    TfrmAbout about(items_.dataFolder(), this);
    dialogs().execModal(&about);
}

void TfrmMain::setShowHints(bool shown)
{
    // Before the first showing there is no filter yet. Nothing is lost then, since firstShow takes
    // the state from ButtonHints when it creates the filter.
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
        // Refusing the event shows the user that nothing can be dropped here, and returning true
        // keeps it from reaching the calendar's own handling.
        event->ignore();
        return true;
    }
    if (watched == calMain) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *e = static_cast<QDragMoveEvent *>(event);
            // Both entering and moving are accepted, because Qt asks again while the mouse moves
            // and delivers a drop only where the last answer was yes. The cast fits both events,
            // as QDragEnterEvent derives from QDragMoveEvent.
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            e->acceptProposedAction();
            // The source is null for a drag from another program. Such a drop still selects the
            // day under the mouse but opens no editor.
            calMainDragDrop(qobject_cast<QWidget *>(e->source()), e->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonPress:
            // A click on the calendar hands the keyboard to the appointment list.
            QMetaObject::invokeMethod(
                this, [this] { lstAppts->setFocus(); }, Qt::QueuedConnection);
            // Leaves the switch without returning true, so the calendar still handles the click
            // itself. The focus change is queued and runs only after that, or the calendar could
            // take the focus back.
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
    // The day is chosen before an editor opens: when this changes the date, the rebuild copies it
    // into items_, which the editor receives. A line dropped on a day thus starts a new item for
    // that day.
    calMain->setDay(day);
    // A value that is not positive names no cell, so there is nothing to repaint. Otherwise the
    // cell is drawn at once as selected, without waiting for the editor that may open next and
    // hold this method until it closes.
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
    // The colours and fonts are read from the calendar for each cell, so a change in Preferences
    // shows at the next painting. The day number serves directly as index into both mark tables.
    DayMarkPainter::CellLook look{calMain->shownBackColor(),    calMain->shownHighlightBackColor(),
                                  calMain->FontDay(),           calMain->FontHighLight(),
                                  calMain->shownDayTextColor(), calMain->shownHighlightTextColor()};
    markPainter_.paint(canvas, look, day, rect, selected, dayLists_.ApptDayMarks[day],
                       dayLists_.ToDoDayMarks[day]);
}

// --- alarm ----------------------------------------------------------------------------------

void TfrmMain::chooseNextAlarm()
{
    // Arms the clock for whichever comes first, the next appointment reminder or a snoozed one.
    // The clock holds a single alarm, so this runs again after each rebuild of the appointments,
    // including the one that ends cloMainAlarm.
    const AlarmChoice choice = chooseAlarm(toAnsi(edtSpin->text()), now(), dayLists_);
    // Moment of the armed appointment in seconds, or -1 when the clock is off or set for a snoozed
    // reminder alone. Reset before the early returns, so a value from an earlier choice cannot
    // survive.
    alarmApptMoment_ = -1;
    if (choice.disarm) {
        cloMain->setAlarmEnabled(false);
        return;
    }
    const std::int64_t nowSeconds = secondsOf(now());
    std::int64_t moment = -1;
    if (choice.armed) {
        AlarmTitle = choice.title;
        AlarmFullTitle = choice.fullTitle;
        AlarmTimeText = choice.timeText;
        // The choice gives a time of day, which is added to the start of today in seconds. For
        // 9:45 that is 9 * 60 + 45 = 585 minutes, or 35100 seconds after midnight.
        moment = secondsOf(today()) + (choice.hour * 60 + choice.minute) * 60;
        alarmApptMoment_ = moment;
    }
    // A snoozed reminder that comes first arms the clock for its own moment; one whose moment
    // passed while a reminder box was open rings at once.
    if (const std::optional<std::int64_t> snoozed = snoozes_.nextMoment(0);
        snoozed && (moment < 0 || *snoozed < moment)) {
        // A moment already past would not be reached by the clock today, so it is moved to the
        // next second: a reminder snoozed until second 36000, looked at in second 36010, rings at
        // 36011. If that happens to be the appointment's own moment, alarmApptMoment_ is kept and
        // both are reported together.
        moment = std::max(*snoozed, nowSeconds + 1);
        if (alarmApptMoment_ != moment)
            alarmApptMoment_ = -1;
    }
    // Still negative when there is neither an appointment to remind of nor a snoozed reminder.
    if (moment < 0) {
        cloMain->setAlarmEnabled(false);
        return;
    }
    // The clock takes only a time of day, so whole days are removed first. The 35100 seconds of
    // 9:45 give 35100 / 3600 = 9 hours, 585 % 60 = 45 minutes and 0 seconds.
    const std::int64_t second = moment % (24 * 60 * 60);
    cloMain->setAlarmTime(static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                          static_cast<int>(second % 60));
    cloMain->setAlarmEnabled(true);
}

void TfrmMain::cloMainAlarm()
{
    // Created at the first alarm and kept. Clicking a notification brings the window to the front,
    // and restores it first if it is minimized, since raising alone would not.
    if (!notifier_) {
        notifier_ = new DesktopNotifier(this);
        connect(notifier_, &DesktopNotifier::activated, this, [this] {
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
        });
    }
    // Every reminder due now: the appointments that share the armed moment, all of them, and
    // the snoozed ones whose time has come.
    std::vector<Reminder> due;
    if (alarmApptMoment_ >= 0) {
        // The list is worked out again from the lead time and today's table, because the clock was
        // armed for one appointment only while others may share its moment. Comparing the moments
        // picks all of these, so two appointments at 10:00 ring in one box.
        for (const Reminder &r : remindersOfDay(toAnsi(edtSpin->text()), today(),
                                                dayLists_.TodayAppts, dayLists_.TodayApptCount))
            if (r.moment == alarmApptMoment_)
                due.push_back(r);
        // Falls back on the texts kept by chooseNextAlarm when the new calculation has no reminder
        // at the armed moment, so an armed alarm does not pass in silence.
        if (due.empty())
            due.push_back(
                {dayOf(today()), alarmApptMoment_, AlarmTitle, AlarmTimeText, AlarmFullTitle});
    }
    // Taken out of the snoozed ones as they are collected, so each comes back later only if it is
    // snoozed again below.
    for (Reminder &r : snoozes_.takeDue(0, secondsOf(now())))
        due.push_back(std::move(r));
    if (due.empty())
        return;
    // The notifications go out before the message box, which holds this method until it is
    // answered.
    for (const Reminder &r : due)
        notifier_->notify(fromAnsi(r.timeText) + QStringLiteral("  ") +
                              QString::fromStdString(r.shownTitle()),
                          tr("Your appointment with %1 is due at %2")
                              .arg(QString::fromStdString(r.shownTitle()), fromAnsi(r.timeText)));
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (dialogs().message(this, QString::fromStdString(remindersText(due)), MsgKind::Information,
                          mbOK | mbSnooze) == ModalResult::Snooze) {
        // Counted from the moment the box is answered, not from when the alarm rang, so a box left
        // open does not use up the delay. All reminders of the box get the same moment and return
        // together.
        const std::int64_t back = secondsOf(now()) + kSnoozeSeconds;
        for (const Reminder &r : due)
            snoozes_.snooze(r, back);
    }
    // Comes after the snoozing, because the rebuild chooses the next alarm and has to find the
    // reminders just put back.
    rebuildAppts();
}

// --- help ---------------------------------------------------------------------------------

void TfrmMain::showHelp(HelpCommand command)
{
    // One help window serves all three commands; it is created at the first of them and reused.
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
    // The help window is a window of its own, so it is told to quit along with the main one. It
    // exists only if help was opened.
    if (help_)
        help_->quit();
    QWidget::closeEvent(event);
}

} // namespace dayvex
