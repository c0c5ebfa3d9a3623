#pragma once

#include "calendar/calendarmodel.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPainter;
class QRegion;
class QToolButton;

namespace dayvex {

// Owner drawing of one day cell: the painter of the paint in progress (the widget's, or a
// printer's when the calendar is painted with paintTo), the day 1..31, the cell's rectangle
// shrunk by OwnerDrawInset, the cell's column and row, and whether it is the selected day.
// The handler must paint the whole rectangle it is given.
using TDrawCellEvent = std::function<void(QPainter &canvas, int day, const QRect &rect,
                                          const QPoint &coord, bool state)>;

// The month calendar control: title bar, weekday row, 7 x 6 day cells and a control bar of
// navigation buttons, on CalendarModel, which holds the date, the rules of every property and
// the navigation steps.
//
// Every published property can be read and written by name through QObject::property and
// setProperty. The model holds its texts (names, patterns, hints) in code page 1252, as the
// settings file stores them, so a day title cut to its first letters never splits a character.
// Colours are QColor values (the settings file converts them to its 0x00BBGGRR integers); a font is
// a QFont plus a colour property of its own named after it (FontDay and FontDayColor), since a
// QFont carries no colour. Enumerations read and write by their value names ("cbsAdvanced") or
// their ordinal values.
class TPlannerCalendar final : public QWidget, private CalendarView
{
    Q_OBJECT

public:
    // Mirrors of the core enumerations for the property system, with the same names and values.
    enum class ControlBarPosValue { cbTop = dayvex::cbTop, cbBottom = dayvex::cbBottom };
    Q_ENUM(ControlBarPosValue)
    enum class ControlBarStyleValue {
        cbsNone = dayvex::cbsNone,
        cbsNormal = dayvex::cbsNormal,
        cbsAdvanced = dayvex::cbsAdvanced
    };
    Q_ENUM(ControlBarStyleValue)
    enum class TitleStyleValue {
        tsNone = dayvex::tsNone,
        tsMonthYear = dayvex::tsMonthYear,
        tsMonth = dayvex::tsMonth,
        tsYear = dayvex::tsYear,
        tsFormatted = dayvex::tsFormatted
    };
    Q_ENUM(TitleStyleValue)
    enum class HorzPositionValue {
        hLeft = dayvex::hLeft,
        hCenter = dayvex::hCenter,
        hRight = dayvex::hRight
    };
    Q_ENUM(HorzPositionValue)
    enum class VertPositionValue {
        vTop = dayvex::vTop,
        vCenter = dayvex::vCenter,
        vBottom = dayvex::vBottom
    };
    Q_ENUM(VertPositionValue)
    enum class CalendarStyleValue {
        csStandard = dayvex::csStandard,
        csOwnerDraw = dayvex::csOwnerDraw
    };
    Q_ENUM(CalendarStyleValue)

private:
    Q_PROPERTY(double Date READ Date STORED false)
    Q_PROPERTY(int Year READ Year WRITE setYear STORED false)
    Q_PROPERTY(int Month READ Month WRITE setMonth STORED false)
    Q_PROPERTY(int Day READ Day WRITE setDay STORED false)
    Q_PROPERTY(int DayNumber READ DayNumber WRITE setDayNumber)
    Q_PROPERTY(int Weekday READ Weekday STORED false)
    Q_PROPERTY(int WeekNumber READ WeekNumber STORED false)
    Q_PROPERTY(QString DateText READ DateText STORED false)
    Q_PROPERTY(QString DateFormatString READ DateFormatString WRITE setDateFormatString)
    Q_PROPERTY(int WeekStart READ WeekStart WRITE setWeekStart)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(int TitleHeight READ TitleHeight WRITE setTitleHeight)
    Q_PROPERTY(int DayRowHeight READ DayRowHeight WRITE setDayRowHeight)
    Q_PROPERTY(int Gap READ Gap WRITE setGap)
    Q_PROPERTY(TitleStyleValue TitleStyle READ titleStyleValue WRITE setTitleStyleValue)
    Q_PROPERTY(bool ShowDayRow READ ShowDayRow WRITE setShowDayRow)
    Q_PROPERTY(bool ShowDayRowBorder READ ShowDayRowBorder WRITE setShowDayRowBorder)
    Q_PROPERTY(int DayTitleLetters READ DayTitleLetters WRITE setDayTitleLetters)
    Q_PROPERTY(bool ShowNavDays READ ShowNavDays WRITE setShowNavDays)
    Q_PROPERTY(bool UseNavigationDays READ UseNavigationDays WRITE setUseNavigationDays)
    Q_PROPERTY(bool GotoNavClick READ GotoNavClick WRITE setGotoNavClick)
    Q_PROPERTY(QString MarkedDays READ MarkedDays WRITE setMarkedDays)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(CalendarStyleValue Style READ styleValue WRITE setStyleValue)
    Q_PROPERTY(HorzPositionValue DayTextHorzPos READ horzPosValue WRITE setHorzPosValue)
    Q_PROPERTY(VertPositionValue DayTextVertPos READ vertPosValue WRITE setVertPosValue)
    Q_PROPERTY(bool Border READ Border WRITE setBorder)
    Q_PROPERTY(int BorderBevel READ BorderBevel WRITE setBorderBevel)
    Q_PROPERTY(int CellBevel READ CellBevel WRITE setCellBevel)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
    Q_PROPERTY(ControlBarStyleValue ControlBarStyle READ controlBarStyleValue WRITE
                   setControlBarStyleValue)
    Q_PROPERTY(
        ControlBarPosValue ControlBarPosition READ controlBarPosValue WRITE setControlBarPosValue)
    Q_PROPERTY(int ControlBarHeight READ ControlBarHeight WRITE setControlBarHeight)
    Q_PROPERTY(bool AutoSizeControlBar READ AutoSizeControlBar WRITE setAutoSizeControlBar)
    Q_PROPERTY(bool ControlBarHints READ ControlBarHints WRITE setControlBarHints)
    Q_PROPERTY(QStringList ControlBarHintText READ ControlBarHintText WRITE setControlBarHintText)
    Q_PROPERTY(QPixmap GlyphLastMonth READ GlyphLastMonth WRITE setGlyphLastMonth)
    Q_PROPERTY(QPixmap GlyphNextMonth READ GlyphNextMonth WRITE setGlyphNextMonth)
    Q_PROPERTY(QPixmap GlyphLastYear READ GlyphLastYear WRITE setGlyphLastYear)
    Q_PROPERTY(QPixmap GlyphNextYear READ GlyphNextYear WRITE setGlyphNextYear)
    Q_PROPERTY(QPixmap GlyphFunction1 READ GlyphFunction1 WRITE setGlyphFunction1)
    Q_PROPERTY(QPixmap GlyphFunction2 READ GlyphFunction2 WRITE setGlyphFunction2)
    Q_PROPERTY(QStringList MonthNames READ MonthNames WRITE setMonthNames)
    Q_PROPERTY(QStringList DayTitles READ DayTitles WRITE setDayTitles)
    Q_PROPERTY(QColor CalendarColor READ CalendarColor WRITE setCalendarColor)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor HighlightBackColor READ HighlightBackColor WRITE setHighlightBackColor)
    Q_PROPERTY(QColor NavBackColor READ NavBackColor WRITE setNavBackColor)
    Q_PROPERTY(QColor BackColorMarked READ BackColorMarked WRITE setBackColorMarked)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(QColor ThreeDLightColor READ ThreeDLightColor WRITE setThreeDLightColor)
    Q_PROPERTY(QColor ThreeDShadowColor READ ThreeDShadowColor WRITE setThreeDShadowColor)
    Q_PROPERTY(QFont FontMonth READ FontMonth WRITE setFontMonth)
    Q_PROPERTY(QFont FontYear READ FontYear WRITE setFontYear)
    Q_PROPERTY(QFont FontDay READ FontDay WRITE setFontDay)
    Q_PROPERTY(QFont FontDayTitle READ FontDayTitle WRITE setFontDayTitle)
    Q_PROPERTY(QFont FontHighLight READ FontHighLight WRITE setFontHighLight)
    Q_PROPERTY(QFont FontNav READ FontNav WRITE setFontNav)
    Q_PROPERTY(QFont FontMarked READ FontMarked WRITE setFontMarked)
    Q_PROPERTY(QColor FontMonthColor READ FontMonthColor WRITE setFontMonthColor)
    Q_PROPERTY(QColor FontYearColor READ FontYearColor WRITE setFontYearColor)
    Q_PROPERTY(QColor FontDayColor READ FontDayColor WRITE setFontDayColor)
    Q_PROPERTY(QColor FontDayTitleColor READ FontDayTitleColor WRITE setFontDayTitleColor)
    Q_PROPERTY(QColor FontHighLightColor READ FontHighLightColor WRITE setFontHighLightColor)
    Q_PROPERTY(QColor FontNavColor READ FontNavColor WRITE setFontNavColor)
    Q_PROPERTY(QColor FontMarkedColor READ FontMarkedColor WRITE setFontMarkedColor)

public:
    explicit TPlannerCalendar(QWidget *parent = nullptr);
    ~TPlannerCalendar() override;

