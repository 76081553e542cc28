// SPDX-License-Identifier: GPL-3.0-or-later
// The tree list of the history list and the Fitness page: the core's rows
// with their column layout, "Date" sorting, the widths the person drags kept
// in the profile, and the keys that act on a row.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "controls/treerows.h"
#include "data/records.h"

class QTreeView;
class CTreeRowsModel;
class QWidget;

class CDayTree : public QObject {
    Q_OBJECT
public:
    // `layout` gives the profile's layout of this list each time it is used.
    CDayTree(QWidget* parent, const QString& objectName, const QString& accessibleName,
             std::function<CColumnLayout&()> layout);

    QTreeView* View() const { return view_; }
    CTreeRowsModel* Rows() const { return rows_; }

    void SetChildren(std::function<CTreeRows(const CTreeKey&)> children);
    // The headers and widths from the layout, and the rows, keeping open the
    // days that were open and the selected row where it still exists.
    void Show(const std::vector<std::string>& headers, CTreeRows rows, bool ascending);
    // The selected row's key; false when there is none.
    bool Current(CTreeKey& key) const;
    void Select(const CTreeKey& key);

signals:
    void dateClicked();
    void currentChanged();
    // Enter or a double-click on a row that is not a day's.
    void activated();
    // The Delete key.
    void deletePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StoreWidths();
    // Widths as the layout gives them; a "Date" column the person never
    // sized takes the room the other columns leave, and at least 150 pixels.
    void ApplyWidths();

    std::function<CColumnLayout&()> layout_;
    CTreeRowsModel* rows_;
    QTreeView* view_;
    bool applying_ = false;
    bool ascending_ = false;  // the direction the arrow on "Date" shows
};
