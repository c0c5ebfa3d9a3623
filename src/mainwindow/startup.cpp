#include "mainwindow/startup.h"

#include "mainwindow/frmmain.h"
#include "platform/application.h"
#include "settings/settingspath.h"
#include "store/handover.h"

#include <QIcon>

namespace dayvex {

int runProgram(int &argc, char **argv, const CommandLine &commandLine)
{
    DayvexApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dayvex"));
    fillRegionalFromSystem();
    setProgramFolder(commandLine.dataDir.empty() ? executableFolder() : commandLine.dataDir);
    SettingsFileName =
        commandLine.settingsFile.empty() ? defaultSettingsFile() : commandLine.settingsFile;

    TfrmMain main;
    main.show();
    return app.exec();
}

} // namespace dayvex
