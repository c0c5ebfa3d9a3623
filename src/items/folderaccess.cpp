#include "items/folderaccess.h"

#include "items/itemcommands.h"
#include "platform/errors.h"

#include <ostream>

namespace dayvex {

bool takeFolderForWriting(const std::string &folder, FolderLock &lock, std::ostream &err)
{
    const ItemCommands items(folder);
    try {
        if (lock.acquire(items.dataFolder()) == FolderLock::Result::AlreadyOpen) {
            err << "dayvex: " << alreadyOpenMessage(items.dataFolder()) << ".\n";
            return false;
        }
        items.apptFile().recover();
        items.toDoFile().recover();
    } catch (const RunTimeError &e) {
        err << "dayvex: " << e.what() << "\n";
        return false;
    }
    return true;
}

} // namespace dayvex
