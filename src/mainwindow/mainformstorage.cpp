/*
 * Builds the storage that carries the main window's settings to and from the settings file, and
 * attaches the limits a stored value must meet. The splitter position gets its own pair of
 * callbacks, because it is read from the tool bar's place but applied as pane sizes. The callbacks
 * hold a reference to the window, so the window must outlive the storage.
 */
#include "mainwindow/mainformstorage.h"

#include "mainwindow/daylistbox.h"
#include "mainwindow/frmmain.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/storedproperties.h"
#include "settings/valueforms.h"

#include <QSplitter>
#include <QToolBar>

namespace dayvex {

namespace {

bool isIntegerIn(const std::string &text, int min, int max)
{
    // Text that is no integer is refused before it is parsed; both bounds count as inside.
    if (!isProfileInt(text))
        return false;
    const int v = parseProfileInt(text);
    return v >= min && v <= max;
}

} // namespace

FormStorage *createMainFormStorage(TfrmMain &w)
{
    auto *storage =
        new FormStorage(&w, QStringLiteral("Main Form"), mainFormProperties(), {w.barMain});
    // The name is read when the callback runs, so a later change of SettingsFileName still counts.
    storage->setFileName([&w] { return w.SettingsFileName; });
    // The appointment tool bar's top within the right-hand panel is where the splitter between
    // the two day lists sits.
    storage->bind(
        "barAppts.Top",
        [&w]() -> std::optional<std::string> {
            return std::to_string(w.barAppts->mapTo(w.pnlRight, QPoint(0, 0)).y());
        },
        [&w](const std::string &text) {
            const int top = parseProfileInt(text);
            QList<int> sizes = w.splItems->sizes();
            if (sizes.size() != 2 || top < w.lstAppts->minimumHeight() || top > 20000)
                return;
            // The upper pane ends at the tool bar's bottom edge: top 200, a bar 30 high and a
            // total of 500 give 230 and 270. A height that leaves the lower pane nothing is
            // ignored.
            const int wanted = top + w.barAppts->height();
            const int total = sizes[0] + sizes[1];
            if (total > 0 && wanted >= total)
                return;
            sizes[1] = total > 0 ? total - wanted : sizes[1];
            sizes[0] = wanted;
            w.splItems->setSizes(sizes);
        });
    // Accepts lead times from 0 to 1499 minutes.
    storage->setAccepts("edtSpin.Text",
                        [](const std::string &t) { return isIntegerIn(t, 0, 24 * 60 + 59); });
    storage->setAccepts("Buttons.Text", [](const std::string &t) { return isIntegerIn(t, 0, 2); });
    storage->setRange("calMain.ControlBarHeight", 1, 500);
    storage->setRange("calMain.TitleHeight", 0, 500);
    storage->setRange("calMain.DayTitleLetters", 1, 15);
    storage->setRange("calMain.WeekStart", 0, 6);
    // The calendar's first background is the desktop's button face, and stays one until the
    // user picks another colour.
    storage->setSystemColour("calMain.CalendarColor", kSystemColourBtnFace);
    storage->setListCount("calMain.MonthNames", 12, 64);
    storage->setListCount("calMain.DayTitles", 7, 64);
    return storage;
}

} // namespace dayvex
