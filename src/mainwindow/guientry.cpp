// The entry point of the window module, loaded by the program when it opens its main window.
#include "mainwindow/commandline.h"
#include "mainwindow/startup.h"
#include "mainwindow/syncwindow.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>

extern "C" __attribute__((visibility("default"))) int
dayvex_run_program(int *argc, char **argv, const char *dataDir, const char *settingsFile)
{
    dayvex::CommandLine commandLine;
    commandLine.dataDir = dataDir ? dataDir : "";
    commandLine.settingsFile = settingsFile ? settingsFile : "";
    return dayvex::runProgram(*argc, argv, commandLine);
}

// The sync password of `key` from the desktop's secret store, for `dayvex --sync` without a
// password file. Writes it (or the store's error) into out, zero-terminated; returns 1 when out
// holds the password, 0 when it holds why there is none.
extern "C" __attribute__((visibility("default"))) int dayvex_read_secret(const char *key, char *out,
                                                                         int size)
{
    if (!key || !out || size <= 0)
        return 0;
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "dayvex";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QString error;
    const std::optional<QString> secret =
        dayvex::desktopSecretStore().read(QString::fromUtf8(key), &error);
    const QByteArray text =
        secret ? secret->toUtf8()
               : (error.isEmpty() ? QByteArrayLiteral("none stored") : error.toUtf8());
    std::strncpy(out, text.constData(), static_cast<std::size_t>(size) - 1);
    out[size - 1] = '\0';
    return secret && text.size() < size ? 1 : 0;
}
