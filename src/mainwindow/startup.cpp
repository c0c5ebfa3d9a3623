#include "mainwindow/startup.h"

#include "mainwindow/frmmain.h"
#include "platform/application.h"

#include <QIcon>

namespace dayvex {

int runProgram(int &argc, char **argv, const CommandLine &commandLine)
{
    DayvexApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Dayvex"));
    fillRegionalFromSystem();
    TfrmMain main(dataFolderOf(commandLine, true));
    main.SettingsFileName =
        commandLine.settingsFile.empty() ? defaultSettingsFile() : commandLine.settingsFile;
    main.show();
    return app.exec();
}

} // namespace dayvex
