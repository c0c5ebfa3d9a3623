/*
 * Runs the modal window in which one day's journal is read, edited, saved, searched and printed.
 * openDailyJournal builds the dialog, the constructor puts the menus, command bar and status
 * panels around one memo, and the first show loads the text. Edits come back through
 * mmoMemoChange, which refreshes commands and panels, and closing goes through reject, which may
 * save first. A menu command and its command bar button are separate actions, so code that
 * switches or checks one has to do the same to the other. JournalFileName (the file being
 * written), dayFileName_ (the day's own file) and readOnly_ are the state the methods share.
 */
#include "journal/frmedit.h"

#include "journal/finddialog.h"
#include "journal/findineditor.h"
#include "journal/journalfile.h"
#include "journal/journalglyphs.h"
#include "journal/journalmemo.h"
#include "journal/journalprint.h"
#include "platform/ansi.h"
#include "platform/ansiinput.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errortext.h"
#include "platform/format.h"
#include "platform/hintedaction.h"
#include "platform/printjob.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/storedproperties.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace dayvex {

namespace {

// fromStdString reads the bytes as UTF-8, so paths have to be held in that encoding;
// mniSaveAsClick makes the return trip with toStdString.
QString qPath(const std::string &path)
{
    return QString::fromStdString(path);
}

// The file path panel lowers only the ASCII capitals, leaving every other character alone.
QString asciiLower(QString text)
{
    // 'A' (65) moves up by 32 to 'a' (97), while a letter such as Ä lies outside the range and
    // stays: "/Home/ÄB.TXT" becomes "/home/Äb.txt".
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return text;
}

// Callers pass the horizontal alignment only; the vertical centring is added here. The parent owns
// the label.
QLabel *makePanel(QWidget *parent, const char *name, int width, Qt::Alignment align)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedWidth(width);
    panel->setAlignment(align | Qt::AlignVCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Panels squeezed into a narrow window overlap; each covers the one beneath it.
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

// Builds the window without touching the journal file; the text is loaded at the first show. Qt's
// parent links own the parts: the frame and the Find dialog belong to this dialog, and the bars,
// the memo and the status bar are created as children of the frame.
TfrmEdit::TfrmEdit(QWidget *parent, const std::string &fileName, DateTime date)
    : QDialog(parent)
    , frame(new QMainWindow(this))
    , barMainMenu(new QToolBar(frame))
    , barEdit(new TSpeedBar(frame))
    , mmoMemo(new JournalMemo(frame))
    , pnlStatusBar(new QStatusBar(frame))
    , dlgFind(new FindDialog(this))
    , dayFileName_(fileName)
    , date_(date)
{
    // A main window always starts as a window of its own; this one lives inside the dialog, where
    // it gives the command bar edges to be dragged to.
    frame->setWindowFlags(Qt::Widget);
    // Equal to dayFileName_ except while mniSaveAsClick runs; mniSaveClick compares the two to
    // tell the day's own file from a copy.
    JournalFileName = fileName;
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(QString::fromStdString(journalCaption(date)));
    // A close box, but no minimise or maximise buttons; the window can be resized.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    resize(514, 366);

    mmoMemo->setObjectName(QStringLiteral("mmoMemo"));
    mmoMemo->setFrameShape(QFrame::NoFrame);
    mmoMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmoMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mmoMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key types a tab into the text instead of moving to another control.
    mmoMemo->setTabChangesFocus(false);
    // Turns off the memo's built-in menu and raises customContextMenuRequested instead, which
    // opens pumPopup below.
    mmoMemo->setContextMenuPolicy(Qt::CustomContextMenu);

    // The order counts: createMenuBar fills its menus with the actions and the tool bar menu that
    // createActions makes, and the handlers connected further down touch buttons and panels from
    // all four calls.
    createActions();
    createMenuBar();
    createCommandBar();
    createStatusBar();

    frame->setCentralWidget(mmoMemo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    connect(mmoMemo, &QPlainTextEdit::textChanged, this, &TfrmEdit::mmoMemoChange);
    connect(mmoMemo, &JournalMemo::charactersReplaced, this,
            [this] { pnlStatusBar->showMessage(u' ' + ansiReplacedNotice(), 5000); });
    // Follows the document's flag as well as its text, so the panel also clears when a save resets
    // the flag without any edit.
    connect(mmoMemo->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        pnlModified->setText(modified ? QStringLiteral(" Modified") : QString());
    });
    // Moving the cursor refreshes only the position panel; the clipboard commands are refreshed by
    // the mouse release filter and when the Edit menu opens.
    connect(mmoMemo, &QPlainTextEdit::cursorPositionChanged, this, &TfrmEdit::UpdateLine);
    connect(mmoMemo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pumPopup->exec(mmoMemo->mapToGlobal(pos)); });
    // Mouse events of a scrolling editor arrive at its viewport, so a filter on the memo itself
    // would miss the releases.
    mmoMemo->viewport()->installEventFilter(this);
    connect(dlgFind, &FindDialog::findRequested, this, &TfrmEdit::Find);
    // Made last, because it is handed the command bar, which has to be complete by then.
    strEdit = new FormStorage(this, QString(), journalProperties(), {barEdit});
}

// A journal destroyed without having been closed still stores its settings once.
TfrmEdit::~TfrmEdit()
{
    strEdit->storePending(true);
}

// Makes the menu side of every command. The short-cuts are given to these actions and not to the
// command bar's, because Qt fires neither of two actions that claim the same key in one window.
void TfrmEdit::createActions()
{
    const auto action = [this](const char *name, const QString &caption, const QString &hint,
                               const QKeySequence &key = {}) {
        QAction *a = hintedAction(this, QString::fromLatin1(name), caption, hint, key);
        // The journal's status line keeps its panels: its hints show as tool tips only.
        a->setStatusTip({});
        // The window sees the keys before the edit does, so the short-cuts live on it.
        a->setShortcutContext(Qt::WindowShortcut);
        // A short-cut works only through a widget its action was added to; adding it to the dialog
        // makes the key work across the window.
        addAction(a);
        return a;
    };
    puiSave = action("puiSave", tr("&Save"), tr("Save Daily Journal"), QKeySequence(tr("Ctrl+S")));
    puiSaveAs = action("puiSaveAs", tr("Save &As..."), tr("Save Daily Journal As..."));
    puiCustomize = action("puiCustomize", tr("Customize Tool Bar..."), tr("Customize Tool Bar..."));
    puiPrint = action("puiPrint", tr("&Print..."), tr("Print Daily Journal..."),
                      QKeySequence(tr("Ctrl+P")));
    puiExit = action("puiExit", tr("&Close"), tr("Close Daily Journal"));
    puiCut = action("puiCut", tr("Cu&t"), tr("Cut current selection"));
    puiCopy = action("puiCopy", tr("&Copy"), tr("Copy current selection to clipboard"));
    puiPaste = action("puiPaste", tr("&Paste"), tr("Paste selection from clipboard"));
    puiDelete = action("puiDelete", tr("De&lete"), tr("Delete current selection"));
    puiSelectAll = action("puiSelectAll", tr("Select &All"), tr("Select all text"));
    puiDateTime = action("puiDateTime", tr("&Date - Time"),
                         tr("Insert date - time into current document"), QKeySequence(Qt::Key_F5));
    puiLeft = action("puiLeft", tr("&Left"), tr("Left align daily journal"));
    puiRight = action("puiRight", tr("&Right"), tr("Right align daily journal"));
    puiCenter = action("puiCenter", tr("&Center"), tr("Center daily journal"));
    puiFont = action("puiFont", tr("&Font..."), tr("Change font in daily journal..."));
    puiFind = action("puiFind", tr("&Find..."), tr("Find text in daily journal..."));
    puiFindNext =
        action("puiFindNext", tr("Find &Next"), tr("Find Next"), QKeySequence(Qt::Key_F3));
    const ToolBarMenu toolBar = createToolBarMenu(this, QStringLiteral("pumToolBar"));
    pumToolBar = toolBar.menu;
    pumToolBar->setToolTipsVisible(true);
    mniExplore = toolBar.explore;
    mniStandard = toolBar.standard;
    // These two come from createToolBarMenu and not from the helper above, so they get the same
    // treatment here.
    for (QAction *a : {mniExplore, mniStandard}) {
        a->setStatusTip({});
        addAction(a);
    }

    // The three alignment items have no exclusive group, so AlignClick and AlignClick1 clear the
    // others by hand.
    for (QAction *a : {puiLeft, puiRight, puiCenter})
        a->setCheckable(true);
    puiLeft->setChecked(true);
    // Find Next stays off until btnFindClick opens the dialog. A search without a match or an
    // emptied text turns it off again.
    puiFindNext->setEnabled(false);
    auto *style = new QActionGroup(this);
    style->setExclusive(true);
    for (QAction *a : {mniExplore, mniStandard})
        style->addAction(a);

    // The lambda drops the result, which matters to FormCloseQuery, where a failed save keeps the
    // window open.
    connect(puiSave, &QAction::triggered, this, [this] { mniSaveClick(); });
    connect(puiSaveAs, &QAction::triggered, this, &TfrmEdit::mniSaveAsClick);
    connect(puiCustomize, &QAction::triggered, this, &TfrmEdit::mniCustomizeClick);
    connect(puiPrint, &QAction::triggered, this, &TfrmEdit::mniPrintClick);
    connect(puiExit, &QAction::triggered, this, &TfrmEdit::mniExitClick);
    connect(puiCut, &QAction::triggered, this, &TfrmEdit::mniCutToClipboard);
    connect(puiCopy, &QAction::triggered, this, &TfrmEdit::CopyToClipboard);
    connect(puiPaste, &QAction::triggered, this, &TfrmEdit::PasteFromClipboard);
    connect(puiDelete, &QAction::triggered, this, &TfrmEdit::Delete);
    connect(puiSelectAll, &QAction::triggered, this, &TfrmEdit::SelectAll);
    connect(puiDateTime, &QAction::triggered, this, &TfrmEdit::mniDateTimeClick);
    // Each lambda captures its own copy of the pointer, so AlignClick learns which of the three
    // items was chosen.
    for (QAction *a : {puiLeft, puiRight, puiCenter})
        connect(a, &QAction::triggered, this, [this, a] { AlignClick(a); });
    connect(puiFont, &QAction::triggered, this, &TfrmEdit::btnFontClick);
    connect(puiFind, &QAction::triggered, this, &TfrmEdit::btnFindClick);
    connect(puiFindNext, &QAction::triggered, this, &TfrmEdit::mniFindNextClick);
    connect(mniExplore, &QAction::triggered, this, &TfrmEdit::mniExploreClick);
    connect(mniStandard, &QAction::triggered, this, &TfrmEdit::mniStandardClick);
}

// The menu bar is a fixed tool bar of drop-down buttons. It must be added before the command bar
// so that it takes the top row.
void TfrmEdit::createMenuBar()
{
    barMainMenu->setObjectName(QStringLiteral("barMainMenu"));
    barMainMenu->setMovable(false);
    barMainMenu->setFloatable(false);
    barMainMenu->setContextMenuPolicy(Qt::PreventContextMenu);
    frame->addToolBar(Qt::TopToolBarArea, barMainMenu);

    // A null entry in the list stands for a separator.
    const auto menu = [this](const char *name, const QList<QAction *> &items) {
        auto *m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setToolTipsVisible(true);
        for (QAction *a : items) {
            if (a)
                m->addAction(a);
            else
                m->addSeparator();
        }
        return m;
    };
    pumFile = menu("pumFile", {puiSave, puiSaveAs, nullptr, puiCustomize, nullptr, puiPrint,
                               nullptr, puiExit});
    pumPopup = menu("pumPopup",
                    {puiCut, puiCopy, puiPaste, puiDelete, nullptr, puiSelectAll, puiDateTime});
    pumCharacter = menu("pumCharacter", {puiLeft, puiRight, puiCenter, nullptr, puiFont});
    pumSearch = menu("pumSearch", {puiFind, puiFindNext});
    // The selection may have been made with the keyboard alone; refresh the clipboard items
    // whenever the Edit menu opens, from the bar or as the context menu.
    connect(pumPopup, &QMenu::aboutToShow, this, &TfrmEdit::UpdateMenus);

    const auto dropDown = [this](const char *name, const QString &caption, const QString &hint,
                                 QMenu *m) {
        auto *b = new QToolButton(barMainMenu);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        b->setMenu(m);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        // A menu button reads as a menu title, without the drop-down arrow.
        b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
        barMainMenu->addWidget(b);
        return b;
    };
    btnFile = dropDown("btnFile", tr("&File"), tr("File menu..."), pumFile);
    btnEdit = dropDown("btnEdit", tr("&Edit"), tr("Edit menu..."), pumPopup);
    btnCharacter =
        dropDown("btnCharacter", tr("&Character"), tr("Character menu..."), pumCharacter);
    btnSearch = dropDown("btnSearch", tr("&Search"), tr("Search menu..."), pumSearch);
    btnToolBar = dropDown("btnToolBar", tr("&Tool Bar"), tr("Tool bar menu..."), pumToolBar);
    bindMenuBarKeys(this, barMainMenu);
    // The break makes the next bar added, the command bar, start on a row of its own below the
    // menu titles.
    frame->addToolBarBreak(Qt::TopToolBarArea);
}

// The button goes into the section named by currentSection_, so a section has to be opened before
// the first call.
QToolButton *TfrmEdit::makeButton(const char *name, const QString &caption, const QString &hint,
                                  JournalGlyph glyph)
{
    return barEdit->addButton(currentSection_, QString::fromLatin1(name), caption, hint,
                              journalGlyph(glyph));
}

void TfrmEdit::createCommandBar()
{
    barEdit->setObjectName(QStringLiteral("barEdit"));
    barEdit->setIconSize(QSize(16, 16));
    frame->addToolBar(Qt::TopToolBarArea, barEdit);

    using G = JournalGlyph;
    // Opens a section for the buttons that follow. QT_TR_NOOP only marks the names for
    // translation; the lookup happens in tr(name) here. The separator goes in front of every
    // section but the first, so four sections get three separators.
    const auto section = [this](const char *name) {
        if (!barEdit->sections().isEmpty())
            barEdit->addSeparator();
        currentSection_ = tr(name);
        barEdit->addSection(currentSection_);
    };
    section(QT_TR_NOOP("File Menu"));
    btnSave = makeButton("btnSave", tr("Save Daily Journal"), tr("Save daily journal"), G::Save);
    btnSaveAs = makeButton("btnSaveAs", tr("Save Daily Journal As"),
                           tr("Save daily journal under a new name..."), G::SaveAs);
    btnPrint =
        makeButton("btnPrint", tr("Print Daily Journal"), tr("Print daily journal..."), G::Print);
    btnExit = makeButton("btnExit", tr("Close Daily Journal"), tr("Close daily journal"), G::Close);

    section(QT_TR_NOOP("Edit Menu"));
    btnCut =
        makeButton("btnCut", tr("Cut To Clipboard"), tr("Cut selected text to clipboard"), G::Cut);
    btnCopy = makeButton("btnCopy", tr("Copy To Clipboard"), tr("Copy selected text to clipboard"),
                         G::Copy);
    btnPaste = makeButton("btnPaste", tr("Paste From Clipboard"), tr("Paste text from clipboard"),
                          G::Paste);
    btnDelete =
        makeButton("btnDelete", tr("Delete Selected Text"), tr("Delete selected text"), G::Delete);
    btnSelectAll =
        makeButton("btnSelectAll", tr("Select All Text"), tr("Select all text"), G::SelectAll);
    btnDateTime = makeButton("btnDateTime", tr("Date & Time Stamp"),
                             tr("Date - time stamp daily journal"), G::DateTimeStamp);

    section(QT_TR_NOOP("Character Menu"));
    btnLeft = makeButton("btnLeft", tr("Left Alignment"), tr("Left align text"), G::AlignLeft);
    btnRight =
        makeButton("btnRight", tr("Right Alignment"), tr("Right alignment text"), G::AlignRight);
    btnCenter = makeButton("btnCenter", tr("Center Alignment"), tr("Center text"), G::AlignCenter);
    btnFont = makeButton("btnFont", tr("Change Font"), tr("Change daily journal font..."), G::Font);

    section(QT_TR_NOOP("Search Menu"));
    btnFind = makeButton("btnFind", tr("Find Text  "), tr("Find selected text in daily journal"),
                         G::Find);
    btnFindNext = makeButton("btnFindNext", tr("Find Next Match"),
                             tr("Find next occurence of selected text"), G::FindNext);
    // Matches puiFindNext, which createActions also starts switched off.
    enable(btnFindNext, false);

    // Exactly one of the three alignment buttons is down.
    alignButtons_ = new QActionGroup(this);
    alignButtons_->setExclusive(true);
    for (QToolButton *b : {btnLeft, btnRight, btnCenter}) {
        b->defaultAction()->setCheckable(true);
        alignButtons_->addAction(b->defaultAction());
    }
    // setChecked does not emit triggered, so this sets the starting state without running
    // AlignClick1; puiLeft was checked to match.
    btnLeft->defaultAction()->setChecked(true);

    // Handlers hang on the button's action and not on the button, so a disabled action blocks them
    // too.
    const auto onClick = [this](QToolButton *b, auto handler) {
        connect(b->defaultAction(), &QAction::triggered, this, handler);
    };
    onClick(btnSave, [this] { mniSaveClick(); });
    onClick(btnSaveAs, &TfrmEdit::mniSaveAsClick);
    onClick(btnPrint, &TfrmEdit::mniPrintClick);
    onClick(btnExit, &TfrmEdit::mniExitClick);
    onClick(btnCut, &TfrmEdit::mniCutToClipboard);
    onClick(btnCopy, &TfrmEdit::CopyToClipboard);
    onClick(btnPaste, &TfrmEdit::PasteFromClipboard);
    onClick(btnDelete, &TfrmEdit::Delete);
    onClick(btnSelectAll, &TfrmEdit::SelectAll);
    onClick(btnDateTime, &TfrmEdit::mniDateTimeClick);
    // One connection to the group serves all three buttons. The group has already settled which is
    // down when the signal comes, so AlignClick1 only reads the checks.
    connect(alignButtons_, &QActionGroup::triggered, this, [this] { AlignClick1(); });
    onClick(btnFont, &TfrmEdit::btnFontClick);
    onClick(btnFind, &TfrmEdit::btnFindClick);
    onClick(btnFindNext, &TfrmEdit::mniFindNextClick);
}

// This reaches the command bar's action only; the menu's action for the same command has to be
// switched separately.
void TfrmEdit::enable(QToolButton *button, bool enabled)
{
    // A button follows its command, so the command is what gets switched.
    button->defaultAction()->setEnabled(enabled);
}

void TfrmEdit::createStatusBar()
{
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setSizeGripEnabled(false);
    // The four widths add up to 85 + 81 + 237 + 97 = 500, which fits the starting window width of
    // 514 if the gaps between them are small.
    pnlTypeEdit = makePanel(pnlStatusBar, "pnlTypeEdit", 85, Qt::AlignHCenter);
    // Shown only until UpdateLine writes the cursor position into the same panel.
    pnlTypeEdit->setText(tr("Text Edit"));
    pnlModified = makePanel(pnlStatusBar, "pnlModified", 81, Qt::AlignLeft);
    pnlFilePath = makePanel(pnlStatusBar, "pnlFilePath", 237, Qt::AlignLeft);
    pnlNumBytes = makePanel(pnlStatusBar, "pnlNumBytes", 97, Qt::AlignHCenter);
    for (QLabel *panel : {pnlTypeEdit, pnlModified, pnlFilePath, pnlNumBytes})
        pnlStatusBar->addWidget(panel);
    frame->setStatusBar(pnlStatusBar);
    // The panels keep their widths; a narrower window cuts the last ones off rather than
    // refusing to shrink below their sum.
    pnlStatusBar->setMinimumWidth(1);
}

// Runs a command that may throw and turns a std::exception into an error dialog and a false
// result. Exceptions must not travel on into Qt's event loop, which does not support them.
bool TfrmEdit::runCommand(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const std::exception &e) {
        dialogs().error(this, errorText(QString::fromStdString(e.what())));
        return false;
    }
}

