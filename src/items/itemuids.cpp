#include "items/itemuids.h"

#include "store/datafolder.h"

#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dayvex {

namespace {

constexpr const char *kUidDomain = "@dayvex";
// The starts of the two hashes of a UID.
constexpr std::uint64_t kFirstHashBasis = 14695981039346656037ull;
constexpr std::uint64_t kSecondHashBasis = 0x84222325cbf29ce4ull;

class UidHash final
{
public:
    // basis: the hash's start, or the state of one that has taken in the parts before.
    explicit UidHash(std::uint64_t basis)
        : h_(basis)
    {}
    std::uint64_t state() const { return h_; }
    UidHash &add(std::string_view part)
    {
        for (unsigned char c : part) {
            h_ ^= c;
            h_ *= 1099511628211ull;
        }
        h_ ^= 0xff;
        h_ *= 1099511628211ull;
        return *this;
    }
    // Mixed, so that every bit of the result depends on every part.
    std::uint64_t value() const
    {
        std::uint64_t z = h_ + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t h_;
};

// What tells this machine from every other: the system's machine identity, made at install.
std::string machineIdentity()
{
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (std::getline(in, id) && !id.empty())
            return id;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

// A file or folder as it was made: another one made in its place differs in one of these.
std::string fileIdentity(const std::string &path)
{
    struct statx sx
    {
    };
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &sx) != 0)
        return {};
    // Appended piece by piece: a literal joined to a temporary trips a false -Wrestrict warning
    // inside std::string in GCC 12's optimised builds.
    std::string id = std::to_string(sx.stx_dev_major);
    for (const auto part : {std::uint64_t{sx.stx_dev_minor}, std::uint64_t{sx.stx_ino}}) {
        id += ':';
        id += std::to_string(part);
    }
    if (sx.stx_mask & STATX_BTIME) {
        id += ':';
        id += std::to_string(sx.stx_btime.tv_sec);
        id += '.';
        id += std::to_string(sx.stx_btime.tv_nsec);
    }
    return id;
}

} // namespace

ItemUids::ItemUids(const std::string &dataFolder, KeptUids kept)
    : kept_(std::move(kept))
{
    const std::string machine = machineIdentity();
    apptSeed_ = seedOf(machine + "|" + fileIdentity(DataFolder(dataFolder).apptFile()));
    toDoSeed_ = seedOf(machine + "|" + fileIdentity(DataFolder(dataFolder).toDoFile()));
    const std::string folder = DataFolder(dataFolder).path();
    folderSeed_ = seedOf(machine + "|" + fileIdentity(folder.empty() ? std::string(".") : folder));
}

ItemUids::Seed ItemUids::seedOf(std::string text)
{
    const std::uint64_t hashed = UidHash(kFirstHashBasis).add(text).state();
    return {std::move(text), hashed};
}

std::string ItemUids::uidOf(char kind, const Seed &seed, std::int64_t position) const
{
    if (const auto it = kept_.find({kind, static_cast<int>(position)}); it != kept_.end())
        return it->second;
    const std::string_view k(&kind, 1);
    char digits[24];
    const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), position);
    const std::string_view at(digits,
                              ec == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
    // Two independent 64-bit hashes of the same parts: 128 bits, as many as a random UUID. The
    // first starts from its state after the seed, which is the same for every item of a file.
    const std::uint64_t a = UidHash(seed.hashed).add(k).add(at).value();
    const std::uint64_t b = UidHash(kSecondHashBasis).add(at).add(k).add(seed.text).value();
    // "dayvex-" and both hashes in 16 lower-case hexadecimal digits each, then the domain.
    constexpr std::string_view kPrefix = "dayvex-";
    constexpr std::string_view kDomain = kUidDomain;
    std::string uid;
    uid.reserve(kPrefix.size() + 32 + kDomain.size());
    uid += kPrefix;
    for (const std::uint64_t h : {a, b})
        for (int shift = 60; shift >= 0; shift -= 4)
            uid += "0123456789abcdef"[(h >> shift) & 0xF];
    uid += kDomain;
    return uid;
}

std::string ItemUids::appointment(int position) const
{
    return uidOf('A', apptSeed_, position);
}

std::string ItemUids::toDo(int position) const
{
    return uidOf('T', toDoSeed_, position);
}

std::string ItemUids::journal(DateTime date) const
{
    return uidOf('J', folderSeed_, dayOf(date));
}

std::string journalUid(DateTime date)
{
    const DateParts d = decodeDate(date);
    char text[40];
    std::snprintf(text, sizeof text, "dayvex-journal-%04d%02d%02d", d.year, d.month, d.day);
    return text + std::string(kUidDomain);
}

} // namespace dayvex
