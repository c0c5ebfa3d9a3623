#include "browse/frmcalendar.h"

#include "calendar/plannercalendar.h"
#include "platform/dialogs.h"
#include "platform/printjob.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"

#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace dayvex {

namespace {

QFont arialPixels(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    return f;
}

QFont arialPoints(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

} // namespace

TfrmCalendar::TfrmCalendar(const TPlannerCalendar &source, const DayMarkTable &apptMarks,
                           const DayMarkTable &toDoMarks, DayMarkPainter &markPainter,
                           QPrinter &printer, QWidget *parent)
    : QDialog(parent)
    , source_(source)
    , apptMarks_(apptMarks)
    , toDoMarks_(toDoMarks)
    , markPainter_(markPainter)
    , printer_(printer)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(tr("Print Calendar"));
    setFont(arialPixels(13));
    // The stored placement, once restored, overrides this.
    setGeometry(258, 228, 640, 500);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolBar();
    createCalendar();
    layout->addWidget(barMainMenu);
    layout->addWidget(calMain, 1);
    plcCalPrint = new FormStorage(this, QString::fromLatin1(kPlacementSection), {});
}

// A window destroyed without having been closed still stores its placement once.
TfrmCalendar::~TfrmCalendar()
{
    plcCalPrint->storePending(true);
}

