#pragma once

#include "platform/regional.h"

#include <QApplication>
#include <QLocale>

#include <string>

namespace dayvex {

// The program's application object. A command that fails throws one of the run-time errors;
// whichever event handler it escapes from, the application shows the message in the error box
// and the program goes on with the next event.
class DayvexApplication final : public QApplication
{
    Q_OBJECT

public:
    DayvexApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Converts a date or time format of QLocale into the program's pattern letters (d, m for
// months, n for minutes, yy/yyyy, h, s, z, AMPM, literals in double quotes). Every occurrence of
// dateSeparator becomes "/" and of timeSeparator ":", the letters that stand for the regional
// separators; pass 0 for a separator the format should keep as plain text. The time zone is
// dropped.
std::string patternFromQtFormat(const QString &format, char dateSeparator, char timeSeparator);

// The regional settings of a locale: date and time formats, separators, am/pm texts and the
// month and day names, all in code page 1252.
RegionalSettings regionalFromLocale(const QLocale &locale);

// Fills regional() from the system locale; called once at start-up. The untranslated "C"
// locale keeps the built-in United States settings.
void fillRegionalFromSystem();

} // namespace dayvex
