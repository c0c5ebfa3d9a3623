#pragma once

#include "sync/httpclient.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dayvex {

// Where and as whom a data folder syncs.
struct SyncSettings
{
    std::string server; // https://host[:port][/base]
    std::string user;
    std::string calendar; // the calendar collection's path under the server address
    std::string password;
    HttpOptions http;
    // Whether to ask for changes by sync token (RFC 6578) where the server offers it; false
    // compares the ETags of a full listing every time, for servers whose tokens misbehave.
    bool syncTokens = true;
    // The form of the times the sync writes into records, as the user chose it in Preferences:
    // "13:15 hrs" on the 24-hour clock, "01:15 pm" on the 12-hour one.
    bool twentyFourHour = false;
};

// The calendar collection's full address: the server address and the calendar path joined by
// one "/", ending in "/". A calendar given as a full address stands for itself.
std::string collectionUrl(const std::string &server, const std::string &calendar);

struct SyncSummary
{
    int receivedNew = 0;
    int receivedChanged = 0;
    int receivedDeleted = 0;
    int sentNew = 0;
    int sentChanged = 0;
    int sentDeleted = 0;
    int conflicts = 0;  // items changed on both sides: both versions kept
    int serverOnly = 0; // members left on the server (unreadable ones)
    int deferred = 0;   // items that changed on the server while this sync ran
    int refused = 0;    // items the server would not store, or with a damaged date
    int tooLarge = 0;   // members over the size limit, left on the server
    // Hrefs the server named outside the calendar (another server, or outside its path), as
    // written: left alone.
    std::vector<std::string> outsideCalendar;
    // Journal days whose file the editor could not save whole (a zero byte, too large): the
    // server's version of them stays on the server, the file as it is.
    int journalsHeld = 0;
    std::size_t requests = 0;
    bool cancelled = false;
};

// The text the sync ends with: what travelled each way, the conflicts kept as copies and what
// stayed on the server.
std::string syncSummaryText(const SyncSummary &summary);

// Called between steps with what the sync does and how far it is; returns false to stop at the
// next point where stopping loses nothing.
using SyncProgress =
    std::function<bool(const std::string &step, std::size_t done, std::size_t total)>;

// Two-way sync of a data folder's appointments, to-do items and journal days with one CalDAV
// calendar. The caller holds the data folder's lock (FolderLock). The sync state lives beside the
// data files (SyncState). Throws ESyncError when the server cannot be used and RunTimeError for
// local file trouble; in either case what was done before stays done and nothing is lost: the next
// sync carries on from there.
//
// Rules:
// - New, changed and deleted items travel both ways. A member deleted on the server marks its
//   record deleted ("D"), so Display All can bring it back; a journal day deleted there has
//   its file renamed to YYYYDDMM.txt.deleted. A record deleted here deletes the member.
// - An item changed on both sides takes the server's version in its record; the local version
//   is kept as a new item whose title begins with "Conflict copy: ", which the sync then sends
//   as a member of its own. A journal day changed on both sides holds both texts, the server's
//   first. A change wins over a deletion on the other side: the changed version comes back.
// - A series (a repeating event or to-do item with its overrides) is one item both ways. One
//   changed on both sides whose own fields are alike on both is settled occurrence by
//   occurrence: an occurrence left out or changed on one side only is so in both, a change wins
//   over a deletion, and an occurrence changed differently on both sides keeps the server's
//   change, the local one kept as a conflict copy.
// - Members Dayvex cannot hold as one item stay on the server only: they are counted, never
//   brought in and never changed.
SyncSummary synchronize(const std::string &dataFolder, const SyncSettings &settings,
                        const SyncProgress &progress = {});

// The title prefix of a conflict copy.
inline constexpr const char *kConflictCopyPrefix = "Conflict copy: ";

} // namespace dayvex
