// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/editgrid.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "controls/dialogbase.h"
#include "controls/durationtext.h"
#include "controls/numberedit.h"

namespace {
// Shows labelled rows in which only the second column can be edited, with an optional third column
// of plain text. The model holds the rows, the delegate makes an editor to suit each row's kind,
// and the view decides where the cursor goes and when an editor opens. A typed text goes from the
// editor through setModelData() and the model's setData() to dataChanged, which the view passes on
// as valueChanged. Until then it is only in the editor, so Value() and Values() commit first,
// while SetRows() drops it.
constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kThirdColumn = 2;
// The delegate sees only a model index, so the row's kind travels to it as an int under this role.
constexpr int kKindRole = Qt::UserRole + 1;
// What an empty time cell shows it expects.
const QString kTimePlaceholder = QStringLiteral("h:mm:ss");

// Number cells take the number field, time cells a line edit that takes
// digits and colons, text cells a plain line edit. An editor whose text was
// not changed writes nothing back, so passing through a cell keeps its text
// exactly.
class CEditGridDelegate : public CNumberDelegate {
public:
    using CNumberDelegate::CNumberDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto kind = static_cast<CellKind>(index.data(kKindRole).toInt());
        QWidget* editor = nullptr;
        if (kind == CellKind::Number) {
            editor = CNumberDelegate::createEditor(parent, option, index);
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            line->setObjectName(QStringLiteral("cellEditor"));
            if (kind == CellKind::Time) {
                // No input mask: a mask fills blanks in place, so "1:30"
                // would read as 10:30.
                line->setPlaceholderText(kTimePlaceholder);
                // This limits the characters, not the meaning: "1:75" can be typed, and
                // StoredTimeText() decides at the commit what becomes of it.
                line->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9: ]{0,12}")), line));
            }
            editor = line;
        }
        // A screen reader names the editor after its row's label.
        editor->setAccessibleName(index.siblingAtColumn(kLabelColumn).data().toString());
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(index.data(Qt::EditRole).toString());
            // Text the grid itself puts in is no edit; setModelData() goes by this flag.
            line->setModified(false);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || !line->isModified())
            return;
        const auto kind = static_cast<CellKind>(index.data(kKindRole).toInt());
        // Time cells are brought to their stored form here, so the model never sees the short form
        // of a valid duration typed in an editor.
        model->setData(index, kind == CellKind::Time ? CEditGrid::StoredTimeText(line->text()) : line->text(),
                       Qt::EditRole);
        // Written once: a second commit of the same editor writes nothing new.
        line->setModified(false);
    }
};
}  // namespace

// The rows behind the grid.
class CEditGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The grid reads these directly, but changes go through Reset() or setData(), which tell the
    // view.
    QList<CEditGridRow> rows;
    // Two blank headers from the start, since their number is the number of columns and the value
    // column must exist.
    QStringList headers{QString(), QString()};
    // Invalid until set; filled third cells then look like the labels.
    QColor filledThird;

    void SetHeaders(const QStringList& newHeaders)
    {
        // A full reset, because new headers can add or remove the third column.
        beginResetModel();
        headers = newHeaders;
        endResetModel();
    }

    void Reset(const QList<CEditGridRow>& newRows)
    {
        // The reset also clears the view's current cell, which SetRows() then sets again.
        beginResetModel();
        rows = newRows;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(headers.size());
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Label and third cells are enabled but neither selectable nor editable, so a click on
        // them opens no editor.
        if (index.column() == kValueColumn)
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
        return Qt::ItemIsEnabled;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        const CEditGridRow& row = rows[index.row()];
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            return column == kLabelColumn ? row.label : column == kValueColumn ? row.value : row.third;
        case kKindRole: return static_cast<int>(row.kind);
        case Qt::BackgroundRole:
            if (column == kValueColumn)
                return CDialogBase::ListBackColour();
            // An empty third cell keeps the label colour even when a fill colour is set.
            if (column == kThirdColumn && !row.third.isEmpty() && filledThird.isValid())
                return filledThird;
            return CEditGrid::LabelColour();
        case Qt::ForegroundRole: return column == kValueColumn ? CDialogBase::ListTextColour() : QColor(Qt::black);
        default: return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != kValueColumn || index.row() >= rows.size())
            return false;
        const QString text = value.toString();
        // Equal text counts as success but sends no dataChanged, so valueChanged stands for a real
        // change.
        if (rows[index.row()].value == text)
            return true;
        rows[index.row()].value = text;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers.size())
            return headers[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
};

CEditGrid::CEditGrid(QWidget* parent) : QTableView(parent), model_(new CEditGridModel(this))
{
    setModel(model_);
    setItemDelegate(new CEditGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // CurrentChanged opens an editor as soon as the cursor reaches a value cell; SetRows() and
    // EditValue() both have to reckon with that.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
    // Tab leaves the grid; inside an editor it goes on to the next value.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // One signal for each changed row, and only when the range takes in the value column.
        if (from.column() <= kValueColumn && to.column() >= kValueColumn)
            for (int row = from.row(); row <= to.row(); ++row)
                emit valueChanged(row);
    });
}

QColor CEditGrid::LabelColour()
{
    return QColor(200, 200, 200);
}

