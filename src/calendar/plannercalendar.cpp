/*
 * Shows a month calendar with its button bar as a Qt widget, while model_ holds the date, options
 * and layout. Keys, mouse presses and month or year buttons go to the model, which answers through
 * the view calls that schedule updates or adjust buttons, and through a date callback that emits
 * dateChange. Painting first brings the model's size and grid up to date, then works from the back
 * to the front: background, title, day titles, cells, focus frame. The buttons are child widgets
 * held in six slots, made or deleted as the bar style changes and then placed from the model's
 * boxes.
 */
#include "calendar/plannercalendar.h"

#include "calendar/calendaraccessible.h"

#include "platform/ansi.h"
#include "platform/clock.h"

#include <QAccessible>
#include <QBitmap>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolButton>

namespace dayvex {

namespace {

// The built-in colours of a light desktop, as the constructor gives them.
constexpr QRgb kBlack = 0xff000000u, kWhite = 0xffffffffu, kBlue = 0xff0000ffu,
               kSilver = 0xffc0c0c0u;

QStringList toStringList(const std::vector<std::string> &lines)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string &line : lines)
        list << fromAnsi(line);
    return list;
}

std::vector<std::string> fromStringList(const QStringList &list)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.size()));
    for (const QString &line : list)
        lines.push_back(toAnsi(line));
    return lines;
}

QRect toQRect(const CalRect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

CalRect shrunk(const CalRect &r, int by)
{
    return CalRect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// An outline in the pen colour filled with the brush colour; right and bottom exclusive.
void filledRectangle(QPainter &p, const CalRect &r, const QColor &pen, const QColor &brush)
{
    // Repeated shrinking can turn a small rectangle inside out, with right less than left, so
    // empty and negative sizes are dropped here.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The pen colour first fills the whole area and the brush then covers all but a one-pixel rim.
    // For a 10 x 8 rectangle the brush gets 8 x 6 pixels. At a width or height of 2 or less there
    // is no inside, and the rim colour is all that shows.
    p.fillRect(toQRect(r), pen);
    if (r.width() > 2 && r.height() > 2)
        p.fillRect(toQRect(shrunk(r, 1)), brush);
}

// A one-pixel outline without filling.
void frame(QPainter &p, const CalRect &r, const QColor &color)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The edges are exclusive, so the last row and column lie at bottom - 1 and right - 1. Filled
    // strips keep the outline within the rectangle whatever pen the painter holds.
    p.fillRect(QRect(r.left, r.top, r.width(), 1), color);
    p.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), color);
    p.fillRect(QRect(r.left, r.top, 1, r.height()), color);
    p.fillRect(QRect(r.right - 1, r.top, 1, r.height()), color);
}

// n nested one-pixel outlines, top and left in one colour, bottom and right in the other;
// r shrinks by one pixel on every side after each.
void bevel(QPainter &p, CalRect &r, int n, const QColor &topLeft, const QColor &bottomRight)
{
    // r is both input and result: the caller goes on with what is left inside. Two rounds turn (0,
    // 0, 10, 10) into (2, 2, 8, 8). The loop ends early once nothing is left. In each round the
    // right edge is painted over the top right corner, while the bottom edge starts one pixel in,
    // so the bottom left corner keeps the top-left colour.
    for (int i = 0; i < n && r.width() > 0 && r.height() > 0; ++i) {
        p.fillRect(QRect(r.left, r.top, r.width() - 1, 1), topLeft);
        p.fillRect(QRect(r.left, r.top, 1, r.height()), topLeft);
        p.fillRect(QRect(r.right - 1, r.top, 1, r.height()), bottomRight);
        p.fillRect(QRect(r.left + 1, r.bottom - 1, r.width() - 1, 1), bottomRight);
        r = shrunk(r, 1);
    }
}

// Draws one line of text in the box and leaves the font and pen set on the painter. Callers
// therefore pass both each time instead of relying on what an earlier call left.
void drawText(QPainter &p, const QRect &r, int flags, const QString &text, const QFont &font,
              const QColor &color)
{
    if (text.isEmpty() || r.width() <= 0 || r.height() <= 0)
        return;
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, flags | Qt::TextSingleLine, text);
}

// A glyph's background is the colour of its bottom-left pixel; the button shows it
// transparent, so the figure sits on the button's own face.
QIcon glyphIcon(const QPixmap &glyph)
{
    // A null pixmap has height 0, and the background pixel below would then be read at row -1.
    if (glyph.isNull())
        return {};
    // The mask goes on a copy, so the slot that owns the glyph keeps the picture as it was given
    // and glyphOf returns it unmasked.
    QPixmap shown = glyph;
    const QColor background = glyph.toImage().pixelColor(0, glyph.height() - 1);
    // The mask goes by colour and not by position: a pixel inside the figure that has exactly the
    // background colour becomes transparent too.
    shown.setMask(glyph.createMaskFromColor(background, Qt::MaskInColor));
    return QIcon(shown);
}

