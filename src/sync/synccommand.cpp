/*
 * Runs one sync from the command line and keeps the account settings it starts from. The settings
 * live as values in the data folder's sync state; runSync reads them, lets the command's own
 * values replace them, finds a password and hands everything to synchronize. The password comes
 * from a file that must pass several checks or else from the secret reader, under a key built from
 * the final settings. Failures travel as exceptions up to runSync, which turns them into a message
 * and an exit status.
 */
#include "sync/synccommand.h"

#include "sync/syncerror.h"
#include "sync/syncstate.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

namespace {

constexpr const char *kServerKey = "setting.server";
constexpr const char *kUserKey = "setting.user";
constexpr const char *kCalendarKey = "setting.calendar";

std::string statePath(const std::string &dataFolder)
{
    return DataFolder(dataFolder).syncState();
}

// What a file that is not a plain file is, for the message that refuses it.
std::string fileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "a special file";
}

} // namespace

SyncSettings storedSyncSettings(const std::string &dataFolder)
{
    SyncSettings settings;
    std::error_code ec;
    // With the error_code form a failed check returns false instead of throwing, so it gives empty
    // settings just as a folder without a state file does.
    if (!std::filesystem::exists(statePath(dataFolder), ec))
        return settings;
    const SyncState state(statePath(dataFolder));
    settings.server = state.value(kServerKey).value_or("");
    settings.user = state.value(kUserKey).value_or("");
    settings.calendar = state.value(kCalendarKey).value_or("");
    return settings;
}

void storeSyncSettings(const std::string &dataFolder, const SyncSettings &settings)
{
    SyncState state(statePath(dataFolder));
    // One transaction for the three values: a failure part way cannot leave a new server beside
    // the old user or calendar.
    state.begin();
    try {
        state.setValue(kServerKey, settings.server);
        state.setValue(kUserKey, settings.user);
        state.setValue(kCalendarKey, settings.calendar);
        state.commit();
    } catch (...) {
        state.rollback();
        throw;
    }
}

std::string readPasswordFile(const std::string &path)
{
    // The file is opened first and checked through its descriptor, so what is checked is what
    // is read. O_NONBLOCK keeps a named pipe or a device from holding the sync (and the data
    // folder's lock) until something writes to it; such files are refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    // O_NOFOLLOW makes a symbolic link as the last part of the path fail here too.
    if (fd < 0)
        throw ESyncError("The password file " + path + " cannot be read: " + std::strerror(errno));
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        // Kept before close(), which may set errno itself.
        const int error = errno;
        ::close(fd);
        throw ESyncError("The password file " + path + " cannot be read: " + std::strerror(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ESyncError("The password file " + path + " is not a plain file (it is " +
                         fileKind(st.st_mode) + "); give a file that holds the password");
    }
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        throw ESyncError("The password file " + path + " is refused: it belongs to another user " +
                         "(user id " + std::to_string(st.st_uid) +
                         "), and only a file of your own, that only you may read, is taken");
    }
    // Any permission bit for group or others is enough: 0640 & 077 leaves 040 and is refused, 0600
    // leaves 0. The mask 07777 below drops the file type bits, so the message shows 0640.
    if ((st.st_mode & 077) != 0) {
        ::close(fd);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        throw ESyncError("The password file " + path + " is refused: only its owner may read it " +
                         "(its mode is " + mode + "; run chmod 600 " + path + ")");
    }
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    // The size test bounds what a huge file can take up: once 65536 bytes are held, the next chunk
    // is read but dropped and the loop ends.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() < (1u << 16))
        bytes.append(buffer, static_cast<std::size_t>(n));
    const int readError = errno;
    ::close(fd);
    if (n < 0)
        throw ESyncError("The password file " + path +
                         " cannot be read: " + std::strerror(readError));
    // Only the line break and what follows it go; spaces stay part of the password. "ab\r\ncd"
    // gives "ab", and a file that starts with a line break counts as empty below.
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end != std::string::npos)
        bytes.resize(end);
    if (bytes.empty())
        throw ESyncError("The password file " + path + " is empty");
    return bytes;
}

std::string syncSecretKey(const SyncSettings &settings)
{
    // collectionUrl evens out the slashes between server and calendar, so a server typed with or
    // without a trailing slash finds the same password. Changing this form would orphan the
    // passwords already stored.
    return settings.user + "@" + collectionUrl(settings.server, settings.calendar);
}

int runSync(const std::string &dataFolder, const SyncCommand &command, std::ostream &out,
            std::ostream &err)
{
    try {
        SyncSettings settings = storedSyncSettings(dataFolder);
        // Each value given replaces only its own stored one, for this run: nothing here stores it
        // back.
        if (!command.server.empty())
            settings.server = command.server;
        if (!command.user.empty())
            settings.user = command.user;
        if (!command.calendar.empty())
            settings.calendar = command.calendar;
        if (settings.server.empty() || settings.user.empty() || settings.calendar.empty())
            throw ESyncError("No server to sync with: give --server URL --user NAME --calendar "
                             "PATH, or set them in the window's Sync Settings");
        // Without a password the sync still runs: many servers (or the proxy before them) want
        // no login, and the client sends none until a server asks for it.
        std::string noPassword;
        if (!command.passwordFile.empty()) {
            settings.password = readPasswordFile(command.passwordFile);
        } else {
            std::string why = "no secret store";
            std::optional<std::string> stored;
            // Asked only now, since the key depends on the user, server and calendar after the
            // command's values are in.
            if (command.secrets)
                stored = command.secrets(syncSecretKey(settings), &why);
            // An empty stored password counts as none.
            if (stored && !stored->empty())
                settings.password = *stored;
            else
                noPassword = why;
        }
        settings.twentyFourHour = command.twentyFourHour;
        SyncSummary summary;
        try {
            summary = synchronize(dataFolder, settings);
        } catch (const ESyncError &e) {
            // Only a wanted login gets the advice on passwords added; other errors go unchanged to
            // the outer handler, which prints both kinds.
            if (e.reason() != ESyncError::Reason::LoginWanted)
                throw;
            throw ESyncError(std::string(e.what()) + "; the desktop's secret store has none for " +
                                 syncSecretKey(settings) + " (it says: " + noPassword +
                                 "): give --password-file FILE, a file only you can read "
                                 "holding the password",
                             ESyncError::Reason::LoginWanted);
        }
        out << "Synchronized with " << collectionUrl(settings.server, settings.calendar) << "\n"
            << syncSummaryText(summary) << "\n";
        // Items refused or deferred show up in the summary alone; the status is 1 only when an
        // exception ended the run.
        return 0;
    } catch (const std::exception &e) {
        err << "dayvex: " << e.what() << "\n";
        return 1;
    }
}

} // namespace dayvex
