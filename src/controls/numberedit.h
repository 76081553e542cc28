// SPDX-License-Identifier: GPL-3.0-or-later
// The program's number field, its editor for grid cells, and the request for
// a number when a field's text is not one.
#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

// A line edit that ignores typed letters, most punctuation, the minus sign,
// the blank and a second decimal point; digits and editing keys work as
// usual, and pasted text is not filtered. A comma, typed or pasted, is the
// decimal point and shows as ".".
class CNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumberEdit(QWidget* parent = nullptr);

    // Shows the value in the shortest general form with up to `digits`
    // significant digits (0 shows as "0").
    void SetNumber(double value, int digits = 6);
    // The whole text as a number (blanks allowed, empty is 0); false when it
    // is not one. While the text is as SetNumber showed it, the value given
    // there, exactly.
    bool ReadNumber(double& value) const;
    // The longest leading decimal number of the text, or 0.
    double LeadingNumber() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString shownText_;
    double shownValue_ = 0;
};

// Reads a number field for an operation that goes on either way: when its text
// is not a number, the request for a number is shown, the field gets the
// focus with its text selected, and `value` keeps what it held. True when the
// text was read.
bool ReadNumberOrAsk(CNumberEdit* edit, float& value);
// While one exists, ReadNumberOrAsk asks nothing and leaves the focus where it
// is, so a store the person did not start (an automatic save) never
// interrupts their typing; the value still keeps what it held.
class CQuietNumberRequests {
public:
    CQuietNumberRequests();
    ~CQuietNumberRequests();
    CQuietNumberRequests(const CQuietNumberRequests&) = delete;
    CQuietNumberRequests& operator=(const CQuietNumberRequests&) = delete;
};
bool ReadNumberOrAsk(CNumberEdit* edit, double& value);
bool ReadNumberOrAsk(CNumberEdit* edit, int& value);

// Gives the cells of a grid the number field as their editor; the model keeps
// the cell's text (Qt::EditRole).
class CNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
