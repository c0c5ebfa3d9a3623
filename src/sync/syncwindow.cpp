/*
 * Lets the user edit the sync settings and runs a sync on a worker thread while a progress dialog
 * stays responsive. synchronizeNow gathers the stored settings and a password, opens the settings
 * dialog when something is missing, and then starts the runner. Worker and window share one
 * SyncRun: progress and the outcome go one way through it, a cancel goes the other. A timer on the
 * window's thread polls it, and the outcome is read only after the worker has been joined.
 */
#include "sync/syncwindow.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "sync/synccommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace dayvex {

namespace {

// What the sync running in its own thread tells the window.
struct SyncRun
{
    // Guards step, done and total, which both threads use while the sync runs. The flags are
    // atomic, and summary and failure need no lock because the window reads them only after the
    // join.
    std::mutex lock;
    std::string step;
    std::size_t done = 0;
    std::size_t total = 0;
    std::atomic<bool> cancel{false};
    // Set last by the worker, once summary or failure is in place.
    std::atomic<bool> finished{false};
    SyncSummary summary;
    std::exception_ptr failure;
};

} // namespace

// Writing in editSettings and reading in password both take their key from here, so a stored
// password is found again under the same settings.
QString secretKey(const SyncSettings &settings)
{
    return QString::fromStdString(syncSecretKey(settings));
}

SyncSettingsDialog::SyncSettingsDialog(QWidget *parent, const SyncSettings &settings,
                                       bool passwordKnown)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSyncSettings"));
    setWindowTitle(QCoreApplication::translate("SyncWindow", "Sync Settings"));
    edtServer = new QLineEdit(QString::fromStdString(settings.server), this);
    edtServer->setObjectName(QStringLiteral("edtServer"));
    edtServer->setPlaceholderText(QStringLiteral("https://calendar.example.com"));
    edtUser = new QLineEdit(QString::fromStdString(settings.user), this);
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtCalendar = new QLineEdit(QString::fromStdString(settings.calendar), this);
    edtCalendar->setObjectName(QStringLiteral("edtCalendar"));
    edtCalendar->setPlaceholderText(QStringLiteral("/user/calendar/"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    // The field starts empty even when a password is known. Leaving it empty keeps the old one, as
    // editSettings only acts on a password that was typed.
    edtPassword->setPlaceholderText(
        passwordKnown ? QCoreApplication::translate("SyncWindow", "(unchanged)") : QString());
    lblNote = new QLabel(QCoreApplication::translate(
                             "SyncWindow", "The password is kept in the desktop's secret store, "
                                           "never in a file. Plain http:// is refused except to "
                                           "this computer."),
                         this);
    lblNote->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QCoreApplication::translate("SyncWindow", "&Server address:"), edtServer);
    form->addRow(QCoreApplication::translate("SyncWindow", "&User name:"), edtUser);
    form->addRow(QCoreApplication::translate("SyncWindow", "&Calendar:"), edtCalendar);
    form->addRow(QCoreApplication::translate("SyncWindow", "&Password:"), edtPassword);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblNote);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

SyncSettings SyncSettingsDialog::settings() const
{
    SyncSettings s;
    s.server = edtServer->text().trimmed().toStdString();
    s.user = edtUser->text().trimmed().toStdString();
    s.calendar = edtCalendar->text().trimmed().toStdString();
    // The password is not trimmed like the other fields, since spaces at its ends may belong to
    // it.
    s.password = edtPassword->text().toStdString();
    return s;
}

SyncCommands::SyncCommands(QWidget *window, std::string dataFolder, SecretStore &secrets)
    : QObject(window)
    , window_(window)
    , dataFolder_(std::move(dataFolder))
    , secrets_(secrets)
    , runner_([](const std::string &folder, const SyncSettings &settings,
                 const SyncProgress &progress) { return synchronize(folder, settings, progress); })
{}

// Returns true once the settings are stored, even if the secret store then refuses the password. A
// cancelled dialog or an empty field returns false and stores nothing.
bool SyncCommands::editSettings()
{
    const SyncSettings stored = storedSyncSettings(dataFolder_);
    SyncSettingsDialog dialog(window_, stored, sessionPassword_.has_value());
    if (dialogs().execModal(&dialog) != QDialog::Accepted)
        return false;
    SyncSettings entered = dialog.settings();
    if (entered.server.empty() || entered.user.empty() || entered.calendar.empty()) {
        dialogs().message(window_,
                          messageHeader() + QCoreApplication::translate(
                                                "SyncWindow", "The server address, the user name "
                                                              "and the calendar are all needed."),
                          MsgKind::Warning, mbOK);
        return false;
    }
    storeSyncSettings(dataFolder_, entered);
    if (!entered.password.empty()) {
        // Kept for the session before the store is tried, so a sync can go ahead when the write
        // fails.
        sessionPassword_ = QString::fromStdString(entered.password);
        QString error;
        if (!secrets_.write(secretKey(entered), *sessionPassword_, &error))
            dialogs().message(window_,
                              messageHeader() +
                                  QCoreApplication::translate(
                                      "SyncWindow",
                                      "The desktop's secret store cannot keep the password (%1).\r"
                                      "Dayvex keeps it until it closes; dayvex --sync takes it "
                                      "from a file named by --password-file.")
                                      .arg(error),
                              MsgKind::Warning, mbOK);
    }
    return true;
}

