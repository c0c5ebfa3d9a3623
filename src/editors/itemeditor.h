#pragma once

#include "items/occurrencescope.h"
#include "items/repeatrule.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace dayvex {

class AnsiLineValidator;
class DateEdit;
class FormStorage;
class ItemCommands;
class NotesMemo;
class RepeatControl;
class TSpeedBar;

// What the appointment editor and the to-do item editor have in common: the menu tool bar with
// its File and Tool Bar menus, the item tool bar with the stamp, cancel and save buttons and its
// style switch, a notebook of an item page (title and date first) and a notes page, the Save
// that stays disabled while the title is empty, the caption that follows the title, the stamp
// that works on the notes page only, and the stored settings.
//
// Each editor names its own controls (barAppt, btnSave, ... or barToDo, btnExit, ...); the
// texts and names that differ are handed to the constructor and to createItemPage(). The item
// commands object does the work and holds the hand-over state; the two hand-over flags of the
// item kind (NewAppt and ApptOpenOnNotes, or NewToDo and ToDoOpenOnNotes) are bound by
// reference, so the editor always shows the commands' current values.
class ItemEditor : public QDialog
{
    Q_OBJECT

public:
    ~ItemEditor() override;

    // Whether the item bar's options hold sbFlatBtns.
    bool barFlat() const;

    // Whether the title and notes are kept in full beside the record: then they take any
    // character, up to ItemExtras::kMaxTitleCharacters and ItemExtras::kMaxNotesCharacters
    // characters, and nothing is replaced. Otherwise they hold what the record holds, in code page
    // 1252, and the status line says when a character was replaced.
    void setTextKeptInFull(bool full);
    bool textKeptInFull() const { return textKeptInFull_; }

    // Handlers, named after their control and event.
    virtual void FormShow() = 0;
    void FormActivate();
    void btnDateTimeClick();
    void btnCancelClick();
    virtual void btnExitClick() = 0;
    // Escape: Cancel, once the user agreed to lose what was typed since the editor opened.
    void escapeClick();

    // Controls both editors have under the same name.
    QToolBar *barMainMenu = nullptr;
    QToolButton *btnFile = nullptr;
    QToolButton *btnToolBar = nullptr;
    QMenu *pumFile = nullptr;
    QMenu *pumToolBar = nullptr;
    QAction *mniDateTime = nullptr;
    QAction *mniBar1 = nullptr;
    QAction *mniCancel = nullptr;
    QAction *mniSave = nullptr;
    QAction *mniExplore = nullptr;
    QAction *mniStandard = nullptr;
    QToolButton *btnDateTime = nullptr;
    QToolButton *btnCancel = nullptr;
    QLabel *lblDate = nullptr;
    DateEdit *edtDate = nullptr;
    // The "Repeat" list with the rule in words under it; its series starts on the date.
    RepeatControl *repeatControl = nullptr;

protected:
    // The window and its item bar: names, captions and hints in which the editors differ.
    struct WindowTexts
    {
        QString objectName;
        Qt::WindowFlags extraFlags;
        bool sizeGrip = false;
        QString itemBar;
        QString section;
        QString stampHint;
        QString cancelCaption;
        QString cancelHint;
        QString saveButton;
        QString saveCaption;
        QString saveHint;
    };
    // The item page: names and captions of the notebook, the page, and its title and date.
    struct PageTexts
    {
        QString notebook;
        QString page;
        QString titleLabel;
        QString titleEdit;
        QString titleHint;
        int titleCapacity = 0;
        QString dateLabel;
    };
    struct ItemPage
    {
        QWidget *page;
        QLabel *titleLabel;
        QLineEdit *titleEdit;
    };

    // Builds the menus, the menu tool bar and the item bar. `dateChange` is the main window's
    // rebuild of its day lists, called after a Save.
    ItemEditor(const WindowTexts &texts, ItemCommands &items, const bool &newItem,
               const bool &openOnNotes, std::function<void()> dateChange, QWidget *parent);