void TfrmEdit::showEvent(QShowEvent *event)
{
    // The settings were restored just before, by the window's storage.
    QDialog::showEvent(event);
    // Runs at every show, whereas FormActivate does its work only once.
    mmoMemoChange();
    FormActivate();
}

void TfrmEdit::FormActivate()
{
    // Only the first activation loads; coming back from one of our own dialogs keeps the text
    // as the user left it.
    if (loaded_)
        return;
    // Set before the load, so that a call arriving while the error dialog below is open returns at
    // once and does not replace the text.
    loaded_ = true;
    const JournalLoad load = loadJournal(JournalFileName);
    // These two results still bring text worth showing. Any other result but Loaded leaves the
    // memo empty.
    const bool viewOnly = load.status == JournalLoad::Status::TooLarge ||
                          load.status == JournalLoad::Status::ZeroByte;
    if (load.status == JournalLoad::Status::Loaded || viewOnly)
        mmoMemo->setAnsiText(load.text);
    else
        mmoMemo->clear();
    // Whether the window locks is decided by journalSaveRefused and not by viewOnly, which only
    // chooses what is displayed.
    if (journalSaveRefused(load))
        setReadOnlyJournal();
    mmoMemo->moveCursor(QTextCursor::Start);
    mmoMemo->setFocus();
    // Filling the memo is no edit by the user; with the flag left set, closing an untouched
    // journal would ask to save it.
    mmoMemo->document()->setModified(false);
    // A journal that cannot be saved says so where the user looks first, so that typing into
    // it (which it does not take) is not taken for a stuck window.
    setWindowTitle(QString::fromStdString(journalCaption(date_)) +
                   (readOnly_ ? tr(" (read only)") : QString()));
    // Only the displayed copy is lowered; JournalFileName keeps its case, which matters for
    // opening files on Linux.
    pnlFilePath->setText(u' ' + asciiLower(qPath(JournalFileName)));
    // The refresh has to come after the read-only state and the modified flag are settled, since
    // the commands and the panel depend on both.
    mmoMemoChange();
    // Comes last because the dialog waits for the user, and by now the window behind it is in its
    // final state.
    if (!load.message.empty())
        dialogs().error(this, QString::fromStdString(load.message));
}

