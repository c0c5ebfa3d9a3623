#include "app/interchangecommands.h"

#include "items/folderaccess.h"
#include "items/icalcommands.h"
#include "sync/syncstate.h"

#include <malloc.h>
#include <string>

namespace dayvex {

int runExportCommand(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
    // The iCalendar library writes each property through a new 1 KB buffer, and the allocator
    // gathers up every small block freed since the last large one before it hands one out: once
    // a property, which over a whole folder costs a tenth of the export. Without its bins of
    // small blocks a freed block is merged at once. This process runs the export alone.
    mallopt(M_MXFAST, 0);
    const std::string folder = dataFolderOf(commandLine, false);
    return runExport(folder, commandLine.calendarFile, commandLine.fromDate, commandLine.toDate,
                     out, err, syncedUids(folder));
}

int runImportCommand(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
    const std::string folder = dataFolderOf(commandLine, true);
    FolderLock lock;
    if (!takeFolderForWriting(folder, lock, err))
        return 1;
    return runImport(folder, commandLine.calendarFile, out, err);
}

} // namespace dayvex
