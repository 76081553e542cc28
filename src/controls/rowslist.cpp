#include "controls/rowslist.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>

#include "controls/look.h"

namespace {
// Shows a row's whole text as its tooltip where the list cuts it off.
class CElidedTips : public QObject {
public:
    explicit CElidedTips(QAbstractItemView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject* /*viewport*/, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = view_->indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        const QRect cell = view_->visualRect(index).intersected(view_->viewport()->rect());
        // The delegate's width for the text, padding included.
        const int needed = index.isValid() ? view_->sizeHintForIndex(index).width() : 0;
        if (text.isEmpty() || needed <= cell.width()) {
            QToolTip::hideText();
            return false;  // the model's own tooltip, if any
        }
        QToolTip::showText(help->globalPos(), text, view_->viewport(), cell);
        return true;
    }

private:
    QAbstractItemView* view_;
};
}  // namespace

void ShowElidedRowTips(QAbstractItemView* view)
{
    view->viewport()->installEventFilter(new CElidedTips(view));
}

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
    ShowElidedRowTips(view);
    return view;
}

void SizeNameValueColumns(QTreeView* view)
{
    const int width = view->width();
    view->setColumnWidth(0, std::max(40, width * 3 / 4 - 20));
    view->setColumnWidth(1, width / 4);
}
