// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on a target the caller has set up (a printer chosen in the print
// dialog, or a PDF file): CPrintJob runs the document and its page loop,
// CListPrinter lays out the rows of a list as a paged table.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/qtparts.h"
#include "goals/listlayout.h"

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;
class QTreeView;

// A PDF document as a print target: the whole document, at a printer's
// resolution, kept in memory. The caller writes Bytes() where the person
// chose, by the guarded path of files written for the person.
class CPdfTarget : public CPrintTarget {
public:
    explicit CPdfTarget(bool landscape);

    // The document, once a job has printed on it.
    const QByteArray& Bytes() const { return bytes_.data(); }

    QPagedPaintDevice& Device() override { return writer_; }
    void SetDocumentName(const QString& name) override { writer_.setTitle(name); }
    int FromPage() const override { return 0; }
    int ToPage() const override { return 0; }
    void Abort() override {}

private:
    QBuffer bytes_;  // before writer_, which writes into it
    QPdfWriter writer_;
};

class CPrintJob {
public:
    CPrintJob() = default;
    virtual ~CPrintJob() = default;
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    enum class Result { Printed, NothingToPrint, PageTooSmall, Failed };
    // The document's name, as the spooler and the PDF's title show it.
    QString title = QStringLiteral("Fennick");

    // Prepares, lays out and prints the pages the printer's range asks for
    // (all of them when it names none).
    Result Print(CPrintTarget& target);
    // Pages of the last Print; 0 before.
    int PageCount() const { return maxPage_; }

protected:
    // False when there is nothing to print.
    virtual bool OnPreparePrinting() = 0;
    // Lays the pages out for this device; false when a page is too small.
    virtual bool OnBeginPrinting(QPainter& painter, QPagedPaintDevice& printer) = 0;
    virtual void OnPrint(QPainter& painter, QPagedPaintDevice& printer, int page) = 0;
    virtual void OnEndPrinting() {}

    int maxPage_ = 0;
};

// A single page drawn by a function: the chart.
class CPagePrinter : public CPrintJob {
public:
    using Draw = std::function<void(QPainter&, const QRectF& page)>;
    explicit CPagePrinter(Draw draw) : draw_(std::move(draw)) {}

protected:
    bool OnPreparePrinting() override { return static_cast<bool>(draw_); }
    bool OnBeginPrinting(QPainter& painter, QPagedPaintDevice& printer) override;
    void OnPrint(QPainter& painter, QPagedPaintDevice& printer, int page) override;

private:
    Draw draw_;
};

class CListPrinter : public CPrintJob {
public:
    explicit CListPrinter(const QTreeView* list) : list_(list) {}

    int marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;  // millimetres
    QString heading;                                                           // may hold line breaks
    QString footnote;                                                          // at the bottom of each page
    QString pageFormat;                                                        // %1 the page, %2 the page count
    QString titleFace = QStringLiteral("Arial");
    QString noteFace = QStringLiteral("Times New Roman");
    QString rowFace = QStringLiteral("Arial");
    int titlePoints = 12, notePoints = 6, rowPoints = 8;

    const CListLayout& Layout() const { return layout_; }

protected:
    bool OnPreparePrinting() override;
    bool OnBeginPrinting(QPainter& painter, QPagedPaintDevice& printer) override;
    void OnPrint(QPainter& painter, QPagedPaintDevice& printer, int page) override;

private:
    QRect PageBox(const QPagedPaintDevice& printer) const;
    QString PageText(int page) const;
    QRect HeaderRect(QPainter& painter, const QRect& box, int page, QRect* pageText) const;
    void DrawCell(QPainter& painter, const QRect& cell, const QString& text, int column) const;

    const QTreeView* list_;
    int itemCount_ = 0;
    int columnCount_ = 0;
    QStringList columnTitles_;
    std::vector<int> screenWidths_;
    std::vector<Qt::Alignment> columnFormats_;
    QFont rowFont_, titleFont_, noteFont_;
    int rowHeight_ = 0;
    int tableTop_ = 0;  // the heading row
    int footerHeight_ = 0;
    CListLayout layout_;
};
