// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/listprinter.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTreeView>
#include <algorithm>

namespace {

// Prints a single drawing or a list's table onto a paged device. Print calls the job's hooks in
// order: prepare, begin, one OnPrint for each page, end; the begin hook must leave the page count
// in maxPage_. For a list, preparing copies titles, widths and alignments from the view, beginning
// measures fonts on the device and fills layout_, and each page is drawn from that. Cell text is
// read from the model only while drawing, so the model must keep its shape until the job ends.
int Resolution(const QPaintDevice& device)
{
    return device.logicalDpiX();
}

}  // namespace

CPdfTarget::CPdfTarget(bool landscape) : writer_(&bytes_)
{
    bytes_.open(QIODevice::WriteOnly);
    // A printer's resolution on A4; the jobs keep margins of their own.
    writer_.setResolution(1200);
    // With zero margins the writer's width and height span the whole sheet, so the jobs' own
    // millimetre margins count from the paper's edge.
    writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
}

CPrintJob::Result CPrintJob::Print(CPrintTarget& target)
{
    // Cleared first so that an early return doesn't leave the previous job's count in PageCount().
    maxPage_ = 0;
    if (!OnPreparePrinting())
        return Result::NothingToPrint;
    QPagedPaintDevice& printer = target.Device();
    target.SetDocumentName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return Result::Failed;
    if (!OnBeginPrinting(painter, printer)) {
        painter.end();
        // The end hook runs here too, since the begin hook may have set something up before it
        // gave up.
        OnEndPrinting();
        return Result::PageTooSmall;
    }
    int first = 1, last = maxPage_;
    // A first page of 0 means no range. With 5 pages, a request for 3 to 9 prints 3 to 5. The
    // clamps need maxPage_ to be at least 1, which a successful begin hook has to ensure.
    if (target.FromPage() > 0) {
        first = std::clamp(target.FromPage(), 1, maxPage_);
        last = std::clamp(target.ToPage() > 0 ? target.ToPage() : maxPage_, 1, maxPage_);
    }
    // A range given backwards prints backwards: 4 to 2 gives pages 4, 3, 2.
    const int step = first <= last ? 1 : -1;
    bool ok = true;
    for (int page = first;; page += step) {
        // Beginning the painter already opened the first page, so a new one is asked for only
        // between pages; otherwise a blank sheet would come first.
        if (page != first && !printer.newPage()) {
            ok = false;
            break;
        }
        painter.save();
        OnPrint(painter, printer, page);
        painter.restore();
        if (page == last)
            break;
    }
    // Aborting has to come before the painter ends, because ending it finishes the document.
    if (!ok)
        target.Abort();
    painter.end();
    OnEndPrinting();
    return ok ? Result::Printed : Result::Failed;
}

// ---- one page

bool CPagePrinter::OnBeginPrinting(QPainter&, QPagedPaintDevice&)
{
    maxPage_ = 1;
    return true;
}

void CPagePrinter::OnPrint(QPainter& painter, QPagedPaintDevice& printer, int)
{
    // Device units per millimetre: at 1200 dpi about 47.2, so the 10 mm margin is about 472 units.
    const double mm = Resolution(printer) / 25.4;
    const QRectF page(0, 0, printer.width(), printer.height());
    draw_(painter, page.adjusted(10 * mm, 10 * mm, -10 * mm, -10 * mm));
}

// ---- the list

bool CListPrinter::OnPreparePrinting()
{
    const QAbstractItemModel* model = list_ ? list_->model() : nullptr;
    if (!model)
        return false;
    itemCount_ = model->rowCount();
    columnCount_ = model->columnCount();
    if (itemCount_ == 0 || columnCount_ == 0)
        return false;
    columnTitles_.clear();
    screenWidths_.clear();
    columnFormats_.clear();
    for (int c = 0; c < columnCount_; ++c) {
        columnTitles_ << model->headerData(c, Qt::Horizontal).toString().left(128);
        screenWidths_.push_back(list_->header()->sectionSize(c));
        const QVariant align = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        // Only the horizontal part is kept, as DrawCell adds its own vertical centring. The
        // heading's alignment serves the whole column.
        columnFormats_.push_back(align.isValid() ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask
                                                 : Qt::Alignment(Qt::AlignLeft));
    }
    return true;
}

QRect CListPrinter::PageBox(const QPagedPaintDevice& printer) const
{
    const double mm = Resolution(printer) / 25.4;
    return QRect(0, 0, printer.width(), printer.height())
        .adjusted(static_cast<int>(marginLeft * mm), static_cast<int>(marginTop * mm),
                  -static_cast<int>(marginRight * mm), -static_cast<int>(marginBottom * mm));
}

QString CListPrinter::PageText(int page) const
{
    return QString(pageFormat).arg(page).arg(maxPage_);
}

