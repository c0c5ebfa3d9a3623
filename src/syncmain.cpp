// Dayvex's sync program: --sync of a data folder with a CalDAV calendar. The dayvex program
// starts it in its own place (exec) for that command, so that its other terminal commands never
// load the network, WebDAV, SQLite and secret-store libraries.
#include "items/folderaccess.h"
#include "mainwindow/commandline.h"
#include "mainwindow/secretstore.h"
#include "settings/profilefile.h"
#include "settings/valueforms.h"
#include "sync/synccommand.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    using dayvex::CommandLine;
    const CommandLine cl =
        dayvex::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.action != CommandLine::Action::Sync) {
        // Only the sync lives here; dayvex itself answers the other commands.
        std::cerr << "dayvex: the sync program takes only --sync; run dayvex for the other "
                     "commands\n";
        return 2;
    }
    const std::string folder = dayvex::dataFolderOf(cl, true);
    // A sync writes the data files: it takes the folder's lock as a window does, and is refused
    // while a window has the folder open.
    dayvex::FolderLock lock;
    if (!dayvex::takeFolderForWriting(folder, lock, std::cerr))
        return 1;
    dayvex::SyncCommand sync;
    sync.server = cl.syncServer;
    sync.user = cl.syncUser;
    sync.calendar = cl.syncCalendar;
    sync.passwordFile = cl.passwordFile;
    // Received times are written in the form the user chose in Preferences.
    const dayvex::ProfileFile profile = dayvex::ProfileFile::load(
        cl.settingsFile.empty() ? dayvex::defaultSettingsFile() : cl.settingsFile);
    sync.twentyFourHour =
        dayvex::parseBool(profile.read("Main Form", "TwoFourHour.Checked").value_or(""))
            .value_or(false);
    // Without a password file the password comes from the desktop's secret store, whose
    // client needs Qt's event loop; the application object is made only then.
    std::unique_ptr<QCoreApplication> app;
    sync.secrets = [&](const std::string &key, std::string *error) -> std::optional<std::string> {
        if (!app)
            app = std::make_unique<QCoreApplication>(argc, argv);
        QString why;
        const std::optional<QString> secret =
            dayvex::desktopSecretStore().read(QString::fromStdString(key), &why);
        if (!secret) {
            *error = why.isEmpty() ? std::string("none stored") : why.toStdString();
            return std::nullopt;
        }
        return secret->toStdString();
    };
    return dayvex::runSync(folder, sync, std::cout, std::cerr);
}
