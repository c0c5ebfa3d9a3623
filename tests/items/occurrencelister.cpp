// Prints the occurrences of the series in a calendar file between two days, one a line in the
// machine's local time ("2024-03-25 09:00", or "2024-03-25" for a series of dates), for the
// test that compares them with other programs' expansion of the same rules.
//   dayvex-test-occurrences FILE.ics FROM TO     (days as YYYY-MM-DD)
#include "items/occurrences.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char **argv)
{
    using namespace dayvex;
    if (argc != 4) {
        std::cerr << "usage: dayvex-test-occurrences FILE.ics FROM TO\n";
        return 2;
    }
    const std::optional<DateTime> from = parseIsoDate(argv[2]), to = parseIsoDate(argv[3]);
    std::ifstream in(argv[1], std::ios::binary);
    if (!from || !to || !in) {
        std::cerr << "dayvex-test-occurrences: cannot read " << argv[1] << " or the days\n";
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const Series series(text);
        for (const Occurrence &o : series.between(dayOf(*from), dayOf(*to))) {
            const DateParts d = decodeDate(o.start);
            const TimeParts t = decodeTime(o.start);
            if (o.allDay)
                std::printf("%04d-%02d-%02d\n", d.year, d.month, d.day);
            else
                std::printf("%04d-%02d-%02d %02d:%02d\n", d.year, d.month, d.day, t.hour, t.minute);
        }
    } catch (const RunTimeError &e) {
        std::cerr << "dayvex-test-occurrences: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
