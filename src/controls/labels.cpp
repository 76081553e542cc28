// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/labels.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Converts between captions, where "&" marks a shortcut letter, and plain text, and makes labelled
// or named widgets with the result. The widget makers give Qt the caption unchanged, so its
// shortcut still works, and pass the same caption through AccessibleText for the screen reader's
// name. CaptionText goes the other way and doubles each "&" of a plain text.
QString AccessibleText(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" stands for one "&"; a lone "&" marks the shortcut letter.
        if (caption[i] == u'&') {
            // Stepping i past the second "&" keeps it from being read as a new mark: "A && B"
            // gives "A & B".
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                text += caption[++i];
            continue;
        }
        text += caption[i];
    }
    // Trimmed before the colons go, so that "Weight: " ends in its colon, and again afterwards for
    // "Weight :".
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

QString CaptionText(const QString& userText)
{
    QString caption = userText;
    return caption.replace(u'&', QStringLiteral("&&"));
}

QString CaptionText(const std::string& userText)
{
    return CaptionText(QString::fromStdString(userText));
}

void LabelControl(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    control->setAccessibleName(AccessibleText(label->text()));
    // A drop-down is named by its current value on some platforms: the
    // description keeps its label within the reader's reach.
    control->setAccessibleDescription(AccessibleText(label->text()));
}

QLabel* NewLabel(QWidget* parent, const QString& text, QWidget* control)
{
    auto* label = new QLabel(text, parent);
    LabelControl(label, control);
    return label;
}

QPushButton* NamedButton(QWidget* parent, const QString& caption, const QString& name, bool autoDefault)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(AccessibleText(caption));
    // Set even when false, since a QPushButton inside a QDialog is autoDefault unless told
    // otherwise.
    button->setAutoDefault(autoDefault);
    return button;
}

QRadioButton* NamedRadio(QWidget* parent, const QString& caption, const QString& name)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setAccessibleName(AccessibleText(caption));
    return radio;
}
