// Dayvex's window program: the main window and everything it opens, and the terminal command
// that needs the libraries the windows link anyway (the network, the secret store): --sync. The
// dayvex program starts it in its own place (exec) for that and when no terminal command was
// given, so that its other terminal commands never load these libraries, and each process has
// exactly one C++ runtime. --export and --import are answered here as dayvex answers them.
#include "app/commandline.h"
#include "app/interchangecommands.h"
#include "items/folderaccess.h"
#include "mainwindow/startup.h"
#include "settings/profilefile.h"
#include "settings/valueforms.h"
#include "sync/secretstore.h"
#include "sync/synccommand.h"

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using dayvex::CommandLine;

int runSyncCommand(int &argc, char **argv, const CommandLine &cl)
{
    const std::string folder = dayvex::dataFolderOf(cl, true);
    // A sync writes the data files too, under the same lock.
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

} // namespace

int main(int argc, char **argv)
{
    const CommandLine cl =
        dayvex::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cl.action) {
    case CommandLine::Action::Run:
        return dayvex::runProgram(argc, argv, cl);
    case CommandLine::Action::Export:
        return dayvex::runExportCommand(cl, std::cout, std::cerr);
    case CommandLine::Action::Import:
        return dayvex::runImportCommand(cl, std::cout, std::cerr);
    case CommandLine::Action::Sync:
        return runSyncCommand(argc, argv, cl);
    case CommandLine::Action::Error:
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        return *dayvex::answerWithoutRunning(cl, std::cout, std::cerr);
    case CommandLine::Action::List:
    case CommandLine::Action::Search:
    case CommandLine::Action::Remind:
        break;
    }
    // dayvex answers these itself or hands them to the reminder service, without loading the
    // window program's libraries.
    std::cerr << "dayvex: the window program does not take --list, --search or --remind; run "
                 "dayvex for them\n";
    return 2;
}
