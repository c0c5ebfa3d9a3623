#include "sync/syncengine.h"

#include "items/componentmerge.h"
#include "items/icalendar.h"
#include "items/itemcalendar.h"
#include "journal/journalfile.h"
#include "platform/clock.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/recordfile.h"
#include "store/sidecar.h"
#include "sync/caldavcollection.h"
#include "sync/itemhash.h"
#include "sync/localfolder.h"
#include "sync/seriesmerge.h"
#include "sync/syncerror.h"
#include "sync/syncstate.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

namespace dayvex {

namespace {

constexpr const char *kTokenKey = "sync-token";
constexpr const char *kCollectionKey = "collection";
// Set once the members a sync used to leave on the server (series) were asked for again.
constexpr const char *kSeriesTakenKey = "series-taken";
// Rows are written in transactions of this many changes while items are sent.
constexpr int kRowsPerTransaction = 200;
// Rounds of one sync: another round runs only for members that changed on the server while
// the sync was sending (a precondition failed), to settle them at once. What a round sent comes
// back in the next listing with the ETags the sync already holds, so it is not fetched again.
constexpr int kMaxRounds = 3;
// The ETag of a row whose member is being written: what follows it is the ETag it had before.
// Real ETags are quoted strings, so this never meets one.
constexpr const char *kUnconfirmed = "?";

bool unconfirmed(const SyncRow &row)
{
    return !row.etag.empty() && row.etag.front() == '?';
}

std::string randomUid()
{
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (unsigned char &c : b)
        c = static_cast<unsigned char>(byte(device));
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[40];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

class Sync final
{
public:
    Sync(const std::string &folder, const SyncSettings &settings, const SyncProgress &progress)
        : settings_(settings)
        , progress_(progress)
        , folder_(folder)
        , statePath_(folder_.syncState())
        , http_(settings.user, settings.password, settings.http)
        , collection_(http_, collectionUrl(settings.server, settings.calendar), settings.user,
                      settings.syncTokens)
        , local_(folder, settings.twentyFourHour)
    {}

    SyncSummary run()
    {
        step("Connecting to " + collection_.url(), 0, 0);
        collection_.check();
        // The state is opened once the server answered, so a sync that cannot start leaves the
        // folder exactly as it was.
        state_ = std::make_unique<SyncState>(statePath_);
        // The state belongs to one calendar; a folder that now syncs with another starts over
        // (the items that match by content are paired again, nothing is sent twice).
        const std::optional<std::string> known = state_->value(kCollectionKey);
        if (known != collection_.url()) {
            state_->begin();
            state_->clear();
            state_->setValue(kCollectionKey, collection_.url());
            state_->commit();
        }
        for (int round = 0; round < kMaxRounds && !summary_.cancelled; ++round) {
            summary_.deferred = 0;
            summary_.refused = 0;
            summary_.journalsHeld = 0;
            this->round();
            if (summary_.deferred == 0)
                break;
        }
        summary_.requests = http_.requestCount();
        summary_.tooLarge = static_cast<int>(collection_.tooLargeMembers().size());
        summary_.outsideCalendar.assign(collection_.outsideMembers().begin(),
                                        collection_.outsideMembers().end());
        return summary_;
    }

private:
    bool step(const std::string &what, std::size_t done, std::size_t total)
    {
        if (progress_ && !progress_(what, done, total))
            summary_.cancelled = true;
        return !summary_.cancelled;
    }

    void loadRows()
    {
        rows_.clear();
        hrefAt_.clear();
        dirty_.clear();
        for (SyncRow &row : state_->rows()) {
            if (row.position)
                hrefAt_[{row.kind, *row.position}] = row.href;
            std::string href = row.href;
            rows_.emplace(std::move(href), std::move(row));
        }
    }

    void setRow(const SyncRow &row)
    {
        if (const auto old = rows_.find(row.href); old != rows_.end() && old->second.position)
            hrefAt_.erase({old->second.kind, *old->second.position});
        if (row.position) {
            const ItemKey key{row.kind, *row.position};
            if (const auto taken = hrefAt_.find(key);
                taken != hrefAt_.end() && taken->second != row.href) {
                rows_[taken->second].position.reset();
                dirty_.insert(taken->second);
            }
            hrefAt_[key] = row.href;
        }
        rows_[row.href] = row;
        dirty_.insert(row.href);
    }

    void removeRow(const std::string &href)
    {
        const auto it = rows_.find(href);
        if (it == rows_.end())
            return;
        if (it->second.position)
            hrefAt_.erase({it->second.kind, *it->second.position});
        rows_.erase(it);
        dirty_.insert(href);
    }

    // Writes the changed rows (and the token) in one transaction, with the renames of the data
    // folder's change whose commit point the transaction is.
    void flushRows(const std::string *token = nullptr,
                   const std::vector<PendingRename> *renames = nullptr)
    {
        if (dirty_.empty() && !token && (!renames || renames->empty()) && !local_.rowsPending())
            return;
        state_->begin();
        try {
            if (renames)
                state_->recordPendingRenames(*renames);
            if (local_.rowsPending()) {
                // The sidecar lives in the state's database: its rows join this transaction,
                // which is the commit point of the records they describe.
                Sidecar shared(folder_, state_->connection());
                local_.writeRows(shared);
            }
            for (const std::string &href : dirty_) {
                const auto it = rows_.find(href);
                if (it == rows_.end())
                    state_->removeHref(href);
                else
                    state_->put(it->second);
            }
            // A journal day's server text is kept here; an appointment's or a to-do item's is
            // its calendar as last read, in the sidecar (the copy an older sync kept here goes).
            for (const auto &[href, text] : texts_) {
                const auto it = rows_.find(href);
                if (it == rows_.end() || it->second.kind == SyncKind::ServerOnly)
                    continue;
                const bool journal = it->second.kind == SyncKind::Journal;
                state_->setServerText(href, journal ? text : std::string());
                // What both sides now have: the base of the next merge of a series.
                state_->setSyncedText(href, journal ? std::string() : text);
            }
            if (token)
                state_->setValue(kTokenKey, *token);
            state_->commit();
        } catch (...) {
            state_->rollback();
            throw;
        }
        dirty_.clear();
        texts_.clear();
    }

    void round()
    {
        loadRows();
        const std::string token = state_->value(kTokenKey).value_or("");
        if (!step("Reading the calendar", 0, 0))
            return;
        // A folder that synced before series came in left them on the server: its members
        // left there are asked for once more, whatever the listing says.
        const bool seriesTaken = state_->value(kSeriesTakenKey).has_value();
        RemoteListing listing = collection_.changesSince(token);
        std::vector<std::string> removed = std::move(listing.removed);
        std::vector<std::string> wanted;
        std::set<std::string> present;
        for (const RemoteEntry &e : listing.present) {
            present.insert(e.href);
            const auto it = rows_.find(e.href);
            if (it == rows_.end() || it->second.etag.empty() || it->second.etag != e.etag)
                wanted.push_back(e.href);
        }
        if (listing.complete)
            for (const auto &[href, row] : rows_)
                if (!present.count(href))
                    removed.push_back(href);
        const std::set<std::string> named(removed.begin(), removed.end());
        // A listing by token names only what changed since: the members left on the server
        // are asked for by their own names.
        if (!seriesTaken)
            for (const auto &[href, row] : rows_)
                if (row.kind == SyncKind::ServerOnly && !named.count(href) &&
                    std::find(wanted.begin(), wanted.end(), href) == wanted.end())
                    wanted.push_back(href);
        for (auto &[href, row] : rows_) {
            if (!row.awaitingListing)
                continue;
            // Written after the token: a listing by the token that does not name the member
            // may mean it was removed again since (a server need not report a member made and
            // removed after the token), so it is asked for.
            if (!present.count(href) && !named.count(href) && !unconfirmed(row))
                wanted.push_back(href);
            row.awaitingListing = false;
            dirty_.insert(href);
        }
        // Members whose write or deletion failed its precondition last round: the server's
        // copy is fetched whatever the listing says, and the usual rules settle the two.
        for (const std::string &href : recheck_)
            if (std::find(wanted.begin(), wanted.end(), href) == wanted.end() && !named.count(href))
                wanted.push_back(href);
        recheck_.clear();
        // Members a stopped sync was writing: whether each write arrived decides what they are.
        for (const auto &[href, row] : rows_)
            if (unconfirmed(row) && !present.count(href) &&
                std::find(removed.begin(), removed.end(), href) == removed.end())
                wanted.push_back(href);

        std::vector<RemoteItem> fetched;
        for (std::size_t at = 0; at < wanted.size(); at += CalDavCollection::kFetchBatch) {
            if (!step("Receiving items", at, wanted.size()))
                return;
            const std::size_t end = std::min(wanted.size(), at + CalDavCollection::kFetchBatch);
            std::vector<RemoteItem> batch = collection_.fetch(
                std::vector<std::string>(wanted.begin() + static_cast<std::ptrdiff_t>(at),
                                         wanted.begin() + static_cast<std::ptrdiff_t>(end)));
            for (RemoteItem &item : batch)
                fetched.push_back(std::move(item));
        }

        local_.read();
        std::map<ItemKey, std::string> memberUids;
        for (const auto &[key, href] : hrefAt_)
            memberUids[key] = rows_.at(href).uid;
        local_.keepCalendarsOf(memberUids);
        unmappedReady_ = false;
        unmapped_.clear();
        for (const RemoteItem &item : fetched) {
            if (item.tooLarge)
                leftTooLarge(item, listing);
            else if (item.missing)
                removed.push_back(item.href);
            else
                received(item);
        }
        for (const std::string &href : removed)
            removedOnServer(href);
        if (!step("Saving received items", 0, 0))
            return;
        // The received items and the state that records them are one change of the folder. A
        // member left on the server for a journal day held here is listed again by the next
        // sync only if the token stays where it was.
        const bool keepToken = listing.token.empty() || summary_.journalsHeld > 0;
        FolderChange change(folder_);
        local_.stage(change);
        change.commit(
            [&](const std::vector<PendingRename> &renames) {
                flushRows(keepToken ? nullptr : &listing.token, &renames);
            },
            [&] { state_->clearPendingRenames(); });
        local_.written();
        if (!seriesTaken) {
            state_->begin();
            state_->setValue(kSeriesTakenKey, "1");
            state_->commit();
        }
        send();
        flushRows();
    }

    // ---- Members from the server -------------------------------------------------------------

    // A member too large to take stays on the server as it is, and the rest of the sync goes on.
    // One never taken is remembered as the server's alone, with its ETag, so that it is not
    // fetched again until it changes; one taken before keeps its item here as it was.
    void leftTooLarge(const RemoteItem &remote, const RemoteListing &listing)
    {
        const auto it = rows_.find(remote.href);
        if (it != rows_.end() && it->second.kind != SyncKind::ServerOnly)
            return;
        SyncRow row;
        row.kind = SyncKind::ServerOnly;
        row.href = remote.href;
        for (const RemoteEntry &e : listing.present)
            if (e.href == remote.href)
                row.etag = e.etag;
        setRow(row);
    }

    void received(const RemoteItem &remote)
    {
        receivedItem(remote);
        // Whatever became of it, the item that the member now stands for here keeps the
        // member's text as its calendar as last read: the next version starts from it. A series
        // merged with the local one keeps the merge, which goes to the server next.
        const auto it = rows_.find(remote.href);
        const auto merged = merged_.find(remote.href);
        if (it != rows_.end() && it->second.position &&
            (it->second.kind == SyncKind::Appointment || it->second.kind == SyncKind::ToDo))
            local_.keepCalendar(it->second.kind, *it->second.position,
                                merged != merged_.end() ? merged->second : remote.data,
                                it->second.uid);
        if (merged != merged_.end())
            merged_.erase(merged);
    }

    void receivedItem(const RemoteItem &remote)
    {
        // A member Dayvex cannot read stays on the server as it is.
        std::optional<ImportedItem> single = singleItemOf(remote.data);
        if (single)
            single->extras.icalText = remote.data;
        const auto it = rows_.find(remote.href);
        if (!single) {
            if (it != rows_.end() && it->second.position && it->second.kind != SyncKind::ServerOnly)
                localOfRemoved(it->second);
            SyncRow row;
            row.kind = SyncKind::ServerOnly;
            row.href = remote.href;
            row.etag = remote.etag;
            setRow(row);
            ++summary_.serverOnly;
            return;
        }
        const SyncKind kind = syncKindOf(single->kind);
        const ItemHash content = contentHash(*single);
        if (kind == SyncKind::Journal) {
            const int day =
                it != rows_.end() && it->second.kind == SyncKind::Journal && it->second.position
                    ? *it->second.position
                    : static_cast<int>(dayOf(single->date));
            if (local_.journalHeld(day)) {
                // The day's file holds more than a save could keep: it stays as it is, and the
                // server's version stays there, asked for again by the next sync.
                heldDays_.insert(day);
                ++summary_.journalsHeld;
                return;
            }
        }
        texts_[remote.href] = remote.data;
        if (it != rows_.end() && unconfirmed(it->second)) {
            SyncRow row = it->second;
            const std::string previous = row.etag.substr(1);
            if (content == row.contentHash) {
                row.etag = remote.etag; // the write arrived
                setRow(row);
                return;
            }
            // The write did not arrive: the local item counts as changed since the last sync.
            row.localHash = 0;
            if (!previous.empty() && previous == remote.etag) {
                row.etag = previous;
                row.contentHash = content;
                setRow(row);
                return;
            }
            row.etag = remote.etag;
            setRow(row);
        }
        if (it == rows_.end() || it->second.kind == SyncKind::ServerOnly || !it->second.position) {
            if (it != rows_.end() && it->second.kind != SyncKind::ServerOnly &&
                content == it->second.contentHash) {
                // Purged here and unchanged there: the deletion is sent below.
                SyncRow row = it->second;
                row.etag = remote.etag;
                setRow(row);
                return;
            }
            const std::string uid =
                it != rows_.end() && !it->second.uid.empty() ? it->second.uid : single->uid;
            adopt(remote, *single, kind, content, uid);
            return;
        }
        SyncRow row = it->second;
        if (row.kind != kind) {
            localOfRemoved(row);
            removeRow(row.href);
            adopt(remote, *single, kind, content, row.uid);
            return;
        }
        row.etag = remote.etag;
        if (content == row.contentHash) {
            setRow(row); // the same item under a new ETag
            return;
        }
        const int pos = *row.position;
        const bool localChanged = local_.localHash(kind, pos) != row.localHash;
        if (!localChanged) {
            local_.write(kind, pos, *single);
        } else if (local_.deleted(kind, pos)) {
            // Changed there, deleted here: the change wins and comes back as a new item.
            row.position = local_.append(kind, *single);
        } else if (local_.content(kind, pos) == content) {
            // Both sides made the same change (or a sync that was stopped had sent it).
        } else if (mergedSeries(remote, *single, kind, row)) {
            setRow(row);
            ++summary_.receivedChanged;
            return;
        } else {
            ++summary_.conflicts;
            if (kind == SyncKind::Journal) {
                local_.writeJournal(pos, single->notes + "\r\n\r\n" + local_.journal.at(pos));
                row.localHash = journalHash(single->notes);
                row.contentHash = content;
                setRow(row);
                ++summary_.receivedChanged;
                return;
            }
            local_.appendConflictCopy(kind, pos);
            local_.write(kind, pos, *single);
        }
        row.localHash = local_.localHash(kind, *row.position);
        row.contentHash = content;
        setRow(row);
        ++summary_.receivedChanged;
    }

    // A series changed on both sides: settled occurrence by occurrence (see mergeSeries) where
    // its own fields (title, notes, first occurrence...) are alike on both, or changed on one
    // side only since the last sync, whose main component then stands. The merged version is
    // the item's here and goes to the server in this round; an occurrence changed differently
    // on both sides keeps the server's change, and the local one becomes a conflict copy.
    bool mergedSeries(const RemoteItem &remote, const ImportedItem &theirs, SyncKind kind,
                      SyncRow &row)
    {
        const int pos = *row.position;
        const ItemExtras *x = local_.extras(kind, pos);
        if (!x || x->icalText.empty())
            return false;
        const std::optional<ImportedItem> ours =
            singleItemOf(local_.calendarText(kind, pos, row.uid, nowUtc()));
        if (!ours)
            return false;
        const std::string base = state_->syncedText(remote.href);
        MainFrom main = MainFrom::Server;
        const ItemHash ourFields = contentHash(withoutCalendar(*ours));
        const ItemHash theirFields = contentHash(withoutCalendar(theirs));
        if (ourFields != theirFields) {
            const std::optional<ImportedItem> was =
                base.empty() ? std::nullopt : singleItemOf(base);
            const ItemHash baseFields = was ? contentHash(withoutCalendar(*was)) : 0;
            if (!was || (baseFields != ourFields && baseFields != theirFields))
                return false; // changed on both sides: a conflict of the whole item
            main = baseFields == ourFields ? MainFrom::Server : MainFrom::Local;
        }
        std::optional<SeriesMerge> merged = mergeSeries(remote.data, x->icalText, base, main);
        if (!merged)
            return false;
        std::optional<ImportedItem> item = singleItemOf(merged->text);
        if (!item)
            return false;
        item->extras.icalText = merged->text;
        local_.write(kind, pos, *item);
        for (const std::string &lost : merged->lostOverrides)
            if (std::optional<ImportedItem> copy = singleItemOf(lost))
                local_.appendConflictCopy(kind, std::move(*copy));
        if (!merged->lostOverrides.empty())
            ++summary_.conflicts;
        merged_[remote.href] = std::move(merged->text);
        // Changed here since the server's version: sent below.
        row.localHash = 0;
        row.contentHash = contentHash(theirs);
        return true;
    }

    static ImportedItem withoutCalendar(ImportedItem item)
    {
        item.extras.icalText.clear();
        return item;
    }

    // A member new to this folder: paired with a local item of the same content that no member
    // stands for, or added as a new item.
    void adopt(const RemoteItem &remote, const ImportedItem &item, SyncKind kind, ItemHash content,
               const std::string &uid)
    {
        SyncRow row;
        row.kind = kind;
        row.uid = uid;
        row.href = remote.href;
        row.etag = remote.etag;
        row.contentHash = content;
        if (const std::optional<int> pos = takeUnmapped(kind, content)) {
            row.position = *pos;
            row.localHash = local_.localHash(kind, *pos);
            setRow(row);
            return;
        }
        if (kind == SyncKind::Journal) {
            const int day = static_cast<int>(dayOf(item.date));
            if (hrefAt_.count({kind, day})) {
                // A second journal of a day that already has one stays on the server.
                row.kind = SyncKind::ServerOnly;
                setRow(row);
                ++summary_.serverOnly;
                return;
            }
            row.position = day;
            if (!local_.deleted(kind, day)) {
                // The day has a journal here that the server does not know: both texts stay.
                local_.writeJournal(day, item.notes + "\r\n\r\n" + local_.journal.at(day));
                row.localHash = journalHash(item.notes);
                ++summary_.conflicts;
                setRow(row);
                ++summary_.receivedNew;
                return;
            }
        }
        row.position = local_.append(kind, item);
        row.localHash = local_.localHash(kind, *row.position);
        setRow(row);
        ++summary_.receivedNew;
    }

    std::optional<int> takeUnmapped(SyncKind kind, ItemHash content)
    {
        if (!unmappedReady_) {
            unmappedReady_ = true;
            auto consider = [this](SyncKind k, int pos) {
                if (!hrefAt_.count({k, pos}) && !local_.deleted(k, pos))
                    unmapped_[{k, local_.content(k, pos)}].push_back(pos);
            };
            for (int i = 0; i < static_cast<int>(local_.appt.size()); ++i)
                consider(SyncKind::Appointment, i);
            for (int i = 0; i < static_cast<int>(local_.toDo.size()); ++i)
                consider(SyncKind::ToDo, i);
            for (const auto &[day, text] : local_.journal)
                consider(SyncKind::Journal, day);
        }
        const auto it = unmapped_.find({kind, content});
        while (it != unmapped_.end() && !it->second.empty()) {
            const int pos = it->second.front();
            it->second.erase(it->second.begin());
            if (!hrefAt_.count({kind, pos}))
                return pos;
        }
        return std::nullopt;
    }

    void removedOnServer(const std::string &href)
    {
        const auto it = rows_.find(href);
        if (it == rows_.end())
            return;
        if (unconfirmed(it->second)) {
            // A write that never arrived: the local item is new, or changed, either way sent
            // again.
            if (it->second.etag.size() > 1)
                it->second.localHash = 0;
            else {
                removeRow(href);
                return;
            }
        }
        if (it->second.kind != SyncKind::ServerOnly && it->second.position)
            localOfRemoved(it->second);
        removeRow(href);
    }

    // The local item of a member the server no longer has: marked deleted unless it changed
    // here since the last sync, in which case it stays and goes back as a new member.
    void localOfRemoved(const SyncRow &row)
    {
        const int pos = *row.position;
        if (local_.deleted(row.kind, pos) || local_.localHash(row.kind, pos) != row.localHash)
            return;
        local_.markDeleted(row.kind, pos);
        ++summary_.receivedDeleted;
    }

    // ---- Local changes to the server ---------------------------------------------------------

    // One change to send: a member to write (a new one or a new version) or to delete.
    struct Outgoing
    {
        SyncKind kind = SyncKind::Appointment;
        int position = 0;
        std::string href; // the member to delete, or to write over
        bool remove = false;
    };

    std::vector<Outgoing> outgoing()
    {
        std::vector<Outgoing> out;
        auto consider = [&](SyncKind kind, int pos) {
            if (kind == SyncKind::Journal && heldDays_.count(pos))
                return; // its server version waits there; sending this one would meet it
            const auto mapped = hrefAt_.find({kind, pos});
            const bool isDeleted = local_.deleted(kind, pos);
            if (!isDeleted && !local_.validDate(kind, pos)) {
                ++summary_.refused; // a damaged date has no calendar form
                return;
            }
            if (mapped == hrefAt_.end()) {
                if (!isDeleted)
                    out.push_back({kind, pos, {}, false});
                return;
            }
            const SyncRow &row = rows_.at(mapped->second);
            if (isDeleted && kind == SyncKind::Journal && local_.journalHeld(pos))
                return; // a file with no text before its zero byte still holds the day
            if (isDeleted)
                out.push_back({kind, pos, row.href, true});
            else if (local_.localHash(kind, pos) != row.localHash)
                out.push_back({kind, pos, row.href, false});
        };
        for (int i = 0; i < static_cast<int>(local_.appt.size()); ++i)
            consider(SyncKind::Appointment, i);
        for (int i = 0; i < static_cast<int>(local_.toDo.size()); ++i)
            consider(SyncKind::ToDo, i);
        for (const auto &[day, text] : local_.journal)
            consider(SyncKind::Journal, day);
        // Members whose record is gone: purged records, journal days without a file.
        for (const auto &[href, row] : rows_) {
            if (row.kind == SyncKind::ServerOnly)
                continue;
            if (!row.position ||
                (row.kind == SyncKind::Journal && local_.deleted(row.kind, *row.position) &&
                 !local_.journalHeld(*row.position)) ||
                (row.kind == SyncKind::Appointment &&
                 *row.position >= static_cast<int>(local_.appt.size())) ||
                (row.kind == SyncKind::ToDo &&
                 *row.position >= static_cast<int>(local_.toDo.size())))
                out.push_back({row.kind, row.position.value_or(-1), href, true});
        }
        return out;
    }

    void send()
    {
        const DateTime stamp = nowUtc();
        const std::vector<Outgoing> changes = outgoing();
        for (std::size_t at = 0; at < changes.size(); at += kRowsPerTransaction) {
            if (!step("Sending items", at, changes.size()))
                return;
            const std::size_t end =
                std::min(changes.size(), at + static_cast<std::size_t>(kRowsPerTransaction));
            // Before a member is written, its row says what is about to be sent, its ETag marked
            // unconfirmed. A sync killed after the write finds the member and knows it for its
            // own; one killed before finds no such member and drops the row.
            std::map<std::size_t, SyncRow> before; // change index -> the row as it was
            std::map<std::size_t, SyncRow> intended;
            for (std::size_t i = at; i < end; ++i) {
                const Outgoing &c = changes[i];
                if (c.remove)
                    continue;
                SyncRow row;
                if (!c.href.empty()) {
                    row = rows_.at(c.href);
                    before[i] = row;
                    row.etag = kUnconfirmed + row.etag;
                } else {
                    row.kind = c.kind;
                    row.position = c.position;
                    if (c.kind == SyncKind::Journal) {
                        // One journal a day: every machine names a day's journal alike.
                        row.uid = journalUid(static_cast<DateTime>(c.position));
                        row.href = collection_.hrefFor(row.uid.substr(0, row.uid.find('@')));
                        if (rows_.count(row.href))
                            continue; // that name is another day's member already
                    } else {
                        row.uid = local_.newUid(c.kind, c.position);
                        row.href = collection_.hrefFor(row.uid.substr(0, row.uid.find('@')));
                        if (rows_.count(row.href)) {
                            // Named so already (by a record purged since): a name of its own.
                            row.uid = randomUid();
                            row.href = collection_.hrefFor(row.uid);
                        }
                    }
                    // Built as a new string: assigning the C string in place trips a false
                    // -Wrestrict warning inside std::string in GCC 12's optimised builds.
                    row.etag = std::string(kUnconfirmed);
                }
                row.localHash = local_.localHash(c.kind, c.position);
                row.contentHash = local_.content(c.kind, c.position);
                setRow(row);
                intended[i] = row;
            }
            flushRows();
            for (std::size_t i = at; i < end; ++i) {
                if (i > at && !step("Sending items", i, changes.size())) {
                    // Stopped: the rows of what was not sent go back to what they were.
                    for (std::size_t j = i; j < end; ++j) {
                        const auto planned = intended.find(j);
                        if (planned == intended.end())
                            continue;
                        if (changes[j].href.empty())
                            removeRow(planned->second.href);
                        else
                            setRow(before[j]);
                    }
                    break;
                }
                const Outgoing &c = changes[i];
                if (c.remove) {
                    const auto row = rows_.find(c.href);
                    if (row == rows_.end())
                        continue;
                    if (collection_.remove(c.href, row->second.etag)) {
                        removeRow(c.href);
                        ++summary_.sentDeleted;
                    } else {
                        recheck_.insert(c.href);
                        ++summary_.deferred;
                    }
                    continue;
                }
                const auto planned = intended.find(i);
                if (planned == intended.end()) {
                    ++summary_.deferred;
                    continue;
                }
                SyncRow row = planned->second;
                const bool isNew = c.href.empty();
                const std::string ifMatch =
                    isNew ? std::string()
                          : (before[i].etag.empty() ? std::string("*") : before[i].etag);
                std::string text = local_.calendarText(c.kind, c.position, row.uid, stamp);
                // An item whose calendar as last read the sidecar keeps has it merged already;
                // one synced before the sidecar kept it has the server's text in the state.
                const std::string kept = isNew || local_.keepsCalendar(c.kind, c.position)
                                             ? std::string()
                                             : state_->serverText(row.href);
                if (const std::optional<ItemChanges> changed =
                        kept.empty() ? std::nullopt : local_.changesSince(c.kind, c.position, kept))
                    text = mergeIntoServerText(kept, text, *changed, stamp);
                const PutOutcome result = collection_.put(row.href, text, ifMatch);
                if (!result.done) {
                    // The member changed there (or another machine sent the day's journal
                    // first): the next round takes it in, and settles the two. An item the
                    // server refused stays here as it is and is tried again next time.
                    if (isNew)
                        removeRow(row.href);
                    else
                        setRow(before[i]);
                    if (!result.refused)
                        recheck_.insert(row.href);
                    ++(result.refused ? summary_.refused : summary_.deferred);
                    continue;
                }
                row.etag = result.etag;
                // A new member is made after the token just saved: the next listing must name
                // it (a new version of a member keeps the mark it had).
                if (isNew)
                    row.awaitingListing = true;
                setRow(row);
                // What was sent is what the next version starts from.
                texts_[row.href] = text;
                local_.keepCalendar(c.kind, c.position, text, row.uid);
                ++(isNew ? summary_.sentNew : summary_.sentChanged);
            }
            flushRows();
            if (summary_.cancelled)
                return;
        }
        step("Sending items", changes.size(), changes.size());
    }

    SyncSettings settings_;
    SyncProgress progress_;
    DataFolder folder_;
    std::string statePath_;
    std::unique_ptr<SyncState> state_;
    HttpClient http_;
    CalDavCollection collection_;
    LocalFolder local_;
    SyncSummary summary_;

    std::map<std::string, SyncRow> rows_; // by href
    std::map<ItemKey, std::string> hrefAt_;
    std::set<std::string> dirty_;
    std::map<std::string, std::string> texts_;  // server texts to keep, by href
    std::map<std::string, std::string> merged_; // series merged with the local version, by href
    std::set<std::string> recheck_;             // members to fetch in the next round
    std::set<int> heldDays_;                    // journal days left as they are this sync
    bool unmappedReady_ = false;
    std::map<std::pair<SyncKind, ItemHash>, std::vector<int>> unmapped_;
};

std::string plural(int n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string collectionUrl(const std::string &server, const std::string &calendar)
{
    std::string url;
    if (calendar.rfind("http://", 0) == 0 || calendar.rfind("https://", 0) == 0) {
        url = calendar;
    } else {
        url = server;
        while (!url.empty() && url.back() == '/')
            url.pop_back();
        std::string path = calendar;
        while (!path.empty() && path.front() == '/')
            path.erase(path.begin());
        url += "/" + path;
    }
    if (url.empty() || url.back() != '/')
        url += '/';
    return url;
}

std::string syncSummaryText(const SyncSummary &s)
{
    std::ostringstream out;
    if (s.cancelled)
        out << "The sync was stopped; what it did so far is kept.\n";
    out << "Received: " << s.receivedNew << " new, " << s.receivedChanged << " changed, "
        << s.receivedDeleted << " deleted.\n";
    out << "Sent: " << s.sentNew << " new, " << s.sentChanged << " changed, " << s.sentDeleted
        << " deleted.";
    if (s.conflicts > 0)
        out << "\n"
            << plural(s.conflicts, "item was", "items were")
            << " changed on both sides: the server's version was taken and this computer's "
               "version kept beside it (titled \""
            << kConflictCopyPrefix << "...\").";
    if (s.serverOnly > 0)
        out << "\n"
            << plural(s.serverOnly, "item stays", "items stay")
            << " on the server only (items Dayvex cannot hold).";
    if (s.refused > 0)
        out << "\n"
            << plural(s.refused, "item was", "items were")
            << " not sent: the server refused it or its date is damaged.";
    if (s.journalsHeld > 0)
        out << "\n"
            << plural(s.journalsHeld, "journal day was", "journal days were")
            << " left as it is here: its file holds more than the journal window can save (a "
               "zero byte, or over 32K), so the server's version stays on the server.";
    if (s.deferred > 0)
        out << "\n"
            << plural(s.deferred, "item", "items")
            << " changed on the server during the sync; the next sync settles them.";
    if (s.tooLarge > 0)
        out << "\n"
            << plural(s.tooLarge, "item on the server is", "items on the server are")
            << " larger than 10 MB and " << (s.tooLarge == 1 ? "was" : "were") << " not received; "
            << (s.tooLarge == 1 ? "it stays there as it is." : "they stay there as they are.");
    if (!s.outsideCalendar.empty()) {
        const int n = static_cast<int>(s.outsideCalendar.size());
        out << "\n"
            << plural(n, "member", "members") << " the server named " << (n == 1 ? "lies" : "lie")
            << " outside the calendar (on another server, or outside its folder) and "
            << (n == 1 ? "was" : "were") << " left alone: ";
        // A server's own text, shown in a terminal: no control characters, no endless lines.
        for (int i = 0; i < n && i < 3; ++i) {
            std::string href = s.outsideCalendar[static_cast<std::size_t>(i)].substr(0, 100);
            for (char &c : href)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                    c = '?';
            out << (i ? ", " : "") << href;
        }
        out << (n > 3 ? ", ..." : "") << ".";
    }
    return out.str();
}

SyncSummary synchronize(const std::string &dataFolder, const SyncSettings &settings,
                        const SyncProgress &progress)
{
    if (settings.server.empty() || settings.user.empty() || settings.calendar.empty())
        throw ESyncError("The sync needs a server address, a user name and a calendar");
    // A sync writes the data files, so its caller holds the data folder's lock for as long as
    // it runs: the window holds it already, and the sync program takes it before it starts.
    // What a killed writer left is carried through or cleaned up before anything is read.
    recoverDataFolder(DataFolder(dataFolder));
    Sync sync(dataFolder, settings, progress);
    return sync.run();
}

} // namespace dayvex
