#include "mainwindow/startup.h"

#include "mainwindow/frmmain.h"
#include "platform/application.h"
#include "store/handover.h"

#include <QIcon>

namespace dayvex {

std::string SettingsFileName;

int runProgram(int &argc, char **argv, const CommandLine &commandLine)
{
    DayvexApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dayvex"));
    fillRegionalFromSystem();
    setProgramFolder(dataFolderOf(commandLine, true));
    SettingsFileName =
        commandLine.settingsFile.empty() ? defaultSettingsFile() : commandLine.settingsFile;

    TfrmMain main;
    main.show();
    return app.exec();
}

} // namespace dayvex
