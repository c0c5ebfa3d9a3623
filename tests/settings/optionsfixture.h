/*
 * Builds a new TfrmOptions dialog for each test, with the regional settings and the clock held at
 * known values. SetUp makes the holder widgets under one parent, hands pointers to them and a few
 * lambdas to the dialog in an OptionsHost, and the lambdas write what they are asked into the
 * fixture's own members. A test works the dialog's controls, then compares the holders, counters
 * and recorded hints with what it expects.
 */
#pragma once

// A Preferences dialog on a stand-in main window: a real calendar, clock and hidden setting
// holders, with the main window's callbacks recorded, and scripted colour and font dialogs.

#include "calendar/plannercalendar.h"
#include "platform/clock.h"
#include "platform/regional.h"
#include "platform/statusclock.h"
#include "settings/frmoptions.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace dayvex::test {

class OptionsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        // Tuesday 5 March 2024, 09:00.
        setFixedClock(encodeDate(2024, 3, 5) + encodeTime(9, 0, 0, 0));
        host_ = std::make_unique<QWidget>();
        calMain = new TPlannerCalendar(host_.get());
        calMain->resize(391, 413);
        edtSpin = new QLineEdit(QStringLiteral("0"), host_.get());
        TwoFourHour = new QCheckBox(host_.get());
        ButtonHints = new QCheckBox(host_.get());
        ButtonHints->setChecked(true);
        Buttons = new QLineEdit(QStringLiteral("0"), host_.get());
        cloMain = new TRxClock(host_.get());
        todayGlyph = glyph(Qt::green);
        journalGlyph = glyph(Qt::magenta);

        OptionsHost host;
        host.calMain = calMain;
        host.edtSpin = edtSpin;
        host.TwoFourHour = TwoFourHour;
        host.ButtonHints = ButtonHints;
        host.Buttons = Buttons;
        host.cloMain = cloMain;
        host.dayNumberAlign = &dayNumberAlign;
        host.dialogOwner = host_.get();
        host.showHints = [this](bool shown) { hintsShown.push_back(shown); };
        host.todayGlyph = [this] {
            // The pixmap is read at the call, so one that a test assigns to todayGlyph after SetUp
            // is what the next read returns.
            ++glyphReads;
            return todayGlyph;
        };
        host.journalGlyph = [this] {
            ++glyphReads;
            return journalGlyph;
        };
        host.rebuildAppts = [this] { ++rebuilds; };
        // host is moved from here, so each pointer and callback must be set above this line.
        dlg = std::make_unique<TfrmOptions>(std::move(host), host_.get());
    }

    void TearDown() override
    {
        // The dialog goes first, while the holders it was given still exist; host_ then deletes
        // them as its children.
        dlg.reset();
        host_.reset();
        // The clock outlives the fixture, so the fixed time is taken out before another test runs.
        setClock({});
    }

    static QPixmap glyph(Qt::GlobalColor color)
    {
        QPixmap p(16, 16);
        p.fill(color);
        return p;
    }

    ScriptedDialogs dialogs_;
    std::unique_ptr<QWidget> host_;
    // The raw widget pointers are owned by host_ and dangle once it is reset.
    TPlannerCalendar *calMain = nullptr;
    QLineEdit *edtSpin = nullptr;
    QCheckBox *TwoFourHour = nullptr;
    QCheckBox *ButtonHints = nullptr;
    QLineEdit *Buttons = nullptr;
    TRxClock *cloMain = nullptr;
    Qt::Alignment dayNumberAlign = Qt::AlignCenter;
    QPixmap todayGlyph, journalGlyph;
    std::vector<bool> hintsShown;
    int glyphReads = 0;
    int rebuilds = 0;
    std::unique_ptr<TfrmOptions> dlg;
};

} // namespace dayvex::test
