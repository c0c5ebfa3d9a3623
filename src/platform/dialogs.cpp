#include "platform/dialogs.h"

#include "platform/printpreview.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace dayvex {

namespace {

// The property of a message box's button that holds the answer it gives, for the buttons that
// are none of the box's standard ones.
constexpr const char *kAnswerProperty = "dayvexAnswer";

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// With no printer installed the print dialog would have nothing to print to; a PDF file beside
// the user's home folder is then the destination the dialog offers.
void offerPdfWithoutPrinter(QPrinter &printer)
{
    if (!QPrinterInfo::availablePrinters().isEmpty() || !printer.outputFileName().isEmpty())
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::home().filePath(QStringLiteral("dayvex.pdf")));
}

class QtDialogs final : public Dialogs
{
public:
    ModalResult message(QWidget *parent, const QString &text, MsgKind kind, int buttons) override
    {
        const std::unique_ptr<QMessageBox> shown = makeMessageBox(parent, text, kind, buttons);
        QMessageBox &box = *shown;
        box.exec();
        // The buttons of the program's own answers carry them.
        if (QAbstractButton *clicked = box.clickedButton();
            clicked && clicked->property(kAnswerProperty).isValid())
            return static_cast<ModalResult>(clicked->property(kAnswerProperty).toInt());
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return ModalResult::Yes;
        case QMessageBox::No:
            return ModalResult::No;
        case QMessageBox::Ok:
            return ModalResult::OK;
        case QMessageBox::Cancel:
            return ModalResult::Cancel;
        default:
            // Closed without a button: the escape answer of the offered buttons.
            if (buttons & mbCancel)
                return ModalResult::Cancel;
            if (buttons & mbNo)
                return ModalResult::No;
            return (buttons & mbOK) ? ModalResult::OK : ModalResult::None;
        }
    }

    void error(QWidget *parent, const QString &message) override
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Dayvex"),
                        messageDisplayText(message) + QLatin1Char('.'), QMessageBox::Ok, parent);
        box.exec();
    }

    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }

    bool print(QWidget *parent, QPrinter &printer) override
    {
        offerPdfWithoutPrinter(printer);
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printerSetup(QWidget *parent, QPrinter &printer) override
    {
        offerPdfWithoutPrinter(printer);
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printPreview(QWidget *parent, QPrinter &printer, const PaintPages &paint) override
    {
        PrintPreviewDialog dialog(printer, paint, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool chooseColor(QWidget *parent, QColor &color) override
    {
        const QColor chosen = QColorDialog::getColor(color, parent);
        if (!chosen.isValid())
            return false;
        color = chosen;
        return true;
    }

    bool chooseFont(QWidget *parent, QFont &font) override
    {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        if (ok)
            font = chosen;
        return ok;
    }

    bool chooseFontAndColor(QWidget *parent, QFont &font, QColor &color) override
    {
        // Qt's font dialog has no colour choice: it is shown inside a box of our own, with a
        // colour button beside OK and Cancel.
        QDialog box(parent);
        box.setWindowTitle(QCoreApplication::translate("Dialogs", "Font"));
        auto *layout = new QVBoxLayout(&box);
        // A family name that is an alias ("Arial" served by a metric-compatible font) is shown
        // as the family that actually draws it, so the dialog starts on the font in use.
        QFont start = font;
        start.setFamily(QFontInfo(font).family());
        auto *fonts = new QFontDialog(start, &box);
        fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        fonts->setWindowFlags(Qt::Widget);
        layout->addWidget(fonts);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
        QPushButton *colorButton = buttons->addButton(
            QCoreApplication::translate("Dialogs", "&Color..."), QDialogButtonBox::ActionRole);
        QColor chosen = color;
        auto showColor = [&chosen, colorButton] {
            QPixmap swatch(16, 16);
            swatch.fill(chosen);
            colorButton->setIcon(QIcon(swatch));
        };
        showColor();
        QObject::connect(colorButton, &QPushButton::clicked, &box, [&] {
            const QColor c = QColorDialog::getColor(chosen, &box);
            if (c.isValid()) {
                chosen = c;
                showColor();
            }
        });
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
        layout->addWidget(buttons);
        if (box.exec() != QDialog::Accepted)
            return false;
        font = fonts->currentFont();
        color = chosen;
        return true;
    }

    int execModal(QDialog *dialog) override { return dialog->exec(); }
};

QtDialogs &qtDialogs()
{
    static QtDialogs instance;
    return instance;
}

Dialogs *installed = nullptr;

} // namespace

void Dialogs::showModeless(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

bool Dialogs::printPreview(QWidget *, QPrinter &, const PaintPages &)
{
    return true;
}

Dialogs &dialogs()
{
    return installed ? *installed : qtDialogs();
}

void setDialogs(Dialogs *d)
{
    installed = d;
}

QString messageHeader()
{
    return messageHeader(14);
}

QString messageHeader(int dashes)
{
    return QStringLiteral("Dayvex\r") + QString(qMax(0, dashes), QLatin1Char('-')) +
           QLatin1Char('\r');
}

QString messageTitle(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QCoreApplication::translate("Dialogs", "Warning");
    case MsgKind::Error:
        return QCoreApplication::translate("Dialogs", "Error");
    case MsgKind::Information:
        return QCoreApplication::translate("Dialogs", "Information");
    case MsgKind::Confirmation:
        return QCoreApplication::translate("Dialogs", "Confirm");
    }
    return QStringLiteral("Dayvex");
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text, MsgKind kind,
                                            int buttons)
{
    auto box = std::make_unique<QMessageBox>(iconOf(kind), messageTitle(kind), QString(),
                                             QMessageBox::NoButton, parent);
    // Lines with tab characters are a report whose figures stand in a column; a tab stop of the
    // plain text lands wherever the label before it ends, so the box lays such a text out as a
    // table instead.
    if (text.contains(QLatin1Char('\t'))) {
        box->setTextFormat(Qt::RichText);
        box->setText(messageColumnsHtml(text));
    } else {
        box->setTextFormat(Qt::PlainText);
        box->setText(messageDisplayText(text));
    }
    // The first of Yes/OK is the default answer, as in every box of the program.
    if (buttons & mbYes)
        box->setDefaultButton(box->addButton(QMessageBox::Yes));
    if (buttons & mbNo)
        box->addButton(QMessageBox::No);
    if (buttons & mbOK) {
        QPushButton *ok = box->addButton(QMessageBox::Ok);
        if (!(buttons & mbYes))
            box->setDefaultButton(ok);
    }
    if (buttons & mbCancel)
        box->addButton(QMessageBox::Cancel);
    // The answers of the program's own: each button carries its answer.
    auto addAnswer = [&box](const QString &caption, QMessageBox::ButtonRole role,
                            ModalResult answer) {
        QPushButton *b = box->addButton(caption, role);
        b->setProperty(kAnswerProperty, static_cast<int>(answer));
        return b;
    };
    if (buttons & mbSnooze)
        addAnswer(QObject::tr("&Snooze 10 minutes"), QMessageBox::ActionRole, ModalResult::Snooze);
    if (buttons & mbThisOne)
        box->setDefaultButton(addAnswer(QObject::tr("&Only this one"), QMessageBox::AcceptRole,
                                        ModalResult::ThisOne));
    if (buttons & mbFollowing)
        addAnswer(QObject::tr("This and the &following"), QMessageBox::AcceptRole,
                  ModalResult::Following);
    if (buttons & mbAllOfThem)
        addAnswer(QObject::tr("&All of them"), QMessageBox::AcceptRole, ModalResult::AllOfThem);
    if (box->buttons().isEmpty())
        box->addButton(QMessageBox::Ok);
    return box;
}

QString messageColumnsHtml(const QString &text)
{
    const QStringList lines = messageDisplayText(text).split(QLatin1Char('\n'));
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(lines.size()));
    qsizetype columns = 1;
    for (const QString &line : lines) {
        rows.push_back(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
        columns = std::max(columns, rows.back().size());
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    for (const QStringList &cells : rows) {
        html += QStringLiteral("<tr>");
        if (cells.size() <= 1) {
            // A line without columns (the header, an empty line) spans the whole table.
            const QString cell = cells.isEmpty() ? QString() : cells.front().toHtmlEscaped();
            html += QStringLiteral("<td colspan=\"%1\">%2</td>")
                        .arg(columns)
                        .arg(cell.isEmpty() ? QStringLiteral("&nbsp;") : cell);
        } else {
            // The label stands at the left; the figures after it are right-aligned in their
            // columns, the last one in the table's last column.
            for (qsizetype i = 0; i < cells.size(); ++i) {
                const qsizetype span = i + 1 == cells.size() ? columns - i : 1;
                html += i == 0 ? QStringLiteral("<td colspan=\"%1\">").arg(span)
                               : QStringLiteral("<td colspan=\"%1\" align=\"right\" "
                                                "style=\"padding-left: 12px\">")
                                     .arg(span);
                html += cells[i].toHtmlEscaped() + QStringLiteral("</td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString messageDisplayText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace dayvex
