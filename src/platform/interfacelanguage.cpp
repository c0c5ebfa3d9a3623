#include "platform/interfacelanguage.h"

#include "platform/ansi.h"
#include "platform/coretexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <string_view>

namespace dayvex {

namespace {

// The windows are classes in namespace dayvex, so their tr() asks for "dayvex::TfrmMain"; the
// translation files file those texts under the class name alone, as lupdate writes them.
class ProgramTranslator final : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        constexpr std::string_view kNamespace = "dayvex::";
        if (text.isNull() && context && std::string_view(context).starts_with(kNamespace))
            text =
                QTranslator::translate(context + kNamespace.size(), sourceText, disambiguation, n);
        return text;
    }
};

struct Installed
{
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    QString language = QStringLiteral("en");
};

Installed &installed()
{
    static Installed state;
    return state;
}

// The core's texts through the program's translation; a text it lacks stays English.
void translateCoreTexts(const QTranslator *program)
{
    if (!program) {
        setTextTranslator({});
        return;
    }
    setTextTranslator(
        [program](const char *context, const char *source, int n) -> std::optional<std::string> {
            QString text = program->translate(context, source, nullptr, n);
            if (text.isEmpty())
                return std::nullopt;
            if (n >= 0)
                text.replace(QLatin1String("%n"), QString::number(n));
            return toAnsi(text);
        });
}

void remove(std::unique_ptr<QTranslator> &translator)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}

} // namespace

QString installInterfaceTranslations(const QString &folder, const QStringList &languages)
{
    Installed &state = installed();
    translateCoreTexts(nullptr);
    remove(state.program);
    remove(state.qt);
    state.language = QStringLiteral("en");

    // The interface languages in the user's order ("de_DE", "fr", ...): the first that is
    // English, or that has a translation, wins, so English before German stays English.
    std::unique_ptr<QTranslator> program = std::make_unique<ProgramTranslator>();
    bool found = false;
    for (const QString &name : languages) {
        const QLocale wanted(name);
        if (wanted.language() == QLocale::English || wanted.language() == QLocale::C)
            return state.language;
        if (program->load(wanted, QStringLiteral("dayvex"), QStringLiteral("_"), folder)) {
            found = true;
            break;
        }
    }
    if (!found)
        return state.language;
    state.language = QLocale(program->language()).name().section(QLatin1Char('_'), 0, 0);
    QCoreApplication::installTranslator(program.get());
    state.program = std::move(program);
    translateCoreTexts(state.program.get());

    // Qt's own texts (the Yes, No and Cancel buttons, the file and print dialogs) in the same
    // language; a missing file leaves them in English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(state.language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        state.qt = std::move(qt);
    }
    return state.language;
}

QString interfaceLanguage()
{
    return installed().language;
}

QString translationsFolder(const QString &resourceFolder)
{
    return QDir(resourceFolder).filePath(QStringLiteral("translations"));
}

} // namespace dayvex
