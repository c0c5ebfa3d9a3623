#include "sync/synccommand.h"

#include "sync/syncerror.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

namespace {

std::string trimmed(std::string s)
{
    const char *space = " \t\r\n";
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

std::string lower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

SyncSettings storedSyncSettings(const std::string &settingsFile)
{
    SyncSettings settings;
    std::ifstream in(settingsFile, std::ios::binary);
    std::string line;
    bool inSync = false;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            inSync = lower(line) == "[sync]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inSync || eq == std::string::npos)
            continue;
        const std::string key = lower(trimmed(line.substr(0, eq)));
        const std::string value = trimmed(line.substr(eq + 1));
        if (key == "server")
            settings.server = value;
        else if (key == "user")
            settings.user = value;
        else if (key == "calendar")
            settings.calendar = value;
    }
    return settings;
}

std::string readPasswordFile(const std::string &path)
{
    // The file is opened first and checked through its descriptor, so what is checked is what
    // is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        throw ESyncError("The password file " + path + " cannot be read: " + std::strerror(errno));
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ESyncError("The password file " + path + " is not a plain file");
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        throw ESyncError("The password file " + path + " is refused: only its owner may read it " +
                         "(its mode is " + mode + "; run chmod 600 " + path + ")");
    }
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() < (1u << 16))
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end != std::string::npos)
        bytes.resize(end);
    if (bytes.empty())
        throw ESyncError("The password file " + path + " is empty");
    return bytes;
}

int runSync(const std::string &dataFolder, const SyncCommand &command, std::ostream &out,
            std::ostream &err)
{
    try {
        SyncSettings settings = storedSyncSettings(command.settingsFile);
        if (!command.server.empty())
            settings.server = command.server;
        if (!command.user.empty())
            settings.user = command.user;
        if (!command.calendar.empty())
            settings.calendar = command.calendar;
        if (settings.server.empty() || settings.user.empty() || settings.calendar.empty())
            throw ESyncError("No server to sync with: give --server URL --user NAME --calendar "
                             "PATH, or set them in the window's Sync Settings");
        if (command.passwordFile.empty())
            throw ESyncError("--sync needs --password-file FILE, a file only you can read "
                             "holding the password");
        settings.password = readPasswordFile(command.passwordFile);
        const SyncSummary summary = synchronize(dataFolder, settings);
        out << "Synchronized with " << collectionUrl(settings.server, settings.calendar) << "\n"
            << syncSummaryText(summary) << "\n";
        return 0;
    } catch (const std::exception &e) {
        err << "dayvex: " << e.what() << "\n";
        return 1;
    }
}

} // namespace dayvex
