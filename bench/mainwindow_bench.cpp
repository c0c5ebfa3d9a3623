// A month step of the main window on data files at the 16-bit limit: the calendar's key press
// with its several date changes, each rebuilding both day lists, the marks and the today
// table, and then the repaint of the calendar and the lists. It must fit in one 60 Hz frame,
// and so must a date change; both with and without a sidecar row for every item (sidecar:1,
// full titles, ends and zones). Opening the window with the sidecar takes at most 1.5 times
// as long as without it.
#include "bigdata.h"
#include "bigsidecar.h"
#include "calendar/plannercalendar.h"
#include "items/searchwindow.h"
#include "mainwindow/daylistbox.h"
#include "mainwindow/frmmain.h"
#include "platform/clock.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

using namespace dayvex;

// The largest data files, with or without a sidecar row for every item, made once per kind.
const std::string &bigFolder(bool withSidecar)
{
    static QTemporaryDir plainDir, sidecarDir;
    static const std::string plain = [] {
        const std::string folder = plainDir.path().toStdString() + "/";
        generateBigData(folder);
        return folder;
    }();
    static const std::string extras = [] {
        const std::string folder = sidecarDir.path().toStdString() + "/";
        generateBigData(folder);
        generateBigSidecar(folder);
        return folder;
    }();
    return withSidecar ? extras : plain;
}

// Paints the whole window into frame, as a repaint of the screen would.
void paintWindow(QWidget &window, QImage &frame)
{
    QPainter painter(&frame);
    window.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
}

// The main window shown on the largest data files, with or without their sidecar, and a step
// of the benchmark (the calendar moved, say) followed by the repaint of the whole window.
struct ShownWindow
{
    explicit ShownWindow(const benchmark::State &state)
        : window(bigFolder(state.range(0) != 0))
    {
        window.show();
        QApplication::processEvents();
        frame = QImage(window.size(), QImage::Format_RGB32);
    }
    template <class Step> void run(benchmark::State &state, Step step)
    {
        int round = 0;
        for (auto _ : state) {
            step(round++);
            paintWindow(window, frame);
        }
    }

    // No box may wait for an answer here; the bench binary has no mark bitmaps beside it.
    test::ScriptedDialogs quiet;
    TfrmMain window;
    QImage frame;
};

void BM_MonthStep(benchmark::State &state)
{
    setFixedClock(bigDataSelectedDay());
    ShownWindow shown(state);
    shown.run(state, [&](int round) {
        // Down and Up in turn: next month, previous month, staying within the data.
        QKeyEvent press(QEvent::KeyPress, round % 2 == 0 ? Qt::Key_Down : Qt::Key_Up,
                        Qt::NoModifier);
        QApplication::sendEvent(shown.window.calMain, &press);
    });
    state.counters["lines"] = shown.window.lstToDo->count();
}
BENCHMARK(BM_MonthStep)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sidecar")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A click on another day of the month: both lists, the marks and today's table rebuilt, and
// the window repainted. Two days in turn, so no round finds the lists of the last one.
void BM_DateChange(benchmark::State &state)
{
    setFixedClock(bigDataSelectedDay());
    ShownWindow shown(state);
    const DateTime day = std::floor(bigDataSelectedDay());
    shown.run(state, [&](int round) { shown.window.calMain->SetDate(day + round % 2); });
    state.counters["lines"] = shown.window.lstAppts->count();
}
BENCHMARK(BM_DateChange)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sidecar")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The window made, shown and painted for the first time, as the program starts.
void BM_OpenWindow(benchmark::State &state)
{
    const std::string &folder = bigFolder(state.range(0) != 0);
    setFixedClock(bigDataSelectedDay());
    test::ScriptedDialogs quiet;
    for (auto _ : state) {
        TfrmMain window(folder);
        window.show();
        QImage frame(window.size(), QImage::Format_RGB32);
        paintWindow(window, frame);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindow)->Arg(0)->Arg(1)->ArgName("sidecar")->Unit(benchmark::kMillisecond);

// The search window from the last keystroke to its painted first matches: the search of every
// item of both files, the table filled and the window repainted. It must fit in a 60 Hz frame.
void BM_SearchWindowFirstMatches(benchmark::State &state, const char *text)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    generateBigData(folder);
    const ApptFile appts(folder + "ApptList.dat");
    const ToDoFile toDos(folder + "ToDoList.dat");
    SearchWindow window([&](const std::string &t) { return searchItems(appts, toDos, t); },
                        nullptr);
    window.show();
    QApplication::processEvents();
    QImage frame(window.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        window.edtSearch->setText(QString::fromLatin1(text));
        QPainter painter(&frame);
        window.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        state.counters["matches"] = window.model()->rowCount();
        window.edtSearch->clear();
        state.ResumeTiming();
    }
}
// A rare text, and one that nearly every appointment holds.
BENCHMARK_CAPTURE(BM_SearchWindowFirstMatches, rare, "number 3276")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchWindowFirstMatches, common, "someone")->Unit(benchmark::kMillisecond);

} // namespace
