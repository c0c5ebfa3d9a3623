/*
 * Builds the names of the data folder's files from one stored prefix, and replaces a file whole
 * with the write counted around it.
 */
#include "store/datafolder.h"

#include "platform/format.h"
#include "store/atomicfile.h"
#include "store/rollbackjournal.h"

#include <sys/stat.h>

namespace dayvex {

DataFolder::DataFolder(std::string folder)
    : folder_(std::move(folder))
{
    // An empty text stays empty: a slash added to it would name the root folder instead of the
    // current one.
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
}

std::string DataFolder::journalDay(DateTime date) const
{
    return journalFolder() + formatDateTime("YYYYDDMM", date) + ".txt";
}

std::string DataFolder::journalSetAside(const std::string &journalDayPath)
{
    return journalDayPath + ".deleted";
}

std::string DataFolder::undoFile(const std::string &dataFile)
{
    return rollbackJournalPath(dataFile);
}

void DataFolder::makeJournalFolder() const
{
    // A failure shows up when the first file is written into it.
    ::mkdir((folder_ + kJournalFolderName).c_str(), 0777);
}

void DataFolder::replace(const std::string &file, std::string_view bytes) const
{
    // Counted before and after, so that what is read during the replace goes out of date as well.
    noteDataFileWrite();
    replaceFileContents(file, bytes);
    noteDataFileWrite();
}

} // namespace dayvex