// Locks the window for the rest of its life, as nothing here sets readOnly_ back. Only the save
// commands are switched off here; the editing commands follow at the next UpdateMenus, which
// FormActivate reaches through mmoMemoChange.
void TfrmEdit::setReadOnlyJournal()
{
    // The day's file is left exactly as it is: nothing in this window may write over it.
    readOnly_ = true;
    mmoMemo->setReadOnly(true);
    // Comes after setReadOnly, which picks interaction flags of its own. Selecting by mouse and
    // keyboard stays possible, so Copy remains useful.
    mmoMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    for (QAction *a : {puiSave, puiSaveAs})
        a->setEnabled(false);
    for (QToolButton *b : {btnSave, btnSaveAs})
        enable(b, false);
}

// The common refresh after a change of text, also called by showEvent and FormActivate to bring
// commands and panels in line with the memo.
void TfrmEdit::mmoMemoChange()
{
    const bool hasText = !mmoMemo->document()->isEmpty();
    for (QAction *a : {puiFind, puiSelectAll})
        a->setEnabled(hasText);
    for (QToolButton *b : {btnFind, btnSelectAll})
        enable(b, hasText);
    // Find Next is only ever switched off here. When text returns it stays off until btnFindClick
    // enables it again.
    if (!hasText) {
        puiFindNext->setEnabled(false);
        enable(btnFindNext, false);
    }
    const auto bytes = static_cast<double>(mmoMemo->byteCount());
    pnlNumBytes->setText(fromAnsi(formatFloat("#,###,##0", bytes)) + tr(" bytes"));
    pnlModified->setText(mmoMemo->document()->isModified() ? tr(" Modified") : QString());
    UpdateMenus();
    UpdateLine();
}

