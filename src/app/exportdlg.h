// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export...: the save dialog that asks where the active user's journal
// goes, as a JSON file or as a folder of CSV files, then writes it.
#pragma once

#include <QFileDialog>

#include "app/export.h"

class CQBDesktopApp;

class CExportDlg : public QFileDialog {
    Q_OBJECT
public:
    CExportDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

    static QString JsonFilter();
    static QString CsvFilter();

    // Writes the active user's journal to path and says what was written.
    static void Export(CQBDesktopApp& app, ExportFormat format, const QString& path);

private:
    CQBDesktopApp& app_;
};
