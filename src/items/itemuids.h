#pragma once

#include "platform/datetime.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace dayvex {

// UIDs that items were given elsewhere and keep: the sync state's, by kind ('A' appointment,
// 'T' to-do item, 'J' journal day) and position (a journal's day number).
using KeptUids = std::map<std::pair<char, int>, std::string>;

// The UIDs of a data folder's items, unique in the world and stable for each item. An item
// keeps the UID it was given where it has one (the sync's, so that sync and export name it
// alike). Any other is made of this machine's identity, the identity of the item's file as it
// was made (device, inode, time of making; the data folder's for journal days) and the item's
// position: the same across exports and edits, different on every machine and in every folder,
// and new when a whole file takes the old one's place (a Restore putting purged, renumbered
// records back), so that a UID never passes to another item. Finding them writes nothing.
class ItemUids final
{
public:
    explicit ItemUids(const std::string &dataFolder, KeptUids kept = {});

    std::string appointment(int position) const;
    std::string toDo(int position) const;
    std::string journal(DateTime date) const;

private:
    // What a file's UIDs are made of, and the first hash's state once it has taken it in, which
    // each of the file's UIDs starts from.
    struct Seed
    {
        std::string text;
        std::uint64_t hashed = 0;
    };
    static Seed seedOf(std::string text);
    std::string uidOf(char kind, const Seed &seed, std::int64_t position) const;

    KeptUids kept_;
    Seed apptSeed_;
    Seed toDoSeed_;
    Seed folderSeed_;
};

// The UID the sync gives a day's journal when it first sends it: every machine names a day's
// journal alike, so that the journals of one day meet on the server.
std::string journalUid(DateTime date);

} // namespace dayvex