// The session's password comes first. One read from the secret store is remembered, so later syncs
// need not ask the store again.
std::optional<QString> SyncCommands::password(const SyncSettings &settings)
{
    if (sessionPassword_)
        return sessionPassword_;
    QString error;
    if (std::optional<QString> stored = secrets_.read(secretKey(settings), &error)) {
        sessionPassword_ = stored;
        return stored;
    }
    return std::nullopt;
}

// Returns true when the data files may have changed, so that the caller knows to read them again.
bool SyncCommands::synchronizeNow()
{
    SyncSettings settings = storedSyncSettings(dataFolder_);
    std::optional<QString> secret;
    // Without a server address no password is looked up; the settings dialog comes first.
    if (!settings.server.empty())
        secret = password(settings);
    if (settings.server.empty() || !secret) {
        if (!editSettings())
            return false;
        // editSettings returns only success, so what the user entered is read back from the
        // folder.
        settings = storedSyncSettings(dataFolder_);
        secret = password(settings);
        if (!secret)
            return false;
    }
    settings.password = secret->toStdString();
    // Where no twentyFourHour_ function was set, the value is false.
    settings.twentyFourHour = twentyFourHour_ && twentyFourHour_();

    // The range 0 to 0 shows a busy bar until the first total is known.
    QProgressDialog progress(QCoreApplication::translate("SyncWindow", "Connecting..."),
                             QCoreApplication::translate("SyncWindow", "Cancel"), 0, 0, window_);
    progress.setObjectName(QStringLiteral("frmSyncProgress"));
    progress.setWindowTitle(QCoreApplication::translate("SyncWindow", "Synchronize"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setMinimumWidth(420);
    progress.show();

    SyncRun run;
    // The thread gets its own copy of settings but refers to run, which lives on this stack frame.
    // The join below must therefore come before the function ends.
    std::thread worker([&run, settings, this] {
        try {
            run.summary =
                runner_(dataFolder_, settings,
                        [&run](const std::string &step, std::size_t done, std::size_t total) {
                            std::lock_guard<std::mutex> hold(run.lock);
                            run.step = step;
                            run.done = done;
                            run.total = total;
                            // Returning false is how a cancel reaches the sync, so it takes effect
                            // at the next progress report.
                            return !run.cancel.load();
                        });
        } catch (...) {
            // An exception that left the thread function would end the program, so it is carried
            // over and rethrown on the window's thread.
            run.failure = std::current_exception();
        }
        run.finished = true;
    });
    QEventLoop loop;
    QTimer poll;
    // Runs on the window's thread, the only one that may touch the dialog.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        {
            std::lock_guard<std::mutex> hold(run.lock);
            progress.setLabelText(QString::fromStdString(run.step) + QStringLiteral("..."));
            progress.setMaximum(static_cast<int>(run.total));
            // A count beyond the total is capped: 7 of 5 shows as 5.
            progress.setValue(static_cast<int>(std::min(run.done, run.total)));
        }
        // A cancel does not leave the loop. The window goes on polling until the worker has really
        // ended.
        if (progress.wasCanceled())
            run.cancel = true;
        if (run.finished)
            loop.quit();
    });
    poll.start(50);
    // This nested loop keeps the dialog painting and its Cancel button working while the worker
    // runs.
    loop.exec();
    poll.stop();
    worker.join();
    progress.reset();
    progress.hide();

    if (run.failure) {
        try {
            std::rethrow_exception(run.failure);
        } catch (const std::exception &e) {
            dialogs().message(window_,
                              messageHeader() + QCoreApplication::translate(
                                                    "SyncWindow", "The sync did not finish:\r%1")
                                                    .arg(QString::fromStdString(e.what())),
                              MsgKind::Warning, mbOK);
        }
        return true; // what it received before it stopped is on disk
    }
    QString summary = QString::fromStdString(syncSummaryText(run.summary));
    // Message texts here break lines with a carriage return, as in the warnings above.
    summary.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    dialogs().message(window_, messageHeader() + summary, MsgKind::Information, mbOK);
    const SyncSummary &s = run.summary;
    // A sync that only sent changes returns false, because nothing on this side is different. One
    // deletion received or one conflict is enough for true.
    return s.receivedNew + s.receivedChanged + s.receivedDeleted + s.conflicts > 0;
}

} // namespace dayvex
