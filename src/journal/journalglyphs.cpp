/*
 * Draws the editor's command icons in code, so no image files are loaded. The entry point at the
 * end prepares a transparent canvas for each of two pixel densities and has the same drawing
 * routine fill both. That routine picks the shapes by glyph, calling shared helpers for pages,
 * disks, lenses and text lines. All coordinates lie on a 16 by 16 grid, whatever the pixel size.
 * Pen, brush and font stay set on the painter between steps, so later shapes cover earlier ones
 * and inherit whatever was set last.
 */
#include "journal/journalglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace dayvex {

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 80, 170);
const QColor kRed(190, 30, 30);

// Outlines sit on half coordinates: a pen 1 wide centred on 2.5 covers 2 to 3, a whole pixel, and
// stays sharp under antialiasing.
void page(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // Text lines stop short of the bottom edge. A page with top 1.5 and height 10 gets lines at
    // 4.5, 7 and 9.5; 12 fails the test against 10.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void disk(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 2.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5.5, 9.5, 5, 4));
}

// The handle starts about 3.96 from the centre, just outside the 3.6 radius, and runs down to the
// right.
void lens(QPainter &p, QPointF centre)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(centre, 3.6, 3.6);
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(2.8, 2.8), centre + QPointF(6, 6));
}

// Lines keep within 2 to 14 across. A width of 8 starts at 2 when left aligned, at 6 when right
// aligned and at 4 when centred.
void alignLines(QPainter &p, Qt::Alignment align)
{
    p.setPen(QPen(kInk, 1.4));
    const qreal widths[] = {12, 8, 12, 6, 10};
    for (int i = 0; i < 5; ++i) {
        const qreal w = widths[i];
        qreal x = 2;
        if (align & Qt::AlignRight)
            x = 14 - w;
        else if (align & Qt::AlignHCenter)
            x = 8 - w / 2;
        const qreal y = 3 + i * 2.5;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

// A value without a case here draws nothing and leaves the icon transparent.
void paint(QPainter &p, JournalGlyph glyph)
{
    switch (glyph) {
    case JournalGlyph::Save:
        disk(p);
        break;
    case JournalGlyph::SaveAs:
        disk(p);
        p.setPen(QPen(kRed, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 15), QPointF(15, 9));
        break;
    case JournalGlyph::Print:
        page(p, QRectF(4.5, 1.5, 7, 6));
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(1.5, 7.5, 13, 5), 1, 1);
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 11.5, 7, 3));
        break;
    case JournalGlyph::Close: {
        page(p, QRectF(2.5, 1.5, 9, 12));
        p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        p.drawLine(QPointF(14, 9), QPointF(9, 14));
        break;
    }
    case JournalGlyph::Cut:
        p.setPen(QPen(kInk, 1.4));
        p.drawLine(QPointF(5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11, 1), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRed, 1.4));
        p.drawEllipse(QPointF(5, 12), 2.4, 2.4);
        p.drawEllipse(QPointF(11, 12), 2.4, 2.4);
        break;
    case JournalGlyph::Copy:
        page(p, QRectF(1.5, 1.5, 8, 10));
        // Drawn second, its opaque paper hides the overlapped part of the first page.
        page(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case JournalGlyph::Paste:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 130, 70));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        page(p, QRectF(6.5, 6.5, 8, 8));
        break;
    case JournalGlyph::Delete:
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case JournalGlyph::SelectAll:
        page(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(kBlue, 1, Qt::DashLine));
        // The red, green and blue of kBlue written out again with an alpha of 60, so the page's
        // lines show through; a change to kBlue must be repeated here.
        p.setBrush(QColor(30, 80, 170, 60));
        p.drawRect(QRectF(4.5, 3.5, 7, 9));
        break;
    case JournalGlyph::DateTimeStamp:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(QPen(kBlue, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
        p.drawLine(QPointF(8, 8), QPointF(11.5, 9.5));
        break;
    case JournalGlyph::AlignLeft:
        alignLines(p, Qt::AlignLeft);
        break;
    case JournalGlyph::AlignRight:
        alignLines(p, Qt::AlignRight);
        break;
    case JournalGlyph::AlignCenter:
        alignLines(p, Qt::AlignHCenter);
        break;
    case JournalGlyph::Font: {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kBlue);
        p.drawText(QRectF(0, 0, 11, 16), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(kRed);
        f.setPixelSize(10);
        // The painter holds its own copy of the font, so the new size counts only once it is set
        // again.
        p.setFont(f);
        p.drawText(QRectF(8, 4, 8, 12), Qt::AlignCenter, QStringLiteral("a"));
        break;
    }
    case JournalGlyph::Find:
        lens(p, QPointF(6.5, 6.5));
        break;
    case JournalGlyph::FindNext: {
        // One unit up and left of the Find lens: its rim ends at 5.5 + 3.6 + 0.8 = 9.9, just clear
        // of the arrow that starts at 10.
        lens(p, QPointF(5.5, 5.5));
        QPainterPath arrow;
        arrow.moveTo(10, 1);
        arrow.lineTo(15, 4);
        arrow.lineTo(10, 7);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawPath(arrow);
        break;
    }
    }
}

} // namespace

QIcon journalGlyph(JournalGlyph glyph)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        // Set before the painter opens, this makes the 32 pixel pixmap measure 16 units, so the
        // same coordinates fill both sizes.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's pixels are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, glyph);
        // Painting must be finished before the icon takes the pixmap.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace dayvex
