// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/aboutdlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>

#include "app/version.h"
#include "app/weblinks.h"
#include "controls/staticlink.h"
#include "data/strings.h"

// Builds the whole dialog in the constructor: program icon, version text, website link, data
// folder and data editions, laid out in a two-column grid above an Ok button that calls accept.
// The widgets take the dialog as parent, so Qt deletes them with it. The object names let code
// find a widget without depending on its translated text.
CAboutDlg::CAboutDlg(const QString& dataFolder, QWidget* parent) : CDialogBase(parent)
{
    setWindowTitle(tr("About Fennick"));
    setObjectName(QStringLiteral("aboutDialog"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("programIcon"));
    const QIcon programIcon = QApplication::windowIcon();
    if (!programIcon.isNull())
        icon->setPixmap(programIcon.pixmap(32, 32));

    auto* version = new QLabel(QString::fromStdString(AboutVersionText()), this);
    version->setObjectName(QStringLiteral("versionText"));
    QSettings settings;
    auto* website = new CStaticLink(tr("Visit Website"), WebsiteUrl(settings), this);
    website->setObjectName(QStringLiteral("websiteLink"));
    auto* folder = new QLabel(tr("Data folder: %1").arg(QDir::toNativeSeparators(dataFolder)), this);
    folder->setObjectName(QStringLiteral("dataFolder"));
    // QLabel guesses the format by default, so a path with markup-like characters could be drawn
    // as rich text instead of shown literally.
    folder->setTextFormat(Qt::PlainText);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder->setWordWrap(true);

    auto* editions = new QLabel(QString::fromStdString(StringResource(str::kDataEditions)), this);
    editions->setObjectName(QStringLiteral("dataEditions"));
    editions->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);

    auto* layout = new QGridLayout(this);
    // Spans the rows of version, website and folder; the editions start below it in column 1.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(website, 1, 1);
    layout->addWidget(folder, 2, 1);
    layout->addWidget(editions, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(380);
}
