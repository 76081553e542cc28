// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/optionsdlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/tipdlg.h"
#include "controls/combo.h"
#include "data/records.h"

// Fills the controls from the profile and the settings, both held by reference, so they must
// outlive the dialog. Nothing is written back until accept(), so Cancel leaves both as they were.
COptionsDlg::COptionsDlg(CUserProfile& profile, QSettings& settings, QWidget* parent)
    : CDialogBase(parent),
      profile_(profile),
      settings_(settings)
{
    setWindowTitle(tr("Options"));
    setObjectName(QStringLiteral("optionsDialog"));

    confirmDeletes_ = new QCheckBox(tr("Delete Confirmations"), this);
    confirmDeletes_->setObjectName(QStringLiteral("confirmDeletes"));
    // Any nonzero flag shows as checked; accept() writes it back as exactly 1 or 0.
    confirmDeletes_->setChecked(profile_.confirmDeletes != 0);
    useMetric_ = new QCheckBox(tr("Use Metric"), this);
    useMetric_->setObjectName(QStringLiteral("useMetric"));
    useMetric_->setChecked(profile_.useMetric != 0);
    showTips_ = new QCheckBox(tr("Show Tips on StartUp"), this);
    showTips_->setObjectName(QStringLiteral("showTipsOnStartUp"));
    showTips_->setChecked(TipsShownAtStartup(settings_));

    auto* daysLabel = new QLabel(tr("Number of days of data to display in lists:"), this);
    daysToShow_ = new QComboBox(this);
    daysToShow_->setObjectName(QStringLiteral("daysToShow"));
    QStringList days;
    days.reserve(kMaxDaysToShow);
    // The index arithmetic here and in accept() relies on the list starting at 1 and having no
    // gaps: a profile value of 7 selects item 6, and item 6 is stored as 7 again.
    for (int d = kMinDaysToShow; d <= kMaxDaysToShow; ++d)
        days << QString::number(d);
    daysToShow_->addItems(days);
    BoundPopup(daysToShow_);
    // Item i stands for i + 1 days; a value outside the list shows its nearest end.
    daysToShow_->setCurrentIndex(std::clamp(profile_.daysToShow, kMinDaysToShow, kMaxDaysToShow) - 1);
    daysLabel->setBuddy(daysToShow_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(confirmDeletes_);
    layout->addWidget(useMetric_);
    layout->addWidget(showTips_);
    layout->addSpacing(8);
    layout->addWidget(daysLabel);
    layout->addWidget(daysToShow_);
    layout->addWidget(buttons);
}

void COptionsDlg::accept()
{
    profile_.confirmDeletes = confirmDeletes_->isChecked() ? 1 : 0;
    profile_.useMetric = useMetric_->isChecked() ? 1 : 0;
    // A stored value outside the list was clamped when shown, so OK replaces it with that nearest
    // end even if the box was not touched.
    profile_.daysToShow = daysToShow_->currentIndex() + 1;
    SetTipsShownAtStartup(settings_, showTips_->isChecked());
    // Comes last because it emits accepted, on which the application reloads its pages from the
    // profile; they would otherwise show the old values.
    CDialogBase::accept();
}