void TfrmCalendar::createToolBar()
{
    barMainMenu = new TSpeedBar(this);
    barMainMenu->setObjectName(QStringLiteral("barMainMenu"));
    barMainMenu->setFixedHeight(29);
    barMainMenu->setContentsMargins(3, 0, 3, 0);
    barMainMenu->setFont(arialPixels(12));
    barMainMenu->setButtonSize(QSize(70, 22));
    barMainMenu->setFlat(true);
    const QString section = QStringLiteral("Appt Menu");
    btnFileMenu = barMainMenu->addButton(section, QStringLiteral("btnFileMenu"), tr("Print"),
                                         tr("File menu..."));
    btnToolBar = barMainMenu->addButton(section, QStringLiteral("btnToolBar"), tr("Exit"),
                                        tr("Tool bar menu..."));
    for (QToolButton *b : {btnFileMenu, btnToolBar}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(btnFileMenu->defaultAction(), &QAction::triggered, this,
            &TfrmCalendar::btnFileMenuClick);
    connect(btnToolBar->defaultAction(), &QAction::triggered, this, &TfrmCalendar::btnToolBarClick);
}

void TfrmCalendar::createCalendar()
{
    calMain = new TPlannerCalendar(this);
    calMain->setObjectName(QStringLiteral("calMain"));
    // What the window's own form gives the calendar before showing takes over the main one's.
    calMain->setControlBarHeight(49);
    calMain->setDayNumber(178);
    calMain->setDayTitles({QStringLiteral("Sunday"), QStringLiteral("Monday"),
                           QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                           QStringLiteral("Thursday"), QStringLiteral("Friday"),
                           QStringLiteral("Saturday")});
    calMain->setMonthNames(
        {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
         QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
         QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
         QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")});
    const QFont small = arialPoints(8);
    calMain->setFontDay(small);
    calMain->setFontDayTitle(small);
    calMain->setFontHighLight(small);
    calMain->setFontMarked(small);
    calMain->setFontMonth(small);
    calMain->setFontNav(small);
    calMain->setFontYear(small);
    for (const char *colour : {"FontDayColor", "FontDayTitleColor", "FontMarkedColor",
                               "FontMonthColor", "FontNavColor", "FontYearColor"})
        calMain->setProperty(colour, QColor(Qt::black));
    calMain->setFontHighLightColor(Qt::white);
    calMain->setCalendarStyle(csOwnerDraw);
    calMain->setOnDrawCell([this](QPainter &canvas, int day, const QRect &rect, const QPoint &,
                                  bool state) { calMainDrawCell(canvas, day, rect, state); });
    // The month is chosen in the main window; this calendar only shows and prints it.
    calMain->setEnabled(false);
}

void TfrmCalendar::showEvent(QShowEvent *event)
{
    if (!takenOver_) {
        takenOver_ = true;
        takeOver();
    }
    QDialog::showEvent(event);
}

void TfrmCalendar::takeOver()
{
    // The date first: the month and the selected day of the main calendar.
    calMain->SetDate(source_.Date());
    // Then the look, property by property in this order; the geometry (margin, gap, row
    // heights, bevels, day-text positions, 3D look) and the marked days stay the window's own.
    const char *const names[] = {"BackColor",
                                 "BackColorMarked",
                                 "Border",
                                 "BorderColor",
                                 "CalendarColor",
                                 nullptr, // the control bar: never shown here
                                 "DateFormatString",
                                 "DayTitleLetters",
                                 "DayTitles",
                                 "FontDay",
                                 "FontDayTitle",
                                 "FontHighLight",
                                 "FontMarked",
                                 "FontMonth",
                                 "FontNav",
                                 "FontYear",
                                 "FontDayColor",
                                 "FontDayTitleColor",
                                 "FontHighLightColor",
                                 "FontMarkedColor",
                                 "FontMonthColor",
                                 "FontNavColor",
                                 "FontYearColor",
                                 "ForeColor",
                                 "HighlightBackColor",
                                 "MonthNames",
                                 "NavBackColor",
                                 "ShowDayRow",
                                 "ShowDayRowBorder",
                                 "ShowNavDays",
                                 "ThreeDLightColor",
                                 "ThreeDShadowColor",
                                 "TitleHeight",
                                 "TitleStyle",
                                 "WeekStart"};
    for (const char *name : names) {
        if (!name) {
            calMain->setControlBarStyle(cbsNone);
            continue;
        }
        calMain->setProperty(name, source_.property(name));
    }
    calMain->setEnabled(false);
    calMain->Relayout();
}

void TfrmCalendar::calMainDrawCell(QPainter &canvas, int day, const QRect &rect, bool selected)
{
    const DayMarkPainter::CellLook look{calMain->BackColor(),    calMain->HighlightBackColor(),
                                        calMain->FontDay(),      calMain->FontHighLight(),
                                        calMain->FontDayColor(), calMain->FontHighLightColor()};
    markPainter_.paint(canvas, look, day, rect, selected, apptMarks_[day], toDoMarks_[day]);
}

void TfrmCalendar::paintPage(QPrinter &printer, QPainter &painter)
{
    const QSize client = calMain->size();
    if (client.isEmpty())
        return;
    // The printer's pixels are the screen's while this window prints (see btnFileMenuClick),
    // so the picture keeps its size in inches; a window larger than the page is shrunk to fit.
    const qreal scale = qMin<qreal>(1.0, qMin(qreal(printer.width()) / client.width(),
                                              qreal(printer.height()) / client.height()));
    painter.save();
    painter.scale(scale, scale);
    calMain->paintTo(painter);
    painter.restore();
}

void TfrmCalendar::btnFileMenuClick()
{
    const int copies = askPrint(this, printer_);
    if (copies <= 0)
        return;
    // The calendar fills the whole client area while it prints.
    barMainMenu->hide();
    layout()->activate();
    // A printer pixel the size of a screen pixel: fonts in points then measure on paper what
    // they measure on the screen, and the calendar's own painting needs no scaling.
    const int resolution = printer_.resolution();
    printer_.setResolution(logicalDpiY());
    const auto restore = qScopeGuard([&] {
        printer_.setResolution(resolution);
        barMainMenu->show();
        layout()->activate();
    });
    const PaintPages paint = [this](QPrinter &p, QPainter &painter) { paintPage(p, painter); };
    if (!previewPrint(this, printer_, paint))
        return;
    printCopies(printer_, copies, paint);
    barMainMenu->show();
    layout()->activate();
    dialogs().message(this, tr("Your calendar has been printed."), MsgKind::Information, mbOK);
}

void TfrmCalendar::btnToolBarClick()
{
    close();
}

} // namespace dayvex
