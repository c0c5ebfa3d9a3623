// One month step of the calendar: the date changes of the step (31 January to 29 February goes
// through two) and the repaint of the whole 391 x 413 control into an offscreen image, with an
// owner-draw handler that paints every day cell as the main window's does. It must stay within
// one 60 Hz frame, 16.7 ms.
#include "calendar/plannercalendar.h"

#include "platform/datetime.h"

#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

void paintDayCell(QPainter &canvas, int day, const QRect &rect, bool state)
{
    canvas.fillRect(rect, state ? Qt::blue : Qt::white);
    canvas.setPen(state ? Qt::white : Qt::black);
    canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString::number(day));
    canvas.setPen(Qt::red);
    canvas.drawText(rect, Qt::AlignBottom | Qt::AlignLeft | Qt::TextSingleLine,
                    QStringLiteral(" Dentist"));
}

void BM_MonthStepWithRepaint(benchmark::State &state, dayvex::TCalendarStyle style)
{
    dayvex::TPlannerCalendar cal;
    cal.resize(391, 413);
    cal.setCalendarStyle(style);
    cal.setOnDrawCell([](QPainter &canvas, int day, const QRect &rect, const QPoint &,
                         bool selected) { paintDayCell(canvas, day, rect, selected); });
    int changes = 0;
    QObject::connect(&cal, &dayvex::TPlannerCalendar::dateChange, [&] { ++changes; });
    QImage image(391, 413, QImage::Format_RGB32);

    for (auto _ : state) {
        // Start on the 31st so that every step clamps the day first: the longest step.
        cal.SetDate(dayvex::encodeDate(2024, 1, 31));
        cal.NextMonthButton()->click();
        QPainter p(&image);
        cal.paintTo(p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["date changes"] =
        benchmark::Counter(changes, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_MonthStepWithRepaint, standard, dayvex::csStandard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthStepWithRepaint, owner_draw, dayvex::csOwnerDraw)
    ->Unit(benchmark::kMillisecond);

} // namespace
