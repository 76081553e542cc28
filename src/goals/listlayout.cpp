// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/listlayout.h"

#include <algorithm>

// Turns screen column widths, a row height and page positions into the geometry of a paged table.
// LayoutList stores the scaled column edges and the rows a page holds; PageCount and RowsOfPage
// then divide the items by that capacity.
std::vector<int> ColumnEdges(const std::vector<int>& screenWidths, int pageWidth)
{
    std::vector<int> edges = {0};
    long long sum = 0;
    for (int w : screenWidths) {
        sum += std::max(w, 0);
        edges.push_back(static_cast<int>(sum));
    }
    if (sum <= 0)
        return edges;
    const double scale = static_cast<double>(pageWidth) / static_cast<double>(sum);
    // Scaling running sums instead of single widths keeps rounding from adding up: widths 100, 50,
    // 50 on 1000 units give 0, 500, 750, 1000.
    for (int& e : edges)
        e = static_cast<int>(e * scale);
    return edges;
}

int RowsPerPage(int firstRowTop, int pageBottom, int footnoteHeight, int rowHeight)
{
    if (rowHeight + 1 <= 0)
        return 0;
    return (pageBottom - footnoteHeight - firstRowTop) / (rowHeight + 1) - 1;
}

CListLayout LayoutList(const std::vector<int>& screenWidths, int pageWidth, int itemCount, int firstRowTop,
                       int pageBottom, int footnoteHeight, int rowHeight)
{
    CListLayout layout;
    layout.columnEdges = ColumnEdges(screenWidths, pageWidth);
    layout.rowsPerPage = RowsPerPage(firstRowTop, pageBottom, footnoteHeight, rowHeight);
    layout.itemCount = std::max(itemCount, 0);
    return layout;
}

int CListLayout::PageCount() const
{
    if (!Printable())
        return 0;
    // Rounds up, so 45 items at 20 a page need 3 pages; the check above also rules out dividing by
    // zero.
    return (itemCount + rowsPerPage - 1) / rowsPerPage;
}

CListLayout::CRowRange CListLayout::RowsOfPage(int page) const
{
    if (page < 1 || page > PageCount())
        return {};
    const int first = (page - 1) * rowsPerPage;
    return {first, std::min(first + rowsPerPage, itemCount)};
}
