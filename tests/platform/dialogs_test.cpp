/*
 * Covers the text, titles and layout of message boxes, and the swapping of the dialogs object for
 * a scripted one. Message texts use carriage returns inside, and these become line feeds for
 * display. A text with tabs is laid out in columns and is checked by measuring the painted pixels,
 * while a text without them must stay plain text even when it looks like markup.
 */
#include "platform/dialogs.h"

#include "support/scripteddialogs.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace dayvex {
namespace {

TEST(Dialogs, MessageHeaderIsNameDashesAndCarriageReturns)
{
    // The default is 14 dashes. A negative count gives no dashes but keeps both carriage returns.
    EXPECT_EQ(messageHeader(), QStringLiteral("Dayvex\r--------------\r"));
    EXPECT_EQ(messageHeader(16), QStringLiteral("Dayvex\r----------------\r"));
    EXPECT_EQ(messageHeader(-3), QStringLiteral("Dayvex\r\r"));
}

TEST(Dialogs, BoxesAreTitledByKind)
{
    EXPECT_EQ(messageTitle(MsgKind::Warning), QStringLiteral("Warning"));
    EXPECT_EQ(messageTitle(MsgKind::Error), QStringLiteral("Error"));
    EXPECT_EQ(messageTitle(MsgKind::Information), QStringLiteral("Information"));
    EXPECT_EQ(messageTitle(MsgKind::Confirmation), QStringLiteral("Confirm"));
}

TEST(Dialogs, CarriageReturnsShowAsLineBreaks)
{
    // A carriage return followed by a line feed counts as one break, so "Two\r\nThree" gives no
    // empty line between the words.
    EXPECT_EQ(messageDisplayText(messageHeader() + QStringLiteral("One\rTwo\r\nThree")),
              QStringLiteral("Dayvex\n--------------\nOne\nTwo\nThree"));
}

// The rightmost dark pixel of each line of text in a picture of it, top to bottom.
std::vector<int> rightEdgesOfLines(const QImage &image)
{
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    std::vector<int> edges;
    // A line of text is a run of consecutive rows with dark pixels. The first such row after a
    // blank one starts an entry, and later rows can only move its edge to the right.
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        // Stays at -1 for a row without dark pixels, which ends the current line.
        int right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (dark(x, y))
                right = x;
        if (right >= 0 && !inLine)
            edges.push_back(right);
        else if (right >= 0)
            edges.back() = std::max(edges.back(), right);
        inLine = right >= 0;
    }
    return edges;
}

TEST(Dialogs, AReportsFiguresStandRightAlignedInOneColumn)
{
    // The backup report as the store words it: its tabs would put the figures at three columns.
    const QString report = messageHeader(59) + QStringLiteral("Appointments Processed:\t300\r"
                                                              "Appointments Purged:\t\t16\r"
                                                              "Appointments Backed Up:\t284\r\r"
                                                              "To Do Items Processed:\t\t3\r"
                                                              "To Do Items Purged:\t\t1\r"
                                                              "To Do Items Backed Up:\t\t2");
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(nullptr, report, MsgKind::Information, mbOK);
    box->show();
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // The measuring treats dark pixels as text, so black on a filled white background is forced
    // whatever the desktop theme is.
    QPalette plain = label->palette();
    plain.setColor(QPalette::Window, Qt::white);
    plain.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(plain);
    label->setAutoFillBackground(true);
    const std::vector<int> edges = rightEdgesOfLines(label->grab().toImage());
    // "Dayvex", the dashes, then the six lines with a figure each.
    ASSERT_EQ(edges.size(), 8u);
    // Entry 2 is the "300" line, and the five below must end at the same place. One pixel is
    // allowed because digits differ in shape.
    for (std::size_t i = 3; i < edges.size(); ++i)
        EXPECT_NEAR(edges[i], edges[2], 1) << "line " << i;
    // The texts are kept as they are.
    EXPECT_TRUE(label->text().contains(QStringLiteral("Appointments Backed Up:")));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Information"));
}

TEST(Dialogs, TextsWithoutColumnsStayPlain)
{
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(nullptr, messageHeader() + QStringLiteral("<b>not bold</b>"),
                       MsgKind::Warning, mbYes | mbNo);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("Dayvex\n--------------\n<b>not bold</b>"));
    // With both Yes and No offered, Yes is the default button.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    // A column text shows what it holds as text, never as markup.
    EXPECT_TRUE(messageColumnsHtml(QStringLiteral("<i>\t1")).contains(QStringLiteral("&lt;i&gt;")));
}

TEST(Dialogs, ScriptedDialogsAreInForceWhileInstalled)
{
    // The address is taken before the swap, so the last check can show that leaving the inner
    // scope puts the same object back.
    Dialogs *real = &dialogs();
    {
        test::ScriptedDialogs scripted;
        EXPECT_EQ(&dialogs(), &scripted);
        dialogs().error(nullptr, QStringLiteral("File not found"));
        EXPECT_EQ(scripted.errors, QStringList{QStringLiteral("File not found")});
    }
    EXPECT_EQ(&dialogs(), real);
}

} // namespace
} // namespace dayvex