// Keeps canvas() valid exactly as long as an owner-draw call runs, even if the handler throws.
class CanvasScope final
{
public:
    // Holds a reference to the caller's pointer, so that pointer must outlive the scope. The
    // destructor sets it to null and does not bring back an earlier value, so scopes on the same
    // pointer must not be nested.
    CanvasScope(QPainter *&slot, QPainter &p)
        : slot_(slot)
    {
        slot_ = &p;
    }
    ~CanvasScope() { slot_ = nullptr; }
    CanvasScope(const CanvasScope &) = delete;
    CanvasScope &operator=(const CanvasScope &) = delete;

private:
    QPainter *&slot_;
};

} // namespace

// Builds the control in a fixed order: colours, fonts and slot data first, then the model's size,
// then the link from the model back to this widget, and the buttons last, since they need the slot
// data and the layout. Until constructed_ is set at the end, announceSelectedDay does nothing.
TPlannerCalendar::TPlannerCalendar(QWidget *parent)
    : QWidget(parent)
    , model_(now())
{
    // The control paints every pixel itself; nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus accepts both Tab and a mouse click; mousePressEvent relies on the click part
    // and does not ask for the focus itself.
    setFocusPolicy(Qt::StrongFocus);

    calendarColor_ = palette().color(QPalette::Button);
    // The white, blue, silver and black given here to the back, highlight, navigation and fore
    // colours equal kWhite, kBlue, kSilver and kBlack. shownColor looks for exactly those values
    // to swap in palette colours on a dark desktop, so a changed default needs its constant
    // changed as well.
    backColor_ = QColor(255, 255, 255);
    highlightBackColor_ = QColor(0, 0, 255);
    navBackColor_ = QColor(192, 192, 192);
    backColorMarked_ = QColor(255, 255, 0);
    foreColor_ = QColor(0, 0, 0);
    borderColor_ = QColor(0, 0, 0);
    threeDLightColor_ = QColor(255, 255, 255);
    threeDShadowColor_ = QColor(128, 128, 128);

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    const FontSpec black{arial, QColor(0, 0, 0)};
    fontMonth_ = fontYear_ = fontDay_ = fontDayTitle_ = fontNav_ = fontMarked_ = black;
    fontHighLight_ = FontSpec{arial, QColor(255, 255, 255)};

    // Each slot needs its resource path and name before syncButtons runs, because createButton
    // reads both.
    lastYear_.resource = ":/calendar/LY.bmp";
    lastMonth_.resource = ":/calendar/LM.bmp";
    nextMonth_.resource = ":/calendar/NM.bmp";
    nextYear_.resource = ":/calendar/NY.bmp";
    function1_.resource = ":/calendar/CANCEL.bmp";
    function2_.resource = ":/calendar/OK.bmp";
    // QT_TR_NOOP just marks the text for the translators; the translation happens in createButton,
    // when the button is made.
    lastYear_.accessibleName = QT_TR_NOOP("Last Year");
    lastMonth_.accessibleName = QT_TR_NOOP("Last Month");
    nextMonth_.accessibleName = QT_TR_NOOP("Next Month");
    nextYear_.accessibleName = QT_TR_NOOP("Next Year");
    function1_.accessibleName = QT_TR_NOOP("Cancel");
    function2_.accessibleName = QT_TR_NOOP("OK");

    resize(200, 210);
    // The model gets the same size as the widget, so the first syncSize finds no difference unless
    // the widget has been resized since.
    model_.setSize(200, 210);
    model_.setView(this);
    // The callback holds a bare pointer to this widget, which is why the destructor clears it.
    // Listeners of dateChange run before the screen reader is told, so a date they change again is
    // what gets read.
    model_.setOnDateChange([this] {
        emit dateChange();
        announceSelectedDay();
    });
    CalendarAccessible::install();
    // syncButtons makes the buttons at a rough place, then arrangeControlBar gives them their
    // boxes and hints, so the two must run in this order.
    syncButtons();
    arrangeControlBar();
    constructed_ = true;
}

