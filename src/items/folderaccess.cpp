/*
 * Locks the data folder through the caller's lock object, then runs recovery, turning a refusal or
 * a RunTimeError into a message and false.
 */
#include "items/folderaccess.h"

#include "platform/errors.h"
#include "store/datafolder.h"
#include "store/folderchange.h"

#include <ostream>

namespace dayvex {

bool takeFolderForWriting(const std::string &folder, FolderLock &lock, std::ostream &err)
{
    const DataFolder data(folder);
    try {
        if (lock.acquire(data.path()) == FolderLock::Result::AlreadyOpen) {
            err << "dayvex: " << alreadyOpenMessage(data.path()) << ".\n";
            return false;
        }
        // Runs only once the lock is held, since before that another window could still be writing
        // these files.
        recoverDataFolder(data);
    } catch (const RunTimeError &e) {
        err << "dayvex: " << e.what() << "\n";
        return false;
    }
    return true;
}

} // namespace dayvex