// Copy needs only a selection; Cut and Delete need a selection and a writable journal; Paste needs
// a writable journal and text on the clipboard. Nothing here listens for clipboard changes, so the
// Paste state is the one found at the latest call.
void TfrmEdit::UpdateMenus()
{
    // The clipboard may hand back no data at all, hence the null test before hasText.
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const bool canPaste = !readOnly_ && clip && clip->hasText();
    const bool selected = mmoMemo->textCursor().hasSelection();
    puiPaste->setEnabled(canPaste);
    enable(btnPaste, canPaste);
    for (QAction *a : {puiCut, puiDelete})
        a->setEnabled(selected && !readOnly_);
    for (QToolButton *b : {btnCut, btnDelete})
        enable(b, selected && !readOnly_);
    puiCopy->setEnabled(selected);
    enable(btnCopy, selected);
    puiDateTime->setEnabled(!readOnly_);
    enable(btnDateTime, !readOnly_);
}

void TfrmEdit::UpdateLine()
{
    // Uses the start of the selection, not the cursor's end of it, so the panel names where the
    // selection begins. A point of (3, 12) is shown as "3:12".
    const QPoint lc = mmoMemo->lineAndColumn(mmoMemo->textCursor().selectionStart());
    pnlTypeEdit->setText(QStringLiteral("%1:%2").arg(lc.x()).arg(lc.y()));
}