void CEditGrid::SetHeaders(const QStringList& headers)
{
    // Keeps two or three columns: a single header gets a blank one beside it, and a fourth or
    // later one is dropped.
    QStringList columns = headers.mid(0, 3);
    while (columns.size() < 2)
        columns.append(QString());
    model_->SetHeaders(columns);
}

void CEditGrid::SetRows(const QList<CEditGridRow>& rows)
{
    // Text in an open editor belongs to the old rows and is thrown away; a caller that wants it
    // commits it before this call.
    if (state() == EditingState)
        if (QWidget* editor = indexWidget(currentIndex()))
            QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    // No editor opens while the rows are replaced.
    const EditTriggers triggers = editTriggers();
    setEditTriggers(NoEditTriggers);
    model_->Reset(rows);
    // The cursor starts on the first value, ready for the keyboard, but with the triggers off no
    // editor opens there.
    if (!rows.isEmpty())
        setCurrentIndex(model_->index(0, kValueColumn));
    setEditTriggers(triggers);
}

int CEditGrid::RowCount() const
{
    return static_cast<int>(model_->rows.size());
}

void CEditGrid::CommitEdits()
{
    if (state() != EditingState)
        return;
    // The open editor always sits on the current cell. Its text is written to the model, and the
    // editor stays open.
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

QString CEditGrid::Value(int row)
{
    // Text still being typed counts as the value, so merely reading can emit valueChanged. A row
    // out of range gives an empty text.
    CommitEdits();
    return row >= 0 && row < model_->rows.size() ? model_->rows[row].value : QString();
}

QStringList CEditGrid::Values()
{
    CommitEdits();
    QStringList values;
    for (const CEditGridRow& row : model_->rows)
        values.append(row.value);
    return values;
}

void CEditGrid::SetValue(int row, const QString& text)
{
    if (row < 0 || row >= model_->rows.size())
        return;
    const QModelIndex index = model_->index(row, kValueColumn);
    // An editor open on the cell shows the new text.
    if (QWidget* editor = indexWidget(index))
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    // Takes the same way as a typed edit, so valueChanged is emitted here too when the text
    // differs. The text is stored as given, without the time conversion.
    model_->setData(index, text, Qt::EditRole);
}

QString CEditGrid::Third(int row) const
{
    return row >= 0 && row < model_->rows.size() ? model_->rows[row].third : QString();
}

void CEditGrid::SetFilledThirdColour(const QColor& colour)
{
    model_->filledThird = colour;
    // Only the colour changed, not the data, so a repaint does without dataChanged and its
    // valueChanged signals.
    viewport()->update();
}

void CEditGrid::EditValue(int row)
{
    if (row < 0 || row >= model_->rows.size())
        return;
    setFocus(Qt::OtherFocusReason);
    const QModelIndex index = model_->index(row, kValueColumn);
    if (currentIndex() != index)
        setCurrentIndex(index);  // opens the editor
    // Moving the cursor has usually opened the editor already. This is for a cell that was current
    // before, where no move took place; asking again for an open editor would fail.
    if (state() != EditingState)
        edit(index);
}

QString CEditGrid::StoredTimeText(const QString& edited)
{
    const std::string typed = edited.toStdString();
    // "1:30" becomes "01:30:00". Text that is no duration, such as "1:75", is kept as typed rather
    // than lost, so a stored value need not be a valid time.
    return QString::fromStdString(StoredDuration(typed).value_or(typed));
}

QModelIndex CEditGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // The cursor only ever rests on value cells; "next" is the row below.
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    switch (cursorAction) {
    // Stops at the ends instead of wrapping: with 5 rows, row 4 gives min(5, 4), which is row 4
    // again. Without rows the index is -1 and so invalid.
    case MoveNext: return model_->index(std::min(row + 1, RowCount() - 1), kValueColumn);
    case MovePrevious: return model_->index(std::max(row - 1, 0), kValueColumn);
    // There is no other value beside this one, so the cursor stays.
    case MoveLeft:
    case MoveRight: return model_->index(row, kValueColumn);
    default: break;
    }
    // For the other moves, such as up, down or a page, Qt picks the row and the column is set back
    // to the values.
    const QModelIndex moved = QTableView::moveCursor(cursorAction, modifiers);
    return moved.isValid() ? model_->index(moved.row(), kValueColumn) : moved;
}

void CEditGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter never reaches the dialog's default button from here: it
        // opens the cell, or (from an editor, which passes it on) is done.
        if (state() != EditingState && currentIndex().isValid())
            EditValue(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CEditGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt's delegate gives this hint for Enter, after it has committed the text. Tab, Escape and
    // loss of focus come with other hints and keep Qt's own handling.
    if (hint != QAbstractItemDelegate::SubmitModelCache) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Enter in an editor: on to the next row's value, or past the last.
    const int row = currentIndex().row();
    // NoHint keeps Qt from any move of its own, and the old editor must be closed before
    // EditValue() opens the next.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // With 3 rows, Enter on row 1 opens row 2; on row 2 nothing is left to open and the signal
    // lets the owner go on.
    if (row + 1 < RowCount())
        EditValue(row + 1);
    else
        emit enterAfterLastRow();
}