// Tells assistive tools which cell is now selected. It runs after a date change and when the
// calendar gains the focus.
void TPlannerCalendar::announceSelectedDay()
{
    // Sent whether or not a screen reader listens: Qt drops the events nobody receives, and
    // the interface is made once per calendar.
    if (!constructed_)
        return;
    // The cast is unchecked: it holds as long as the interface registered for this class is a
    // CalendarAccessible.
    auto *table = static_cast<CalendarAccessible *>(QAccessible::queryAccessibleInterface(this));
    if (!table)
        return;
    const CellCoord cell = table->selectedCell();
    if (!cell.valid())
        return;
    // cellIndex takes the row first, whereas cellRect and CellCoord put the column first.
    const int index = CalendarAccessible::cellIndex(cell.row, cell.col);
    QAccessibleEvent selection(this, QAccessible::SelectionAdd);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
    // A focus event sent while the keyboard is elsewhere would pull a screen reader away from what
    // the user is doing, for example when the host changes the date.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

TPlannerCalendar::~TPlannerCalendar()
{
    // model_ is a member and is destroyed after this body has run. Cutting both links first keeps
    // it from calling into a widget that is already being taken apart.
    model_.setView(nullptr);
    model_.setOnDateChange({});
}

// --- texts and lists ----------------------------------------------------------------------------

QString TPlannerCalendar::DateText() const
{
    // The model keeps its texts as ANSI byte strings; the methods of this section convert them to
    // and from QString at the border, so the rest of the model needs no Qt strings.
    return fromAnsi(model_.dateText());
}

QString TPlannerCalendar::DateFormatString() const
{
    return fromAnsi(model_.dateFormatString());
}

void TPlannerCalendar::setDateFormatString(const QString &pattern)
{
    model_.setDateFormatString(toAnsi(pattern));
}

QString TPlannerCalendar::MarkedDays() const
{
    return fromAnsi(model_.markedDays());
}

void TPlannerCalendar::setMarkedDays(const QString &value)
{
    model_.setMarkedDays(toAnsi(value));
}

QStringList TPlannerCalendar::ControlBarHintText() const
{
    return toStringList(model_.controlBarHintText());
}

void TPlannerCalendar::setControlBarHintText(const QStringList &lines)
{
    model_.setControlBarHintText(fromStringList(lines));
}

QStringList TPlannerCalendar::MonthNames() const
{
    return toStringList(model_.monthNames());
}

void TPlannerCalendar::setMonthNames(const QStringList &names)
{
    model_.setMonthNames(fromStringList(names));
}

QStringList TPlannerCalendar::DayTitles() const
{
    return toStringList(model_.dayTitles());
}

void TPlannerCalendar::setDayTitles(const QStringList &names)
{
    model_.setDayTitles(fromStringList(names));
}

void TPlannerCalendar::assignColor(QColor &field, const QColor &value)
{
    // A colour has no effect on the layout, so a repaint is enough and the buttons stay where they
    // are.
    field = value;
    update();
}

void TPlannerCalendar::assignFont(FontSpec &field, const QFont &value)
{
    // Only the font is replaced; the colour stored beside it in the FontSpec stays.
    field.font = value;
    update();
}

// --- enumerations for the property system -------------------------------------------------------

TPlannerCalendar::TitleStyleValue TPlannerCalendar::titleStyleValue() const
{
    // This cast and those below convert by number, with no mapping and no range check. The
    // property enumerations must therefore keep the same ordinals as the T... enumerations, for
    // example 4 for the formatted title.
    return static_cast<TitleStyleValue>(model_.titleStyle());
}

void TPlannerCalendar::setTitleStyleValue(TitleStyleValue v)
{
    model_.setTitleStyle(static_cast<TTitleStyle>(v));
}

TPlannerCalendar::CalendarStyleValue TPlannerCalendar::styleValue() const
{
    return static_cast<CalendarStyleValue>(model_.style());
}

void TPlannerCalendar::setStyleValue(CalendarStyleValue v)
{
    model_.setStyle(static_cast<TCalendarStyle>(v));
}

TPlannerCalendar::HorzPositionValue TPlannerCalendar::horzPosValue() const
{
    return static_cast<HorzPositionValue>(model_.dayTextHorzPos());
}

void TPlannerCalendar::setHorzPosValue(HorzPositionValue v)
{
    model_.setDayTextHorzPos(static_cast<THorzPosition>(v));
}

TPlannerCalendar::VertPositionValue TPlannerCalendar::vertPosValue() const
{
    return static_cast<VertPositionValue>(model_.dayTextVertPos());
}

void TPlannerCalendar::setVertPosValue(VertPositionValue v)
{
    model_.setDayTextVertPos(static_cast<TVertPosition>(v));
}

TPlannerCalendar::ControlBarStyleValue TPlannerCalendar::controlBarStyleValue() const
{
    return static_cast<ControlBarStyleValue>(model_.controlBarStyle());
}

void TPlannerCalendar::setControlBarStyleValue(ControlBarStyleValue v)
{
    model_.setControlBarStyle(static_cast<TControlBarStyle>(v));
}

TPlannerCalendar::ControlBarPosValue TPlannerCalendar::controlBarPosValue() const
{
    return static_cast<ControlBarPosValue>(model_.controlBarPosition());
}

void TPlannerCalendar::setControlBarPosValue(ControlBarPosValue v)
{
    model_.setControlBarPosition(static_cast<TControlBarPos>(v));
}

// --- control-bar buttons ------------------------------------------------------------------------

bool TPlannerCalendar::isFunctionSlot(const ButtonSlot &slot) const
{
    // The slots are told apart by address, so callers must pass the member itself; a copy of
    // function1_ would not be recognised.
    return &slot == &function1_ || &slot == &function2_;
}

QPixmap TPlannerCalendar::glyphOf(const ButtonSlot &slot) const
{
    // Without a button the answer is a null pixmap, the same state that destroyButton leaves
    // behind.
    return slot.button ? slot.glyph : QPixmap();
}

void TPlannerCalendar::setGlyph(ButtonSlot &slot, const QPixmap &glyph)
{
    const TControlBarStyle style = model_.controlBarStyle();
    // A glyph set while its button does not exist is dropped and not kept for later: createButton
    // starts again from the built-in picture. The bar style therefore has to be set before the
    // glyphs.
    if (style == cbsNone || (isFunctionSlot(slot) && style != cbsAdvanced) || !slot.button)
        return;
    // A null pixmap is the way back to the built-in picture.
    slot.glyph = glyph.isNull() ? QPixmap(QString::fromLatin1(slot.resource)) : glyph;
    slot.button->setIcon(glyphIcon(slot.glyph));
    // The icon size follows the picture; otherwise the button would scale a larger glyph down to
    // its default icon size.
    slot.button->setIconSize(slot.glyph.size());
    slot.button->update();
}

void TPlannerCalendar::createButton(ButtonSlot &slot, bool function,
                                    void (TPlannerCalendar::*click)())
{
    // An existing button is left alone, so going from the normal to the advanced style keeps
    // glyphs that were set on the four navigation buttons.
    if (slot.button)
        return;
    // As a child of the calendar, the button is deleted by Qt along with it if destroyButton has
    // not done so before.
    auto *b = new QToolButton(this);
    // A click on a button must leave the keyboard with the calendar (or wherever it was).
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(tr(slot.accessibleName));
    slot.glyph = QPixmap(QString::fromLatin1(slot.resource));
    b->setIcon(glyphIcon(slot.glyph));
    b->setIconSize(slot.glyph.size());
    const CalendarGeometry &g = model_.geometry();
    // Just a starting place: new buttons all get the same left and top until arrangeControlBar
    // moves them. With a grid 196 pixels wide, a function button starts at 196 / 7 = 28 pixels and
    // a navigation button at 196 / 6 = 32.
    b->setGeometry(g.margin, g.barTop, g.gridWidth / (function ? 7 : 6), model_.controlBarHeight());
    connect(b, &QToolButton::clicked, this, click);
    // A child widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    b->show();
    slot.button = b;
}

void TPlannerCalendar::destroyButton(ButtonSlot &slot)
{
    // Deleting a null pointer does nothing, so a slot without a button may be passed. Clearing the
    // glyph also drops a picture the host had set.
    delete slot.button;
    slot.button = nullptr;
    slot.glyph = QPixmap();
}

// Makes the set of buttons match the bar style: none has no buttons, normal has the four
// navigation buttons, advanced adds the two function buttons. Both halves can be repeated, so the
// previous style need not be known.
void TPlannerCalendar::syncButtons()
{
    const TControlBarStyle style = model_.controlBarStyle();
    if (style != cbsNone) {
        createButton(lastYear_, false, &TPlannerCalendar::clickLastYear);
        createButton(lastMonth_, false, &TPlannerCalendar::clickLastMonth);
        createButton(nextMonth_, false, &TPlannerCalendar::clickNextMonth);
        createButton(nextYear_, false, &TPlannerCalendar::clickNextYear);
    } else {
        destroyButton(lastYear_);
        destroyButton(lastMonth_);
        destroyButton(nextMonth_);
        destroyButton(nextYear_);
    }
    if (style == cbsAdvanced) {
        createButton(function1_, true, &TPlannerCalendar::clickFunction1);
        createButton(function2_, true, &TPlannerCalendar::clickFunction2);
    } else {
        destroyButton(function1_);
        destroyButton(function2_);
    }
}

void TPlannerCalendar::arrangeControlBar()
{
    const ControlBarBoxes boxes = model_.controlBarBoxes();
    const std::pair<ButtonSlot *, CalRect> places[] = {
        {&lastYear_, boxes.lastYear},   {&lastMonth_, boxes.lastMonth},
        {&nextMonth_, boxes.nextMonth}, {&nextYear_, boxes.nextYear},
        {&function1_, boxes.function1}, {&function2_, boxes.function2}};
    // The model hands out six boxes whatever the style; those of slots without a button are passed
    // over.
    for (const auto &[slot, box] : places)
        if (slot->button)
            slot->button->setGeometry(toQRect(box));
    // createButton sets no hints, so buttons made since the last layout get theirs here.
    applyHints();
}

void TPlannerCalendar::applyHints()
{
    const bool hints = model_.controlBarHints();
    // The position in this array is the number of the hint line: 0 is last year, 3 is next year, 5
    // is the second function button. Reordering it would put hints on the wrong buttons.
    ButtonSlot *const buttons[] = {&lastYear_, &lastMonth_, &nextMonth_,
                                   &nextYear_, &function1_, &function2_};
    for (int i = 0; i < 6; ++i) {
        if (QToolButton *b = buttons[i]->button) {
            // The hint shows as a tool-tip and, like every other hint, in the host's status line.
            const QString hint = hints ? fromAnsi(model_.hintLine(i)) : QString();
            b->setToolTip(hint);
            b->setStatusTip(hint);
        }
    }
}

void TPlannerCalendar::clickLastYear()
{
    // Nothing is repainted from here: the model changes the date and asks for the repaints through
    // its view, and dateChange goes out through the callback.
    model_.prevYear();
}

void TPlannerCalendar::clickLastMonth()
{
    model_.prevMonth();
}

void TPlannerCalendar::clickNextMonth()
{
    model_.nextMonth();
}

void TPlannerCalendar::clickNextYear()
{
    model_.nextYear();
}

void TPlannerCalendar::clickFunction1()
{
    // The function buttons do not touch the model; what they do is up to whoever listens to the
    // signal.
    emit function1Click();
}

void TPlannerCalendar::clickFunction2()
{
    emit function2Click();
}

// --- repaints the model asks for ----------------------------------------------------------------

QRect TPlannerCalendar::titleRect() const
{
    const int bevelWidth = model_.borderBevel();
    const int margin = model_.margin();
    // This must cover exactly what drawTitle paints. The two-point QRect includes its last pixel,
    // hence one less than the exclusive edges there: with a width of 200 and a bevel of 1 the
    // background spans x = 2 to 197.
    const QRect background(QPoint(bevelWidth + 1, bevelWidth + margin),
                           QPoint(width() - bevelWidth - 2, model_.titleHeight() + margin));
    const QRect text(QPoint(margin, margin),
                     QPoint(model_.geometry().gridWidth - 1, model_.titleHeight() - 1));
    // The text box starts higher than the background does once there is a bevel, so neither
    // rectangle alone would repaint the whole title.
    return background.united(text);
}

QRect TPlannerCalendar::daysRect() const
{
    const CalendarGeometry &g = model_.geometry();
    // The lines drawn by closeGrid lie just outside this rectangle. With a margin of 2 and a grid
    // width of 196 it covers x = 2 to 197, and the closing line stands at 198, so repainting the
    // days leaves that line untouched.
    return QRect(g.margin, g.gridTop, g.gridWidth, g.gridHeight);
}

QRect TPlannerCalendar::cellRect(int col, int row) const
{
    return toQRect(model_.geometry().cellRect(col, row));
}

void TPlannerCalendar::repaintTitle()
{
    update(titleRect());
}

void TPlannerCalendar::repaintDays()
{
    update(daysRect());
}

void TPlannerCalendar::repaintCell(CellCoord cell)
{
    if (cell.valid())
        update(cellRect(cell.col, cell.row));
}

void TPlannerCalendar::repaintAll()
{
    // The buttons are separate widgets, so a repaint of the calendar does not move them; a changed
    // layout has to be applied to them first.
    arrangeControlBar();
    update();
}

void TPlannerCalendar::controlBarStyleChanged(TControlBarStyle, TControlBarStyle)
{
    // Both arguments are ignored and the style is read from the model, which must already hold the
    // new one when it makes this call.
    syncButtons();
}

void TPlannerCalendar::controlBarHintsChanged()
{
    applyHints();
}

QRect TPlannerCalendar::DayRect(int day) const
{
    return toQRect(model_.dayRect(day));
}

// Schedules one day's cell for repainting and keeps a function that paintDays runs once, on top of
// the finished cell. There is room for one request: a second call before the paint replaces the
// first.
void TPlannerCalendar::repaintCell(int day, std::function<void(QPainter &, const QRect &)> extra)
{
    // The range test protects the array index; the test after it drops days that have no cell in
    // the grid.
    const CellCoord c = day >= 1 && day <= 31 ? model_.grid().dayCell[day] : CellCoord{};
    if (!c.valid())
        return;
    pendingDay_ = day;
    pendingExtra_ = std::move(extra);
    update(cellRect(c.col, c.row));
}

// --- painting -----------------------------------------------------------------------------------

bool TPlannerCalendar::ownerDrawing() const
{
    // Both the style and a handler are needed. With the owner-draw style but no handler, the
    // calendar paints the day numbers itself instead of leaving the cells empty.
    return model_.style() == csOwnerDraw && static_cast<bool>(onDrawCell_);
}

void TPlannerCalendar::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintRegion(p, event->region(), hasFocus());
}

