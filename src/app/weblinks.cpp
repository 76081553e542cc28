// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/weblinks.h"

#include <QSettings>

namespace {
// Builds the addresses of the site's pages from one setting. The site address is read, checked and
// given its final slash on each call, and the page's relative path is then resolved against it, so
// a changed setting counts from the next call on.
bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QUrl SitePage(QSettings& settings, const QString& page)
{
    return WebsiteUrl(settings).resolved(QUrl(page));
}
}  // namespace

QUrl WebsiteUrl(QSettings& settings)
{
    // Strict parsing leaves a malformed address invalid instead of mending it, so the default
    // takes over; a missing setting gives an empty address, which is refused too.
    QUrl site(settings.value(kWebSiteSetting).toString().trimmed(), QUrl::StrictMode);
    if (!IsWebAddress(site))
        site = QUrl(kDefaultWebSite);
    // Without the final "/" the pages would replace the site's last path part.
    if (!site.path().endsWith(QLatin1Char('/')))
        site.setPath(site.path() + QLatin1Char('/'));
    return site;
}

QUrl ManualUrl(QSettings& settings)
{
    return SitePage(settings, QStringLiteral("fennick/manual.htm"));
}

QUrl VersionFileUrl(QSettings& settings)
{
    return SitePage(settings, QStringLiteral("fennick/version.txt"));
}

QUrl DownloadPageUrl(QSettings& settings)
{
    return SitePage(settings, QStringLiteral("fennick/download.htm"));
}