    QSize sizeHint() const override { return {200, 210}; }

    // --- date ---------------------------------------------------------------------------------
    DateTime Date() const { return model_.date(); }
    void SetDate(DateTime value) { model_.setDate(value); }
    int Year() const { return model_.year(); }
    void setYear(int value) { model_.setYear(value); }
    int Month() const { return model_.month(); }
    // Throws EConvertError, keeping the date, when the day does not exist in that month.
    void setMonth(int value) { model_.setMonth(value); }
    int Day() const { return model_.day(); }
    void setDay(int value) { model_.setDay(value); }
    int DayNumber() const { return model_.dayNumber(); }
    void setDayNumber(int value) { model_.setDayNumber(value); }
    int Weekday() const { return model_.weekday(); }
    int WeekNumber() const { return model_.weekNumber(); }
    QString DateText() const;
    QString DateFormatString() const;
    void setDateFormatString(const QString &pattern);

    // --- look ---------------------------------------------------------------------------------
    int WeekStart() const { return model_.weekStart(); }
    void setWeekStart(int value) { model_.setWeekStart(value); }
    int Margin() const { return model_.margin(); }
    void setMargin(int value) { model_.setMargin(value); }
    int TitleHeight() const { return model_.titleHeight(); }
    void setTitleHeight(int value) { model_.setTitleHeight(value); }
    int DayRowHeight() const { return model_.dayRowHeight(); }
    void setDayRowHeight(int value) { model_.setDayRowHeight(value); }
    int Gap() const { return model_.gap(); }
    void setGap(int value) { model_.setGap(value); }
    TTitleStyle TitleStyle() const { return model_.titleStyle(); }
    void setTitleStyle(TTitleStyle value) { model_.setTitleStyle(value); }
    bool ShowDayRow() const { return model_.showDayRow(); }
    void setShowDayRow(bool value) { model_.setShowDayRow(value); }
    bool ShowDayRowBorder() const { return model_.showDayRowBorder(); }
    void setShowDayRowBorder(bool value) { model_.setShowDayRowBorder(value); }
    int DayTitleLetters() const { return model_.dayTitleLetters(); }
    void setDayTitleLetters(int value) { model_.setDayTitleLetters(value); }
    bool ShowNavDays() const { return model_.showNavDays(); }
    void setShowNavDays(bool value) { model_.setShowNavDays(value); }
    bool UseNavigationDays() const { return model_.useNavigationDays(); }
    void setUseNavigationDays(bool value) { model_.setUseNavigationDays(value); }
    bool GotoNavClick() const { return model_.gotoNavClick(); }
    void setGotoNavClick(bool value) { model_.setGotoNavClick(value); }
    QString MarkedDays() const;
    void setMarkedDays(const QString &value);
    bool ReadOnly() const { return model_.readOnly(); }
    void setReadOnly(bool value) { model_.setReadOnly(value); }
    TCalendarStyle Style() const { return model_.style(); }
    // Named apart from QWidget::setStyle, which sets the widget's Qt style.
    void setCalendarStyle(TCalendarStyle value) { model_.setStyle(value); }
    THorzPosition DayTextHorzPos() const { return model_.dayTextHorzPos(); }
    void setDayTextHorzPos(THorzPosition value) { model_.setDayTextHorzPos(value); }
    TVertPosition DayTextVertPos() const { return model_.dayTextVertPos(); }
    void setDayTextVertPos(TVertPosition value) { model_.setDayTextVertPos(value); }
    bool Border() const { return model_.border(); }
    void setBorder(bool value) { model_.setBorder(value); }
    int BorderBevel() const { return model_.borderBevel(); }
    void setBorderBevel(int value) { model_.setBorderBevel(value); }
    int CellBevel() const { return model_.cellBevel(); }
    void setCellBevel(int value) { model_.setCellBevel(value); }
    int OwnerDrawInset() const { return model_.ownerDrawInset(); }
    bool Ctl3D() const { return model_.ctl3D(); }
    void setCtl3D(bool value) { model_.setCtl3D(value); }