// Returns true only when the file was written. FormCloseQuery relies on that: false for a
// read-only journal or a failed write keeps the window open.
bool TfrmEdit::mniSaveClick()
{
    if (readOnly_)
        return false;
    // Only the day's journal cleans up after killed saves; Save As leaves the other folder alone.
    const JournalLeftovers leftovers =
        JournalFileName == dayFileName_ ? JournalLeftovers::Remove : JournalLeftovers::Keep;
    const bool saved =
        runCommand([&] { saveJournal(JournalFileName, mmoMemo->ansiText(), leftovers); });
    if (saved) {
        // Done only after a successful write, so that after a failure the text still counts as
        // changed and closing asks again.
        mmoMemo->document()->setModified(false);
        pnlModified->clear();
    }
    return saved;
}

void TfrmEdit::mniSaveAsClick()
{
    if (readOnly_)
        return;
    // The dialog starts in the folder of the day's journal each time, whatever folder an earlier
    // copy went to.
    const QString dir = QFileInfo(qPath(dayFileName_)).absolutePath();
    const QString name = dialogs().saveFileName(this, tr("Save Daily Journal As"), dir,
                                                tr("Text Files (*.TXT *.txt);;All Files (*)"));
    if (name.isEmpty())
        return;
    // Save As writes a copy elsewhere; the editor goes on editing the day's journal.
    JournalFileName = name.toStdString();
    // mniSaveClick writes to whatever JournalFileName holds, so the name is swapped for this one
    // call. A write error is caught and shown inside it, which lets control reach the line that
    // puts the name back.
    mniSaveClick();
    // Without this the next plain Save would go to the copy instead of the day's journal.
    JournalFileName = dayFileName_;
}

