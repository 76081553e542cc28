// SPDX-License-Identifier: GPL-3.0-or-later
// Where a paged table's columns and rows fall on printed pages: the column
// edges scaled to the page, the rows one page holds, the page count and the
// rows of each page. Units are the printer's.
#pragma once

#include <vector>

struct CListLayout {
    // Left edge of each column and the right edge of the last, from the
    // page box's left edge: the screen widths' proportions across its width.
    std::vector<int> columnEdges;
    int rowsPerPage = 0;
    int itemCount = 0;

    // Pages needed; 0 when nothing can print.
    int PageCount() const;
    // Rows [first, last) of a 1-based page; empty for a page that is not.
    struct CRowRange {
        int first = 0;
        int last = 0;
    };
    CRowRange RowsOfPage(int page) const;
    // A page too small to hold one row below the heading prints nothing.
    bool Printable() const { return rowsPerPage >= 1 && itemCount > 0; }
};

std::vector<int> ColumnEdges(const std::vector<int>& screenWidths, int pageWidth);
// Rows of height rowHeight, each followed by a 1-unit gap, between the top
// of the first table row and the footnote; one row is kept free.
int RowsPerPage(int firstRowTop, int pageBottom, int footnoteHeight, int rowHeight);
CListLayout LayoutList(const std::vector<int>& screenWidths, int pageWidth, int itemCount, int firstRowTop,
                       int pageBottom, int footnoteHeight, int rowHeight);