    // --- control bar --------------------------------------------------------------------------
    TControlBarStyle ControlBarStyle() const { return model_.controlBarStyle(); }
    void setControlBarStyle(TControlBarStyle value) { model_.setControlBarStyle(value); }
    TControlBarPos ControlBarPosition() const { return model_.controlBarPosition(); }
    void setControlBarPosition(TControlBarPos value) { model_.setControlBarPosition(value); }
    int ControlBarHeight() const { return model_.controlBarHeight(); }
    void setControlBarHeight(int value) { model_.setControlBarHeight(value); }
    bool AutoSizeControlBar() const { return model_.autoSizeControlBar(); }
    void setAutoSizeControlBar(bool value) { model_.setAutoSizeControlBar(value); }
    bool ControlBarHints() const { return model_.controlBarHints(); }
    void setControlBarHints(bool value) { model_.setControlBarHints(value); }
    QStringList ControlBarHintText() const;
    void setControlBarHintText(const QStringList &lines);

    // The buttons; nullptr while ControlBarStyle does not show them.
    QToolButton *LastYearButton() const { return lastYear_.button; }
    QToolButton *LastMonthButton() const { return lastMonth_.button; }
    QToolButton *NextMonthButton() const { return nextMonth_.button; }
    QToolButton *NextYearButton() const { return nextYear_.button; }
    QToolButton *Function1Button() const { return function1_.button; }
    QToolButton *Function2Button() const { return function2_.button; }

