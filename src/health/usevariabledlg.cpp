// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/usevariabledlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/datetimepickers.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/numberedit.h"
#include "health/variables.h"

// Asks for the parts of one variable's value that its definition leaves open, and turns the
// answers into the record to store. The constructor copies the definition, fills three boxes from
// UseVariableForm and enables those the definition asks for. On "OK", accept() reads the number
// first and stays open if it can't be read; otherwise it passes the contents of the boxes to
// UseVariableValue and keeps the result for Value(). Until then Value() holds a default record, so
// it is meaningful only after the dialog was accepted.
CUseVariableDlg::CUseVariableDlg(const CVariableDef& def, const CDateTextStyle& style, Time date, QWidget* parent)
    : CDialogBase(parent),
      def_(def),
      date_(date)
{
    setObjectName(QStringLiteral("useVariableDialog"));
    setWindowTitle(tr("Use Variable"));
    const CUseVariableForm form = UseVariableForm(def_);

    auto* caption = new QLabel(QString::fromStdString(form.name), this);
    caption->setObjectName(QStringLiteral("variableName"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    number_ = new CNumberEdit(this);
    number_->setObjectName(QStringLiteral("variableNumber"));
    number_->SetNumber(form.number);
    number_->setEnabled(form.numberEnabled);
    text_ = new QLineEdit(QString::fromStdString(form.text), this);
    text_->setObjectName(QStringLiteral("variableText"));
    text_->setEnabled(form.textEnabled);
    time_ = new CTimePicker(this);
    time_->setObjectName(QStringLiteral("variableTime"));
    time_->SetStyle(style);
    time_->SetTime(form.time);
    time_->setEnabled(form.timeEnabled);
    const QList<QWidget*> boxes{number_, text_, time_};
    for (QWidget* box : boxes)
        MoveFocusOnEnter(box);

    auto* fields = new QFormLayout;
    const auto row = [&](const QString& label, QWidget* control) {
        auto* l = new QLabel(label, this);
        LabelControl(l, control);
        fields->addRow(l, control);
    };
    row(tr("Number:"), number_);
    row(tr("String:"), text_);
    row(tr("Time:"), time_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CUseVariableDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CUseVariableDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    caption->setMinimumWidth(260);

    // The first value asked for takes the focus.
    for (QWidget* box : boxes) {
        // A disabled box can't take the focus, so the first enabled one gets it; with all three
        // locked the focus stays where Qt puts it.
        if (box->isEnabled()) {
            box->setFocus();
            break;
        }
    }
}

void CUseVariableDlg::accept()
{
    // Starts as the definition's own number, so a disabled box needs no reading.
    float number = def_.number;
    // A number that is not one is asked for again, with the dialog still open.
    if (number_->isEnabled() && !ReadNumberOrAsk(number_, number))
        return;
    // Filled before the base class closes the dialog, so Value() is ready for whoever reacts to
    // the acceptance.
    value_ = UseVariableValue(def_, number, text_->text().toStdString(), time_->Value(date_));
    CDialogBase::accept();
}
