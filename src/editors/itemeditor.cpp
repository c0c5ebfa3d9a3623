#include "editors/itemeditor.h"

#include "editors/editorbars.h"
#include "editors/notesmemo.h"
#include "editors/notestext.h"
#include "editors/occurrencequestion.h"
#include "editors/repeatcontrol.h"
#include "items/itemcommands.h"
#include "platform/ansi.h"
#include "platform/ansiinput.h"
#include "platform/clock.h"
#include "platform/dateedit.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/hintedaction.h"
#include "platform/programicons.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/toolbarstyle.h"
#include "store/itemextras.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace dayvex {

namespace {

constexpr int kPageItem = 0;
constexpr int kPageNotes = 1;

} // namespace

ItemEditor::ItemEditor(const WindowTexts &texts, ItemCommands &items, const bool &newItem,
                       const bool &openOnNotes, std::function<void()> dateChange, QWidget *parent)
    : QDialog(parent, Qt::Dialog | texts.extraFlags | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , items_(items)
    , newItem_(newItem)
    , openOnNotes_(openOnNotes)
    , dateChange_(std::move(dateChange))
{
    setObjectName(texts.objectName);
    if (texts.sizeGrip)
        setSizeGripEnabled(true);
    createMenus();
    createBars(texts);
    // The style switch replaces the bar's whole option set, as the stored options do.
    connectToolBarStyle(mniExplore, mniStandard, {itemBar_},
                        TSpeedBar::sbAllowDrag | TSpeedBar::sbFlatBtns, TSpeedBar::sbAllowDrag);
}

ItemEditor::~ItemEditor() = default;

void ItemEditor::createMenus()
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
    // Ctrl+S saves as everywhere else; like the stamp key it works while the menu is closed, and
    // not at all while Save is disabled.
    mniSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mniSave->setShortcutContext(Qt::WindowShortcut);
    addAction(mniSave);

    const ToolBarMenu toolBar = createToolBarMenu(this, QStringLiteral("pumToolBar"));
    pumToolBar = toolBar.menu;
    mniExplore = toolBar.explore;
    mniStandard = toolBar.standard;
    pumFile->setToolTipsVisible(true);
    pumToolBar->setToolTipsVisible(true);

    // Save is connected through the virtual handler, so each editor saves its own record.
    connect(mniDateTime, &QAction::triggered, this, &ItemEditor::btnDateTimeClick);
    connect(mniCancel, &QAction::triggered, this, &ItemEditor::btnCancelClick);
    connect(mniSave, &QAction::triggered, this, &ItemEditor::btnExitClick);
}

void ItemEditor::createBars(const WindowTexts &texts)
{
    barMainMenu = makeEditorBar(QStringLiteral("barMainMenu"), this);
    btnFile = addMenuButton(barMainMenu, QStringLiteral("btnFile"), tr("&File"), tr("File menu..."),
                            pumFile);
    btnToolBar = addMenuButton(barMainMenu, QStringLiteral("btnToolBar"), tr("&Tool Bar"),
                               tr("Tool bar menu..."), pumToolBar);
    bindMenuBarKeys(this, barMainMenu);

    itemBar_ = new TSpeedBar(this);
    itemBar_->setObjectName(texts.itemBar);
    btnDateTime =
        itemBar_->addButton(texts.section, QStringLiteral("btnDateTime"), tr("Date - Time Stamp"),
                            texts.stampHint, commandIcon(QStringLiteral("dayvex-stamp")));
    btnCancel =
        itemBar_->addButton(texts.section, QStringLiteral("btnCancel"), texts.cancelCaption,
                            texts.cancelHint, commandIcon(QStringLiteral("dayvex-cancel-edit")));
    saveButton_ = itemBar_->addButton(texts.section, texts.saveButton, texts.saveCaption,
                                      texts.saveHint, commandIcon(QStringLiteral("document-save")));

    keepButtonsOutOfFocus(itemBar_);
    connect(btnDateTime->defaultAction(), &QAction::triggered, this, &ItemEditor::btnDateTimeClick);
    connect(btnCancel->defaultAction(), &QAction::triggered, this, &ItemEditor::btnCancelClick);
    connect(saveButton_->defaultAction(), &QAction::triggered, this, &ItemEditor::btnExitClick);
}