    // A glyph reads as a null pixmap while its button does not exist. Writing is ignored then;
    // a null pixmap brings back the button's default glyph.
    QPixmap GlyphLastMonth() const { return glyphOf(lastMonth_); }
    void setGlyphLastMonth(const QPixmap &glyph) { setGlyph(lastMonth_, glyph); }
    QPixmap GlyphNextMonth() const { return glyphOf(nextMonth_); }
    void setGlyphNextMonth(const QPixmap &glyph) { setGlyph(nextMonth_, glyph); }
    QPixmap GlyphLastYear() const { return glyphOf(lastYear_); }
    void setGlyphLastYear(const QPixmap &glyph) { setGlyph(lastYear_, glyph); }
    QPixmap GlyphNextYear() const { return glyphOf(nextYear_); }
    void setGlyphNextYear(const QPixmap &glyph) { setGlyph(nextYear_, glyph); }
    QPixmap GlyphFunction1() const { return glyphOf(function1_); }
    void setGlyphFunction1(const QPixmap &glyph) { setGlyph(function1_, glyph); }
    QPixmap GlyphFunction2() const { return glyphOf(function2_); }
    void setGlyphFunction2(const QPixmap &glyph) { setGlyph(function2_, glyph); }

    // --- names, colours, fonts ----------------------------------------------------------------
    QStringList MonthNames() const;
    void setMonthNames(const QStringList &names);
    QStringList DayTitles() const;
    void setDayTitles(const QStringList &names);

