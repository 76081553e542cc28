// SPDX-License-Identifier: GPL-3.0-or-later
// The module of Qt's optional parts: Charts, PrintSupport and Network behind
// the interfaces of app/qtparts.h. Loaded at run time; it links none of the
// program's libraries, only Qt.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QValueAxis>

#include "app/qtparts.h"
#include "goals/chartview.h"

namespace {

// Wraps Qt's printing, network and chart classes so that the program reaches them through virtual
// calls alone. The program asks FennickQtPartsInterface for the version, then FennickQtParts for
// the single CModuleParts, whose methods make everything else. Widgets made there belong to the
// parent passed in; print targets and downloads go to the caller as unique_ptr and end with it.
class CPrinterTarget : public CPrintTarget {
public:
    // Public so that ChoosePrinter can turn its page and give it to the print dialog.
    QPrinter printer{QPrinter::HighResolution};

    QPagedPaintDevice& Device() override { return printer; }
    void SetDocumentName(const QString& name) override { printer.setDocName(name); }
    // Pages 2 to 4 chosen in the dialog give 2 here and 4 from ToPage; any other choice gives 0
    // from both.
    int FromPage() const override { return printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0; }
    int ToPage() const override { return printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0; }
    void Abort() override { printer.abort(); }
};

// Each download has a network manager of its own, so destroying the download also destroys the
// reply, even one still running.
class CNetworkDownload : public CDownload {
public:
    CNetworkDownload(const QUrl& url, const QString& userAgent, std::function<void()> finished)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
        reply_ = network_.get(request);
        // Connecting after get() misses nothing, since the reply reports from the event loop. The
        // reply is also the context, so the callback goes when it goes. An abort emits finished as
        // well.
        QObject::connect(reply_, &QNetworkReply::finished, reply_, std::move(finished));
    }

    bool IsFinished() const override { return reply_->isFinished(); }
    void Abort() override { reply_->abort(); }
    // With no answer the attribute is an invalid QVariant, and toInt() makes that 0.
    int HttpStatus() const override { return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    // Qt turns an HTTP status such as 404 into an error too, so this can be true while HttpStatus
    // is not 0.
    bool Failed() const override { return reply_->error() != QNetworkReply::NoError; }
    QString ErrorString() const override { return reply_->errorString(); }
    // Reading empties the reply's buffer: a second call does not give the same bytes again.
    QByteArray Content() override { return reply_->readAll(); }

private:
    QNetworkAccessManager network_;
    QNetworkReply* reply_ = nullptr;  // owned by network_
};

class CModuleParts : public CQtParts {
public:
    CChartSurface* NewChartView(QWidget* parent) override { return new CChartView(parent); }

    QWidget* NewBarChart(const CBarChartData& data, const QString& objectName, QWidget* parent) override
    {
        auto* series = new QBarSeries;
        for (const CBarChartData::Set& s : data.sets) {
            auto* set = new QBarSet(s.name);
            set->setColor(s.colour);
            for (double value : s.values)
                *set << value;
            series->append(set);
        }
        auto* chart = new QChart;
        chart->setTitle(data.title);
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->setTitleText(data.categoryTitle);
        categories->append(data.categories);
        categories->setLabelsAngle(-90);
        auto* values = new QValueAxis;
        values->setTitleText(data.valueTitle);
        values->setLabelFormat(QStringLiteral("%d"));
        values->setRange(0, data.top);
        // Must follow setRange, whose end it moves out to a round tick value: a top of 87 becomes
        // 100.
        values->applyNiceNumbers();
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        // An axis can be attached only when the chart already holds both it and the series, hence
        // addSeries and addAxis first.
        series->attachAxis(categories);
        series->attachAxis(values);
        chart->legend()->setVisible(true);
        chart->legend()->setAlignment(Qt::AlignBottom);
        chart->setMargins(QMargins(2, 2, 2, 2));
        chart->setBackgroundRoundness(0);

        // The view takes the chart, which owns the series and axes, so deleting the view frees
        // them all.
        auto* view = new QChartView(chart, parent);
        view->setObjectName(objectName);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    bool HasPrinters() override { return !QPrinterInfo::availablePrinters().isEmpty(); }

    std::unique_ptr<CPrintTarget> ChoosePrinter(QWidget* parent, bool offerPageRange, bool landscape) override
    {
        auto target = std::make_unique<CPrinterTarget>();
        // As Save as PDF turns the page: the dialog shows it so.
        target->printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The dialog works on the target's own printer, so the choices made are already in the
        // target when it is returned.
        QPrintDialog dialog(&target->printer, parent);
        dialog.setObjectName(QStringLiteral("printDialog"));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (!offerPageRange)
            dialog.setMinMax(1, 1);  // which offers a range: turned off below
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, offerPageRange);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return target;
    }

    std::unique_ptr<CDownload> Get(const QUrl& url, const QString& userAgent, std::function<void()> finished) override
    {
        return std::make_unique<CNetworkDownload>(url, userAgent, std::move(finished));
    }
};

}  // namespace

// C linkage keeps the name unmangled, so that resolve() finds it by its plain text. The number is
// the one this module was compiled with, which is what makes the comparison in LoadQtParts
// meaningful.
extern "C" Q_DECL_EXPORT int FennickQtPartsInterface()
{
    return kQtPartsInterface;
}

extern "C" Q_DECL_EXPORT CQtParts* FennickQtParts()
{
    // Built at the first call and handed out by address: the caller must not delete it.
    static CModuleParts parts;
    return &parts;
}
