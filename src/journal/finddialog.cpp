/*
 * Builds the Find dialog and translates its buttons to and from a set of search flags. It searches
 * nothing itself: Find Next only raises findRequested, and the owner then reads findText() and
 * options(). Find Next is enabled only while there is text to look for.
 */
#include "journal/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dayvex {

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
    , edtFindText(new QLineEdit(this))
    , chkWholeWord(new QCheckBox(tr("Match &whole word only"), this))
    , chkMatchCase(new QCheckBox(tr("Match &case"), this))
    , radUp(new QRadioButton(tr("&Up"), this))
    , radDown(new QRadioButton(tr("&Down"), this))
    , btnFindNext(new QPushButton(tr("&Find Next"), this))
    , btnCancel(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Find"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *label = new QLabel(tr("Fi&nd what:"), this);
    label->setBuddy(edtFindText);
    // The search text is one short string, like the scan's 255-character limit.
    edtFindText->setMaxLength(255);

    auto *direction = new QGroupBox(tr("Direction"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(radUp);
    directionLayout->addWidget(radDown);
    // One direction is down from the start, so options() has a definite answer before the user
    // touches anything.
    radDown->setChecked(true);

    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(edtFindText, 0, 1, 1, 2);
    grid->addWidget(chkWholeWord, 1, 0, 1, 2);
    grid->addWidget(chkMatchCase, 2, 0, 1, 2);
    grid->addWidget(direction, 1, 2, 2, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnFindNext);
    buttons->addWidget(btnCancel);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    btnFindNext->setDefault(true);
    connect(btnFindNext, &QPushButton::clicked, this, &FindDialog::findRequested);
    // Cancel only hides the dialog; its text and choices stay for the next time.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtFindText, &QLineEdit::textChanged, this, &FindDialog::updateButtons);
    // No textChanged has come yet, so the button is set here to match the empty edit.
    updateButtons();
}

QString FindDialog::findText() const
{
    return edtFindText->text();
}

void FindDialog::setFindText(const QString &text)
{
    edtFindText->setText(text);
}

TFindOptions FindDialog::options() const
{
    // Up has no flag of its own: it is the absence of frDown.
    TFindOptions options = 0;
    if (radDown->isChecked())
        options |= frDown;
    if (chkMatchCase->isChecked())
        options |= frMatchCase;
    if (chkWholeWord->isChecked())
        options |= frWholeWord;
    return options;
}

void FindDialog::setOptions(TFindOptions options)
{
    // Qt ignores unchecking the checked button of an exclusive pair, so when changing from Down to
    // Up it is the next line, checking Up, that releases Down.
    radDown->setChecked((options & frDown) != 0);
    radUp->setChecked((options & frDown) == 0);
    chkMatchCase->setChecked((options & frMatchCase) != 0);
    chkWholeWord->setChecked((options & frWholeWord) != 0);
}

void FindDialog::updateButtons()
{
    btnFindNext->setEnabled(!edtFindText->text().isEmpty());
}

} // namespace dayvex
