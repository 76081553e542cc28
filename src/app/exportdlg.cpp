// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exportdlg.h"

#include <QDir>
#include <QStandardPaths>

#include "app/appdirs.h"
#include "app/mainframe.h"
#include "app/qbdesktopapp.h"
#include "controls/messages.h"

// Sets up a save dialog in which the chosen name filter decides the format, and passes the chosen
// path on to Export. The filter is read when a file is selected, while the dialog is still there.
// The writing is queued on the application object and captures the application, format and path
// but not the dialog, so it does not depend on the dialog's lifetime. Export then gathers the
// current user's data and shows the outcome.
CExportDlg::CExportDlg(CQBDesktopApp& app, QWidget* parent) : QFileDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("exportDialog"));
    setWindowTitle(tr("Export"));
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters({JsonFilter(), CsvFilter()});
    setDefaultSuffix(QStringLiteral("json"));
    // A folder of CSV files has no suffix.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        setDefaultSuffix(filter == JsonFilter() ? QStringLiteral("json") : QString());
    });

    const auto& names = app_.store.userNames;
    const QString user =
        app_.store.currentUser < names.size() ? QString::fromStdString(names[app_.store.currentUser]) : QString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents folder does not exist.
    setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    selectFile(tr("%1 journal").arg(user));
    // Written once the dialog has closed, so that the message stands alone.
    connect(this, &QFileDialog::fileSelected, &app_, [this](const QString& path) {
        const ExportFormat format = selectedNameFilter() == CsvFilter() ? ExportFormat::Csv : ExportFormat::Json;
        QMetaObject::invokeMethod(
            &app_, [&app = app_, format, path] { Export(app, format, path); }, Qt::QueuedConnection);
    });
}

QString CExportDlg::JsonFilter()
{
    return tr("JSON file (*.json)");
}

QString CExportDlg::CsvFilter()
{
    return tr("Folder of CSV files, one for each kind of record (*)");
}

void CExportDlg::Export(CQBDesktopApp& app, ExportFormat format, const QString& path)
{
    const CDataStore& store = app.store;
    const std::string user = store.currentUser < store.userNames.size() ? store.userNames[store.currentUser] : "";
    // The source only refers to its parts, so the local user string must live until WriteExport
    // returns.
    const CExportSource source{store, user, store.profile, store.days};
    const CExportOutcome outcome = WriteExport(source, format, LocalPath(path), SpecialFiles::Refuse);
    // Shown for refusals and failures as well as for success.
    ShowMessageText(QString::fromStdString(outcome.message), app.mainFrame);
}
