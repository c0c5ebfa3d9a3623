// Splits the series of a calendar file at one of its occurrences and writes the two calendar
// texts, for the test that expands them with another program.
//   dayvex-test-split FILE.ics RECURRENCE-ID ENDED.ics FOLLOWING.ics
#include "items/seriestext.h"

#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char **argv)
{
    using namespace dayvex;
    if (argc != 5) {
        std::cerr << "usage: dayvex-test-split FILE.ics RECURRENCE-ID ENDED.ics FOLLOWING.ics\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const SeriesSplit split = splitSeries(text, argv[2], "following@test");
        std::ofstream(argv[3], std::ios::binary) << split.ended;
        std::ofstream(argv[4], std::ios::binary) << split.following;
    } catch (const std::exception &e) {
        std::cerr << "dayvex-test-split: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