// A printer set from outside wins. Otherwise one is made at the first print and kept, so later
// prints from this window use the same object with its settings.
QPrinter &TfrmEdit::printer()
{
    if (printer_)
        return *printer_;
    if (!ownPrinter_) {
        ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            // No printer on this machine: the job becomes a PDF file in the home folder.
            ownPrinter_->setOutputFormat(QPrinter::PdfFormat);
            // completeBaseName drops only the last suffix, so "a.b.txt" would print to "a.b.pdf".
            // The name depends on the day's file alone, so each print of this journal goes to the
            // same PDF path.
            const QString base = QFileInfo(qPath(dayFileName_)).completeBaseName();
            ownPrinter_->setOutputFileName(QDir::home().filePath(base + QStringLiteral(".pdf")));
        }
    }
    return *ownPrinter_;
}

void TfrmEdit::mniPrintClick()
{
    QPrinter &target = printer();
    const QFont font = mmoMemo->font();
    // Font and lines are copied before the preview opens, so each time it paints it works from the
    // same content.
    const QStringList lines = journalPrintLines(mmoMemo->displayedLines());
    runCommand([&] {
        printWithPreview(this, target, [&](QPrinter &p, QPainter &painter) {
            paintJournal(p, painter, font, lines);
        });
    });
}

void TfrmEdit::mniExitClick()
{
    // For a visible dialog QDialog's close handling calls reject, so the question about unsaved
    // changes is asked there and not here.
    close();
}

