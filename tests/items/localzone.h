#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace dayvex::test {

// The machine's local time decides how zoned times are shown; the tests pin one, as a program
// run under TZ has it.
class LocalZone final
{
public:
    explicit LocalZone(const char *zone)
    {
        if (const char *tz = std::getenv("TZ"))
            old_ = tz;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;
    ~LocalZone()
    {
        if (old_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

} // namespace dayvex::test
