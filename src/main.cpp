// Dayvex: a personal desk calendar.
#include "items/agenda.h"
#include "items/icalcommands.h"
#include "items/itemsearch.h"
#include "mainwindow/commandline.h"
#include "sync/synccommand.h"

#include <dlfcn.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Loads the window module from the program's own folder (never from a search path) and runs
// the main window.
int runWindows(int &argc, char **argv, const dayvex::CommandLine &cl)
{
    const std::string module = dayvex::windowProgramFolder() + dayvex::kWindowProgram;
    // RTLD_NOW resolves the module's functions at load time, so an unresolved one is reported here
    // through dlerror instead of failing while the window runs.
    void *handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "dayvex: cannot load the window module " << module << ": " << dlerror()
                  << "\n";
        return 1;
    }
    using Run = int (*)(int *, char **, const char *, const char *);
    // dlsym knows only the name, not the signature, so Run must match the module's function
    // exactly; the compiler cannot check it.
    auto run = reinterpret_cast<Run>(dlsym(handle, "dayvex_run_program"));
    if (!run) {
        std::cerr << "dayvex: " << module << " is not a Dayvex window module\n";
        return 1;
    }
    // The module stays loaded until the process ends: Qt's static objects outlive the call.
    return run(&argc, argv, cl.dataDir.c_str(), cl.settingsFile.c_str());
}

// The desktop's secret store, reached through the window module (it links the store's
// library); no store when the module cannot be loaded.
std::optional<std::string> readSecret(const std::string &key, std::string *error)
{
    const std::string module = dayvex::windowProgramFolder() + dayvex::kWindowProgram;
    void *handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Read = int (*)(const char *, char *, int);
    // A module that does not load and one that lacks the function both end as a null pointer and
    // share one error message.
    auto read = handle ? reinterpret_cast<Read>(dlsym(handle, "dayvex_read_secret")) : nullptr;
    if (!read) {
        *error = "the window module " + module + " cannot be loaded";
        return std::nullopt;
    }
    // The vector starts filled with zeros, so a call that writes nothing leaves an empty string.
    // The same buffer carries the secret when the call returns 1 and the error text otherwise.
    std::vector<char> out(4096);
    if (read(key.c_str(), out.data(), static_cast<int>(out.size())) == 1)
        return std::string(out.data());
    *error = out.data();
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    using dayvex::CommandLine;
    // The program's own name is left out of the arguments to parse.
    const CommandLine cl =
        dayvex::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Every action but Run returns from inside the switch, so the command-line actions finish
    // without opening the main window. The exit status is 2 for a command line that cannot be
    // parsed and 0 for help and version; the other commands return their own result.
    switch (cl.action) {
    case CommandLine::Action::Error:
        std::cerr << "dayvex: " << cl.error << "\n" << dayvex::usageText();
        return 2;
    case CommandLine::Action::Help:
        std::cout << dayvex::usageText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << "Dayvex " << DAYVEX_VERSION << "\n";
        return 0;
    case CommandLine::Action::List: {
        const std::string folder = dayvex::dataFolderOf(cl, false);
        return dayvex::runAgenda(folder, cl.listDate, std::cout, std::cerr);
    }
    case CommandLine::Action::Export:
    case CommandLine::Action::Import: {
        // Import passes true to dataFolderOf, as sync does below, while export passes false like
        // list and search. The two actions share this case only for the folder lookup.
        const std::string folder =
            dayvex::dataFolderOf(cl, cl.action == CommandLine::Action::Import);
        if (cl.action == CommandLine::Action::Export)
            return dayvex::runExport(folder, cl.calendarFile, cl.fromDate, cl.toDate, std::cout,
                                     std::cerr);
        return dayvex::runImport(folder, cl.calendarFile, std::cout, std::cerr);
    }
    case CommandLine::Action::Search:
        return dayvex::runSearch(dayvex::dataFolderOf(cl, false), cl.searchText, std::cout,
                                 std::cerr);
    case CommandLine::Action::Sync: {
        dayvex::SyncCommand sync;
        sync.server = cl.syncServer;
        sync.user = cl.syncUser;
        sync.calendar = cl.syncCalendar;
        sync.passwordFile = cl.passwordFile;
        // Handed over as a function, so the window module is loaded during a sync only if a secret
        // is actually asked for.
        sync.secrets = readSecret;
        return dayvex::runSync(dayvex::dataFolderOf(cl, true), sync, std::cout, std::cerr);
    }
    case CommandLine::Action::Run:
        break;
    }
    // Reached only through Run. This path uses the original argc and argv as well as the parsed
    // result, since the window module receives both.
    return runWindows(argc, argv, cl);
}