ItemEditor::ItemPage ItemEditor::createItemPage(const PageTexts &texts)
{
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(texts.notebook);

    ItemPage item{};
    item.page = new QWidget(notebook_);
    item.page->setObjectName(texts.page);
    item.titleLabel = new QLabel(texts.titleLabel, item.page);
    titleEdit_ = item.titleEdit = new QLineEdit(item.page);
    titleEdit_->setObjectName(texts.titleEdit);
    titleEdit_->setToolTip(texts.titleHint);
    // The limit counts stored bytes: the validator turns what comes in into code-page
    // characters, one byte each, and cuts past the capacity.
    titleValidator_ = new AnsiLineValidator(texts.titleCapacity, titleEdit_);
    titleEdit_->setValidator(titleValidator_);
    connect(titleValidator_, &AnsiLineValidator::charactersReplaced, this,
            &ItemEditor::showReplacedNotice);
    item.titleLabel->setBuddy(titleEdit_);

    lblDate = new QLabel(texts.dateLabel, item.page);
    edtDate = new DateEdit(item.page);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setFirstDayOfWeek(Qt::Sunday);
    edtDate->setWeekendsShown(true);
    lblDate->setBuddy(edtDate);
    // The typing happens in the edit inside the date control; a screen reader names it by the
    // label too, as it names a field by its buddy label.
    edtDate->lineEdit()->setAccessibleName(QString(texts.dateLabel).remove(QLatin1Char('&')));

    repeatControl = new RepeatControl(item.page);
    repeatControl->setObjectName(QStringLiteral("repeatControl"));
    // A rule from the list repeats on the start's own weekday or day, so it follows the date as
    // it is typed; a text that is not yet a date leaves the rule where it was.
    connect(edtDate, &DateEdit::textChanged, this, &ItemEditor::startDayChange);
    return item;
}

NotesMemo *ItemEditor::finishPages(QWidget *page, const QString &caption, const QString &memoName)
{
    notebook_->addTab(page, caption);
    notesMemo_ = new NotesMemo(notebook_);
    // The page's tab names the memo on screen; a screen reader hears the same name.
    notesMemo_->setAccessibleName(tr("Notes"));
    notesMemo_->setObjectName(memoName);
    connect(notesMemo_, &NotesMemo::charactersReplaced, this, &ItemEditor::showReplacedNotice);
    notebook_->addTab(notesMemo_, tr("Notes"));

    connect(titleEdit_, &QLineEdit::textChanged, this, &ItemEditor::titleChange);
    connect(notebook_, &QTabWidget::currentChanged, this, &ItemEditor::pageChange);
    titleChange();
    setStampEnabled(false);
    return notesMemo_;
}

bool ItemEditor::barFlat() const
{
    return itemBar_->isFlat();
}

void ItemEditor::setTextKeptInFull(bool full)
{
    textKeptInFull_ = full;
    titleValidator_->setAnyCharacter(full, static_cast<int>(ItemExtras::kMaxTitleCharacters));
    notesMemo_->setAnyCharacter(full);
}

void ItemEditor::storeSettingsOnce()
{
    if (settings_)
        settings_->storePending(true);
}

void ItemEditor::prepareNewItem()
{
    titleEdit_->clear();
    notesMemo_->clear();
    titleChange();
}

void ItemEditor::prepareEditFullItem(const std::string &title, const std::string &notes)
{
    titleEdit_->setText(QString::fromStdString(title));
    notesMemo_->setPlainText(QString::fromStdString(notesForDisplay(notes)));
    titleChange();
}

void ItemEditor::prepareText(bool newItem, const std::string &title, const std::string &notes)
{
    setTextKeptInFull(items_.canKeepExtras());
    if (newItem)
        prepareNewItem();
    else
        prepareEditFullItem(title, notes);
}

void ItemEditor::showEvent(QShowEvent *event)
{
    // The settings were restored just before, by the editor's storage.
    if (!event->spontaneous()) {
        for (QComboBox *combo : findChildren<QComboBox *>())
            combo->installEventFilter(this);
        FormShow();
        FormActivate();
        shownEntries_ = entries();
    }
    QDialog::showEvent(event);
}

void ItemEditor::showReplacedNotice()
{
    QStatusTipEvent notice(ansiReplacedNotice());
    QCoreApplication::sendEvent(this, &notice);
}

// The editor has no status line of its own: its hints and notices show in the status line of
// the window that opened it, as every hint of the program does.
bool ItemEditor::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip && parentWidget()) {
        QStatusTipEvent forwarded(static_cast<QStatusTipEvent *>(event)->tip());
        QCoreApplication::sendEvent(parentWidget()->window(), &forwarded);
        return true;
    }
    return QDialog::event(event);
}

void ItemEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (event->modifiers() == Qt::NoModifier)
            escapeClick();
        return;
    }
    // Enter saves, as the Save button would; the notes keep Enter for their line breaks.
    if (isEnterKey(event)) {
        event->accept();
        if (saveEnabled())
            btnExitClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ItemEditor::isEnterKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

// An editable drop-down list keeps Enter to itself; while its list is closed, Enter there
// saves like everywhere else on the item page.
bool ItemEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(event))) {
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (combo && !(combo->view() && combo->view()->isVisible())) {
            if (saveEnabled())
                btnExitClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ItemEditor::FormActivate()
{
    if (openOnNotes_) {
        notebook_->setCurrentIndex(kPageNotes);
        notesMemo_->setFocus();
        setStampEnabled(true);
    } else {
        notebook_->setCurrentIndex(kPageItem);
        titleEdit_->setFocus();
        setStampEnabled(false);
    }
}

void ItemEditor::titleChange()
{
    const QString title = titleEdit_->text();
    saveButton_->defaultAction()->setEnabled(!title.isEmpty());
    mniSave->setEnabled(!title.isEmpty());
    setWindowTitle((newItem_ ? tr("New - ") : tr("Edit - ")) + title);
}

void ItemEditor::pageChange(int page)
{
    setStampEnabled(page == kPageNotes);
}

void ItemEditor::setStampEnabled(bool enabled)
{
    btnDateTime->defaultAction()->setEnabled(enabled);
    mniDateTime->setEnabled(enabled);
}

void ItemEditor::btnDateTimeClick()
{
    if (!btnDateTime->defaultAction()->isEnabled())
        return;
    // The stamp heads a note of its own instead of being glued to the text at the caret.
    notesMemo_->insertLineWithinLimit(fromAnsi(dateTimeStamp(now())));
    notesMemo_->setFocus();
}

void ItemEditor::btnCancelClick()
{
    reject();
}

// Escape closes as the other windows of the program do; a stray key must not throw away what
// was typed, so the editor asks first when anything differs from what it showed.
void ItemEditor::escapeClick()
{
    if (entries() != shownEntries_ &&
        dialogs().message(this, messageHeader() + tr("Discard your changes?"),
                          MsgKind::Confirmation, mbYes | mbNo) != ModalResult::Yes)
        return;
    btnCancelClick();
}

QStringList ItemEditor::entries() const
{
    return {titleEdit_->text(), edtDate->text(), notesMemo_->toPlainText(),
            repeatControl->lblRepeatWords->text(),
            QString::fromStdString(repeatControl->rule().text)};
}

void ItemEditor::startDayChange()
{
    DateTime day = 0;
    if (tryStrToDate(toAnsi(edtDate->text()), day))
        repeatControl->setStartDay(day);
}

bool ItemEditor::saveEnabled() const
{
    return saveButton_->defaultAction()->isEnabled();
}

std::string ItemEditor::enteredDateText() const
{
    return enteredDateText(*edtDate);
}

std::string ItemEditor::enteredDateText(const DateEdit &edit)
{
    // A text that is no date stops the Save here, with a message that shows how to type one.
    (void)edit.date();
    // The edit shows its dates with all four digits of the year, so the text reads back as the
    // very day it showed.
    return toAnsi(edit.text());
}

std::string ItemEditor::enteredOptionalDateText(const DateEdit &edit)
{
    if (edit.text().trimmed().isEmpty())
        return {};
    return enteredDateText(edit);
}

std::string ItemEditor::enteredTitle() const
{
    return toAnsi(titleEdit_->text());
}

std::string ItemEditor::enteredNotes() const
{
    return notesMemo_->storedText();
}

std::string ItemEditor::enteredFullTitle() const
{
    return titleEdit_->text().toStdString();
}

std::string ItemEditor::enteredFullNotes() const
{
    return notesWithRecordBreaks(notesMemo_->toPlainText().toStdString());
}

std::string ItemEditor::enteredTitleForSave() const
{
    return textKeptInFull_ ? enteredFullTitle() : enteredTitle();
}

std::string ItemEditor::enteredNotesForSave() const
{
    return textKeptInFull_ ? enteredFullNotes() : enteredNotes();
}

void ItemEditor::showRule(DateTime startDay, const RepeatRule &rule)
{
    // The day first: a rule the list gives for that day then shows as that item of the list.
    repeatControl->setStartDay(startDay);
    repeatControl->setRule(rule);
}

OccurrenceScope ItemEditor::askScopeOfChange(bool occurrence, const std::string &title)
{
    if (!occurrence)
        return OccurrenceScope::All;
    return askWhichOccurrences(this, OccurrenceAction::Change, QString::fromStdString(title));
}

void ItemEditor::closeSaved()
{
    accept();
    if (dateChange_)
        dateChange_();
}

// The two style items work as a pair: the chosen one ends up checked, the other unchecked, and
// the item bar takes the chosen look. Qt has already toggled a checkable item when its handler
// runs, so the checks are set outright; choosing the checked item leaves everything as it was.
} // namespace dayvex
