#include "mainwindow/startup.h"

#include "mainwindow/frmmain.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "store/folderlock.h"
#include "store/handover.h"

#include <QIcon>

#include <iostream>

namespace dayvex {

std::string SettingsFileName;

bool takeDataFolder(FolderLock &lock, std::ostream &err)
{
    const std::string folder = programFolder();
    try {
        if (lock.acquire(folder) == FolderLock::Result::AlreadyOpen) {
            const std::string message = alreadyOpenMessage(folder);
            err << "dayvex: " << message << ".\n";
            err.flush();
            dialogs().error(nullptr, fromAnsi(message));
            return false;
        }
    } catch (const RunTimeError &e) {
        dialogs().error(nullptr, fromAnsi(e.what()));
    }
    // A write that a crash or a power loss cut short is undone before the first read.
    for (const auto &recover :
         {+[] { return apptFile().recover(); }, +[] { return toDoFile().recover(); }}) {
        try {
            recover();
        } catch (const RunTimeError &e) {
            dialogs().error(nullptr, fromAnsi(e.what()));
        }
    }
    return true;
}

int runProgram(int &argc, char **argv, const CommandLine &commandLine)
{
    DayvexApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dayvex"));
    fillRegionalFromSystem();
    setProgramFolder(commandLine.dataDir.empty() ? executableFolder() : commandLine.dataDir);
    SettingsFileName =
        commandLine.settingsFile.empty() ? defaultSettingsFile() : commandLine.settingsFile;

    // One window per data folder, held until the program ends.
    FolderLock lock;
    if (!takeDataFolder(lock, std::cerr))
        return 1;

    TfrmMain main;
    main.show();
    return app.exec();
}

} // namespace dayvex
