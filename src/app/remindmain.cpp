// Dayvex's reminder service: `dayvex --remind`. The dayvex program starts it in its own place
// (exec). It uses Qt's core and D-Bus libraries only, no windows: it runs in the user's session
// from the autostart entry or the systemd user unit, and sends desktop notifications while no
// window has the data folder open.
#include "app/commandline.h"
#include "app/reminderservice.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/interfacelanguage.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// DAYVEX_REMIND_CLOCK="YYYY-MM-DDTHH:MM:SS" starts the service's clock at that moment, and
// DAYVEX_REMIND_CLOCK_RATE=N runs it N times as fast: the seam the whole-program tests set, so
// that they never wait for a real reminder time or a real ten-minute snooze.
std::optional<dayvex::DateTime> clockStart()
{
    const char *text = std::getenv("DAYVEX_REMIND_CLOCK");
    if (!text || !*text)
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    if (std::sscanf(text, "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s) != 7 ||
        (sep != 'T' && sep != ' '))
        return std::nullopt;
    dayvex::DateTime date = 0, time = 0;
    if (!dayvex::tryEncodeDate(y, mo, d, date) || !dayvex::tryEncodeTime(h, mi, s, 0, time))
        return std::nullopt;
    return date + time;
}

int clockRate()
{
    const char *text = std::getenv("DAYVEX_REMIND_CLOCK_RATE");
    const int rate = text ? std::atoi(text) : 1;
    return rate >= 1 && rate <= 3600 ? rate : 1;
}

} // namespace

int main(int argc, char **argv)
{
    using dayvex::CommandLine;
    const CommandLine cl =
        dayvex::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.action != CommandLine::Action::Remind) {
        std::cerr << "dayvex: the reminder program takes only --remind; run dayvex for the "
                     "other commands\n";
        return 2;
    }
    QCoreApplication app(argc, argv);
    // The notifications speak the language of the windows.
    dayvex::installInterfaceTranslations(
        dayvex::translationsFolder(QString::fromStdString(dayvex::resourceFolder())));

    dayvex::ReminderService::Options options;
    options.dataFolder = dayvex::dataFolderOf(cl, false);
    options.settingsFile =
        cl.settingsFile.empty() ? dayvex::defaultSettingsFile() : cl.settingsFile;
    options.windowProgram =
        QString::fromStdString(dayvex::executableFolder() + dayvex::kWindowProgram);
    options.windowArguments = {QStringLiteral("--data-dir"),
                               QString::fromStdString(options.dataFolder)};
    if (!cl.settingsFile.empty())
        options.windowArguments << QStringLiteral("--settings")
                                << QString::fromStdString(cl.settingsFile);
    if (const std::optional<dayvex::DateTime> start = clockStart()) {
        options.clockRate = clockRate();
        const auto began = std::chrono::steady_clock::now();
        const int rate = options.clockRate;
        dayvex::setClock([start = *start, began, rate] {
            const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - began;
            return start + passed.count() * rate / 86400.0;
        });
    }

    dayvex::ReminderService service(options, QDBusConnection::sessionBus());
    bool off = false;
    QObject::connect(&service, &dayvex::ReminderService::turnedOff, &app, [&off] {
        off = true;
        QCoreApplication::exit(0);
    });
    if (!service.start())
        return 1;
    if (off) {
        // Off in Preferences: the autostart entry and the unit start the service at every
        // login, and it ends at once until the user turns it on.
        std::cerr << "dayvex: reminders while Dayvex is closed are off in Preferences\n";
        return 0;
    }
    return QCoreApplication::exec();
}
