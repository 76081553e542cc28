// The list view of rows from a core model: columns with headings, no tree
// decoration, rows of one height, read-only, the user's list colours.
#pragma once

#include <QString>

class QAbstractItemModel;
class QTreeView;
class QWidget;

QTreeView* NewRowsList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent);

// The same for a tree: rows open and close, day rows first closed, and the
// "Date" header (column 0) clickable.
QTreeView* NewTreeList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent);

// A name and a value: three quarters of the width less room for the scroll
// bar for the name, a quarter for the value.
void SizeNameValueColumns(QTreeView* view);