void TPlannerCalendar::paintTo(QPainter &painter)
{
    // The whole area is painted, and without the focus frame, since keyboard focus means nothing
    // in a printed or copied picture.
    paintRegion(painter, QRegion(rect()), false);
}

void TPlannerCalendar::syncSize()
{
    // A hidden widget hears of a resize only when it is shown; painting it (to print it, say)
    // must not use the old size.
    if (model_.width() != width() || model_.height() != height()) {
        // A new size gives new button boxes, so the buttons are moved along with it.
        model_.setSize(width(), height());
        arrangeControlBar();
    }
}

void TPlannerCalendar::paintRegion(QPainter &p, const QRegion &region, bool focusFrame)
{
    // The order matters: the grid is filled for the current size, and all drawing below reads the
    // geometry and cell values that these two calls bring up to date.
    syncSize();
    model_.fillGrid();
    // r is what remains inside the decorations. At 200 x 210 with a border and a bevel of 1 it
    // goes from (0, 0, 200, 210) to (1, 1, 199, 209) and then to (2, 2, 198, 208).
    CalRect r{0, 0, width(), height()};
    if (model_.border()) {
        frame(p, r, borderColor_);
        r = shrunk(r, 1);
    }
    if (model_.ctl3D())
        bevel(p, r, model_.borderBevel(), threeDLightColor_, threeDShadowColor_);
    // This fills the background under all cells, though paintDays redraws just those that meet the
    // region. In a paint event Qt clips the painter to that same region, so the cells left out
    // keep their pixels.
    if (r.width() > 0 && r.height() > 0)
        p.fillRect(toQRect(r), calendarColor_);
    drawTitle(p);
    if (model_.showDayRow())
        drawDayTitles(p);
    paintDays(p, region);
    closeGrid(p);
    // Drawn last, so that neither the cell background nor an owner-draw handler can cover it.
    if (focusFrame)
        drawFocusFrame(p, model_.day());
}

