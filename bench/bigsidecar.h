#pragma once

#include <string>

namespace dayvex {

// A sidecar row for every record of the data files generateBigData() wrote into folder: a full
// Greek title longer than the record holds, an end an hour and a half after the start (every
// tenth item three days later), a zone, and for to-do items a due date.
void generateBigSidecar(const std::string &folder);

} // namespace dayvex
