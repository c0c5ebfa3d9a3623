#pragma once

#include "journal/textsearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dayvex {

// The modeless Find dialog: the search text, the direction, match case and whole word. Its
// Find Next button raises findRequested(); it keeps its text and options between uses.
class FindDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent = nullptr);

    QString findText() const;
    void setFindText(const QString &text);
    TFindOptions options() const;
    void setOptions(TFindOptions options);

    // Controls, public so tests can drive the dialog as a user would.
    QLineEdit *edtFindText;
    QCheckBox *chkWholeWord;
    QCheckBox *chkMatchCase;
    QRadioButton *radUp;
    QRadioButton *radDown;
    QPushButton *btnFindNext;
    QPushButton *btnCancel;

signals:
    void findRequested();

private:
    void updateButtons();
};

} // namespace dayvex
