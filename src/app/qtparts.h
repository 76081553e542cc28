// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of Qt that only a few places use (Charts for the graphs and Food
// Details, PrintSupport for printers, Network for the update check) live in a
// module of their own, loaded the first time one of them is wanted: a start
// of the program loads and relocates none of them. The calls between the
// program and the module are these pure interfaces, on Qt types alone.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CChart;
class QByteArray;
class QPagedPaintDevice;
class QPainter;
class QRectF;
class QUrl;
class QWidget;

// A chart of curves over dates (the Graphs page), drawn by Qt Charts.
class CChartSurface {
public:
    virtual ~CChartSurface() = default;
    // The widget, owned by the parent it was made with.
    virtual QWidget* Widget() = 0;
    // Rebuilds what is drawn from the description.
    virtual void Show(const CChart& chart) = 0;
    virtual void SetLegendShown(bool shown) = 0;
    // The series drawn, in curve order (hidden curves are not drawn).
    virtual int SeriesCount() const = 0;
    // Draws the chart filling `target` of the painter's device.
    virtual void Render(QPainter& painter, const QRectF& target) = 0;
};

// Bars side by side for each category, one series a set (Food Details).
struct CBarChartData {
    struct Set {
        QString name;
        QColor colour;
        QList<double> values;  // one for each category
    };
    QString title, categoryTitle, valueTitle;
    QStringList categories;
    std::vector<Set> sets;
    double top = 10;  // the value axis ends here, rounded up to a nice number
};

// Somewhere to print: a printer chosen in the print dialog.
class CPrintTarget {
public:
    virtual ~CPrintTarget() = default;
    virtual QPagedPaintDevice& Device() = 0;
    // The document's name, as the spooler or the PDF's title shows it.
    virtual void SetDocumentName(const QString& name) = 0;
    // The pages asked for, from 1; 0 when all of them.
    virtual int FromPage() const = 0;
    virtual int ToPage() const = 0;
    // Gives up a job that failed part way.
    virtual void Abort() = 0;
};

// One download, running until it finishes or is aborted.
class CDownload {
public:
    virtual ~CDownload() = default;
    virtual bool IsFinished() const = 0;
    virtual void Abort() = 0;
    // The HTTP status, 0 when no answer came.
    virtual int HttpStatus() const = 0;
    // True when the transfer failed; ErrorString says why.
    virtual bool Failed() const = 0;
    virtual QString ErrorString() const = 0;
    virtual QByteArray Content() = 0;
};

class CQtParts {
public:
    virtual ~CQtParts() = default;
    virtual CChartSurface* NewChartView(QWidget* parent) = 0;
    // The widget, named objectName, owned by parent.
    virtual QWidget* NewBarChart(const CBarChartData& data, const QString& objectName, QWidget* parent) = 0;
    virtual bool HasPrinters() = 0;
    // The print dialog, its paper turned as the document needs; a document of
    // one page is offered no page range. nullptr when the person cancels it.
    virtual std::unique_ptr<CPrintTarget> ChoosePrinter(QWidget* parent, bool offerPageRange, bool landscape) = 0;
    // Starts a GET; `finished` is called once, from the event loop, when it ends.
    virtual std::unique_ptr<CDownload> Get(const QUrl& url, const QString& userAgent,
                                           std::function<void()> finished) = 0;
};

// The module, loaded on the first call from beside the program (or the
// installed library folder); nullptr when it cannot be, and then every later
// call too, and `whyNot` says why.
CQtParts* QtParts(QString* whyNot = nullptr);

// What stands in place of a chart when the module cannot be loaded: a line
// saying why, named objectName.
QWidget* NewNoChartLine(const QString& whyNot, const QString& objectName, QWidget* parent);

// The file name the module is loaded from.
QString QtPartsFileName();
// Loads the module from the first of these paths that holds it, uncached.
CQtParts* LoadQtParts(const QStringList& paths, QString* whyNot);

// The module's exported functions: the version of the interfaces above that
// it was built with, asked first, and its parts, which live as long as the
// program. The version goes up with every change of those interfaces, so
// that a module of another build is refused rather than called.
extern "C" {
using QtPartsEntry = CQtParts* (*)();
using QtPartsInterfaceEntry = int (*)();
}
inline constexpr const char* kQtPartsEntryName = "FennickQtParts";
inline constexpr const char* kQtPartsInterfaceName = "FennickQtPartsInterface";
inline constexpr int kQtPartsInterface = 2;
