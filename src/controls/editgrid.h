// SPDX-License-Identifier: GPL-3.0-or-later
// An editable grid of labelled values: a grey read-only label column, one
// value cell per row (a number, a time of day pattern or plain text) and an
// optional read-only third column, such as the value last recorded.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

class CEditGridModel;

// What a value cell accepts while it is edited; its value is text either way.
enum class CellKind { Number, Time, Text };

struct CEditGridRow {
    QString label;
    CellKind kind = CellKind::Text;
    QString value;
    QString third;  // shown only when the grid has a third column
};

class CEditGrid : public QTableView {
    Q_OBJECT
public:
    explicit CEditGrid(QWidget* parent = nullptr);

    // Two headings, or three for a grid with the read-only third column.
    void SetHeaders(const QStringList& headers);
    // Replaces every row; an open editor is closed without being read.
    void SetRows(const QList<CEditGridRow>& rows);
    int RowCount() const;
    // The value cell's text; a cell still being edited counts.
    QString Value(int row);
    QStringList Values();
    void SetValue(int row, const QString& text);
    QString Third(int row) const;
    // A third cell with text gets this background (empty ones stay grey as
    // the labels are); invalid keeps them all grey.
    void SetFilledThirdColour(const QColor& colour);

    // Writes the text of an open editor into its cell; the editor stays open.
    void CommitEdits();
    // Opens the editor of a row's value cell, with the focus in it.
    void EditValue(int row);

    // The grey of the label cells and of empty third cells.
    static QColor LabelColour();

    // A time cell's text as it is stored: StoredDuration of what was typed
    // ("1:30" gives "01:30:00", "90" gives "01:30:00", blanks give ""); a
    // text that is no duration stays as typed, for its dialog to refuse.
    static QString StoredTimeText(const QString& edited);

signals:
    // A value cell's text was changed by the person or by SetValue.
    void valueChanged(int row);
    // Enter was pressed in the last row's value cell (after it was stored).
    void enterAfterLastRow();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    CEditGridModel* model_;
};
