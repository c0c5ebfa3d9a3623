/*
 * Turns QtKeychain's asynchronous jobs into calls that wait for their result. A read or write
 * builds its own job, runs a local event loop until the job's finished signal, then maps the job's
 * error to the return value. Nothing is kept between calls.
 */
#include "sync/secretstore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace dayvex {

namespace {

const QString kService = QStringLiteral("Dayvex");

class KeychainStore final : public SecretStore
{
public:
    std::optional<QString> read(const QString &key, QString *error) override
    {
        QKeychain::ReadPasswordJob job(kService);
        // The job lives on the stack; a QtKeychain job deletes itself after finishing unless told
        // not to.
        job.setAutoDelete(false);
        job.setKey(key);
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        // Other events of this thread are handled while this waits, so the caller can be
        // re-entered.
        loop.exec();
        // A missing entry is no failure: *error stays untouched.
        if (job.error() == QKeychain::EntryNotFound)
            return std::nullopt;
        if (job.error() != QKeychain::NoError) {
            if (error)
                *error = job.errorString();
            return std::nullopt;
        }
        return job.textData();
    }

    bool write(const QString &key, const QString &password, QString *error) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(password);
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
        if (job.error() != QKeychain::NoError) {
            if (error)
                *error = job.errorString();
            return false;
        }
        return true;
    }
};

} // namespace

SecretStore &desktopSecretStore()
{
    static KeychainStore store;
    return store;
}

} // namespace dayvex