// Decides whether the window may close. Unchanged text closes without a question, Yes closes only
// if the save succeeds, No drops the changes, and Cancel or any other answer keeps the window
// open.
bool TfrmEdit::FormCloseQuery()
{
    if (!mmoMemo->document()->isModified())
        return true;
    const QString question = QStringLiteral("Dayvex\r--------------\r") +
                             tr("Save Changes to \"%1\"?").arg(windowTitle());
    switch (dialogs().message(this, question, MsgKind::Confirmation, mbYes | mbNo | mbCancel)) {
    case ModalResult::Yes:
        return mniSaveClick();
    case ModalResult::No:
        return true;
    default:
        return false;
    }
}

void TfrmEdit::reject()
{
    // Every way of closing (close box, Close command) arrives here; the close query decides.
    if (!FormCloseQuery())
        return;
    // The Find dialog is modeless and may still be open at this point. It is hidden only once
    // closing is certain; a refused close leaves it alone.
    dlgFind->hide();
    QDialog::reject();
}

void TfrmEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape belongs to the text, not to closing the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmEdit::eventFilter(QObject *watched, QEvent *event)
{
    // A selection made with the mouse is complete at the release. The filter only watches: the
    // event is passed on, so the memo still handles it.
    if (watched == mmoMemo->viewport() && event->type() == QEvent::MouseButtonRelease)
        UpdateMenus();
    return QDialog::eventFilter(watched, event);
}

void TfrmEdit::mniCutToClipboard()
{
    if (!readOnly_)
        mmoMemo->cut();
}

void TfrmEdit::CopyToClipboard()
{
    mmoMemo->copy();
}

void TfrmEdit::PasteFromClipboard()
{
    if (!readOnly_)
        mmoMemo->paste();
}

void TfrmEdit::Delete()
{
    // The edit goes through a text cursor, which ignores the memo's read-only setting, so this
    // test is what keeps a locked journal unchanged. textCursor() returns a copy, but removing
    // text through it changes the shared document.
    if (!readOnly_)
        mmoMemo->textCursor().removeSelectedText();
}

void TfrmEdit::SelectAll()
{
    // Select the whole text without scrolling to its end.
    const int scroll = mmoMemo->verticalScrollBar()->value();
    // A new cursor stands at position 0, so moving it to the end with the anchor kept selects
    // everything. setTextCursor then scrolls to the cursor, which is why the old scroll value is
    // put back.
    QTextCursor all(mmoMemo->document());
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    mmoMemo->setTextCursor(all);
    mmoMemo->verticalScrollBar()->setValue(scroll);
    // Selecting changes no text, so mmoMemoChange does not run and Cut, Copy and Delete have to be
    // enabled from here.
    UpdateMenus();
}

Qt::Alignment TfrmEdit::memoAlignment() const
{
    // The mask strips any vertical flags, so the result can be compared directly with
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    return mmoMemo->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
}

// Alignment applies to the whole document as a display option and puts nothing into the text. The
// current option is read and changed rather than made new, so that the wrap mode and other
// settings survive.
void TfrmEdit::setAlignment(Qt::Alignment alignment)
{
    QTextOption option = mmoMemo->document()->defaultTextOption();
    option.setAlignment(alignment);
    mmoMemo->document()->setDefaultTextOption(option);
    mmoMemo->viewport()->update();
}

