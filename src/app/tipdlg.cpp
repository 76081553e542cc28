// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tipdlg.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

#include "app/appdirs.h"
#include "app/weblinks.h"
#include "controls/messages.h"
#include "controls/staticlink.h"
#include "data/strings.h"

// Shows tips from a text file one at a time and keeps two things in the settings: the byte
// position where the next tip starts and whether tips appear at start-up. The constructor builds
// the widgets, opens the file, moves to the stored position and shows the first tip through
// ShowNextTip, which also serves the Next button. Closing stores the check box, and the destructor
// stores the position, so the next run goes on from there.
bool TipsShownAtStartup(QSettings& settings)
{
    return settings.value(kTipStartUpSetting, 0).toInt() <= 0;
}

void SetTipsShownAtStartup(QSettings& settings, bool shown)
{
    settings.setValue(kTipStartUpSetting, shown ? 0 : 1);
}

CTipDlg::CTipDlg(const QString& tipsFilePath, QSettings& settings, QWidget* parent)
    : CDialogBase(parent),
      settings_(settings)
{
    setWindowTitle(tr("Tip of the Day"));
    setObjectName(QStringLiteral("tipDialog"));

    // A tip may hold 999 characters: the box scrolls rather than cut it off.
    auto* tipBox = new QScrollArea(this);
    tipBox->setObjectName(QStringLiteral("tipBox"));
    tipBox->setWidgetResizable(true);
    tipBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tipBox->setFrameShape(QFrame::StyledPanel);
    tipBox->setMinimumSize(360, 140);
    // The box is named; the label is known by the tip it shows, so that a
    // screen reader reads the tip.
    tipBox->setAccessibleName(tr("Tip"));
    tipText_ = new QLabel(tipBox);
    tipText_->setObjectName(QStringLiteral("tipText"));
    tipText_->setWordWrap(true);
    tipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Otherwise QLabel would guess the format, and a tip holding something like "<b>" could be
    // rendered as markup.
    tipText_->setTextFormat(Qt::PlainText);
    tipText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tipText_->setMargin(12);
    // Both colours are set together, so the text stays readable under a dark theme.
    QPalette white = tipText_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    tipText_->setPalette(white);
    tipText_->setAutoFillBackground(true);
    tipBox->setWidget(tipText_);

    showOnStartUp_ = new QCheckBox(tr("&Show Tips on StartUp"), this);
    showOnStartUp_->setObjectName(QStringLiteral("showTipsOnStartUp"));
    nextTip_ = new QPushButton(tr("&Next Tip"), this);
    nextTip_->setObjectName(QStringLiteral("nextTip"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    auto* website = new CStaticLink(tr("Visit the Fennick website"), WebsiteUrl(settings), this);
    website->setObjectName(QStringLiteral("websiteLink"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showOnStartUp_);
    buttons->addStretch();
    buttons->addWidget(nextTip_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tipBox, 1);
    layout->addWidget(website);
    layout->addLayout(buttons);

    connect(nextTip_, &QPushButton::clicked, this, &CTipDlg::ShowNextTip);
    connect(close, &QPushButton::clicked, this, &CTipDlg::accept);

    // Read before the early returns below, so ShowAtStartup() is right even without a tips file.
    // Later clicks on the check box do not change it.
    showAtStartup_ = TipsShownAtStartup(settings_);
    showOnStartUp_->setChecked(showAtStartup_);
    long filePos = static_cast<long>(settings_.value(kTipFilePosSetting, 0).toLongLong());

    const std::string path = LocalPath(tipsFilePath);
    if (!tips_.Open(path)) {
        tipText_->setText(QString::fromStdString(StringResource(str::kTipsFileMissing)));
        nextTip_->setEnabled(false);
        return;
    }
    // A replaced tips file starts again at its first tip.
    const QString stamp = QString::fromStdString(FileTimeStampText(path).value_or(std::string()));
    // The texts are compared for equality only, so a file with an older time also starts again.
    if (stamp != settings_.value(kTipTimeStampSetting).toString()) {
        filePos = 0;
        settings_.setValue(kTipTimeStampSetting, stamp);
    }
    // A position past the end still passes, and the first read then wraps to the start; a negative
    // one is refused.
    if (!tips_.Seek(filePos)) {
        ShowMessage(str::kTipsFileTrouble, parent);
        return;
    }
    ShowNextTip();
}

CTipDlg::~CTipDlg()
{
    if (!tips_.IsOpen())
        return;
    // The position is just behind the last tip read: with "A\nB\n", after A it is 2, so the next
    // run shows B. The check box still exists here, as child widgets are deleted only after this
    // body.
    settings_.setValue(kTipFilePosSetting, static_cast<qlonglong>(tips_.Position()));
    SetTipsShownAtStartup(settings_, showOnStartUp_->isChecked());
}

void CTipDlg::accept()
{
    // Stored here too, because the destructor writes nothing when the tips file did not open.
    SetTipsShownAtStartup(settings_, showOnStartUp_->isChecked());
    CDialogBase::accept();
}

void CTipDlg::ShowNextTip()
{
    std::string tip;
    switch (tips_.ReadNextTip(tip)) {
    case CTipsFile::Result::Tip:
        tipText_->setText(QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())));
        break;
    case CTipsFile::Result::NoTips:
        tipText_->setText(tr(kNoTipsText));
        nextTip_->setEnabled(false);
        break;
    // The previous tip stays on show and Next stays enabled, so the user can try again.
    case CTipsFile::Result::ReadError: ShowMessage(str::kTipsFileTrouble, this); break;
    }
}
