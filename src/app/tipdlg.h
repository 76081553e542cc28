// SPDX-License-Identifier: GPL-3.0-or-later
// The Tip of the Day dialog: one tip a time from the tips file, its place in
// the file kept in the settings for the next run.
#pragma once

#include <QString>

#include "app/tips.h"
#include "controls/dialogbase.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSettings;

// The "Tip" settings, shared by all users.
inline const QString kTipStartUpSetting = QStringLiteral("Tip/StartUp");
inline const QString kTipFilePosSetting = QStringLiteral("Tip/FilePos");
inline const QString kTipTimeStampSetting = QStringLiteral("Tip/TimeStamp");

// StartUp 0 or absent shows the tips at start-up; any value above 0 does not.
bool TipsShownAtStartup(QSettings& settings);
void SetTipsShownAtStartup(QSettings& settings, bool shown);

class CTipDlg : public CDialogBase {
    Q_OBJECT
public:
    CTipDlg(const QString& tipsFilePath, QSettings& settings, QWidget* parent = nullptr);
    // Writes the reading place and the start-up choice when the file was open.
    ~CTipDlg() override;

    // Whether the program shows this dialog when it starts.
    bool ShowAtStartup() const { return showAtStartup_; }

public slots:
    // "&Close".
    void accept() override;

private:
    void ShowNextTip();

    QSettings& settings_;
    CTipsFile tips_;
    bool showAtStartup_ = true;
    QLabel* tipText_ = nullptr;
    QCheckBox* showOnStartUp_ = nullptr;
    QPushButton* nextTip_ = nullptr;
};