QRect CListPrinter::HeaderRect(QPainter& painter, const QRect& box, int page, QRect* pageTextRect) const
{
    painter.setFont(titleFont_);
    const QString pageText = pageFormat.isEmpty() ? QString() : PageText(page);
    const QRect pageRect = painter.boundingRect(box, Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, pageText);
    QRect headingBox = box;
    // The heading wraps in the space left of the page text, so the two can't overlap; the taller
    // one sets the header's height.
    headingBox.setRight(pageText.isEmpty() ? box.right() : pageRect.left() - 1);
    const QRect headingRect =
        painter.boundingRect(headingBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading.trimmed());
    if (pageTextRect)
        *pageTextRect = pageRect;
    return QRect(box.left(), box.top(), box.width(), std::max(pageRect.height(), headingRect.height()));
}

bool CListPrinter::OnBeginPrinting(QPainter& painter, QPagedPaintDevice& printer)
{
    rowFont_ = QFont(rowFace, rowPoints);
    titleFont_ = QFont(titleFace, titlePoints);
    noteFont_ = QFont(noteFace, notePoints);
    // Measured against the printer, because screen metrics would be in the wrong units for the
    // page.
    const QFontMetrics rowMetrics(rowFont_, &printer);
    rowHeight_ = rowMetrics.boundingRect(QStringLiteral("X")).height() + 4;
    rowHeight_ = std::max(rowHeight_, rowMetrics.height() + 4);

    const QRect box = PageBox(printer);
    maxPage_ = 99;  // the widest page text the header may need
    const QRect header = HeaderRect(painter, box, 99, nullptr);
    tableTop_ = header.bottom() + 1 + rowHeight_ / 2;
    painter.setFont(noteFont_);
    const int footnoteHeight =
        footnote.isEmpty()
            ? 0
            : painter.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, footnote).height();
    footerHeight_ = footnoteHeight + 2;
    // OnPrint starts its rows at this same offset; change both together, or the rows drawn will no
    // longer match the capacity worked out here.
    const int firstRowTop = tableTop_ + rowHeight_ + 1;
    layout_ = LayoutList(screenWidths_, box.width(), itemCount_, firstRowTop, box.bottom(), footerHeight_, rowHeight_);
    maxPage_ = layout_.PageCount();
    return layout_.Printable();
}

void CListPrinter::DrawCell(QPainter& painter, const QRect& cell, const QString& text, int column) const
{
    const int inset = std::max(2, rowHeight_ / 4);
    painter.drawText(cell.adjusted(inset, 0, -inset, 0), columnFormats_[column] | Qt::AlignVCenter, text);
}

void CListPrinter::OnPrint(QPainter& painter, QPagedPaintDevice& printer, int page)
{
    const QRect box = PageBox(printer);
    painter.setBackgroundMode(Qt::TransparentMode);
    QPen pen(Qt::black);
    // At 1200 dpi the lines are 8 units thick. The minimum of 1 matters at low resolutions, where
    // the division gives 0.
    pen.setWidth(std::max(1, Resolution(printer) / 150));
    painter.setPen(pen);

    // Title and page number.
    QRect pageTextRect;
    // Called for the page text's rectangle, so the heading wraps just as it was measured.
    HeaderRect(painter, box, page, &pageTextRect);
    painter.setFont(titleFont_);
    if (!pageFormat.isEmpty())
        painter.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, PageText(page));
    QRect headingBox = box;
    headingBox.setRight(pageFormat.isEmpty() ? box.right() : pageTextRect.left() - 1);
    painter.drawText(headingBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading.trimmed());

    // Column headings.
    const std::vector<int>& edges = layout_.columnEdges;
    const int left = box.left();
    const int right = left + edges.back();
    painter.setFont(rowFont_);
    painter.drawRect(QRect(left, tableTop_, right - left, rowHeight_));
    for (int c = 0; c < columnCount_; ++c) {
        const QRect cell(left + edges[c], tableTop_, edges[c + 1] - edges[c], rowHeight_);
        // The fill must come before the outline and text, or it would cover them.
        painter.fillRect(cell, Qt::white);
        painter.drawRect(cell);
        DrawCell(painter, cell, columnTitles_[c], c);
    }

    // Rows.
    const QAbstractItemModel* model = list_->model();
    const CListLayout::CRowRange rows = layout_.RowsOfPage(page);
    int top = tableTop_ + rowHeight_ + 1;
    for (int r = rows.first; r < rows.last; ++r) {
        for (int c = 0; c < columnCount_; ++c) {
            // The extra unit carries the vertical lines across the gap between rows.
            const QRect cell(left + edges[c], top, edges[c + 1] - edges[c], rowHeight_ + 1);
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
            painter.drawLine(cell.topLeft(), cell.topRight());
            // Cells draw just their left and top sides, so the last column closes the right and
            // the line after the loop closes the bottom.
            if (c == columnCount_ - 1)
                painter.drawLine(cell.topRight(), cell.bottomRight());
            DrawCell(painter, cell, model->index(r, c).data().toString(), c);
        }
        top += rowHeight_ + 1;
    }
    painter.drawLine(left, top, right, top);

    // Footnote.
    if (!footnote.isEmpty()) {
        painter.setFont(noteFont_);
        // Uses the height that was taken off the row capacity, which keeps the table's rows clear
        // of the footnote.
        const QRect foot(box.left(), box.bottom() - footerHeight_, box.width(), footerHeight_);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, footnote);
    }
}
