#pragma once

#include "childserver.h"
#include "support/tempfolder.h"

#include <string>

namespace dayvex::test {

// A Xandikos server of its own for a test: listening on 127.0.0.1 at a free port, its store in
// a temporary folder, started with its default calendar and stopped by its process id. It asks
// for no login, and keeps sync tokens strictly: a listing names only what changed after the
// token it is given.
class XandikosServer final
{
public:
    static constexpr const char *kProgram = "/usr/bin/xandikos";
    static bool available() { return ::access(kProgram, X_OK) == 0; }
    // The calendar that --defaults makes.
    static constexpr const char *kCalendar = "/user/calendars/calendar/";

    XandikosServer()
        : port_(freeLoopbackPort())
    {}

    bool start()
    {
        return child_.start(kProgram,
                            {"--defaults", "-d", dir_.file("store"), "-l", "127.0.0.1", "-p",
                             std::to_string(port_)},
                            port_, log());
    }
    void stop(int signal = SIGTERM) { child_.stop(signal); }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string log() const { return dir_.file("log"); }

private:
    TempFolder dir_;
    int port_ = 0;
    ChildServer child_;
};

} // namespace dayvex::test
