#pragma once

#include "sync/secretstore.h"
#include "sync/syncengine.h"

#include <QDialog>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

namespace dayvex {

// "Sync Settings": the server address, the user name, the calendar and the password.
class SyncSettingsDialog final : public QDialog
{
    Q_OBJECT
public:
    SyncSettingsDialog(QWidget *parent, const SyncSettings &settings, bool passwordKnown);

    // What the dialog holds; the password is empty when the user left it as it was.
    SyncSettings settings() const;

    QLineEdit *edtServer = nullptr;
    QLineEdit *edtUser = nullptr;
    QLineEdit *edtCalendar = nullptr;
    QLineEdit *edtPassword = nullptr;
    QLabel *lblNote = nullptr;
};

// The main window's sync commands, "Synchronize" and "Sync Settings..." of the File menu. The
// object lives as long as the main window; where no secret store runs it keeps the password
// for the session only.
class SyncCommands final : public QObject
{
    Q_OBJECT
public:
    SyncCommands(QWidget *window, std::string dataFolder, SecretStore &secrets);

    // Returns true when the settings were changed.
    bool editSettings();
    // Returns true when the sync changed the local items (the lists need a rebuild).
    bool synchronizeNow();

    // What a sync runs on: the core's synchronize() unless a test puts in another.
    using Runner =
        std::function<SyncSummary(const std::string &, const SyncSettings &, const SyncProgress &)>;
    void setRunner(Runner runner) { runner_ = std::move(runner); }
    // Whether the user chose the 24-hour clock, asked at each sync: the form of received times.
    void setTwentyFourHour(std::function<bool()> chosen) { twentyFourHour_ = std::move(chosen); }

private:
    std::optional<QString> password(const SyncSettings &settings);

    QWidget *window_;
    std::string dataFolder_;
    std::function<bool()> twentyFourHour_;
    SecretStore &secrets_;
    std::optional<QString> sessionPassword_;
    Runner runner_;
};

// The key of an account's password in the secret store.
QString secretKey(const SyncSettings &settings);

} // namespace dayvex
