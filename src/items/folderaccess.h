#pragma once

#include "store/folderlock.h"

#include <iosfwd>
#include <string>

namespace dayvex {

// A terminal command that writes a data folder (an import, a sync) takes the folder's lock as a
// window does, and carries through or cleans up what a killed writer left (recoverDataFolder)
// before it reads anything. With a
// window open on the folder it says so on err and changes nothing; false then, and on any
// error (also said on err).
bool takeFolderForWriting(const std::string &folder, FolderLock &lock, std::ostream &err);

} // namespace dayvex
