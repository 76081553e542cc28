// SPDX-License-Identifier: GPL-3.0-or-later
// The list view of rows from a core model: columns with headings, no tree
// decoration, rows of one height, read-only, the user's list colours.
#pragma once

#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QTableView;
class QTreeView;
class QWidget;

// A row's whole text as its tooltip wherever the list cuts it off. Every list
// NewRowsList makes has it.
void ShowElidedRowTips(QAbstractItemView* view);

QTreeView* NewRowsList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent);

// The same for a tree: rows open and close, day rows first closed, and the
// "Date" header (column 0) clickable.
QTreeView* NewTreeList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent);

// A name and a value: three quarters of the width less room for the scroll
// bar for the name, a quarter for the value.
void SizeNameValueColumns(QTreeView* view);
void SizeNameValueColumns(QTableView* view);

// Each column as wide as its heading and cells need, within the view's width:
// when they need more, the narrow columns keep their width and the wide ones
// share what is left alike, their texts elided (a tooltip shows an elided
// cell whole); room to spare goes to column `spare`.
void FitColumnsToContent(QTreeView* view, int spare);
// The view's cells show their whole text as a tooltip when it is elided.
void ShowElidedCellsAsTooltips(QTreeView* view);
