#pragma once

// Reading back what a test printed to a PDF file, with Debian's poppler-utils: pdftotext for
// the text of each page, pdfinfo for the page size, pdfimages for the pictures in it.

#include "support/tempfolder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace dayvex::test {

// A file of a test's temporary folder, as Qt takes file names.
inline QString filePath(const TempFolder &folder, const QString &name)
{
    return QString::fromStdString(folder.file(name.toStdString()));
}

inline bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

inline QString runTool(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, in page order (pdftotext ends each page with a form feed).
inline QStringList pdfPages(const QString &pdf)
{
    const QString text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The lines of a page without their surrounding blanks, empty lines left out.
inline QStringList pageLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

// One value of pdfinfo's report ("Pages", "Page size", ...).
inline QString pdfInfo(const QString &pdf, const QString &key)
{
    const QString report = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

// The pictures of a PDF as "width x height", one per picture (pdfimages -list).
inline QStringList pdfImageSizes(const QString &pdf)
{
    const QString report = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QStringList sizes;
    const QStringList lines = report.split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].simplified().split(QLatin1Char(' '));
        if (fields.size() > 4)
            sizes << fields[3] + QStringLiteral("x") + fields[4];
    }
    return sizes;
}

} // namespace dayvex::test
