// SPDX-License-Identifier: GPL-3.0-or-later
// A hyperlink label: underlined text that opens its address in the desktop's
// browser, or shows the address when no browser can be started.
#pragma once

#include <QLabel>
#include <QUrl>

class CStaticLink : public QLabel {
    Q_OBJECT
public:
    CStaticLink(const QString& text, const QUrl& url, QWidget* parent = nullptr);

    QUrl Url() const { return url_; }
    void SetUrl(const QUrl& url);
    QString LinkText() const { return linkText_; }

private:
    void UpdateText();

    QString linkText_;
    QUrl url_;
};
