#pragma once

#include "browse/displaylists.h"
#include "items/occurrencescope.h"
#include "store/recordfile.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QTableView>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace dayvex {

class FormStorage;
class ItemCommands;
class TSpeedBar;

// The rows of one Display All list as the window shows them: date, status, time and title.
// The whole line, hidden record number included, stays in the core list.
class DisplayAllModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    DisplayAllModel(const DisplayAllList &list, QObject *parent);

    // Tells the views that the list was filled anew.
    void reset();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const DisplayAllList &list_;
};

// The Display All window: every record of both data files, whatever its status, with commands
// to mark the selected one deleted or bring it back.
//
// The window works directly on the two data files and on the record buffers it is given (the
// program's CurrentAppt and CurrentToDo): selecting a line reads its record into the buffer,
// and Delete or Undo Delete writes the buffer back with its new status. It keeps no copy of the
// data besides the list lines and the record number of each list's selection, held as text in
// the hidden labels lblAppts and lblNumber.
class TfrmDisplayAll final : public QDialog
{
    Q_OBJECT

public:
    TfrmDisplayAll(ApptFile appts, ToDoFile toDos, TApptRecord &apptBuffer, TToDoRecord &toDoBuffer,
                   QWidget *parent = nullptr);
    ~TfrmDisplayAll() override;

    // The program's item commands, which keep the window's Deletes for Ctrl+Z, here and in the
    // main window after the window closes. Without them the window has no undo.
    void setUndo(ItemCommands *commands) { undo_ = commands; }
    void undoClick();

    // Stored settings (section "TfrmDisplayAll": lstAppts.Height, barAbout.Options,
    // barAppts.Options, barToDo.Options, mniExplore.Checked, mniStandard.Checked, and the
    // placement), restored each time the window is shown, before FormShow, and stored when it
    // closes.
    FormStorage *strDisplay = nullptr;

    // lstAppts.Height: the splitter position, kept within the 100-pixel minimums of both parts.
    int apptsHeight() const;
    void setApptsHeight(int listHeight);
    // The tool-bar style: flat buttons ([sbFlatBtns], "I&Explorer Style") or raised ([],
    // "&Standard") on barAbout, barAppts and barToDo.
    bool barsFlat() const;

    // Handlers, named after their control and event.
    void FormShow();
    void fillAppts();
    void fillToDo();
    void lstApptsClick();
    void lstToDoListClick();
    void btnDelApptsClick();
    void btnUndelApptClick();
    void btnDelToDoClick();
    void btnUndelToDoClick();
    void btnExitClick();

    QToolBar *barMainMenu = nullptr;
    QToolButton *btnFile = nullptr;
    QToolButton *btnToolBar = nullptr;
    QMenu *pumMain = nullptr;
    QMenu *pumToolBar = nullptr;
    QAction *mniDAppt = nullptr;
    QAction *mniUAppt = nullptr;
    QAction *mniDToDo = nullptr;
    QAction *mniUToDo = nullptr;
    QAction *mniClose = nullptr;
    QAction *mniExplore = nullptr;
    QAction *mniStandard = nullptr;
    QAction *mniUndo = nullptr;

    TSpeedBar *barAbout = nullptr;
    QToolButton *btnExit = nullptr;
    QTableView *lstAppts = nullptr;
    TSpeedBar *barAppts = nullptr;
    QLabel *pnlAppts = nullptr;
    QToolButton *btnDelAppts = nullptr;
    QToolButton *btnUnDelAppt = nullptr;
    QLabel *lblAppts = nullptr;
    QSplitter *splDispAll = nullptr;
    QTableView *lstToDoList = nullptr;
    TSpeedBar *barToDo = nullptr;
    QLabel *pnlToDo = nullptr;
    QToolButton *btnDelToDo = nullptr;
    QToolButton *btnUnDelToDo = nullptr;
    QLabel *lblNumber = nullptr;

    // The lists as the core holds them.
    const DisplayAllList &apptLines() const { return apptList_; }
    const DisplayAllList &toDoLines() const { return toDoList_; }

protected:
    void showEvent(QShowEvent *event) override;
    // The Delete key in a list runs that list's Delete command.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void createBars();
    void createLists();
    void setApptCommandsEnabled(bool enabled);
    void setToDoCommandsEnabled(bool enabled);
    int selectedRow(const QTableView *list) const;
    // A Delete of the selected row of a series asks which occurrences: All (also for a row
    // that does not repeat), Cancel, or ThisOne with the recurrence id of the series' first
    // occurrence, the one its row stands for.
    struct SeriesDelete
    {
        OccurrenceScope scope = OccurrenceScope::All;
        std::string recurrenceId;
    };
    SeriesDelete askSeriesDelete(const DisplayAllList &list, const QTableView *view,
                                 bool appointment);

    ApptFile appts_;
    ToDoFile toDos_;
    ItemCommands *undo_ = nullptr;
    TApptRecord &apptBuffer_;
    TToDoRecord &toDoBuffer_;
    DisplayAllList apptList_{DisplayAllList::Kind::Appointments};
    DisplayAllList toDoList_{DisplayAllList::Kind::ToDoItems};
    DisplayAllModel *apptModel_ = nullptr;
    DisplayAllModel *toDoModel_ = nullptr;
};

} // namespace dayvex