// A sunken cell shows a dark edge at its top and left only; inside the grid the next cell's dark
// edge closes it on the right and at the bottom. The last column and the last row have no such
// neighbour and would stand open against the calendar's colour, so the grid is closed there
// with the same dark line, inside the margin.
void TPlannerCalendar::closeGrid(QPainter &p)
{
    const CalendarGeometry &g = model_.geometry();
    if (!model_.ctl3D() || g.cellWidth <= 0 || g.cellHeight <= 0)
        return;
    const int right = g.margin + g.gridWidth;
    const int bottom = g.gridTop + g.gridHeight;
    // When the margin leaves no free pixel beside or below the grid, the lines would fall outside
    // the control, so both are left out.
    if (right >= width() || bottom >= height())
        return;
    p.save();
    p.setPen(threeDShadowColor_);
    p.drawLine(right, g.gridTop, right, bottom);
    p.drawLine(g.margin, bottom, right, bottom);
    p.restore();
}

// A dotted frame just inside the rectangle the owner draws in, in the colour of the selected
// day's number, so it shows on the highlight and over whatever the owner painted.
void TPlannerCalendar::drawFocusFrame(QPainter &p, int day)
{
    // drawRect with a one-pixel pen covers one pixel more than the width and height it is given. A
    // day rectangle 20 wide becomes 17 and paints 18 pixels, which leaves one free on each side.
    const QRect r = DayRect(day).adjusted(1, 1, -2, -2);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    QPen pen(shownFontColor(ckSelected), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

void TPlannerCalendar::drawTitle(QPainter &p)
{
    const int bevelWidth = model_.borderBevel();
    const int margin = model_.margin();
    // Pen and brush are the same colour, which makes this a solid block that wipes the old title
    // before new text is drawn.
    filledRectangle(p,
                    CalRect{bevelWidth + 1, bevelWidth + margin, width() - bevelWidth - 1,
                            model_.titleHeight() + margin + 1},
                    calendarColor_, calendarColor_);
    // The text's box ends at GridWidth and TitleHeight, not at the grid's and title's edges.
    const QRect text(margin, margin, model_.geometry().gridWidth - margin,
                     model_.titleHeight() - margin);
    // The month-and-year style passes two of the tests below and puts the month at the left and
    // the year at the right of the same box. With no title style, just the background is painted.
    const TTitleStyle style = model_.titleStyle();
    if (style == tsFormatted)
        drawText(p, text, Qt::AlignHCenter | Qt::AlignVCenter, fromAnsi(model_.formattedTitle()),
                 fontMonth_.font, shownColor(fontMonth_.color, kBlack, QPalette::WindowText));
    if (style == tsMonthYear || style == tsMonth)
        drawText(p, text, Qt::AlignLeft | Qt::AlignVCenter, fromAnsi(model_.monthTitle()),
                 fontMonth_.font, shownColor(fontMonth_.color, kBlack, QPalette::WindowText));
    if (style == tsMonthYear || style == tsYear)
        drawText(p, text, Qt::AlignRight | Qt::AlignVCenter, fromAnsi(model_.yearTitle()),
                 fontYear_.font, shownColor(fontYear_.color, kBlack, QPalette::WindowText));
}

void TPlannerCalendar::drawDayTitles(QPainter &p)
{
    const CalendarGeometry &g = model_.geometry();
    const int top = g.dayRowTop;
    CalRect r{g.margin, top, g.margin + g.gridWidth, top + model_.dayRowHeight()};
    if (model_.showDayRowBorder()) {
        filledRectangle(p, r, shownColor(foreColor_, kBlack, QPalette::Mid), shownBackColor());
        // In the 3D look the row is filled again with the calendar's colour as its rim, replacing
        // the ForeColor outline, and a sunken bevel goes inside it.
        if (model_.ctl3D()) {
            filledRectangle(p, r, calendarColor_, shownBackColor());
            r = shrunk(r, 1);
            bevel(p, r, model_.cellBevel(), threeDShadowColor_, threeDLightColor_);
        }
    }
    for (int i = 0; i < 7; ++i) {
        // The columns come from the grid geometry and not from the shrunken r, so each title stays
        // centred over its day column. Only top and height follow the bevel.
        const QRect cell(g.margin + i * g.cellWidth, r.top, g.cellWidth, r.height());
        drawText(p, cell, Qt::AlignHCenter | Qt::AlignVCenter, fromAnsi(model_.dayTitle(i)),
                 fontDayTitle_.font, shownColor(fontDayTitle_.color, kBlack, QPalette::WindowText));
    }
}

bool TPlannerCalendar::darkPalette() const
{
    const QPalette &pal = palette();
    // Lightness runs from 0 to 255. Either a dark base or a dark window colour is enough to count
    // the desktop as dark.
    return pal.color(QPalette::Base).lightness() < 128 ||
           pal.color(QPalette::Window).lightness() < 128;
}

QColor TPlannerCalendar::shownColor(const QColor &value, QRgb lightDefault,
                                    QPalette::ColorRole role) const
{
    // Only a colour still equal to its light default gives way to the palette; a yellow background
    // stays yellow on a dark desktop. A host that sets the default value explicitly gets the same
    // treatment. The comparison includes alpha, which is why the constants start with ff.
    if (value.rgba() == lightDefault && darkPalette())
        return palette().color(role);
    return value;
}

QColor TPlannerCalendar::shownBackColor() const
{
    return shownColor(backColor_, kWhite, QPalette::Base);
}

QColor TPlannerCalendar::shownHighlightBackColor() const
{
    return shownColor(highlightBackColor_, kBlue, QPalette::Highlight);
}

QColor TPlannerCalendar::shownDayTextColor() const
{
    return shownColor(fontDay_.color, kBlack, QPalette::Text);
}

QColor TPlannerCalendar::shownHighlightTextColor() const
{
    return shownColor(fontHighLight_.color, kWhite, QPalette::HighlightedText);
}

QColor TPlannerCalendar::shownFontColor(TCellKind kind) const
{
    // A read-only calendar shows no highlight, so its selected day drops through to the ordinary
    // day font. brushOf and fontOf make the same test, and the three must agree, or highlight text
    // could land on a plain background.
    if (kind == ckSelected && !model_.readOnly())
        return shownHighlightTextColor();
    // A marked day keeps its own yellow, on which the black text reads on any desktop.
    if (kind == ckMarked)
        return fontMarked_.color;
    return shownColor(fontOf(kind).color, kBlack, QPalette::Text);
}

QColor TPlannerCalendar::brushOf(TCellKind kind) const
{
    switch (kind) {
    case ckSelected:
        return model_.readOnly() ? shownBackColor() : shownHighlightBackColor();
    case ckNavigation:
        return shownColor(navBackColor_, kSilver, QPalette::AlternateBase);
    case ckMarked:
        return backColorMarked_;
    case ckNormal:
        break;
    }
    return shownBackColor();
}

const TPlannerCalendar::FontSpec &TPlannerCalendar::fontOf(TCellKind kind) const
{
    switch (kind) {
    case ckSelected:
        // This returns the stored font and colour without any palette swap; text colours for
        // drawing come from shownFontColor.
        return model_.readOnly() ? fontDay_ : fontHighLight_;
    case ckNavigation:
        return fontNav_;
    case ckMarked:
        return fontMarked_;
    case ckNormal:
        break;
    }
    return fontDay_;
}

void TPlannerCalendar::drawCellBackground(QPainter &p, int col, int row, TCellKind kind)
{
    CalRect r = model_.geometry().cellRect(col, row);
    if (model_.ctl3D()) {
        filledRectangle(p, r, calendarColor_, brushOf(kind));
        r = shrunk(r, 1);
        // Shadow at the top left and light at the bottom right is the reverse of the outer bevel
        // in paintRegion, so the cells look sunken while the control looks raised.
        bevel(p, r, model_.cellBevel(), threeDShadowColor_, threeDLightColor_);
    } else {
        // Flat cells show a ForeColor outline.
        filledRectangle(p, r, shownColor(foreColor_, kBlack, QPalette::Mid), brushOf(kind));
    }
}

void TPlannerCalendar::drawDayNumber(QPainter &p, int col, int row, int number, TCellKind kind)
{
    if (number <= 0)
        return;
    // Twice the bevel keeps the number clear of the one-pixel rim and the bevel inside it. With a
    // bevel of 1, a cell 28 pixels wide leaves a text box of 24.
    const QRect r = toQRect(shrunk(model_.geometry().cellRect(col, row), 2 * model_.cellBevel()));
    int flags = Qt::AlignHCenter;
    if (model_.dayTextHorzPos() == hLeft)
        flags = Qt::AlignLeft;
    else if (model_.dayTextHorzPos() == hRight)
        flags = Qt::AlignRight;
    if (model_.dayTextVertPos() == vTop)
        flags |= Qt::AlignTop;
    else if (model_.dayTextVertPos() == vBottom)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignVCenter;
    const FontSpec &font = fontOf(kind);
    drawText(p, r, flags, QString::number(number), font.font, shownFontColor(kind));
}

// Hands one cell to the owner's handler. The caller must have checked ownerDrawing, since the
// handler is called here without a test. canvas_ points to the painter during the call, and pen,
// brush or font changes are undone afterwards.
void TPlannerCalendar::drawCell(QPainter &p, int day, CellCoord coord, bool state)
{
    CanvasScope scope(canvas_, p);
    p.save();
    onDrawCell_(p, day, DayRect(day), QPoint(coord.col, coord.row), state);
    p.restore();
}

// Today keeps a frame in the selection colour, so it stays in sight once another day is
// selected. The frame covers the cell's outline and bevel, outside the part an owner draws on,
// so it survives the owner's repaints when the selection moves.
void TPlannerCalendar::drawTodayFrame(QPainter &p, int col, int row)
{
    const QRect cell = cellRect(col, row);
    // One pixel for the outline plus the bevel. A cell too small to keep anything inside the frame
    // gets none.
    const int width = model_.cellBevel() + 1;
    if (width <= 0 || cell.width() <= 2 * width || cell.height() <= 2 * width)
        return;
    const QColor colour = shownHighlightBackColor();
    p.fillRect(QRect(cell.left(), cell.top(), cell.width(), width), colour);
    // QRect's bottom() is the last row inside, hence the + 1. For a cell with top 0 and height 24
    // and a frame width of 2, the strip starts at 23 + 1 - 2 = 22 and covers rows 22 and 23.
    p.fillRect(QRect(cell.left(), cell.bottom() + 1 - width, cell.width(), width), colour);
    p.fillRect(QRect(cell.left(), cell.top(), width, cell.height()), colour);
    p.fillRect(QRect(cell.right() + 1 - width, cell.top(), width, cell.height()), colour);
}

void TPlannerCalendar::paintDays(QPainter &p, const QRegion &region)
{
    const bool owner = ownerDrawing();
    const int selected = model_.day();
    // The selected day keeps the look of a selection, so today is framed only while another
    // day is selected.
    const int todayDay = model_.dayOfToday(today());
    // Zero switches the frame off, because the test in the loop asks for v > 0 first.
    const int framed = todayDay == selected ? 0 : todayDay;
    // Row by row is the order in which the grid was filled: leading cells, the days, trailing.
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Only cells that need painting are painted, so a moved selection calls the
            // owner-draw handler for its two cells alone.
            if (!region.intersects(cellRect(col, row)))
                continue;
            // The sign tells the kind of cell: a positive value is a day of the shown month, a
            // negative one is a navigation day whose number is -v, and 0 is an empty cell.
            const int v = model_.cellValue(CellCoord{col, row});
            if (v < 0) {
                drawCellBackground(p, col, row, ckNavigation);
                drawDayNumber(p, col, row, -v, ckNavigation);
            } else if (v == 0) {
                drawCellBackground(p, col, row, ckNormal);
            } else if (v == selected) {
                // The selection is tested before the marked columns, so the selected day is
                // painted as selected even in a marked column.
                drawCellBackground(p, col, row, ckSelected);
                if (owner)
                    drawCell(p, v, CellCoord{col, row}, true);
                else
                    drawDayNumber(p, col, row, v, ckSelected);
            } else if (owner) {
                // With an owner-draw handler, marked columns get the plain background; showing a
                // mark is left to the handler.
                drawCellBackground(p, col, row, ckNormal);
                drawCell(p, v, CellCoord{col, row}, false);
            } else {
                const TCellKind kind = model_.columnMarked(col) ? ckMarked : ckNormal;
                drawCellBackground(p, col, row, kind);
                drawDayNumber(p, col, row, v, kind);
            }
            // The frame lies over the outline and bevel, so it has to come after the cell
            // background.
            if (v > 0 && v == framed)
                drawTodayFrame(p, col, row);
            if (v > 0 && v == pendingDay_) {
                // The request is cleared and the function moved out before it runs, so it runs
                // once, and a repaint it asks for itself is kept for the next paint instead of
                // being wiped afterwards.
                pendingDay_ = 0;
                if (auto extra = std::move(pendingExtra_))
                    extra(p, DayRect(v));
            }
        }
    }
}

