// SPDX-License-Identifier: GPL-3.0-or-later
// Addresses on the Fennick web site. The site is a setting, so that users and
// packagers can point the program at the real one.
#pragma once

#include <QString>
#include <QUrl>

class QSettings;

inline const QString kWebSiteSetting = QStringLiteral("Web/Site");
inline const QString kDefaultWebSite = QStringLiteral("https://fennick.example.org/");

// The site's address, always ending in "/"; the default when the setting is
// missing or not an http or https address.
QUrl WebsiteUrl(QSettings& settings);
QUrl ManualUrl(QSettings& settings);
QUrl VersionFileUrl(QSettings& settings);
QUrl DownloadPageUrl(QSettings& settings);
