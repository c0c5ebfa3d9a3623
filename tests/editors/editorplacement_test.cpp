// Where the item editors open: centred on the window that opened them the first time, where the
// user left them after that, and on a screen whatever the settings file says.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "settings/formstorage.h"
#include "settings/profilefile.h"

#include <QGuiApplication>
#include <QScreen>

#include <fstream>
#include <functional>

namespace dayvex::test {
namespace {

class EditorPlacement : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ini_ = dataPath("dayvex.ini");
        // The window that opens the editors has the settings file, as the main window does.
        (new FormStorage(&opener_, QStringLiteral("Opener"), {}))->setFileName([this] {
            return ini_;
        });
        opener_.setGeometry(100, 120, 560, 480);
        opener_.show();
    }

    struct Kind
    {
        const char *section;
        std::function<std::unique_ptr<ItemEditor>(ItemCommands &, QWidget *)> make;
    };
    static std::vector<Kind> kinds()
    {
        return {
            {"TfrmApptItem",
             [](ItemCommands &items, QWidget *opener) {
                 auto editor = std::make_unique<TfrmApptItem>(
                     items, [] {}, false, opener);
                 editor->prepareNew();
                 return std::unique_ptr<ItemEditor>(std::move(editor));
             }},
            {"To Do Items",
             [](ItemCommands &items, QWidget *opener) {
                 auto editor = std::make_unique<TfrmToDoList>(
                     items, [] {}, opener);
                 editor->prepareNew();
                 return std::unique_ptr<ItemEditor>(std::move(editor));
             }},
        };
    }

    std::string ini_;
    QWidget opener_;
};

TEST_F(EditorPlacement, FirstOpensCentredOnItsOpenerThenWhereTheUserLeftIt)
{
    for (const Kind &kind : kinds()) {
        std::remove(ini_.c_str());
        QRect left;
        {
            auto editor = kind.make(items_, &opener_);
            editor->show();
            const QPoint offset = editor->geometry().center() - opener_.geometry().center();
            EXPECT_LE(offset.manhattanLength(), 2)
                << kind.section << ": opened at " << editor->x() << "," << editor->y();
            editor->move(410, 333);
            left = editor->geometry();
            editor->reject();
        }
        // The stored rectangle is the client area, so the editor does not creep by its frame.
        EXPECT_EQ(ProfileFile::load(ini_).read(kind.section, "NormPos"),
                  std::to_string(left.left()) + "," + std::to_string(left.top()) + "," +
                      std::to_string(left.right() + 1) + "," + std::to_string(left.bottom() + 1))
            << kind.section;

        auto again = kind.make(items_, &opener_);
        again->show();
        EXPECT_EQ(again->geometry(), left) << kind.section;
    }
}

TEST_F(EditorPlacement, AStoredPlaceNoScreenShowsIsMovedOntoOne)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Kind &kind : kinds()) {
        std::ofstream(ini_, std::ios::binary)
            << "[" << kind.section << "]\r\nNormPos=-9000,7000,-8654,7272\r\n";
        auto editor = kind.make(items_, &opener_);
        editor->show();
        EXPECT_TRUE(screen.contains(editor->geometry()))
            << kind.section << ": at " << editor->x() << "," << editor->y() << " size "
            << editor->width() << "x" << editor->height() << " on a screen of " << screen.width()
            << "x" << screen.height();
    }
}

} // namespace
} // namespace dayvex::test
