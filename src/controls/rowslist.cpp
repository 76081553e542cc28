#include "controls/rowslist.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

#include "controls/look.h"

QTreeView* NewRowsList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setObjectName(objectName);
    view->setAccessibleName(accessibleName);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Rows of one height keep a list of thousands quick to fill and to scroll.
    view->setUniformRowHeights(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->header()->setSectionsMovable(false);
    view->setModel(model);
    ApplyListColours(view);
    return view;
}

namespace {
template <typename View>
void SizeNameAndValue(View* view)
{
    const int width = view->width();
    view->setColumnWidth(0, std::max(40, width * 3 / 4 - 20));
    view->setColumnWidth(1, width / 4);
}
}  // namespace

void SizeNameValueColumns(QTreeView* view)
{
    SizeNameAndValue(view);
}

void SizeNameValueColumns(QTableView* view)
{
    SizeNameAndValue(view);
}
