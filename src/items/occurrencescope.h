#pragma once

namespace dayvex {

// Which occurrences of a repeating item a Save, Done or Delete works on: the one named, that one
// and every later one, or the whole series; Cancel when the user chose none (nothing is done).
enum class OccurrenceScope { Cancel, ThisOne, ThisAndFollowing, All };

} // namespace dayvex
