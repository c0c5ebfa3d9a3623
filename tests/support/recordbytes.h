#pragma once

// Readers of the raw bytes of data files, for tests that check records at their documented
// offsets independently of the store's own decoder.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace dayvex::test {

// The whole file; empty when it cannot be read.
inline std::string readBytes(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

inline std::int16_t int16At(const std::string &bytes, std::size_t offset)
{
    std::int16_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

inline double doubleAt(const std::string &bytes, std::size_t offset)
{
    double v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// A short string field: length byte, then the text.
inline std::string shortStringAt(const std::string &bytes, std::size_t offset)
{
    return bytes.substr(offset + 1, static_cast<unsigned char>(bytes[offset]));
}

} // namespace dayvex::test