// Handles a choice from the Character menu and carries it over to the command bar. Checking one
// button there releases the other two through their exclusive group, and setChecked emits no
// triggered signal, so AlignClick1 is not set off in turn.
void TfrmEdit::AlignClick(QAction *item)
{
    for (QAction *a : {puiLeft, puiRight, puiCenter})
        a->setChecked(false);
    // Choosing the item that is already checked makes Qt uncheck it first, so the check is set
    // explicitly.
    item->setChecked(true);
    if (item == puiRight) {
        setAlignment(Qt::AlignRight);
        btnRight->defaultAction()->setChecked(true);
    } else if (item == puiCenter) {
        setAlignment(Qt::AlignHCenter);
        btnCenter->defaultAction()->setChecked(true);
    } else {
        setAlignment(Qt::AlignLeft);
        btnLeft->defaultAction()->setChecked(true);
    }
}

// The counterpart of AlignClick for the command bar: the button that is down decides the
// alignment, and the menu's checks are made to match.
void TfrmEdit::AlignClick1()
{
    for (QAction *a : {puiLeft, puiRight, puiCenter})
        a->setChecked(false);
    if (btnLeft->defaultAction()->isChecked()) {
        setAlignment(Qt::AlignLeft);
        puiLeft->setChecked(true);
    } else if (btnRight->defaultAction()->isChecked()) {
        setAlignment(Qt::AlignRight);
        puiRight->setChecked(true);
    } else if (btnCenter->defaultAction()->isChecked()) {
        setAlignment(Qt::AlignHCenter);
        puiCenter->setChecked(true);
    }
    UpdateMenus();
}

void TfrmEdit::btnFontClick()
{
    // The dialog starts from the memo's present font and works on this copy, which reaches the
    // memo only if the choice is confirmed.
    QFont font = mmoMemo->font();
    if (dialogs().chooseFont(this, font))
        mmoMemo->setFont(font);
}

void TfrmEdit::mniDateTimeClick()
{
    // The clock is read once, so the date and the time in the stamp belong to the same moment even
    // around midnight.
    const DateTime stamp = now();
    std::string text = formatDateTime("ddddd", stamp);
    // The time is added only if some part of it is not zero: at 09:30 the stamp is date, space and
    // time, while at exactly 00:00:00.000 it is the date alone.
    const TimeParts time = decodeTime(stamp);
    if (time.hour != 0 || time.minute != 0 || time.second != 0 || time.msec != 0)
        text += ' ' + formatDateTime("tt", stamp);
    mmoMemo->insertWithinLimit(fromAnsi(text));
}

void TfrmEdit::btnFindClick()
{
    dlgFind->show();
    // show does nothing for a dialog that is already open, so raising and activating bring it
    // forward from behind the journal.
    dlgFind->raise();
    dlgFind->activateWindow();
    puiFindNext->setEnabled(true);
    enable(btnFindNext, true);
}

// Serves both the Find dialog's button and Find Next in the window. The search starts from the
// selection and a match becomes the new selection, so repeated calls move on through the text.
void TfrmEdit::Find()
{
    const QString text = dlgFind->findText();
    if (!FindInEditor(*mmoMemo, text, dlgFind->options())) {
        dialogs().message(this, tr("Cannot find \"%1\".").arg(text), MsgKind::Information, mbOK);
        // Find Next goes off after a miss until btnFindClick is used again, because the unchanged
        // search would miss again from the same place.
        puiFindNext->setEnabled(false);
        enable(btnFindNext, false);
    }
    // The selection was changed by code, with no mouse release to trigger the refresh.
    UpdateMenus();
    UpdateLine();
    // Hidden after a hit and a miss alike. The dialog object keeps its text and options, so Find
    // Next can go on without showing it.
    dlgFind->hide();
}

void TfrmEdit::mniFindNextClick()
{
    Find();
}

void TfrmEdit::mniCustomizeClick()
{
    runCommand([this] { barEdit->customize(this); });
}

bool TfrmEdit::flatButtons() const
{
    return barEdit->isFlat();
}

void TfrmEdit::setFlatButtons(bool flat)
{
    // The style switch replaces the whole option set of the bar.
    barEdit->setOptions(TSpeedBar::sbAllowDrag | (flat ? TSpeedBar::sbFlatBtns : 0));
    // Both checks are set here and not left to the click, so the menu is also right when the style
    // is set through a direct call.
    mniExplore->setChecked(flat);
    mniStandard->setChecked(!flat);
}

void TfrmEdit::mniExploreClick()
{
    setFlatButtons(true);
}

void TfrmEdit::mniStandardClick()
{
    setFlatButtons(false);
}

// Returns only when the window has been closed. The editor lives on the stack, so its destructor,
// which stores any settings still pending, runs before the caller goes on. Without a printer the
// window makes its own at the first print.
void openDailyJournal(QWidget *parent, const std::string &dataFolder, DateTime date,
                      QPrinter *printer)
{
    TfrmEdit editor(parent, journalFileName(dataFolder, date), date);
    if (printer)
        editor.setPrinter(printer);
    dialogs().execModal(&editor);
}

} // namespace dayvex
