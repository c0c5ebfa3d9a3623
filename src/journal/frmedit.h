#pragma once

#include "platform/datetime.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QPrinter;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace dayvex {

class FindDialog;
class FormStorage;
class TSpeedBar;
class JournalMemo;
enum class JournalGlyph;

// The daily journal editor: one day's journal file in a full-window text edit, with a menu
// tool bar, a command tool bar and a four-panel status bar. Shown modally with
// dialogs().execModal; it loads the file when it is first shown and writes it only on Save or
// on the Yes answer of the close query.
class TfrmEdit final : public QDialog
{
    Q_OBJECT
public:
    // Edits the journal file fileName (which also becomes JournalFileName) of date.
    TfrmEdit(QWidget *parent, const std::string &fileName, DateTime date);
    ~TfrmEdit() override;

    // Print jobs go to printer (not owned) instead of the window's own printer; for tests.
    void setPrinter(QPrinter *printer) { printer_ = printer; }

    // The file the next Save writes: the day's journal file except during a Save As.
    const std::string &journalFileName() const { return JournalFileName; }

    // True when the day's file could not be loaded (too large, unreadable): the text is shown
    // read only and Save and Save As are off, so the file on disk stays as it is.
    bool isReadOnlyJournal() const { return readOnly_; }

    // The alignment of the whole text (left, right or centred).
    Qt::Alignment memoAlignment() const;
    // The style of barEdit: flat buttons ("I&Explorer Style") or raised ones ("&Standard").
    bool flatButtons() const;
    void setFlatButtons(bool flat);

    // Controls, named as the window's designer named them.
    QMainWindow *frame;
    QToolBar *barMainMenu;
    TSpeedBar *barEdit;
    JournalMemo *mmoMemo;
    QStatusBar *pnlStatusBar;
    QLabel *pnlTypeEdit;
    QLabel *pnlModified;
    QLabel *pnlFilePath;
    QLabel *pnlNumBytes;
    FindDialog *dlgFind;
    // Section "TfrmEdit" of the settings file and barEdit's layout: restored when the window is
    // shown (before it loads), stored when it closes after the close query allowed it.
    FormStorage *strEdit;

    QToolButton *btnFile;
    QToolButton *btnEdit;
    QToolButton *btnCharacter;
    QToolButton *btnSearch;
    QToolButton *btnToolBar;

    QMenu *pumFile;
    QAction *puiSave;
    QAction *puiSaveAs;
    QAction *puiCustomize;
    QAction *puiPrint;
    QAction *puiExit;
    QMenu *pumPopup;
    QAction *puiCut;
    QAction *puiCopy;
    QAction *puiPaste;
    QAction *puiDelete;
    QAction *puiSelectAll;
    QAction *puiDateTime;
    QMenu *pumCharacter;
    QAction *puiLeft;
    QAction *puiRight;
    QAction *puiCenter;
    QAction *puiFont;
    QMenu *pumSearch;
    QAction *puiFind;
    QAction *puiFindNext;
    QMenu *pumToolBar;
    QAction *mniExplore;
    QAction *mniStandard;

    QToolButton *btnSave;
    QToolButton *btnSaveAs;
    QToolButton *btnPrint;
    QToolButton *btnExit;
    QToolButton *btnCut;
    QToolButton *btnCopy;
    QToolButton *btnPaste;
    QToolButton *btnDelete;
    QToolButton *btnSelectAll;
    QToolButton *btnDateTime;
    QToolButton *btnLeft;
    QToolButton *btnRight;
    QToolButton *btnCenter;
    QToolButton *btnFont;
    QToolButton *btnFind;
    QToolButton *btnFindNext;

    // Handlers.
    void mmoMemoChange();
    void FormActivate();
    bool FormCloseQuery();
    void UpdateMenus();
    void UpdateLine();
    bool mniSaveClick();
    void mniSaveAsClick();
    void mniPrintClick();
    void mniExitClick();
    void mniCutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void Delete();
    void SelectAll();
    void AlignClick(QAction *item);
    void AlignClick1();
    void btnFontClick();
    void mniDateTimeClick();
    void btnFindClick();
    void Find();
    void mniFindNextClick();
    void mniCustomizeClick();
    void mniExploreClick();
    void mniStandardClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenuBar();
    void createCommandBar();
    void createStatusBar();
    QToolButton *makeButton(const char *name, const QString &caption, const QString &hint,
                            JournalGlyph glyph);
    static void enable(QToolButton *button, bool enabled);
    void setAlignment(Qt::Alignment alignment);
    void setReadOnlyJournal();
    // Runs a command; a run-time error it raises is shown in the error box and ends it.
    bool runCommand(const std::function<void()> &command);
    QPrinter &printer();

    std::string dayFileName_;
    // The file the editor loads and saves: the day's journal, or for the length of one Save As
    // the chosen file.
    std::string JournalFileName;
    DateTime date_;
    bool loaded_ = false;
    bool readOnly_ = false;
    QActionGroup *alignButtons_ = nullptr;
    QString currentSection_;
    QPrinter *printer_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
};

// Opens the journal of date, kept in the Journal folder of dataFolder, in a TfrmEdit shown
// modally. The journal prints on printer when one is given (the main window's).
void openDailyJournal(QWidget *parent, const std::string &dataFolder, DateTime date,
                      QPrinter *printer = nullptr);

} // namespace dayvex
