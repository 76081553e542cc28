// The list view of rows from a core model: columns with headings, no tree
// decoration, rows of one height, read-only, the user's list colours.
#pragma once

#include <QString>

class QAbstractItemModel;
class QTableView;
class QTreeView;
class QWidget;

QTreeView* NewRowsList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent);

// A name and a value: three quarters of the width less room for the scroll
// bar for the name, a quarter for the value.
void SizeNameValueColumns(QTreeView* view);
void SizeNameValueColumns(QTableView* view);
