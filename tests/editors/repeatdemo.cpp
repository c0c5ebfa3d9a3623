// The Repeat control alone in a window, for the run through the real window system and for
// screenshots of the Repeat dialog and of the question which occurrences a change applies to.
//   dayvex-test-repeat             the control; each shown Repeat dialog prints where its
//                                  controls are ("at NAME X Y", screen coordinates), and each
//                                  rule chosen is printed ("rule: RRULE", "words: ...")
//   dayvex-test-repeat --custom    the same, with the Repeat dialog opened at once
//   dayvex-test-repeat --question  the question, then its answer ("answer: N")
#include "editors/occurrencequestion.h"
#include "editors/repeatcontrol.h"
#include "editors/repeatdialog.h"
#include "platform/regional.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

using namespace dayvex;

const DateTime kStart = encodeDate(2027, 1, 4);

void printAt(const QWidget *w)
{
    const QPoint centre = w->mapToGlobal(w->rect().center());
    std::printf("at %s %d %d\n", qPrintable(w->objectName()), centre.x(), centre.y());
}

// Prints where the controls of each Repeat dialog are once it is on the screen.
class DialogWatch final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<RepeatDialog *>(watched);
        if (dialog && event->type() == QEvent::Show)
            QTimer::singleShot(300, dialog, [dialog] {
                for (const QWidget *w : dialog->findChildren<QWidget *>())
                    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
                        w->isVisible())
                        printAt(w);
                std::printf("shown %s\n", qPrintable(dialog->windowTitle()));
                std::fflush(stdout);
            });
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setRegional(RegionalSettings::us());
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--question")) {
        const OccurrenceScope scope =
            askWhichOccurrences(nullptr, OccurrenceAction::Change, QStringLiteral("Team meeting"));
        std::printf("answer: %d\n", static_cast<int>(scope));
        return 0;
    }
    DialogWatch watch;
    app.installEventFilter(&watch);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Repeat test"));
    auto *layout = new QVBoxLayout(&window);
    auto *control = new RepeatControl(&window);
    control->setStartDay(kStart);
    layout->addWidget(control);
    window.resize(360, 90);
    QObject::connect(control, &RepeatControl::ruleChanged, [control] {
        const SeriesStart start{kStart, SeriesStart::Form::Date, {}};
        std::printf("rule: %s\nwords: %s\n", rruleText(control->rule(), start).c_str(),
                    ruleInWords(control->rule()).c_str());
        std::fflush(stdout);
    });
    window.show();
    QTimer::singleShot(300, &window, [control, mode] {
        printAt(control->cbxRepeat);
        std::fflush(stdout);
        if (mode == QLatin1String("--custom")) {
            control->cbxRepeat->setCurrentIndex(5);
            emit control->cbxRepeat->activated(5);
        }
    });
    return app.exec();
}
