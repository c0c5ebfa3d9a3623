#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace dayvex {

// The program's texts in the user's language. The English texts are the sources of the
// translations, so a language without a translation shows them exactly as written.
//
// Installs into the running application the program's translation for the first of the user's
// interface languages (by default the system's: LANGUAGE, then LC_ALL / LC_MESSAGES / LANG) that
// is English or has a translation in folder, and Qt's own translation for the standard dialogs
// and buttons in the same language; the core's texts (coretexts.h) follow the same translation.
// A second call replaces the translations of the first.
// Returns the language now shown: its two-letter code ("de"), or "en".
QString
installInterfaceTranslations(const QString &folder,
                             const QStringList &languages = QLocale::system().uiLanguages());

// The language that the last installInterfaceTranslations() chose; "en" before any.
QString interfaceLanguage();

// The folder of the program's translations: "translations" beside the day-mark bitmaps, in a
// build tree and in an installed program alike.
QString translationsFolder(const QString &resourceFolder);

} // namespace dayvex
