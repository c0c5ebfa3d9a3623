/*
 * Builds a preferences dialog of tabbed pages and passes changes in its controls straight on to
 * the main window's calendar, clock and helper controls, which it reaches through host_. The
 * constructor creates the pages, sets the initial values, connects the handlers and creates the
 * settings storage, in that order, so building the dialog changes nothing outside it. When the
 * dialog is shown, the storage sets its stored values first and the connected handlers carry the
 * differences to the calendar; then FormShow() applies the chosen language once more. The menu,
 * colour, font and page tables tie controls to calendar properties and page captions by name and
 * by position, so they must stay in step with the code that creates the pages. Closing through
 * btnOKClick() hands the hint and clock choices to the main window and lets it rebuild its
 * appointments.
 */
#include "settings/frmoptions.h"

#include "calendar/plannercalendar.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/hintedaction.h"
#include "platform/interfacelanguage.h"
#include "platform/speedbar.h"
#include "platform/statusclock.h"
#include "settings/formstorage.h"
#include "settings/languages.h"
#include "settings/notebook.h"
#include "settings/storedproperties.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dayvex {

namespace {

// The interface text in the user's language; the English text is the key.
QString ui(const char *text)
{
    // The context must be the same text as the one in the QT_TRANSLATE_NOOP marks below, because
    // Qt looks a text up by context and source together. A text without a translation comes back
    // as it was given, in English.
    return QCoreApplication::translate("TfrmOptions", text);
}

// Sets the object name and, if a hint is given, its translation as tool tip and status tip, then
// returns the widget with its own type so that the call can wrap a new expression. FormStorage
// names its properties "component.property", so a control that gets another name no longer matches
// what was stored under the old one. The hint is an untranslated key; a null hint leaves both tips
// unset.
template <class W> W *named(W *widget, const char *name, const char *hint = nullptr)
{
    widget->setObjectName(QString::fromLatin1(name));
    if (hint) {
        widget->setToolTip(ui(hint));
        widget->setStatusTip(ui(hint));
    }
    return widget;
}

// Caption and hint are untranslated keys. The button gets the page as parent at first and moves
// into its group box when radioGroup() takes it.
QRadioButton *radio(QWidget *parent, const char *name, const char *caption,
                    const char *hint = nullptr)
{
    return named(new QRadioButton(ui(caption), parent), name, hint);
}

QCheckBox *check(QWidget *parent, const char *name, const char *caption, const char *hint)
{
    return named(new QCheckBox(ui(caption), parent), name, hint);
}

// Makes a spin edit whose value is kept within min and max by Qt, so the change handlers can use
// value() without a check of their own.
QSpinBox *spin(QWidget *parent, const char *name, int min, int max, int value,
               const char *hint = nullptr)
{
    auto *s = named(new QSpinBox(parent), name, hint);
    // The range comes before the value: a new QSpinBox accepts 0 to 99, so a value of 100 set
    // first would be cut to 99.
    s->setRange(min, max);
    s->setValue(value);
    s->setFixedWidth(56);
    return s;
}

// Takes untranslated keys for caption and hint and translates them here, so callers mark their
// texts with QT_TRANSLATE_NOOP and do not call tr() on them.
QAction *menuItem(QObject *owner, const char *name, const char *caption, const char *hint)
{
    return hintedAction(owner, QString::fromLatin1(name), ui(caption), ui(hint));
}

// A group box of radio buttons one under the other.
QGroupBox *radioGroup(QWidget *parent, const char *title, std::initializer_list<QWidget *> items)
{
    auto *group = new QGroupBox(ui(title), parent);
    auto *layout = new QVBoxLayout(group);
    for (QWidget *w : items) {
        // Auto-exclusive radio buttons exclude the siblings under the same parent. Moving them
        // into the group box is what makes this group independent of the other groups on the page.
        w->setParent(group);
        layout->addWidget(w);
    }
    // The stretch is the last item of the layout and keeps the buttons at the top. Code that adds
    // a row later inserts it at count() - 1, which is just before this stretch.
    layout->addStretch(1);
    return group;
}

// A label and its control side by side.
QHBoxLayout *labelled(const char *caption, QWidget *control)
{
    // The row and its label have no parent yet. They get one when the caller adds the row to a
    // layout that belongs to a widget, so a row that is returned and not added would leak.
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(ui(caption));
    label->setBuddy(control);
    row->addWidget(label);
    row->addWidget(control);
    row->addStretch(1);
    return row;
}

// Runs handler whenever the radio button becomes checked, by a click or by a value set from
// outside; becoming unchecked runs nothing.
void onChecked(QRadioButton *button, std::function<void()> handler)
{
    // Switching within a group emits toggled twice, once for the button that goes off and once for
    // the one that comes on; the test on checked lets the second one through. The button is also
    // the context object, so the connection ends when the button is destroyed.
    QObject::connect(button, &QRadioButton::toggled, button,
                     [handler = std::move(handler)](bool checked) {
                         if (checked)
                             handler();
                     });
}

// Clears every button of a set of radio buttons, which auto-exclusive buttons do not allow
// one by one.
void uncheckAll(std::initializer_list<QRadioButton *> buttons)
{
    for (QRadioButton *b : buttons) {
        // With auto-exclusion on, Qt refuses to uncheck the checked button of a group, so it is
        // switched off around the change and put back afterwards. The toggled signal this raises
        // carries false, which onChecked() ignores, so no format handler runs.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// The colour and font buttons are small squares; their captions ("M Back", "M Days") fit in
// a smaller type without padding.
void fitCaption(QToolButton *button)
{
    QFont small = button->font();
    small.setPixelSize(10);
    button->setFont(small);
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
}

// Draws a filled rectangle with a black outline, used as the icon of a colour button. The size is
// the same 22 by 12 that createColorFontsPage() sets as icon size, so the picture is not scaled.
QPixmap swatch(const QColor &color)
{
    QPixmap p(22, 12);
    p.fill(color);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    // A one pixel pen draws the right and bottom edges at x + width and y + height. A rectangle of
    // 21 by 11 therefore covers columns 0 to 21 and rows 0 to 11, the whole pixmap; the full 22 by
    // 12 would put these edges outside it.
    painter.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return p;
}

// One row for a button of the colour bar or the font bar: where the dialog keeps the button, its
// texts and the calendar property it edits. The texts are literals, so the pointers stay valid for
// the handlers that keep them.
struct ColorButton
{
    // A pointer to the dialog's member, so that one loop can create the buttons and still fill the
    // separate public fields.
    QToolButton *TfrmOptions::*member;
    const char *name;
    const char *caption;
    const char *hint;
    // The Qt property name on the calendar, matched with its exact upper and lower case.
    // QObject::setProperty() does not stop at an unknown name but stores a dynamic property of
    // that name, so a misspelling here would leave the calendar's look unchanged.
    const char *property;
};

// The row order is the order of the buttons on the bar. refreshColorSwatches() walks the same
// table, so a colour added here gets its button, its dialog and its swatch without further code.
const ColorButton kColorButtons[] = {
    {&TfrmOptions::btnCalColor, "btnCalColor", QT_TRANSLATE_NOOP("TfrmOptions", "Cal"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar color..."), "CalendarColor"},
    {&TfrmOptions::btnBackColor, "btnBackColor", QT_TRANSLATE_NOOP("TfrmOptions", "Back"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change background color..."), "BackColor"},
    {&TfrmOptions::btnForeColor, "btnForeColor", QT_TRANSLATE_NOOP("TfrmOptions", "Fore"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change foreground color..."), "ForeColor"},
    {&TfrmOptions::btnHighColor, "btnHighColor", QT_TRANSLATE_NOOP("TfrmOptions", "High"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change highlight color..."), "HighlightBackColor"},
    {&TfrmOptions::btnBorderColor, "btnBorderColor", QT_TRANSLATE_NOOP("TfrmOptions", "Border"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change border color..."), "BorderColor"},
    {&TfrmOptions::btnMarkedBackColor, "btnMarkedBackColor",
     QT_TRANSLATE_NOOP("TfrmOptions", "M Back"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change marked back color..."), "BackColorMarked"},
    {&TfrmOptions::btnNavKeysBack, "btnNavKeysBack", QT_TRANSLATE_NOOP("TfrmOptions", "Nav"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change navigation keys color..."), "NavBackColor"},
    {&TfrmOptions::btn3DLight, "btn3DLight", QT_TRANSLATE_NOOP("TfrmOptions", "3D L"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change 3D light color..."), "ThreeDLightColor"},
    {&TfrmOptions::btn3DShadow, "btn3DShadow", QT_TRANSLATE_NOOP("TfrmOptions", "3D S"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change 3D shadow color..."), "ThreeDShadowColor"},
};

// Here the property is the font's own. chooseCalendarFont() adds "Color" to it to find the
// matching colour, so a new row needs both properties on the calendar.
const ColorButton kFontButtons[] = {
    {&TfrmOptions::btnFontMonth, "btnFontMonth", QT_TRANSLATE_NOOP("TfrmOptions", "Month"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar month font..."), "FontMonth"},
    {&TfrmOptions::btnFontYear, "btnFontYear", QT_TRANSLATE_NOOP("TfrmOptions", "Year"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar year font..."), "FontYear"},
    {&TfrmOptions::btnFontDay, "btnFontDay", QT_TRANSLATE_NOOP("TfrmOptions", "Day"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar day font..."), "FontDay"},
    {&TfrmOptions::btnFontNavKeys, "btnFontNavKeys", QT_TRANSLATE_NOOP("TfrmOptions", "N Key"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change navigation keys font..."), "FontNav"},
    {&TfrmOptions::btnFontDayTitle, "btnFontDayTitle", QT_TRANSLATE_NOOP("TfrmOptions", "Title"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change day title font..."), "FontDayTitle"},
    {&TfrmOptions::btnFontHighlight, "btnFontHighlight", QT_TRANSLATE_NOOP("TfrmOptions", "High"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change highlighted day font..."), "FontHighLight"},
    {&TfrmOptions::btnFontMarkedDays, "btnFontMarkedDays",
     QT_TRANSLATE_NOOP("TfrmOptions", "M Days"),
     QT_TRANSLATE_NOOP("TfrmOptions", "Change marked days font..."), "FontMarked"},
};

// The File menu's page items in page order, with the captions of their pages.
struct PageItem
{
    QAction *TfrmOptions::*member;
    // The untranslated caption that is passed to addPage() and setActivePage(), not the text of
    // the menu item. The two can differ: the item mniMisc reads "&Miscellaneous" while its page is
    // "&Misc".
    const char *page;
};

// The position of a row is also the index of its page, because nbkOptionsChange() uses the page
// index to pick the item to check. Languages, for example, is row 4 and is the fifth page the
// constructor creates. A page that is added or moved must change in both places.
const PageItem kPageItems[] = {
    {&TfrmOptions::mniGeneral, "&General"},        {&TfrmOptions::mniControl, "Control &Bar"},
    {&TfrmOptions::mniColorFonts, "Color &Fonts"}, {&TfrmOptions::mniMisc, "&Misc"},
    {&TfrmOptions::mniLanguage, "&Languages"},     {&TfrmOptions::mniTitle, "&Title Bar"},
    {&TfrmOptions::mniDayText, "&Day Text"},
};

// The way back from toAnsiLines(): the name helpers work on lists of ANSI strings, while the
// calendar takes and returns QStringLists. The order is kept, so an index means the same name in
// both forms.
QStringList toQStringList(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list << fromAnsi(line);
    return list;
}

// The calendar's whole list is converted, not just the name that changes, because the calendar's
// setters take complete lists.
std::vector<std::string> toAnsiLines(const QStringList &list)
{
    std::vector<std::string> lines;
    for (const QString &line : list)
        lines.push_back(toAnsi(line));
    return lines;
}

} // namespace

// The host's calendar must exist before this call, since the colour page already reads its colours
// while it is created. The handlers also use the host's clock, edits and menu switches without a
// test, so these must be set and must outlive the dialog; the callbacks, dayNumberAlign and
// dialogOwner are tested and may be left out.
TfrmOptions::TfrmOptions(OptionsHost host, QWidget *parent)
    : QDialog(parent)
    , host_(std::move(host))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Dayvex Preferences"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Creates barMainMenu, which the next line puts into the layout, and the page items that the
    // notebook handler checks later.
    createMenuBar();
    outer->addWidget(barMainMenu);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlOptions"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 0, 4, 4);
    barOptions = new TSpeedBar(panel);
    barOptions->setObjectName(QStringLiteral("barOptions"));
    barOptions->setOptions(TSpeedBar::sbFlatBtns);
    btnOK =
        barOptions->addButton(QStringLiteral("Options"), QStringLiteral("btnOK"),
                              tr("Close Preferences"), tr("Close preferences - return to Dayvex"),
                              style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnOK->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnOK->setFixedSize(140, 26);
    panelLayout->addWidget(barOptions);

    nbkOptions = named(new Notebook(panel), "nbkOptions");
    // The order of these calls gives the pages their indexes and must follow kPageItems. The
    // notebook has to exist first, because each page is created as its child.
    createGeneralPage();
    createControlBarPage();
    createColorFontsPage();
    createMiscPage();
    createLanguagesPage();
    createTitleBarPage();
    createDayTextPage();
    panelLayout->addWidget(nbkOptions, 1);
    outer->addWidget(panel, 1);

    // The initially checked buttons are set once every button sits in its group: before that,
    // buttons of different groups were siblings and would uncheck one another.
    for (QRadioButton *b : {rad12Hour, radButtonHintsTrue, radCBarNormal, radCBarBottom, radEnglish,
                            radMonthYear, radFormat2, radHorLeft, radVerTop})
        b->setChecked(true);
    // A settings file without a language choice shows the names of the interface language.
    switch (calendarLanguageFor(interfaceLanguage().toStdString())) {
    case CalendarLanguage::Spanish:
        radSpanish->setChecked(true);
        break;
    case CalendarLanguage::French:
        radFrench->setChecked(true);
        break;
    case CalendarLanguage::German:
        radGerman->setChecked(true);
        break;
    // radEnglish was already checked with the other initial buttons above.
    case CalendarLanguage::English:
        break;
    }

    // Handlers are connected once every control holds its initial value, so creating the
    // dialog changes nothing in the main window.
    connectHandlers();
    resize(580, 370);
    // Created after the handlers are connected. Restoring happens when the dialog is shown and
    // sets differing values like a user's change, and it is the connected handlers that bring
    // those values to the calendar and the clock.
    strOptions = new FormStorage(this, QStringLiteral("Preferences"), preferencesProperties());
}

// A dialog destroyed without having been closed still stores its settings once.
TfrmOptions::~TfrmOptions()
{
    // This has to happen in the destructor's body, while the controls whose values are stored
    // still exist; Qt deletes the child widgets later, in the base class destructor. If the
    // settings were already stored since the last restore, the call stores nothing.
    strOptions->storePending(true);
}

// Creates the actions, then the menus, then the bar with a drop-down button for each menu. The
// actions belong to the dialog and not to a menu, and their handlers are connected later in
// connectHandlers().
void TfrmOptions::createMenuBar()
{
    pumFile = new QMenu(tr("File"), this);
    pumFile->setObjectName(QStringLiteral("pumFile"));
    mniGeneral = menuItem(this, "mniGeneral", QT_TRANSLATE_NOOP("TfrmOptions", "&General"),
                          QT_TRANSLATE_NOOP("TfrmOptions", "General preferences"));
    mniControl = menuItem(this, "mniControl", QT_TRANSLATE_NOOP("TfrmOptions", "Control &Bar"),
                          QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar control bar"));
    mniColorFonts =
        menuItem(this, "mniColorFonts", QT_TRANSLATE_NOOP("TfrmOptions", "Color &Fonts"),
                 QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar colors and fonts"));
    mniMisc = menuItem(this, "mniMisc", QT_TRANSLATE_NOOP("TfrmOptions", "&Miscellaneous"),
                       QT_TRANSLATE_NOOP("TfrmOptions", "Change miscellaneous preferences"));
    mniLanguage = menuItem(this, "mniLanguage", QT_TRANSLATE_NOOP("TfrmOptions", "&Languages"),
                           QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar display languages"));
    mniTitle = menuItem(this, "mniTitle", QT_TRANSLATE_NOOP("TfrmOptions", "&Title Bar"),
                        QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar title bar"));
    mniDayText = menuItem(this, "mniDayText", QT_TRANSLATE_NOOP("TfrmOptions", "&Day Text"),
                          QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar day text display"));
    // The members must all be assigned by now, as the loop reads them through the table. The items
    // are checkable but are not in an action group, so nbkOptionsChange() is what keeps a single
    // one checked.
    for (const PageItem &item : kPageItems) {
        QAction *a = this->*item.member;
        a->setCheckable(true);
        pumFile->addAction(a);
    }
    // The first page is the one shown at the start. The change signal is not connected yet, so the
    // mark is set by hand.
    mniGeneral->setChecked(true);
    mniBar1 = pumFile->addSeparator();
    mniBar1->setObjectName(QStringLiteral("mniBar1"));
    mniClose = menuItem(this, "mniClose", QT_TRANSLATE_NOOP("TfrmOptions", "&Close"),
                        QT_TRANSLATE_NOOP("TfrmOptions", "Close Dayvex preferences"));
    pumFile->addAction(mniClose);

    const ToolBarMenu toolBar =
        createToolBarMenu(this, QStringLiteral("pumToolBar"), tr("Tool Bar"));
    // setToolBarStyle() keeps the check marks of the two items opposite to each other.
    pumToolBar = toolBar.menu;
    mniExplore = toolBar.explore;
    mniStandard = toolBar.standard;

    barMainMenu = new QToolBar(this);
    barMainMenu->setObjectName(QStringLiteral("barMainMenu"));
    barMainMenu->setMovable(false);
    // Hides the small arrow that Qt draws on a tool button with a menu.
    barMainMenu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // Builds one drop-down button on the menu bar. Name, caption and hint come in untranslated;
    // the menu must already exist, and barMainMenu must too, because it becomes the button's
    // parent.
    auto dropDown = [this](const char *name, const char *caption, const char *hint, QMenu *menu) {
        auto *b = named(new QToolButton(barMainMenu), name, hint);
        b->setText(ui(caption));
        b->setMenu(menu);
        // The menu opens on the press itself, so the button needs no click handler.
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedSize(95, 22);
        b->setAutoRaise(true);
        barMainMenu->addWidget(b);
        releaseWhenMenuCloses(b);
        return b;
    };
    btnFile = dropDown("btnFile", QT_TRANSLATE_NOOP("TfrmOptions", "File"),
                       QT_TRANSLATE_NOOP("TfrmOptions", "File menu..."), pumFile);
    btnToolBar = dropDown("btnToolBar", QT_TRANSLATE_NOOP("TfrmOptions", "Tool Bar"),
                          QT_TRANSLATE_NOOP("TfrmOptions", "Tool bar menu..."), pumToolBar);
}

// Creates the clock, hint and alarm controls. The buttons start as children of the page and are
// moved by radioGroup() into two boxes, which makes the clock choice and the hint choice
// independent of each other.
void TfrmOptions::createGeneralPage()
{
    auto *page = new QWidget(nbkOptions);
    rad12Hour = radio(page, "rad12Hour", QT_TRANSLATE_NOOP("TfrmOptions", "12 Hour"),
                      QT_TRANSLATE_NOOP("TfrmOptions", "Set time to a 12 hour clock"));
    rad24Hour = radio(page, "rad24Hour", QT_TRANSLATE_NOOP("TfrmOptions", "24 Hour"),
                      QT_TRANSLATE_NOOP("TfrmOptions", "Set time to a 24 hour clock"));
    radButtonHintsTrue =
        radio(page, "radButtonHintsTrue", QT_TRANSLATE_NOOP("TfrmOptions", "Turned On"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Turn button hints on"));
    radButtonHintsFalse =
        radio(page, "radButtonHintsFalse", QT_TRANSLATE_NOOP("TfrmOptions", "Turned Off"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Turn button hints off"));

    auto *alarm = new QGroupBox(tr("Alarm"), page);
    auto *alarmLayout = new QVBoxLayout(alarm);
    alarmLayout->addWidget(new QLabel(tr("Set alarm before appointment:"), alarm));
    // Hours and minutes are two parts of one lead time. spnHoursChange() joins them, so the
    // largest value is 24 * 60 + 59 = 1499 minutes.
    spnHours = spin(alarm, "spnHours", 0, 24, 0);
    spnMinutes = spin(alarm, "spnMinutes", 0, 59, 0);
    alarmLayout->addLayout(labelled(QT_TRANSLATE_NOOP("TfrmOptions", "Hours:"), spnHours));
    alarmLayout->addLayout(labelled(QT_TRANSLATE_NOOP("TfrmOptions", "Minutes:"), spnMinutes));
    chkRemindClosed =
        check(alarm, "chkRemindClosed",
              QT_TRANSLATE_NOOP("TfrmOptions", "Remind me when Dayvex is closed"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Show reminders as desktop notifications while no "
                                               "Dayvex window is open"));
    alarmLayout->addWidget(chkRemindClosed);
    // QAbstractButton emits clicked for a click by the user or through click(), but not for
    // setChecked(). The flag therefore stays as it is when code merely shows the current state in
    // the box.
    connect(chkRemindClosed, &QCheckBox::clicked, this, [this] { remindSwitchClicked_ = true; });
    alarmLayout->addStretch(1);

    auto *layout = new QGridLayout(page);
    layout->addWidget(
        radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Time"), {rad12Hour, rad24Hour}), 0, 0);
    layout->addWidget(radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Button Hints"),
                                 {radButtonHintsTrue, radButtonHintsFalse}),
                      0, 1);
    layout->addWidget(alarm, 1, 0, 1, 2);
    // Row 2 stays empty and takes the spare height, so the groups above it stay at the top of the
    // page. The other pages do the same with the first row they leave unused.
    layout->setRowStretch(2, 1);
    // The first caption is the page's name for the program and stays English in any interface
    // language, because kPageItems and setActivePage() use it. The second one is the translated
    // text for the user.
    nbkOptions->addPage(page, QStringLiteral(QT_TRANSLATE_NOOP("TfrmOptions", "&General")),
                        tr(QT_TRANSLATE_NOOP("TfrmOptions", "&General")));
}

// Creates the controls for the style, the buttons, the place, the height and the hints of the
// calendar's control bar. Initial values set here reach no handler, as connectHandlers() runs
// later.
void TfrmOptions::createControlBarPage()
{
    auto *page = new QWidget(nbkOptions);
    radCBarNormal =
        radio(page, "radCBarNormal", QT_TRANSLATE_NOOP("TfrmOptions", "Normal"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Display a normal calendar control bar"));
    radCBarAdvanced =
        radio(page, "radCBarAdvanced", QT_TRANSLATE_NOOP("TfrmOptions", "Advanced"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Display advanced calendar control bar"));
    radCBarNone = radio(page, "radCBarNone", QT_TRANSLATE_NOOP("TfrmOptions", "None"),
                        QT_TRANSLATE_NOOP("TfrmOptions", "Remove control bar from calendar"));
    auto *styleGroup = radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Control Bar Style"),
                                  {radCBarNormal, radCBarAdvanced, radCBarNone});
    // The range 0 to 2 is what edtCBarButtonsChange() relies on when it turns the number into the
    // visibility of two buttons.
    edtCBarButtons =
        spin(styleGroup, "edtCBarButtons", 0, 2, 0,
             QT_TRANSLATE_NOOP("TfrmOptions",
                               "Determine number of advance buttons in calendar control bar"));
    // The cast holds because radioGroup() gives its box a QVBoxLayout.
    auto *styleLayout = static_cast<QVBoxLayout *>(styleGroup->layout());
    // The layout holds three radio buttons and the stretch, four items, so the new row goes in at
    // index 3. Appending it would put it below the stretch, at the bottom of the box.
    styleLayout->insertLayout(
        styleLayout->count() - 1,
        labelled(QT_TRANSLATE_NOOP("TfrmOptions", "Buttons"), edtCBarButtons));

    chkCBarHints =
        check(page, "chkCBarHints", QT_TRANSLATE_NOOP("TfrmOptions", "Control Bar Hints"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Turn calendar control bar hints on or off"));
    chkCBarHints->setChecked(true);
    radCBarTop = radio(page, "radCBarTop", QT_TRANSLATE_NOOP("TfrmOptions", "Top"),
                       QT_TRANSLATE_NOOP("TfrmOptions", "Position control bar at top of calendar"));
    radCBarBottom =
        radio(page, "radCBarBottom", QT_TRANSLATE_NOOP("TfrmOptions", "Bottom"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Position control bar at bottom of calendar"));
    edtCBarHeight = spin(page, "edtCBarHeight", 1, 99, 36,
                         QT_TRANSLATE_NOOP("TfrmOptions", "Set calendar control bar height"));

    auto *layout = new QGridLayout(page);
    layout->addWidget(styleGroup, 0, 0, 2, 1);
    layout->addWidget(radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Control Bar Position"),
                                 {radCBarTop, radCBarBottom}),
                      0, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(chkCBarHints);
    right->addWidget(new QLabel(tr("Control Bar Height"), page));
    right->addWidget(edtCBarHeight);
    right->addStretch(1);
    layout->addLayout(right, 1, 1);
    layout->setRowStretch(2, 1);
    nbkOptions->addPage(page, QStringLiteral(QT_TRANSLATE_NOOP("TfrmOptions", "Control &Bar")),
                        tr(QT_TRANSLATE_NOOP("TfrmOptions", "Control &Bar")));
}

// Fills the colour bar and the font bar from their tables. The buttons' actions are connected here
// and not in connectHandlers(), because the property name each one needs is at hand in the loop.
void TfrmOptions::createColorFontsPage()
{
    auto *page = new QWidget(nbkOptions);
    auto *layout = new QVBoxLayout(page);

    auto *colors = new QGroupBox(tr("Colors"), page);
    auto *colorsLayout = new QVBoxLayout(colors);
    barColors = new TSpeedBar(colors);
    barColors->setObjectName(QStringLiteral("barColors"));
    barColors->setOptions(TSpeedBar::sbFlatBtns);
    barColors->setButtonSize(QSize(38, 38));
    for (const ColorButton &b : kColorButtons) {
        QToolButton *button = barColors->addButton(
            QStringLiteral("Colors"), QString::fromLatin1(b.name), ui(b.caption), ui(b.hint));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(22, 12));
        fitCaption(button);
        this->*b.member = button;
        // Copies the pointer out of the row for the lambda. It points to a string literal, so it
        // is still valid when the button is clicked long after this loop.
        const char *property = b.property;
        // Listens to the button's default action. refreshColorSwatches() sets the swatch on that
        // same action, and the button shows the icon of its default action.
        connect(button->defaultAction(), &QAction::triggered, this,
                [this, property] { chooseCalendarColor(property); });
    }
    colorsLayout->addWidget(barColors);
    layout->addWidget(colors);

    auto *fonts = new QGroupBox(tr("Fonts"), page);
    auto *fontsLayout = new QVBoxLayout(fonts);
    barFonts = new TSpeedBar(fonts);
    barFonts->setObjectName(QStringLiteral("barFonts"));
    barFonts->setOptions(TSpeedBar::sbFlatBtns);
    barFonts->setButtonSize(QSize(40, 40));
    for (const ColorButton &b : kFontButtons) {
        QToolButton *button = barFonts->addButton(
            QStringLiteral("Fonts"), QString::fromLatin1(b.name), ui(b.caption), ui(b.hint));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        fitCaption(button);
        this->*b.member = button;
        const char *property = b.property;
        connect(button->defaultAction(), &QAction::triggered, this,
                [this, property] { chooseCalendarFont(property); });
    }
    fontsLayout->addWidget(barFonts);
    layout->addWidget(fonts);
    layout->addStretch(1);
    // Runs after the loops have filled the button members and gives the colour buttons their first
    // swatches from the calendar's present colours.
    refreshColorSwatches();
    nbkOptions->addPage(page, QStringLiteral(QT_TRANSLATE_NOOP("TfrmOptions", "Color &Fonts")),
                        tr(QT_TRANSLATE_NOOP("TfrmOptions", "Color &Fonts")));
}

// Creates the check boxes and spin edits for the calendar's frame, day titles and first weekday.
// Their ranges, 1 to 3 letters and days 0 to 6, are the limits of what the handlers pass to the
// calendar.
void TfrmOptions::createMiscPage()
{
    auto *page = new QWidget(nbkOptions);
    chkThreeD = check(page, "chkThreeD", QT_TRANSLATE_NOOP("TfrmOptions", "Three D"),
                      QT_TRANSLATE_NOOP("TfrmOptions", "Display calendar as 2 or 3-D"));
    chkThreeD->setChecked(true);
    chkShowBorder = check(page, "chkShowBorder", QT_TRANSLATE_NOOP("TfrmOptions", "Border"),
                          QT_TRANSLATE_NOOP("TfrmOptions", "Display border around calendar"));
    chkShowDayTitles =
        check(page, "chkShowDayTitles", QT_TRANSLATE_NOOP("TfrmOptions", "Day Titles"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Show day titles on calendar"));
    chkShowDayTitles->setChecked(true);
    chkShowDayBorder =
        check(page, "chkShowDayBorder", QT_TRANSLATE_NOOP("TfrmOptions", "Day Border"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Show border around day titles"));
    spnLetters = spin(page, "spnLetters", 1, 3, 3,
                      QT_TRANSLATE_NOOP("TfrmOptions", "Choose number of letters in day titles"));
    spnWeekStarts =
        spin(page, "spnWeekStarts", 0, 6, 0,
             QT_TRANSLATE_NOOP("TfrmOptions", "Choose which day of the week to start calendar on"));

    auto *layout = new QGridLayout(page);
    layout->addWidget(chkThreeD, 0, 0);
    layout->addWidget(chkShowBorder, 1, 0);
    layout->addWidget(chkShowDayTitles, 2, 0);
    layout->addWidget(chkShowDayBorder, 3, 0);
    layout->addLayout(
        labelled(QT_TRANSLATE_NOOP("TfrmOptions", "Letters in Day Title:"), spnLetters), 0, 1);
    layout->addLayout(
        labelled(QT_TRANSLATE_NOOP("TfrmOptions", "Start week on (0-6):"), spnWeekStarts), 1, 1);
    layout->setRowStretch(4, 1);
    nbkOptions->addPage(page, QStringLiteral(QT_TRANSLATE_NOOP("TfrmOptions", "&Misc")),
                        tr(QT_TRANSLATE_NOOP("TfrmOptions", "&Misc")));
}

// Creates the language choice and a second notebook with one edit for each month and weekday name.
// The edits hold the custom names and keep them while another language is chosen.
void TfrmOptions::createLanguagesPage()
{
    auto *page = new QWidget(nbkOptions);
    radEnglish = radio(page, "radEnglish", QT_TRANSLATE_NOOP("TfrmOptions", "English"),
                       QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar to English"));
    radSpanish = radio(page, "radSpanish", QT_TRANSLATE_NOOP("TfrmOptions", "Spanish"),
                       QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar to Spanish"));
    radFrench = radio(page, "radFrench", QT_TRANSLATE_NOOP("TfrmOptions", "French"),
                      QT_TRANSLATE_NOOP("TfrmOptions", "Change Calendar to French"));
    radGerman = radio(page, "radGerman", QT_TRANSLATE_NOOP("TfrmOptions", "German"),
                      QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar to German"));
    radCustom = radio(page, "radCustom", QT_TRANSLATE_NOOP("TfrmOptions", "Custom"),
                      QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar to custom language"));

    nbkCustom = named(new Notebook(page), "nbkCustom");
    // One row of a name page: the dialog member that gets the edit, the object name and the
    // English name, which serves both as translation key of the label and as first content of the
    // edit.
    struct Edit
    {
        QLineEdit *TfrmOptions::*member;
        const char *name;
        const char *label;
    };
    const Edit months1[] = {
        {&TfrmOptions::edtJanuary, "edtJanuary", QT_TRANSLATE_NOOP("TfrmOptions", "January")},
        {&TfrmOptions::edtFebruary, "edtFebruary", QT_TRANSLATE_NOOP("TfrmOptions", "February")},
        {&TfrmOptions::edtMarch, "edtMarch", QT_TRANSLATE_NOOP("TfrmOptions", "March")},
        {&TfrmOptions::edtApril, "edtApril", QT_TRANSLATE_NOOP("TfrmOptions", "April")},
        {&TfrmOptions::edtMay, "edtMay", QT_TRANSLATE_NOOP("TfrmOptions", "May")},
        {&TfrmOptions::edtJune, "edtJune", QT_TRANSLATE_NOOP("TfrmOptions", "June")}};
    const Edit months2[] = {
        {&TfrmOptions::edtJuly, "edtJuly", QT_TRANSLATE_NOOP("TfrmOptions", "July")},
        {&TfrmOptions::edtAugust, "edtAugust", QT_TRANSLATE_NOOP("TfrmOptions", "August")},
        {&TfrmOptions::edtSeptember, "edtSeptember", QT_TRANSLATE_NOOP("TfrmOptions", "September")},
        {&TfrmOptions::edtOctober, "edtOctober", QT_TRANSLATE_NOOP("TfrmOptions", "October")},
        {&TfrmOptions::edtNovember, "edtNovember", QT_TRANSLATE_NOOP("TfrmOptions", "November")},
        {&TfrmOptions::edtDecember, "edtDecember", QT_TRANSLATE_NOOP("TfrmOptions", "December")}};
    const Edit days[] = {
        {&TfrmOptions::edtSunday, "edtSunday", QT_TRANSLATE_NOOP("TfrmOptions", "Sunday")},
        {&TfrmOptions::edtMonday, "edtMonday", QT_TRANSLATE_NOOP("TfrmOptions", "Monday")},
        {&TfrmOptions::edtTuesday, "edtTuesday", QT_TRANSLATE_NOOP("TfrmOptions", "Tuesday")},
        {&TfrmOptions::edtWednesday, "edtWednesday", QT_TRANSLATE_NOOP("TfrmOptions", "Wednesday")},
        {&TfrmOptions::edtThursday, "edtThursday", QT_TRANSLATE_NOOP("TfrmOptions", "Thursday")},
        {&TfrmOptions::edtFriday, "edtFriday", QT_TRANSLATE_NOOP("TfrmOptions", "Friday")},
        {&TfrmOptions::edtSaturday, "edtSaturday", QT_TRANSLATE_NOOP("TfrmOptions", "Saturday")}};
    // Builds one page of the custom notebook from a table of edits, storing each edit in its
    // member so that monthEdits() and dayEdits() can list them afterwards.
    auto addPage = [this](const char *caption, const Edit *edits, std::size_t count) {
        auto *tab = new QWidget(nbkCustom);
        auto *grid = new QGridLayout(tab);
        for (std::size_t i = 0; i < count; ++i) {
            // The edit starts with the English name itself, while its label shows the translated
            // one. Its change handler is not connected yet, so this text does not reach the
            // calendar.
            auto *edit =
                named(new QLineEdit(QString::fromLatin1(edits[i].label), tab), edits[i].name);
            this->*edits[i].member = edit;
            auto *label = new QLabel(ui(edits[i].label), tab);
            label->setBuddy(edit);
            // Fills a column of four rows and then goes on to the right, with a grid column each
            // for label and edit. June has i = 5, so it lands in row 1 with its label in column 2
            // and its edit in column 3.
            const int row = static_cast<int>(i % 4);
            const int col = static_cast<int>(i / 4) * 2;
            grid->addWidget(label, row, col);
            grid->addWidget(edit, row, col + 1);
        }
        grid->setRowStretch(4, 1);
        nbkCustom->addPage(tab, QString::fromLatin1(caption), ui(caption));
    };
    addPage(QT_TRANSLATE_NOOP("TfrmOptions", "Month 1"), months1, std::size(months1));
    addPage(QT_TRANSLATE_NOOP("TfrmOptions", "Month 2"), months2, std::size(months2));
    addPage(QT_TRANSLATE_NOOP("TfrmOptions", "Day"), days, std::size(days));
    // The names can be edited while Custom is chosen; radCustomClick() enables the notebook and
    // the handlers of the built-in languages disable it.
    nbkCustom->setEnabled(false);

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Language"),
                                 {radEnglish, radSpanish, radFrench, radGerman, radCustom}));
    layout->addWidget(nbkCustom, 1);
    nbkOptions->addPage(page, QStringLiteral(QT_TRANSLATE_NOOP("TfrmOptions", "&Languages")),
                        tr(QT_TRANSLATE_NOOP("TfrmOptions", "&Languages")));
}

// Creates the title styles and the date formats as two separate groups, since a format stays
// chosen while another title style is in use.
void TfrmOptions::createTitleBarPage()
{
    auto *page = new QWidget(nbkOptions);
    radTitleNone = radio(page, "radTitleNone", QT_TRANSLATE_NOOP("TfrmOptions", "None"),
                         QT_TRANSLATE_NOOP("TfrmOptions", "No calendar title bar"));
    // The doubled ampersand shows a single one; a lone "&" would mark a keyboard shortcut and
    // disappear from the caption.
    radMonthYear = radio(page, "radMonthYear", QT_TRANSLATE_NOOP("TfrmOptions", "Month && Year"),
                         QT_TRANSLATE_NOOP("TfrmOptions", "Month and year in calendar title bar"));
    radTitleMonth = radio(page, "radTitleMonth", QT_TRANSLATE_NOOP("TfrmOptions", "Month Only"),
                          QT_TRANSLATE_NOOP("TfrmOptions", "Month only in calendar title bar"));
    radTitleYear = radio(page, "radTitleYear", QT_TRANSLATE_NOOP("TfrmOptions", "Year Only"),
                         QT_TRANSLATE_NOOP("TfrmOptions", "Year only in calendar title bar"));
    radFormatted =
        radio(page, "radFormatted", QT_TRANSLATE_NOOP("TfrmOptions", "Formatted"),
              QT_TRANSLATE_NOOP("TfrmOptions", "Use formatted date as calendar title bar display"));

    // The captions of these four buttons are the format strings themselves: radFormatClick()
    // passes the button's text to the calendar. That is why they are not marked for translation,
    // and why a changed caption also changes the calendar's title.
    radFormat1 = radio(page, "radFormat1", "MMMM D, YYYY");
    radFormat2 = radio(page, "radFormat2", "MM-DD-YY");
    radFormat3 = radio(page, "radFormat3", "DDDD, MMMM D");
    radFormat4 = radio(page, "radFormat4", "MM-DD-YYYY");
    grpDateFormat = radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Date Format"),
                               {radFormat1, radFormat2, radFormat3, radFormat4});
    grpDateFormat->setObjectName(QStringLiteral("grpDateFormat"));
    // Shares the box with the format buttons, so setTitleStyle() enables and disables it together
    // with them.
    edtCustomDate =
        named(new QLineEdit(QStringLiteral("MMM, D, YYYY"), grpDateFormat), "edtCustomDate");
    auto *formatLayout = static_cast<QVBoxLayout *>(grpDateFormat->layout());
    auto *custom = new QHBoxLayout;
    custom->addWidget(new QLabel(tr("Custom:"), grpDateFormat));
    custom->addWidget(edtCustomDate, 1);
    // Four buttons and the stretch make five items, so the custom row goes in at index 4, between
    // the last format and the stretch.
    formatLayout->insertLayout(formatLayout->count() - 1, custom);

    spnBarHeight = spin(page, "spnBarHeight", 0, 100, 27,
                        QT_TRANSLATE_NOOP("TfrmOptions", "Change calendar title bar height"));

    auto *layout = new QGridLayout(page);
    layout->addWidget(
        radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Title Bar Style"),
                   {radTitleNone, radMonthYear, radTitleMonth, radTitleYear, radFormatted}),
        0, 0);
    layout->addWidget(grpDateFormat, 0, 1);
    layout->addLayout(labelled(QT_TRANSLATE_NOOP("TfrmOptions", "Title Bar Height:"), spnBarHeight),
                      1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    nbkOptions->addPage(page, QStringLiteral(QT_TRANSLATE_NOOP("TfrmOptions", "&Title Bar")),
                        tr(QT_TRANSLATE_NOOP("TfrmOptions", "&Title Bar")));
}

// Creates two independent groups, so one horizontal and one vertical position are chosen at the
// same time. These buttons have no hints.
void TfrmOptions::createDayTextPage()
{
    auto *page = new QWidget(nbkOptions);
    radHorLeft = radio(page, "radHorLeft", QT_TRANSLATE_NOOP("TfrmOptions", "Left"));
    radHorCenter = radio(page, "radHorCenter", QT_TRANSLATE_NOOP("TfrmOptions", "Center"));
    radHorRight = radio(page, "radHorRight", QT_TRANSLATE_NOOP("TfrmOptions", "Right"));
    radVerTop = radio(page, "radVerTop", QT_TRANSLATE_NOOP("TfrmOptions", "Top"));
    radVerCenter = radio(page, "radVerCenter", QT_TRANSLATE_NOOP("TfrmOptions", "Center"));
    radVerBottom = radio(page, "radVerBottom", QT_TRANSLATE_NOOP("TfrmOptions", "Bottom"));
    auto *layout = new QGridLayout(page);
    layout->addWidget(radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Horizontal"),
                                 {radHorLeft, radHorCenter, radHorRight}),
                      0, 0);
    layout->addWidget(radioGroup(page, QT_TRANSLATE_NOOP("TfrmOptions", "Vertical"),
                                 {radVerTop, radVerCenter, radVerBottom}),
                      0, 1);
    layout->setRowStretch(1, 1);
    nbkOptions->addPage(page, QStringLiteral(QT_TRANSLATE_NOOP("TfrmOptions", "&Day Text")),
                        tr(QT_TRANSLATE_NOOP("TfrmOptions", "&Day Text")));
}

// Lists the month edits in calendar order. The position is the index of the name in the calendar's
// list, January 0 to December 11, and the other methods rely on it. The pointers are filled by
// createLanguagesPage(), so that must have run.
std::vector<QLineEdit *> TfrmOptions::monthEdits() const
{
    return {edtJanuary, edtFebruary, edtMarch,     edtApril,   edtMay,      edtJune,
            edtJuly,    edtAugust,   edtSeptember, edtOctober, edtNovember, edtDecember};
}

// Lists the weekday edits from Sunday as index 0 to Saturday as index 6, the same positions as in
// the calendar's day titles. The first day chosen for the week does not change this order.
std::vector<QLineEdit *> TfrmOptions::dayEdits() const
{
    return {edtSunday, edtMonday, edtTuesday, edtWednesday, edtThursday, edtFriday, edtSaturday};
}

// --- handlers ------------------------------------------------------------------------------------

void TfrmOptions::connectHandlers()
{
    // Menu tool bar and close button.
    for (const PageItem &item : kPageItems) {
        // The lambda keeps its own copy of the caption, as this variable ends with the loop step.
        const QString page = QString::fromLatin1(item.page);
        // Uses triggered and not toggled: nbkOptionsChange() checks and unchecks these items with
        // setChecked(), which raises toggled but not triggered, so the handler does not call
        // itself.
        connect(this->*item.member, &QAction::triggered, this, [this, page] {
            nbkOptions->setActivePage(page);
            // A page that is shown already raises no change, but its item was unchecked by
            // the click.
            nbkOptionsChange(nbkOptions->currentIndex());
        });
    }
    // Connected after the pages were added, so adding them did not run the handler.
    connect(nbkOptions, &QTabWidget::currentChanged, this, &TfrmOptions::nbkOptionsChange);
    connect(mniClose, &QAction::triggered, this, &TfrmOptions::btnOKClick);
    connect(btnOK->defaultAction(), &QAction::triggered, this, &TfrmOptions::btnOKClick);
    connect(mniExplore, &QAction::triggered, this, &TfrmOptions::mniExploreClick);
    connect(mniStandard, &QAction::triggered, this, &TfrmOptions::mniStandardClick);

    // A radio button runs its click handler whenever it becomes checked, a check box whenever
    // its state changes, an edit or spin edit whenever its text changes: whether the user or a
    // restored setting made the change.
    struct Click
    {
        QRadioButton *button;
        void (TfrmOptions::*handler)();
    };
    const Click clicks[] = {
        {rad12Hour, &TfrmOptions::rad12HourClick},
        {rad24Hour, &TfrmOptions::rad24HourClick},
        {radButtonHintsTrue, &TfrmOptions::radButtonHintsTrueClick},
        {radButtonHintsFalse, &TfrmOptions::radButtonHintsFalseClick},
        {radCBarNormal, &TfrmOptions::radCBarNormalClick},
        {radCBarNone, &TfrmOptions::radCBarNoneClick},
        {radCBarAdvanced, &TfrmOptions::radCBarAdvancedClick},
        {radCBarTop, &TfrmOptions::radCBarTopClick},
        {radCBarBottom, &TfrmOptions::radCBarBottomClick},
        {radEnglish, &TfrmOptions::radEnglishClick},
        {radSpanish, &TfrmOptions::radSpanishClick},
        {radFrench, &TfrmOptions::radFrenchClick},
        {radGerman, &TfrmOptions::radGermanClick},
        {radCustom, &TfrmOptions::radCustomClick},
        {radTitleNone, &TfrmOptions::radTitleNoneClick},
        {radMonthYear, &TfrmOptions::radMonthYearClick},
        {radTitleMonth, &TfrmOptions::radTitleMonthClick},
        {radTitleYear, &TfrmOptions::radTitleYearClick},
        {radFormatted, &TfrmOptions::radFormattedClick},
        {radHorLeft, &TfrmOptions::radHorLeftClick},
        {radHorCenter, &TfrmOptions::radHorCenterClick},
        {radHorRight, &TfrmOptions::radHorRightClick},
        {radVerTop, &TfrmOptions::radVerTopClick},
        {radVerCenter, &TfrmOptions::radVerCenterClick},
        {radVerBottom, &TfrmOptions::radVerBottomClick},
    };
    for (const Click &c : clicks) {
        // Copies the member pointer, because the lambda outlives the local table.
        const auto handler = c.handler;
        onChecked(c.button, [this, handler] { (this->*handler)(); });
    }
    // These share one handler that is given the button, since the button's text is the value to
    // apply.
    for (QRadioButton *format : {radFormat1, radFormat2, radFormat3, radFormat4})
        onChecked(format, [this, format] { radFormatClick(format); });

    struct Toggle
    {
        QCheckBox *box;
        void (TfrmOptions::*handler)();
    };
    const Toggle toggles[] = {
        {chkCBarHints, &TfrmOptions::chkCBarHintsClick},
        {chkThreeD, &TfrmOptions::chkThreeDClick},
        {chkShowBorder, &TfrmOptions::chkShowBorderClick},
        {chkShowDayTitles, &TfrmOptions::chkShowDayTitlesClick},
        {chkShowDayBorder, &TfrmOptions::chkShowDayBorderClick},
    };
    // The signal's bool is dropped; the handlers read the state from the box, which already has
    // its new value when toggled is emitted.
    for (const Toggle &t : toggles)
        connect(t.box, &QCheckBox::toggled, this, t.handler);

    struct Change
    {
        QSpinBox *spin;
        void (TfrmOptions::*handler)();
    };
    // Hours and minutes have the same handler because the main window gets them as one number.
    const Change changes[] = {
        {spnHours, &TfrmOptions::spnHoursChange},
        {spnMinutes, &TfrmOptions::spnHoursChange},
        {edtCBarButtons, &TfrmOptions::edtCBarButtonsChange},
        {edtCBarHeight, &TfrmOptions::edtCBarHeightChange},
        {spnLetters, &TfrmOptions::spnLettersChange},
        {spnWeekStarts, &TfrmOptions::spnWeekStartsChange},
        {spnBarHeight, &TfrmOptions::spnBarHeightChange},
    };
    for (const Change &c : changes)
        connect(c.spin, &QSpinBox::valueChanged, this, c.handler);
    // Unlike textEdited, textChanged is also emitted for a text set by code, which is what lets a
    // restored text take effect.
    connect(edtCustomDate, &QLineEdit::textChanged, this, &TfrmOptions::edtCustomDateChange);
    connect(edtSunday, &QLineEdit::textChanged, this, &TfrmOptions::edtSundayChange);

    // Entering the custom date edit, and leaving a custom name edit (Sunday's applies at every
    // change instead).
    edtCustomDate->installEventFilter(this);
    // Month names and the weekdays after Sunday reach the calendar when their edit loses the
    // focus. Texts that the storage restores raise no focus event, so these names get there
    // through radCustomClick() when the dialog is shown with Custom chosen.
    for (QLineEdit *edit : monthEdits())
        edit->installEventFilter(this);
    for (QLineEdit *edit : dayEdits())
        if (edit != edtSunday)
            edit->installEventFilter(this);
}

// --- General -------------------------------------------------------------------------------------

void TfrmOptions::rad12HourClick()
{
    host_.cloMain->setTwelveHour(true);
}

void TfrmOptions::rad24HourClick()
{
    host_.cloMain->setTwelveHour(false);
}

void TfrmOptions::radButtonHintsTrueClick()
{
    // The callback is optional; calling an empty std::function would throw.
    if (host_.showHints)
        host_.showHints(true);
}

void TfrmOptions::radButtonHintsFalseClick()
{
    if (host_.showHints)
        host_.showHints(false);
}

void TfrmOptions::spnHoursChange()
{
    // Writes the lead time in minutes as text: 2 hours and 15 minutes become "135". Either spin
    // edit can start this, and the other one's present value is read along with it.
    host_.edtSpin->setText(QString::number(spnHours->value() * 60 + spnMinutes->value()));
}

// --- Control Bar ---------------------------------------------------------------------------------

void TfrmOptions::radCBarNormalClick()
{
    host_.calMain->setControlBarStyle(cbsNormal);
}

void TfrmOptions::radCBarNoneClick()
{
    host_.calMain->setControlBarStyle(cbsNone);
}

// Selecting this style also applies the number of buttons, since a change of edtCBarButtons has no
// effect on the buttons while another style is chosen. The radio button is already checked when
// its handler runs, so the test in edtCBarButtonsChange() passes.
void TfrmOptions::radCBarAdvancedClick()
{
    host_.calMain->setControlBarStyle(cbsAdvanced);
    edtCBarButtonsChange();
}

void TfrmOptions::chkCBarHintsClick()
{
    host_.calMain->setControlBarHints(chkCBarHints->isChecked());
}

void TfrmOptions::radCBarTopClick()
{
    host_.calMain->setControlBarPosition(cbTop);
}

void TfrmOptions::radCBarBottomClick()
{
    host_.calMain->setControlBarPosition(cbBottom);
}

void TfrmOptions::edtCBarHeightChange()
{
    host_.calMain->setControlBarHeight(edtCBarHeight->value());
}

// Applies the number of function buttons and gives them their pictures. Under a style other than
// Advanced the number is neither shown nor passed on, but the pictures are still set.
void TfrmOptions::edtCBarButtonsChange()
{
    TPlannerCalendar *cal = host_.calMain;
    if (radCBarAdvanced->isChecked()) {
        const int count = edtCBarButtons->value();
        host_.Buttons->setText(QString::number(count));
        // The buttons come in a fixed order: with 0 neither shows, with 1 the second function
        // button alone, with 2 both. The calendar may return no button, so each pointer is tested.
        if (QToolButton *b = cal->Function1Button())
            b->setVisible(count == 2);
        if (QToolButton *b = cal->Function2Button())
            b->setVisible(count >= 1);
    }
    // The glyph callbacks are optional and are asked anew on each call. Today's picture belongs to
    // function 2, the one that a count of 1 leaves visible, and the journal's to function 1.
    if (host_.todayGlyph)
        cal->setGlyphFunction2(host_.todayGlyph());
    if (host_.journalGlyph)
        cal->setGlyphFunction1(host_.journalGlyph());
}

// --- Misc ----------------------------------------------------------------------------------------

void TfrmOptions::chkThreeDClick()
{
    host_.calMain->setCtl3D(chkThreeD->isChecked());
}

void TfrmOptions::chkShowBorderClick()
{
    host_.calMain->setBorder(chkShowBorder->isChecked());
}

void TfrmOptions::chkShowDayTitlesClick()
{
    host_.calMain->setShowDayRow(chkShowDayTitles->isChecked());
}

void TfrmOptions::chkShowDayBorderClick()
{
    host_.calMain->setShowDayRowBorder(chkShowDayBorder->isChecked());
}

void TfrmOptions::spnLettersChange()
{
    host_.calMain->setDayTitleLetters(spnLetters->value());
}

void TfrmOptions::spnWeekStartsChange()
{
    host_.calMain->setWeekStart(spnWeekStarts->value());
}

// --- Title Bar -----------------------------------------------------------------------------------

void TfrmOptions::setTitleStyle(int style)
{
    // The style comes as an int and is cast without a check, so callers must pass a value of
    // TTitleStyle, as the five click handlers below do.
    host_.calMain->setTitleStyle(static_cast<TTitleStyle>(style));
    // A date format has an effect on the title only in the formatted style, so the whole box,
    // custom edit included, is disabled for the others.
    grpDateFormat->setEnabled(style == tsFormatted);
}

void TfrmOptions::radTitleNoneClick()
{
    setTitleStyle(tsNone);
}

void TfrmOptions::radMonthYearClick()
{
    setTitleStyle(tsMonthYear);
}

void TfrmOptions::radTitleMonthClick()
{
    setTitleStyle(tsMonth);
}

void TfrmOptions::radTitleYearClick()
{
    setTitleStyle(tsYear);
}

void TfrmOptions::radFormattedClick()
{
    setTitleStyle(tsFormatted);
}

void TfrmOptions::radFormatClick(QRadioButton *button)
{
    // Sends the caption as format, for example "MM-DD-YY" for radFormat2.
    host_.calMain->setDateFormatString(button->text());
}

// Applies the text as it is being typed, so the calendar also receives half-finished formats.
void TfrmOptions::edtCustomDateChange()
{
    host_.calMain->setDateFormatString(edtCustomDate->text());
}

void TfrmOptions::spnBarHeightChange()
{
    host_.calMain->setTitleHeight(spnBarHeight->value());
}

// Entering the edit is the choice of the custom format: no listed format stays checked and the
// edit's text takes over at once, before anything is typed. As the buttons are now unchecked,
// clicking the former one counts as a change again and runs its handler.
void TfrmOptions::edtCustomDateEnter()
{
    uncheckAll({radFormat1, radFormat2, radFormat3, radFormat4});
    host_.calMain->setDateFormatString(edtCustomDate->text());
}

// --- Day Text ------------------------------------------------------------------------------------

void TfrmOptions::radHorLeftClick()
{
    setHorzPos(hLeft);
}

void TfrmOptions::radHorCenterClick()
{
    setHorzPos(hCenter);
}

void TfrmOptions::radHorRightClick()
{
    setHorzPos(hRight);
}

void TfrmOptions::radVerTopClick()
{
    setVertPos(vTop);
}

void TfrmOptions::radVerCenterClick()
{
    setVertPos(vCenter);
}

void TfrmOptions::radVerBottomClick()
{
    setVertPos(vBottom);
}

void TfrmOptions::setHorzPos(int pos)
{
    // The position is cast without a check, so it must be a value of THorzPosition. It goes to the
    // calendar's own day text setting first, then to the alignment of the day numbers if the host
    // shares it.
    host_.calMain->setDayTextHorzPos(static_cast<THorzPosition>(pos));
    if (host_.dayNumberAlign) {
        // Turns the position into Qt's flag; a position that is neither left nor centre counts as
        // right. Clearing just the horizontal bits below keeps the vertical choice: right and top
        // with hLeft becomes left and top.
        const Qt::Alignment part = pos == hLeft     ? Qt::AlignLeft
                                   : pos == hCenter ? Qt::AlignHCenter
                                                    : Qt::AlignRight;
        *host_.dayNumberAlign = (*host_.dayNumberAlign & ~Qt::AlignHorizontal_Mask) | part;
        // The alignment was changed through a pointer and not by a setter of the calendar, so the
        // calendar has to be told to refresh its days.
        host_.calMain->RefreshDays();
    }
}

void TfrmOptions::setVertPos(int pos)
{
    // The vertical counterpart of setHorzPos(), with the same rule that the position must be a
    // value of the calendar's enum.
    host_.calMain->setDayTextVertPos(static_cast<TVertPosition>(pos));
    if (host_.dayNumberAlign) {
        // Replaces the vertical bits and keeps the horizontal ones: left and top with vBottom
        // becomes left and bottom. A position that is neither top nor centre counts as bottom.
        const Qt::Alignment part = pos == vTop      ? Qt::AlignTop
                                   : pos == vCenter ? Qt::AlignVCenter
                                                    : Qt::AlignBottom;
        *host_.dayNumberAlign = (*host_.dayNumberAlign & ~Qt::AlignVertical_Mask) | part;
        host_.calMain->RefreshDays();
    }
}

// --- Languages -----------------------------------------------------------------------------------

void TfrmOptions::applyBuiltInLanguage(const CalendarNames &names)
{
    // Serves the custom names as well as the built-in ones. It takes the calendar's present lists,
    // has writeNames() put the new names into them and hands both back. Relayout() follows once,
    // when months and days are both in place.
    TPlannerCalendar *cal = host_.calMain;
    std::vector<std::string> months = toAnsiLines(cal->MonthNames());
    std::vector<std::string> days = toAnsiLines(cal->DayTitles());
    writeNames(months, days, names);
    cal->setMonthNames(toQStringList(months));
    cal->setDayTitles(toQStringList(days));
    cal->Relayout();
}

void TfrmOptions::radEnglishClick()
{
    // Disabled before the names are applied. If one of the name edits has the focus, disabling
    // takes it away, and edtNameExit() then writes that custom name into the calendar; the
    // built-in names set afterwards replace it. The other built-in languages keep the same order.
    nbkCustom->setEnabled(false);
    applyBuiltInLanguage(builtInNames(CalendarLanguage::English));
}

void TfrmOptions::radSpanishClick()
{
    nbkCustom->setEnabled(false);
    applyBuiltInLanguage(builtInNames(CalendarLanguage::Spanish));
}

void TfrmOptions::radFrenchClick()
{
    nbkCustom->setEnabled(false);
    applyBuiltInLanguage(builtInNames(CalendarLanguage::French));
}

void TfrmOptions::radGermanClick()
{
    nbkCustom->setEnabled(false);
    applyBuiltInLanguage(builtInNames(CalendarLanguage::German));
}

void TfrmOptions::radCustomClick()
{
    // Custom names can be edited from here on. What was typed earlier is still in the edits, so
    // coming back from a built-in language brings the same names back.
    nbkCustom->setEnabled(true);
    CalendarNames names;
    const std::vector<QLineEdit *> months = monthEdits();
    const std::vector<QLineEdit *> days = dayEdits();
    // The loops run over the arrays of CalendarNames but index the lists of edits, so the arrays
    // must not be longer than the 12 month edits and 7 day edits, and must have the same order.
    for (std::size_t i = 0; i < names.months.size(); ++i)
        names.months[i] = toAnsi(months[i]->text());
    for (std::size_t i = 0; i < names.days.size(); ++i)
        names.days[i] = toAnsi(days[i]->text());
    applyBuiltInLanguage(names);
}

// Runs at each change of the text and replaces day title 0, leaving the other titles alone. A
// restored text also comes through here whatever language is chosen, which is one reason why
// FormShow() sets the names again.
void TfrmOptions::edtSundayChange()
{
    TPlannerCalendar *cal = host_.calMain;
    std::vector<std::string> days = toAnsiLines(cal->DayTitles());
    writeName(days, 0, toAnsi(edtSunday->text()));
    cal->setDayTitles(toQStringList(days));
    cal->Relayout();
}

// Finds the edit among the months and then among the days; its position is the index of the name
// to replace, so edtMarch changes month 2. An edit found in neither list, such as the custom
// date's, changes nothing.
void TfrmOptions::edtNameExit(QLineEdit *edit)
{
    TPlannerCalendar *cal = host_.calMain;
    const std::vector<QLineEdit *> months = monthEdits();
    const std::vector<QLineEdit *> days = dayEdits();
    for (std::size_t i = 0; i < months.size(); ++i)
        if (months[i] == edit) {
            // Reads the list afresh from the calendar, so names changed by other edits since then
            // are kept.
            std::vector<std::string> list = toAnsiLines(cal->MonthNames());
            writeName(list, i, toAnsi(edit->text()));
            cal->setMonthNames(toQStringList(list));
            cal->Relayout();
            return;
        }
    for (std::size_t i = 0; i < days.size(); ++i)
        if (days[i] == edit) {
            std::vector<std::string> list = toAnsiLines(cal->DayTitles());
            writeName(list, i, toAnsi(edit->text()));
            cal->setDayTitles(toQStringList(list));
            cal->Relayout();
            return;
        }
}

// --- Color Fonts ---------------------------------------------------------------------------------

void TfrmOptions::chooseCalendarColor(const char *property)
{
    // The dialog opens with the present colour and changes this copy; the calendar is written
    // after the dialog reports a choice, so cancelling leaves it as it was.
    QColor color = host_.calMain->property(property).value<QColor>();
    // The host may name another window as owner of the dialog; without one, the preferences window
    // is the owner.
    if (!dialogs().chooseColor(host_.dialogOwner ? host_.dialogOwner : this, color))
        return;
    host_.calMain->setProperty(property, color);
    refreshColorSwatches();
}

void TfrmOptions::chooseCalendarFont(const char *property)
{
    // The calendar keeps each font's colour in a property of its own, named after the font.
    const QByteArray colorProperty = QByteArray(property) + "Color";
    // Font and colour are read together and written together after the user agrees. For the
    // property "FontMonth" the colour is in "FontMonthColor".
    QFont font = host_.calMain->property(property).value<QFont>();
    QColor color = host_.calMain->property(colorProperty.constData()).value<QColor>();
    if (!dialogs().chooseFontAndColor(host_.dialogOwner ? host_.dialogOwner : this, font, color))
        return;
    host_.calMain->setProperty(property, font);
    host_.calMain->setProperty(colorProperty.constData(), color);
}

// Redraws the swatch of each colour button from the calendar, which holds the actual colours; the
// dialog keeps no copy of its own. A button that does not exist is passed over.
void TfrmOptions::refreshColorSwatches()
{
    for (const ColorButton &b : kColorButtons)
        if (QToolButton *button = this->*b.member)
            button->defaultAction()->setIcon(
                swatch(host_.calMain->property(b.property).value<QColor>()));
}

// --- menus ---------------------------------------------------------------------------------------

void TfrmOptions::mniExploreClick()
{
    setToolBarStyle(true);
}

void TfrmOptions::mniStandardClick()
{
    setToolBarStyle(false);
}

void TfrmOptions::setToolBarStyle(bool flat)
{
    // Both marks are set outright, because a click on the item that is already checked has just
    // unchecked it. setChecked() does not raise triggered, so this does not run the click handlers
    // again.
    mniExplore->setChecked(flat);
    mniStandard->setChecked(!flat);
    // The value replaces the whole set of options of a bar, so the standard style clears whatever
    // else was set. A bar that already has the value is left alone.
    const int options = flat ? TSpeedBar::sbFlatBtns : 0;
    for (TSpeedBar *bar : {barOptions, barColors, barFonts})
        if (bar->options() != options)
            bar->setOptions(options);
}

// Moves the check mark to the item of the page now shown; index 4, for example, checks
// mniLanguage. Also called directly after a menu click, when the page may not have changed.
void TfrmOptions::nbkOptionsChange(int index)
{
    for (const PageItem &item : kPageItems)
        (this->*item.member)->setChecked(false);
    // QTabWidget reports -1 when no page is current; then no item is checked.
    if (index >= 0 && index < static_cast<int>(std::size(kPageItems)))
        (this->*kPageItems[index].member)->setChecked(true);
}

// Runs for the button and for the Close menu item. Both switches of the main window are set before
// rebuildAppts is called, so a rebuild that looks at them finds the new choices, and the dialog
// closes last.
void TfrmOptions::btnOKClick()
{
    host_.ButtonHints->setChecked(radButtonHintsTrue->isChecked());
    host_.TwoFourHour->setChecked(rad24Hour->isChecked());
    if (host_.rebuildAppts)
        host_.rebuildAppts();
    accept();
}

// Applies the chosen language again each time the dialog is shown. This is needed because a choice
// that was set before the handlers were connected, or that a restore left unchanged, has run no
// handler. The buttons exclude one another, so at most one branch runs.
void TfrmOptions::FormShow()
{
    if (radEnglish->isChecked())
        radEnglishClick();
    if (radFrench->isChecked())
        radFrenchClick();
    if (radSpanish->isChecked())
        radSpanishClick();
    if (radGerman->isChecked())
        radGermanClick();
    if (radCustom->isChecked())
        radCustomClick();
}

void TfrmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The storage restores its values before this handler runs, so FormShow() sees the stored
    // language choice and the stored custom names, not the initial ones.
    FormShow();
}

// Watches the focus of the custom date edit and the name edits and passes the event on, since the
// edits need it themselves.
bool TfrmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // The custom date acts on entering, a name on leaving. The custom date edit also gets to the
    // second branch when it is left, where edtNameExit() finds no match. Qt also sends FocusOut
    // when another window becomes active, so the same name may be written more than once.
    if (watched == edtCustomDate && event->type() == QEvent::FocusIn)
        edtCustomDateEnter();
    else if (event->type() == QEvent::FocusOut)
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            edtNameExit(edit);
    return QDialog::eventFilter(watched, event);
}

} // namespace dayvex
