/*
 * Checks with stat that the data folder is a directory and that its two data files are missing or
 * regular, then hands both back as read-only record files, or nothing at all if a check fails. The
 * reason for a failure goes to err as it is found. The readAllIfPresent overloads share one
 * template that turns a missing file into an empty list.
 */
#include "items/readonlyfolder.h"

#include "platform/errors.h"
#include "store/datafolder.h"
#include "store/fileio.h"

#include <cerrno>
#include <ostream>
#include <sys/stat.h>

namespace dayvex {

namespace {

// Whether a data file can be read: a missing one can (it holds nothing); anything but a regular
// file in its place, or a file that cannot be looked at, cannot.
template <class Record> bool checkDataFile(const RecordFile<Record> &file, std::ostream &err)
{
    struct stat st
    {
    };
    if (::stat(file.path().c_str(), &st) != 0) {
        const int error = errno;
        // stat follows links, so a link whose target is gone also counts as a missing file and
        // passes as one with no items.
        if (error == ENOENT)
            return true;
        err << "dayvex: " << EInOutError::fromErrno(error, file.path()).what() << '\n';
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        err << "dayvex: " << notAFileMessage(file.path(), st.st_mode) << '\n';
        return false;
    }
    // With records of 100 bytes, a file of 250 would leave a tail of 50. That gives a warning
    // only, so the whole records before it can still be read.
    const off_t tail = st.st_size % static_cast<off_t>(Record::kSize);
    if (tail != 0)
        err << "dayvex: warning: the data file '" << file.path() << "' ends in a partial record of "
            << tail << (tail == 1 ? " byte" : " bytes") << ", which is not read\n";
    return true;
}

template <class Record> std::vector<Record> recordsIfPresent(const RecordFile<Record> &file)
{
    if (!file.exists())
        return {};
    return file.readAll();
}

} // namespace

std::optional<ReadOnlyDataFiles> dataFilesForReading(const std::string &dataFolder,
                                                     std::ostream &err)
{
    struct stat st
    {
    };
    // An empty name stands for the current folder; stat would fail on the empty string itself.
    const std::string shown = dataFolder.empty() ? std::string(".") : dataFolder;
    if (::stat(shown.c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            err << "dayvex: the data folder '" << shown << "' does not exist\n";
        else
            err << "dayvex: " << EInOutError::fromErrno(error, shown).what() << '\n';
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode)) {
        err << "dayvex: the data folder '" << shown << "' is not a folder\n";
        return std::nullopt;
    }
    const DataFolder folder(dataFolder);
    ReadOnlyDataFiles files{folder.appts(RecordAccess::ReadOnly),
                            folder.toDos(RecordAccess::ReadOnly)};
    // The appointments are checked first, and a failure there ends the check before the to-do file
    // is looked at.
    if (!checkDataFile(files.appts, err) || !checkDataFile(files.toDos, err))
        return std::nullopt;
    return files;
}

std::vector<TApptRecord> readAllIfPresent(const ApptFile &file)
{
    return recordsIfPresent(file);
}

std::vector<TToDoRecord> readAllIfPresent(const ToDoFile &file)
{
    return recordsIfPresent(file);
}

} // namespace dayvex
