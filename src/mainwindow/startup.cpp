#include "mainwindow/startup.h"

#include "mainwindow/frmmain.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/errortext.h"
#include "platform/interfacelanguage.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/folderlock.h"

#include <QIcon>

#include <iostream>

namespace dayvex {

bool takeDataFolder(const std::string &folder, FolderLock &lock, std::ostream &err)
{
    try {
        if (lock.acquire(folder) == FolderLock::Result::AlreadyOpen) {
            const std::string message = alreadyOpenMessage(folder);
            err << "dayvex: " << message << ".\n";
            err.flush();
            dialogs().error(nullptr, fromAnsi(message));
            return false;
        }
    } catch (const RunTimeError &e) {
        dialogs().error(nullptr, errorText(fromAnsi(e.what())));
    }
    // A change that a kill or a power loss cut short is carried through, or undone, before the
    // first read; what killed writers left behind goes.
    try {
        recoverDataFolder(DataFolder(folder));
    } catch (const RunTimeError &e) {
        dialogs().error(nullptr, errorText(fromAnsi(e.what())));
    }
    return true;
}

int runProgram(int &argc, char **argv, const CommandLine &commandLine)
{
    DayvexApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dayvex"));
    // Before any window exists, so every text it builds is in the user's language.
    installInterfaceTranslations(translationsFolder(QString::fromStdString(resourceFolder())));
    fillRegionalFromSystem();
    const std::string folder = dataFolderOf(commandLine, true);
    // One window per data folder, held until the program ends, and taken before the window reads
    // anything.
    FolderLock lock;
    if (!takeDataFolder(folder, lock, std::cerr))
        return 1;

    TfrmMain main(folder);
    main.SettingsFileName =
        commandLine.settingsFile.empty() ? defaultSettingsFile() : commandLine.settingsFile;
    main.show();
    return app.exec();
}

} // namespace dayvex
