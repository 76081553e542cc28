// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/numberedit.h"

#include <QKeyEvent>
#include <QValidator>
#include <cmath>
#include <limits>

#include "controls/messages.h"
#include "controls/numbertext.h"
#include "data/strings.h"

namespace {
// Writes a comma, typed or pasted, as the decimal point; refuses nothing, so
// pasted text still reaches the field as it was (bar its commas).
class CDecimalCommaValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        // Text without a comma skips the conversion to std::string and back.
        if (input.contains(u','))
            input = QString::fromStdString(WithPointForComma(input.toStdString()));
        return Acceptable;
    }
};
}  // namespace

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The edit is the validator's parent and deletes it; setValidator itself takes no ownership.
    setValidator(new CDecimalCommaValidator(this));
}

void CNumberEdit::SetNumber(double value, int digits)
{
    // Text and value are stored as a pair before setText, so a slot run by the text change that
    // calls ReadNumber already finds the new pair. shownValue_ keeps the number as given, whatever
    // digits the text shows.
    shownText_ = QString::fromStdString(FormatNumber(value, digits));
    shownValue_ = value;
    setText(shownText_);
}

bool CNumberEdit::ReadNumber(double& value) const
{
    // Passes the current text together with the pair SetNumber stored. When no number comes back,
    // value keeps its old content.
    const std::optional<double> number = ReadFieldNumber(text().toStdString(), {shownText_.toStdString(), shownValue_});
    if (!number)
        return false;
    value = *number;
    return true;
}

double CNumberEdit::LeadingNumber() const
{
    // The leading "::" picks the free function; without it the name would find this method.
    return ::LeadingNumber(text().toStdString());
}

void CNumberEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Shortcuts (Ctrl+V and the like) and editing keys carry no printable text.
    const bool printable =
        typed.size() == 1 && typed[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    // The selection is passed along because typing would replace it.
    if (printable && !AcceptsTypedCharacter(text().toStdString(), selectedText().toStdString(), typed[0].unicode())) {
        // Accepting the refused key keeps it from travelling on to the parent widget.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace {
// A count and not a flag, so requests can nest: with two objects alive it is 2, and when the inner
// one ends it is 1 and still quiet.
int g_quietRequests = 0;

// Whole numbers ask for one in the words that say so.
template <typename Number>
bool ReadOrAsk(CNumberEdit* edit, Number& value)
{
    constexpr bool whole = std::numeric_limits<Number>::is_integer;
    double read = 0;
    // The range is checked before the cast, as converting a double too large for an int is
    // undefined. For an int, 3000000000 and 2.5 both fail; a float takes 2.5. NaN fails the
    // comparison as well.
    if (edit->ReadNumber(read) && std::fabs(read) <= static_cast<double>(std::numeric_limits<Number>::max()) &&
        (!whole || read == std::trunc(read))) {
        value = static_cast<Number>(read);
        return true;
    }
    if (g_quietRequests > 0)
        return false;
    ShowMessage(whole ? str::kEnterAWholeNumber : str::kEnterANumber, edit->window());
    // After the box closes, the whole text is selected in the focused field, so the next typing
    // replaces it.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
}
}  // namespace

CQuietNumberRequests::CQuietNumberRequests()
{
    ++g_quietRequests;
}

CQuietNumberRequests::~CQuietNumberRequests()
{
    --g_quietRequests;
}

bool ReadNumberOrAsk(CNumberEdit* edit, float& value)
{
    return ReadOrAsk(edit, value);
}

bool ReadNumberOrAsk(CNumberEdit* edit, double& value)
{
    return ReadOrAsk(edit, value);
}

bool ReadNumberOrAsk(CNumberEdit* edit, int& value)
{
    return ReadOrAsk(edit, value);
}

QWidget* CNumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new CNumberEdit(parent);
    // Without its own frame the editor leaves the cell's full space to the text.
    editor->setFrame(false);
    editor->setObjectName(QStringLiteral("cellEditor"));
    return editor;
}
