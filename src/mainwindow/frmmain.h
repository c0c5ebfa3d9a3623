#pragma once

#include "calendar/daymarkpainter.h"
#include "editors/occurrencequestion.h"
#include "items/daylists.h"
#include "items/itemcommands.h"
#include "items/reminderschedule.h"
#include "items/searchwindow.h"
#include "platform/datetime.h"
#include "platform/desktopnotifier.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QPrinter;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace dayvex {

class FormStorage;
class TPlannerCalendar;
class TRxClock;
class TSpeedBar;
class HelpWindow;
class DayListBox;
class HintFilter;

// The main window: the month calendar beside the appointment and to-do lists of its date.
//
// It owns the state of a run and hands it to what needs it: the item commands (the data
// folder, the data files, the record buffers and the hand-over to the editors), the day-list
// state (the parsed copies of the files, the month's marks, today's appointments) and the
// painter of the day marks with its bitmaps.
class TfrmMain final : public QWidget
{
    Q_OBJECT

public:
    // dataFolder holds ApptList.dat, ToDoList.dat and the Journal folder ("" for the current
    // folder).
    explicit TfrmMain(const std::string &dataFolder = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The state of the run, for the windows the main window opens.
    ItemCommands &items() { return items_; }
    const ItemCommands &items() const { return items_; }
    const DayListState &dayLists() const { return dayLists_; }
    DayMarkPainter &dayMarkPainter() { return markPainter_; }

    // The settings file of this run (--settings, or dayvex.ini in the configuration folder).
    std::string SettingsFileName;

    // Hidden setting holders (never shown): Preferences sets them, the settings file keeps them.
    QLineEdit *edtSpin = nullptr;     // alarm lead time in minutes, "0" = no alarm
    QCheckBox *TwoFourHour = nullptr; // the editors show 24-hour times
    QCheckBox *ButtonHints = nullptr; // tool-tips are shown
    QLineEdit *Buttons = nullptr;     // "0", "1" or "2" calendar function buttons
    QLabel *lblAppts = nullptr;       // record number of the selected appointment line
    QLabel *lblNumber = nullptr;      // record number of the selected to-do line

    QToolBar *barMainMenu = nullptr;
    TSpeedBar *barMain = nullptr;
    QSplitter *slpMain = nullptr;
    QWidget *pnlLeft = nullptr;
    QWidget *pnlRight = nullptr;
    QLabel *pnlAppts = nullptr;
    DayListBox *lstAppts = nullptr;
    QToolBar *barAppts = nullptr;
    QSplitter *splItems = nullptr;
    QLabel *pnlToDo = nullptr;
    DayListBox *lstToDo = nullptr;
    QToolBar *barToDo = nullptr;
    TPlannerCalendar *calMain = nullptr;
    QLabel *pnlStatus = nullptr;
    TRxClock *cloMain = nullptr;
    FormStorage *strMain = nullptr; // section "Main Form" of the settings file

    QMenu *pumFile = nullptr;
    QMenu *pumAppts = nullptr;
    QMenu *pumToDo = nullptr;
    QMenu *pumCalendar = nullptr;
    QMenu *pumHelp = nullptr;
    QMenu *pumToolBars = nullptr;

    // File menu
    // Sync with a calendar server (File menu).
    QAction *mniSynchronize = nullptr, *mniSyncSettings = nullptr;
    QAction *mniBackup = nullptr, *mniRestore = nullptr, *mniCustomize = nullptr,
            *mniPrintSetup = nullptr, *mniExit = nullptr;
    // Appointments menu
    QAction *mniApptNew = nullptr, *mniApptEdit = nullptr, *mniApptDelete = nullptr,
            *mniApptNotes = nullptr, *mniApptPrint = nullptr, *mniApptDone = nullptr;
    // To Do Items menu
    QAction *mniToDoNew = nullptr, *mniToDoEdit = nullptr, *mniToDoDelete = nullptr,
            *mniToDoNotes = nullptr, *mniToDoPrint = nullptr, *mniToDoDone = nullptr;
    // Options menu
    QAction *mniToday = nullptr, *mniJournal = nullptr, *mniDisplayAll = nullptr,
            *mniPrintCalendar = nullptr, *mniPreferences = nullptr;
    // Help menu
    QAction *mniContents = nullptr, *mniSearch = nullptr, *mniHowToUse = nullptr,
            *mniAbout = nullptr;
    // Ctrl+Z, a command of the window with no menu line
    QAction *mniUndo = nullptr;
    // Tool Bars menu
    QAction *mniExplore = nullptr, *mniStandard = nullptr;
    // Calendar files (File menu) and the search of every item (Options menu)
    QAction *mniImportCalendar = nullptr, *mniExportCalendar = nullptr, *mniFind = nullptr;

    // List tool-bar buttons
    QAction *btnApptNew = nullptr, *btnApptEdit = nullptr, *btnApptDelete = nullptr,
            *btnApptNotes = nullptr, *btnApptPrint = nullptr, *btnApptDone = nullptr;
    QAction *btnToDoNew = nullptr, *btnToDoEdit = nullptr, *btnToDoDelete = nullptr,
            *btnToDoNotes = nullptr, *btnToDoPrint = nullptr, *btnToDoDone = nullptr;

    // The date change: both lists rebuilt, marks and today table refilled, alarm re-armed.
    void calMainDateChange();
    void rebuildAppts();
    void rebuildToDo();

    // Item commands.
    void btnApptNewClick();
    void btnApptEditClick();
    void btnApptNotesClick();
    void btnApptDoneClick();
    void btnApptDeleteClick();
    void btnToDoNewClick();
    void btnToDoEditClick();
    void btnToDoNotesClick();
    void btnToDoDoneClick();
    void btnToDoDeleteClick();

    void mniTodayClick();
    void mniUndoClick();
    void mniJournalClick();
    void mniPreferencesClick();
    void mniAboutClick();
    // Tool-tips of the whole application on or off from now on.
    void setShowHints(bool shown);

    // Backup with purge, Restore, and the Display All window.
    void mniBackupClick();
    void mniRestoreClick();
    void mniDisplayAllClick();

    // Printing: the day lists, the month calendar, and the page setup of the one printer that
    // every printout of the program goes to (the journal's too).
    void btnApptPrintClick();
    void btnToDoPrintClick();
    void mniPrintCalendarClick();
    void mniPrintSetupClick();
    QPrinter &printer();

    // The reminder of the status-bar clock's alarm.
    void cloMainAlarm();

    // A line of a list dropped on the calendar at a point in calendar coordinates.
    void calMainDragDrop(QWidget *source, const QPoint &pos);

    // The title and time text of the appointment the alarm was last armed for.
    std::string AlarmTitle;
    std::string AlarmFullTitle; // UTF-8; empty where AlarmTitle is all
    std::string AlarmTimeText;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void printList(const DayListBox &list, const std::string &heading);
    void createHolders();
    void createMenus();
    void createMenuBar();
    void createCommandBar();
    void createRightPanel();
    void createLeftPanel();
    void connectCommands();
    void firstShow();

    void setApptItemCommandsEnabled(bool enabled);
    void setToDoItemCommandsEnabled(bool enabled);
    void lstApptsClick();
    void lstToDoClick();
    void editAppt(bool onNotes);
    void editToDo(bool onNotes);
    int selectedRecNo(const QLabel *label) const;
    // Which occurrences of the selected item an action applies to: the user's answer for a line
    // of an occurrence of a repeating item, else the whole item (All).
    OccurrenceScope apptScope(OccurrenceAction action);
    OccurrenceScope toDoScope(OccurrenceAction action);
    // Asks the Delete question (the whole sentence, in the user's language); true on Yes.
    bool confirmDelete(const QString &question);
    void calMainDrawCell(QPainter &canvas, int day, const QRect &rect, bool selected);
    void chooseNextAlarm();
    // The requests of the Help menu's commands.
    enum class HelpCommand { Contents, PartialKey, HelpOnHelp };
    void showHelp(HelpCommand command);
    void mniImportCalendarClick();
    void mniFindClick();
    // Moves the calendar to a search match's day and selects its line.
    void showSearchMatch(const SearchMatch &match);

    // The status line after another window closed: the hint of the control under the mouse,
    // or nothing.
    void showCurrentHint();

    // The picture of a barMain button, and the calendar's function buttons given the pictures
    // of the journal and today's-date buttons.
    QPixmap toolBarGlyph(const char *name) const;
    void giveCalendarToolBarGlyphs();

    // Each list's Print commands are enabled while the list has lines.
    void updatePrintCommands();

    ItemCommands items_;
    DayListState dayLists_;
    DayMarkPainter markPainter_;
    std::unique_ptr<QPrinter> printer_;
    bool firstShown_ = false;
    QPointer<HelpWindow> help_;
    HintFilter *hintFilter_ = nullptr;
    QPointer<SearchWindow> search_;
    // Reminders go to the desktop's notifications as well as to the reminder box.
    DesktopNotifier *notifier_ = nullptr;
    // The reminders the user snoozed in the reminder box, due again ten minutes later.
    ReminderBook snoozes_;
    // The moment (seconds since day 0) of the appointments the alarm is armed for; -1 when it
    // is armed for a snoozed reminder only.
    std::int64_t alarmApptMoment_ = -1;
};

} // namespace dayvex
