#pragma once

#include <QString>

#include <optional>

namespace dayvex {

// The password of a sync account in the desktop's secret store (never in a file).
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // The stored password; none when there is none, with *error set when the store failed.
    virtual std::optional<QString> read(const QString &key, QString *error) = 0;
    // Returns false with *error set when the store cannot keep it.
    virtual bool write(const QString &key, const QString &password, QString *error) = 0;
};

// The desktop's secret store through QtKeychain. Its jobs run in a local event loop, so a
// Qt application object must exist.
SecretStore &desktopSecretStore();

} // namespace dayvex
