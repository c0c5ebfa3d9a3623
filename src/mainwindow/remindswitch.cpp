/*
 * Records in the desktop's autostart folder whether the reminder service runs at login, and starts
 * the service at once when it is switched on. Both the entry and the direct start get the same
 * absolute folder and settings names. The result is the problem to show, or an empty string when
 * the entry was written.
 */
#include "mainwindow/remindswitch.h"

#include "app/commandline.h"
#include "settings/remindsettings.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <filesystem>

namespace dayvex {

std::string applyRemindWhenClosed(bool on, const std::string &dataFolderGiven,
                                  const std::string &settingsFileGiven)
{
    // The service starts at login in another folder: it is given absolute names ("" is the
    // current folder).
    std::error_code ec;
    std::string dataFolder =
        std::filesystem::absolute(dataFolderGiven.empty() ? "." : dataFolderGiven, ec)
            .lexically_normal()
            .string();
    // The empty test comes first because back() on an empty string is undefined. A folder without
    // a final slash gains one: /home/data becomes /home/data/.
    if (dataFolder.empty() || dataFolder.back() != '/')
        dataFolder += '/';
    const std::string settingsFile =
        std::filesystem::absolute(settingsFileGiven, ec).lexically_normal().string();
    // The service lives beside the window program, in a build tree and installed alike.
    const std::string program = executableFolder() + kRemindProgram;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/autostart");
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(kRemindAutostartName);
    // Switching off also writes an entry, built with on false; the file is not removed here.
    const std::string entry = remindAutostartEntry(program, dataFolder, settingsFile, on);
    std::string problem;
    if (entry.empty()) {
        problem = "The reminders cannot start at login: a folder name holds a line break";
    } else {
        QSaveFile file(path);
        // The folder must exist before the file can be opened in it. QSaveFile replaces the old
        // entry only on commit, so a failed or short write leaves that one intact.
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
            file.write(entry.data(), static_cast<qint64>(entry.size())) !=
                static_cast<qint64>(entry.size()) ||
            !file.commit())
            problem = "Unable to write to " + path.toStdString();
    }
    // Runs even if the entry could not be written. The arguments go as a list without a shell, so
    // names with spaces need no quotes.
    if (on)
        QProcess::startDetached(QString::fromStdString(program),
                                {QStringLiteral("--remind"), QStringLiteral("--data-dir"),
                                 QString::fromStdString(dataFolder), QStringLiteral("--settings"),
                                 QString::fromStdString(settingsFile)});
    return problem;
}

} // namespace dayvex