    QColor CalendarColor() const { return calendarColor_; }
    void setCalendarColor(const QColor &c) { assignColor(calendarColor_, c); }
    // The colours the cells are painted with. A colour still at its built-in value for a light
    // desktop follows a dark desktop palette, so the text stays readable there; a colour the
    // user chose is painted as chosen. The properties (and the settings file) keep their
    // values either way.
    bool darkPalette() const;
    QColor shownBackColor() const;
    QColor shownHighlightBackColor() const;
    QColor shownDayTextColor() const;
    QColor shownHighlightTextColor() const;

    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor &c) { assignColor(backColor_, c); }
    QColor HighlightBackColor() const { return highlightBackColor_; }
    void setHighlightBackColor(const QColor &c) { assignColor(highlightBackColor_, c); }
    QColor NavBackColor() const { return navBackColor_; }
    void setNavBackColor(const QColor &c) { assignColor(navBackColor_, c); }
    QColor BackColorMarked() const { return backColorMarked_; }
    void setBackColorMarked(const QColor &c) { assignColor(backColorMarked_, c); }
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor &c) { assignColor(foreColor_, c); }
    QColor BorderColor() const { return borderColor_; }
    void setBorderColor(const QColor &c) { assignColor(borderColor_, c); }
    QColor ThreeDLightColor() const { return threeDLightColor_; }
    void setThreeDLightColor(const QColor &c) { assignColor(threeDLightColor_, c); }
    QColor ThreeDShadowColor() const { return threeDShadowColor_; }
    void setThreeDShadowColor(const QColor &c) { assignColor(threeDShadowColor_, c); }

    QFont FontMonth() const { return fontMonth_.font; }
    void setFontMonth(const QFont &f) { assignFont(fontMonth_, f); }
    QFont FontYear() const { return fontYear_.font; }
    void setFontYear(const QFont &f) { assignFont(fontYear_, f); }
    QFont FontDay() const { return fontDay_.font; }
    void setFontDay(const QFont &f) { assignFont(fontDay_, f); }
    QFont FontDayTitle() const { return fontDayTitle_.font; }
    void setFontDayTitle(const QFont &f) { assignFont(fontDayTitle_, f); }
    QFont FontHighLight() const { return fontHighLight_.font; }
    void setFontHighLight(const QFont &f) { assignFont(fontHighLight_, f); }
    QFont FontNav() const { return fontNav_.font; }
    void setFontNav(const QFont &f) { assignFont(fontNav_, f); }
    QFont FontMarked() const { return fontMarked_.font; }
    void setFontMarked(const QFont &f) { assignFont(fontMarked_, f); }
    QColor FontMonthColor() const { return fontMonth_.color; }
    void setFontMonthColor(const QColor &c) { assignColor(fontMonth_.color, c); }
    QColor FontYearColor() const { return fontYear_.color; }
    void setFontYearColor(const QColor &c) { assignColor(fontYear_.color, c); }
    QColor FontDayColor() const { return fontDay_.color; }
    void setFontDayColor(const QColor &c) { assignColor(fontDay_.color, c); }
    QColor FontDayTitleColor() const { return fontDayTitle_.color; }
    void setFontDayTitleColor(const QColor &c) { assignColor(fontDayTitle_.color, c); }
    QColor FontHighLightColor() const { return fontHighLight_.color; }
    void setFontHighLightColor(const QColor &c) { assignColor(fontHighLight_.color, c); }
    QColor FontNavColor() const { return fontNav_.color; }
    void setFontNavColor(const QColor &c) { assignColor(fontNav_.color, c); }
    QColor FontMarkedColor() const { return fontMarked_.color; }
    void setFontMarkedColor(const QColor &c) { assignColor(fontMarked_.color, c); }

    // --- operations ---------------------------------------------------------------------------
    // The day of the shown month under a client point, 0 for anything else.
    int DayAtPoint(int x, int y) const { return model_.dayAtPoint(x, y); }
    // The day's cell shrunk by OwnerDrawInset; an empty rectangle for a day the month lacks.
    QRect DayRect(int day) const;
    // Layout and a full repaint, after look properties changed.
    void Relayout() { model_.relayout(); }
    // Repaints the 42 day cells, calling the owner-draw handler again for every day.
    void RefreshDays() { model_.refreshDays(); }
    // Repaints one day's cell; extra, when given, paints over it once the cell is painted.
    void repaintCell(int day, std::function<void(QPainter &, const QRect &)> extra = {});

    void setOnDrawCell(TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }
    // What a screen reader says of a day after its date ("2 appointments, 1 to-do item"); the
    // host knows what the days hold, the calendar does not.
    void setDayDescription(std::function<QString(int day)> describe)
    {
        describeDay_ = std::move(describe);
    }
    QString dayDescription(int day) const { return describeDay_ ? describeDay_(day) : QString(); }
    // The painter of the paint in progress; only valid inside an owner-draw call.
    QPainter *canvas() const { return canvas_; }

    // Paints the whole control onto any painter (a printer's, an image's) at its own size.
    void paintTo(QPainter &painter);

    // The model, for hosts that need the grid or the geometry.
    const CalendarModel &model() const { return model_; }