// --- input --------------------------------------------------------------------------------------

void TPlannerCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus frame lies inside the selected day's cell, so this one cell is all that has to be
    // repainted.
    repaintCell(model_.selectedCell());
    // The focus goes on to the selected day's cell, which is what a screen reader reads.
    announceSelectedDay();
}

void TPlannerCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // By now hasFocus() is false, and the repaint removes the frame.
    repaintCell(model_.selectedCell());
}

void TPlannerCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    syncSize();
}

void TPlannerCalendar::mousePressEvent(QMouseEvent *event)
{
    // The focus has already moved here: the focus policy takes it on a click.
    const QPoint pos = event->position().toPoint();
    // Accepted even when the model refuses the press, so it does not travel on to the parent
    // widget.
    event->accept();
    // Other buttons skip the model and are reported right away. For a left press the model acts
    // first, so dateChange, if there is one, reaches the host before mouseDown.
    if (event->button() == Qt::LeftButton && !model_.leftButtonPress(pos.x(), pos.y()))
        return; // read-only: the host hears nothing of a left press
    emit mouseDown(event->button(), pos);
}

void TPlannerCalendar::keyPressEvent(QKeyEvent *event)
{
    // Modifiers do not matter: Ctrl+Page Up is Page Up.
    bool handled = false;
    // The model reports whether it used the key, and a change of date comes back through the view
    // and the date callback as it does for the buttons.
    switch (event->key()) {
    case Qt::Key_PageUp:
        handled = model_.keyPress(CalendarKey::PageUp);
        break;
    case Qt::Key_PageDown:
        handled = model_.keyPress(CalendarKey::PageDown);
        break;
    case Qt::Key_Up:
        handled = model_.keyPress(CalendarKey::Up);
        break;
    case Qt::Key_Down:
        handled = model_.keyPress(CalendarKey::Down);
        break;
    case Qt::Key_Left:
        handled = model_.keyPress(CalendarKey::Left);
        break;
    case Qt::Key_Right:
        handled = model_.keyPress(CalendarKey::Right);
        break;
    default:
        break;
    }
    // The arrow keys belong to the calendar even when a step refused them, so that dialog
    // navigation never takes them.
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                       event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // A refused Page Up or Page Down goes to the base class, which ignores it so that the parent
    // can use it, for example to scroll.
    if (handled || arrow)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

} // namespace dayvex