    // Creates the notebook and its item page with the title, the date and the Repeat control,
    // in that order; the editor adds its own fields to the page, lays it out and then calls
    // finishPages().
    ItemPage createItemPage(const PageTexts &texts);
    // Adds the item page under `caption`, then the notes page, and sets Save, the caption and
    // the stamp for the empty editor.
    NotesMemo *finishPages(QWidget *page, const QString &caption, const QString &memoName);

    // Stores the settings of an editor that was shown and has not stored them since. The
    // editors call it from their destructors, while the whole editor is still there.
    void storeSettingsOnce();

    // New, once the commands have set up the hand-over: title and notes emptied. Like the next
    // one, it ends by updating Save and the caption.
    void prepareNewItem();
    // Edit and Notes, likewise: the full title and notes of the item, in UTF-8.
    void prepareEditFullItem(const std::string &title, const std::string &notes);
    // New or Edit: any character where the folder can keep the text in full (see
    // setTextKeptInFull), then the editor emptied or showing the item's title and notes.
    void prepareText(bool newItem, const std::string &title, const std::string &notes);

    // The date moved: a rule from the Repeat list moves with it.
    void startDayChange();

    // Save is enabled by a title, and the caption shows the mode and the title.
    void titleChange();
    // The stamp works on the notes page only.
    void pageChange(int page);

    // What the user can change, in text form, to tell whether anything was typed since the
    // editor was shown. Each editor adds its own fields to the title, date and notes.
    virtual QStringList entries() const;

    // A Save's first step: false when Save is disabled and the handler must do nothing.
    bool saveEnabled() const;
    // The date and title texts and the notes of the editor, in code page 1252.
    std::string enteredDateText() const;
    std::string enteredTitle() const;
    std::string enteredNotes() const;
    // The title and notes as shown, in UTF-8, the notes with the record's line breaks.
    std::string enteredFullTitle() const;
    std::string enteredFullNotes() const;
    // What a Save hands over: the full texts where they are kept in full, else the record's.
    std::string enteredTitleForSave() const;
    std::string enteredNotesForSave() const;
    // The text of a date edit, checked to be a date; the optional one may also be blank.
    static std::string enteredDateText(const DateEdit &edit);
    static std::string enteredOptionalDateText(const DateEdit &edit);
    // The Repeat control shows `rule` for an editor that starts on `startDay`.
    void showRule(DateTime startDay, const RepeatRule &rule);
    // Before a Save of an edited occurrence of a repeating item (`occurrence`) titled `title`
    // (UTF-8), which occurrences the change applies to; Cancel keeps the editor open. Any other
    // Save changes the item as a whole (All).
    OccurrenceScope askScopeOfChange(bool occurrence, const std::string &title);
    // A Save's last step, once the record is on disk: the editor closes before the lists are
    // rebuilt, so a failing rebuild cannot leave it open to write the same item a second time.
    void closeSaved();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    // Says in the status line that a typed or pasted character was replaced.
    void showReplacedNotice();
    bool eventFilter(QObject *watched, QEvent *event) override;
    static bool isEnterKey(const QKeyEvent *event);

    TSpeedBar *itemBar_ = nullptr;
    QToolButton *saveButton_ = nullptr;
    QTabWidget *notebook_ = nullptr;
    QLineEdit *titleEdit_ = nullptr;
    NotesMemo *notesMemo_ = nullptr;
    ItemCommands &items_;
    // The editor's section of the settings file; each editor makes its own.
    FormStorage *settings_ = nullptr;

private:
    void createMenus();
    void createBars(const WindowTexts &texts);
    void setStampEnabled(bool enabled);

    AnsiLineValidator *titleValidator_ = nullptr;
    bool textKeptInFull_ = false;
    const bool &newItem_;
    const bool &openOnNotes_;
    QStringList shownEntries_;
    std::function<void()> dateChange_;
};

} // namespace dayvex
