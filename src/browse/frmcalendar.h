#pragma once

#include "calendar/daymarkpainter.h"
#include "items/daylists.h"

#include <QDialog>

class QPainter;
class QPrinter;
class QToolButton;

namespace dayvex {

class FormStorage;
class TPlannerCalendar;
class TSpeedBar;

// The Print Calendar window: a second, disabled calendar that takes over the date and the look
// of the main window's calendar, paints its days with the main window's day marks, and prints
// itself as one page of the size it has on the screen.
class TfrmCalendar final : public QDialog
{
    Q_OBJECT

public:
    // The settings section of the window's placement (plcCalPrint).
    static constexpr const char *kPlacementSection = "Calendar Print";
    FormStorage *plcCalPrint = nullptr;

    // source is the main window's calendar; the mark tables, the painter of the day cells (with
    // the mark bitmaps and the day-number alignment) and the printer are the main window's own
    // and must outlive this window.
    TfrmCalendar(const TPlannerCalendar &source, const DayMarkTable &apptMarks,
                 const DayMarkTable &toDoMarks, DayMarkPainter &markPainter, QPrinter &printer,
                 QWidget *parent = nullptr);
    ~TfrmCalendar() override;

    TSpeedBar *barMainMenu = nullptr;
    QToolButton *btnFileMenu = nullptr; // "Print"
    QToolButton *btnToolBar = nullptr;  // "Exit"
    TPlannerCalendar *calMain = nullptr;

    // Print: the print dialog, the preview, the jobs, then the report.
    void btnFileMenuClick();
    // Exit: closes the window.
    void btnToolBarClick();

    // Paints the printed page: the calendar filling the window's client area, at the size in
    // inches it has on the screen (shrunk to the page if it is larger).
    void paintPage(QPrinter &printer, QPainter &painter);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createToolBar();
    void createCalendar();
    // Copies the main calendar's date and look, in the order that keeps its date.
    void takeOver();
    void calMainDrawCell(QPainter &canvas, int day, const QRect &rect, bool selected);

    const TPlannerCalendar &source_;
    const DayMarkTable &apptMarks_;
    const DayMarkTable &toDoMarks_;
    DayMarkPainter &markPainter_;
    QPrinter &printer_;
    bool takenOver_ = false;
};

} // namespace dayvex
