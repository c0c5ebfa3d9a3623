// The window side of the sync: the settings dialog, the password in the secret store, the
// progress and the summary. The sync itself is scripted here; the server tests cover it.
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include "support/filebytes.h"
#include "sync/synccommand.h"
#include "sync/syncerror.h"
#include "sync/syncstate.h"
#include "sync/syncwindow.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace dayvex::test {
namespace {

// Stands in for the real secret store, so that the tests can inspect what was saved and make the
// store fail at will. Passwords live in a map by key. A key that was never written reads as
// nullopt with the error text left alone, while a broken store also fills in the error, which lets
// a caller tell the two cases apart.
class MemorySecrets final : public SecretStore
{
public:
    std::optional<QString> read(const QString &key, QString *error) override
    {
        if (broken) {
            *error = QStringLiteral("no secret service");
            return std::nullopt;
        }
        const auto it = stored.find(key);
        // The optional is spelled out because nullopt and a QString have no common type for the
        // conditional.
        return it == stored.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool write(const QString &key, const QString &password, QString *error) override
    {
        if (broken) {
            *error = QStringLiteral("no secret service");
            return false;
        }
        stored[key] = password;
        return true;
    }
    // Looked up on each call, so it makes reads and writes fail from the moment it is set; entries
    // already stored stay in the map.
    bool broken = false;
    std::map<QString, QString> stored;
};

// GoogleTest builds a new fixture for each test, so folder, secrets and recorded messages start
// afresh. Each test creates its SyncCommands as a local, which is therefore destroyed before the
// members it was given.
class SyncWindowTest : public ::testing::Test
{
protected:
    // The settings dialog, filled in as the user would and accepted.
    void fillInSettings(const QString &password)
    {
        // The password is captured by value because the script runs after this function has
        // returned, when the caller's temporary string is gone.
        dialogs.onModal = [password](QDialog *d) {
            auto *s = qobject_cast<SyncSettingsDialog *>(d);
            if (!s)
                return int(QDialog::Rejected);
            // The spaces around the address are deliberate: the stored server is expected without
            // them.
            s->edtServer->setText(QStringLiteral(" https://dav.example.com "));
            s->edtUser->setText(QStringLiteral("alice"));
            s->edtCalendar->setText(QStringLiteral("/alice/cal/"));
            s->edtPassword->setText(password);
            return int(QDialog::Accepted);
        };
    }

    TempFolder dir;
    ScriptedDialogs dialogs;
    MemorySecrets secrets;
    QWidget window;
};

TEST_F(SyncWindowTest, SettingsGoBesideTheDataAndThePasswordToTheSecretStore)
{
    SyncCommands commands(&window, dir.folder(), secrets);
    fillInSettings(QStringLiteral("pa55word"));
    ASSERT_TRUE(commands.editSettings());
    const SyncSettings stored = storedSyncSettings(dir.folder());
    EXPECT_EQ(stored.server, "https://dav.example.com");
    EXPECT_EQ(stored.user, "alice");
    EXPECT_EQ(stored.calendar, "/alice/cal/");
    // The key is the user, an @, the server and the calendar path joined together. Had nothing
    // been written under it, operator[] would add an empty string and the comparison would fail.
    EXPECT_EQ(secrets.stored[QStringLiteral("alice@https://dav.example.com/alice/cal/")],
              QStringLiteral("pa55word"));
    // SQLite can keep recent writes in the -wal file until a checkpoint, so searching the main
    // file alone could miss a leaked password.
    const std::string db = readFile(dir.file(SyncState::kFileName)) +
                           readFile(dir.file(SyncState::kFileName) + "-wal");
    EXPECT_EQ(db.find("pa55word"), std::string::npos);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SyncWindowTest, WithoutASecretStoreThePasswordLastsTheSessionOnly)
{
    secrets.broken = true;
    SyncCommands commands(&window, dir.folder(), secrets);
    fillInSettings(QStringLiteral("pa55word"));
    ASSERT_TRUE(commands.editSettings());
    // An assertion rather than an expectation, since the next line indexes the first message.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("--password-file")));
    std::string used;
    commands.setRunner([&used](const std::string &, const SyncSettings &s, const SyncProgress &) {
        used = s.password;
        return SyncSummary{};
    });
    // With the script removed it cannot type the password again, and the store still fails, so the
    // runner must receive the one kept from editSettings().
    dialogs.onModal = nullptr;
    commands.synchronizeNow();
    EXPECT_EQ(used, "pa55word");
}

TEST_F(SyncWindowTest, AFirstSyncAsksForTheSettingsThenShowsTheSummary)
{
    SyncCommands commands(&window, dir.folder(), secrets);
    fillInSettings(QStringLiteral("pa55word"));
    SyncSettings seen;
    std::vector<std::string> steps;
    // The return type is deduced from the summary; the counts set here are what the message is
    // checked against, so receivedNew = 2 has to appear as "Received: 2 new".
    commands.setRunner(
        [&](const std::string &folder, const SyncSettings &s, const SyncProgress &progress) {
            EXPECT_EQ(folder, dir.folder());
            seen = s;
            progress("Receiving items", 1, 2);
            SyncSummary summary;
            summary.receivedNew = 2;
            summary.conflicts = 1;
            return summary;
        });
    // Nothing called editSettings() beforehand, so the values the runner sees come from the dialog
    // opened during this call.
    EXPECT_TRUE(commands.synchronizeNow());
    EXPECT_EQ(seen.server, "https://dav.example.com");
    EXPECT_EQ(seen.password, "pa55word");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MsgKind::Information);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Received: 2 new")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Conflict copy: ")));

    // The next sync takes the stored settings and the password without asking.
    int asked = 0;
    // Replaces the script that fills in the form, so a dialog opened by the second sync would be
    // counted and rejected.
    dialogs.onModal = [&asked](QDialog *) {
        ++asked;
        return int(QDialog::Rejected);
    };
    commands.synchronizeNow();
    EXPECT_EQ(asked, 0);
}

TEST_F(SyncWindowTest, AFailedSyncSaysWhy)
{
    SyncCommands commands(&window, dir.folder(), secrets);
    fillInSettings(QStringLiteral("wrong"));
    // The return type must be written out: the body only throws, so it would otherwise be deduced
    // as void.
    commands.setRunner(
        [](const std::string &, const SyncSettings &, const SyncProgress &) -> SyncSummary {
            throw ESyncError("The server refused the login of user alice");
        });
    commands.synchronizeNow();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MsgKind::Warning);
    EXPECT_TRUE(dialogs.messages[0].text.contains(
        QStringLiteral("The server refused the login of user alice")));
}

TEST_F(SyncWindowTest, IncompleteSettingsAreRefused)
{
    SyncCommands commands(&window, dir.folder(), secrets);
    dialogs.onModal = [](QDialog *d) {
        qobject_cast<SyncSettingsDialog *>(d)->edtServer->setText(QStringLiteral("https://x"));
        // Accepting with only the server filled in means the refusal comes from the check on the
        // values, not from a cancelled dialog.
        return int(QDialog::Accepted);
    };
    EXPECT_FALSE(commands.editSettings());
    // The server that was typed must not be saved either, so a refused form leaves no partial
    // settings behind.
    EXPECT_EQ(storedSyncSettings(dir.folder()).server, "");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MsgKind::Warning);
}

} // namespace
} // namespace dayvex::test