signals:
    // After every applied date, several times for one navigation step.
    void dateChange();
    void function1Click();
    void function2Click();
    // After the control's own handling of a press; never for the left button while ReadOnly.
    void mouseDown(Qt::MouseButton button, const QPoint &pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct FontSpec
    {
        QFont font;
        QColor color;
    };
    struct ButtonSlot
    {
        QToolButton *button = nullptr;
        QPixmap glyph;
        const char *resource = "";
        // What a screen reader calls the button, which shows a picture only.
        const char *accessibleName = "";
    };

    // CalendarView
    void repaintTitle() override;
    void repaintDays() override;
    void repaintCell(CellCoord cell) override;
    void repaintAll() override;
    void controlBarStyleChanged(TControlBarStyle from, TControlBarStyle to) override;
    void controlBarHintsChanged() override;

    TitleStyleValue titleStyleValue() const;
    void setTitleStyleValue(TitleStyleValue v);
    CalendarStyleValue styleValue() const;
    void setStyleValue(CalendarStyleValue v);
    HorzPositionValue horzPosValue() const;
    void setHorzPosValue(HorzPositionValue v);
    VertPositionValue vertPosValue() const;
    void setVertPosValue(VertPositionValue v);
    ControlBarStyleValue controlBarStyleValue() const;
    void setControlBarStyleValue(ControlBarStyleValue v);
    ControlBarPosValue controlBarPosValue() const;
    void setControlBarPosValue(ControlBarPosValue v);

    void assignColor(QColor &field, const QColor &value);
    void assignFont(FontSpec &field, const QFont &value);
    QPixmap glyphOf(const ButtonSlot &slot) const;
    void setGlyph(ButtonSlot &slot, const QPixmap &glyph);
    bool isFunctionSlot(const ButtonSlot &slot) const;

    // Tells a screen reader which day cell is now selected, and focused while the control has
    // the focus.
    void announceSelectedDay();
    void syncButtons();
    void createButton(ButtonSlot &slot, bool function, void (TPlannerCalendar::*click)());
    void destroyButton(ButtonSlot &slot);
    void arrangeControlBar();
    void applyHints();
    void clickLastYear();
    void clickLastMonth();
    void clickNextMonth();
    void clickNextYear();
    void clickFunction1();
    void clickFunction2();

    QRect titleRect() const;
    QRect daysRect() const;
    QRect cellRect(int col, int row) const;
    bool ownerDrawing() const;
    void syncSize();
    // `focusFrame`: the selected cell shows the focus frame while the control has the focus; a
    // picture painted for printing never does.
    void paintRegion(QPainter &p, const QRegion &region, bool focusFrame);
    void drawFocusFrame(QPainter &p, int day);
    void closeGrid(QPainter &p);
    void drawTitle(QPainter &p);
    void drawDayTitles(QPainter &p);
    void paintDays(QPainter &p, const QRegion &region);
    QColor shownColor(const QColor &value, QRgb lightDefault, QPalette::ColorRole role) const;
    QColor shownFontColor(TCellKind kind) const;
    QColor brushOf(TCellKind kind) const;
    const FontSpec &fontOf(TCellKind kind) const;
    void drawCellBackground(QPainter &p, int col, int row, TCellKind kind);
    void drawDayNumber(QPainter &p, int col, int row, int number, TCellKind kind);
    void drawCell(QPainter &p, int day, CellCoord coord, bool state);
    void drawTodayFrame(QPainter &p, int col, int row);

    CalendarModel model_;
    TDrawCellEvent onDrawCell_;
    std::function<QString(int day)> describeDay_;
    QPainter *canvas_ = nullptr;
    int pendingDay_ = 0;
    std::function<void(QPainter &, const QRect &)> pendingExtra_;

    QColor calendarColor_, backColor_, highlightBackColor_, navBackColor_, backColorMarked_,
        foreColor_, borderColor_, threeDLightColor_, threeDShadowColor_;
    FontSpec fontMonth_, fontYear_, fontDay_, fontDayTitle_, fontHighLight_, fontNav_, fontMarked_;
    ButtonSlot lastYear_, lastMonth_, nextMonth_, nextYear_, function1_, function2_;
    bool constructed_ = false;
};

} // namespace dayvex
