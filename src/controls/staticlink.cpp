// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/staticlink.h"

#include "controls/messages.h"

CStaticLink::CStaticLink(const QString& text, const QUrl& url, QWidget* parent)
    : QLabel(parent),
      linkText_(text),
      url_(url)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QLabel::linkActivated, this, [this] { OpenWebPage(url_, window()); });
    UpdateText();
}

void CStaticLink::SetUrl(const QUrl& url)
{
    url_ = url;
    UpdateText();
}

void CStaticLink::UpdateText()
{
    // The anchor only makes the text a link; the address opened is url_.
    setText(QStringLiteral("<a href=\"#\">%1</a>").arg(linkText_.toHtmlEscaped()));
    setToolTip(url_.toDisplayString());
}
