#include "diet/fooddetailsdlg.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QValueAxis>
#include <algorithm>

#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "data/strings.h"
#include "diet/fooddetails.h"

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QColor ToColor(CRgb c)
{
    return QColor(c.red, c.green, c.blue);
}

// The bars as text, for screen readers: the chart itself says nothing to them.
QString ComparisonText(const CFoodDetails& details)
{
    QStringList lines;
    for (size_t i = 0; i < details.categories.size(); ++i)
        lines << QObject::tr("%1: food %2 mg, ideal %3 mg")
                     .arg(Text(details.categories[i]))
                     .arg(details.foodBars[i])
                     .arg(details.idealBars[i]);
    return lines.join(QStringLiteral("; "));
}

}  // namespace

CFoodDetailsDlg::CFoodDetailsDlg(const CDataStore& store, int32_t foodId, QWidget* parent) : CDialogBase(parent)
{
    setObjectName(QStringLiteral("foodDetailsDialog"));
    setWindowTitle(tr("Food Details"));
    const CFoodDetails details = FoodDetails(store, foodId);

    auto* name = new QLabel(Text(details.name), this);
    name->setObjectName(QStringLiteral("foodName"));
    name->setWordWrap(true);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* source = new QLabel(Text(details.source), this);
    source->setObjectName(QStringLiteral("foodSource"));

    auto* rows = new CRowsModel(this);
    rows->SetHeaders({Text(StringResource(str::kNutrientHeading)), Text(StringResource(str::kValueHeading))});
    rows->SetRows(details.nutrients);
    nutrients_ = NewRowsList(rows, QStringLiteral("nutrientList"), tr("Nutrients"), this);

    // The comparison: one bar a series for each amino acid, side by side.
    auto* food = new QBarSet(Text(StringResource(str::kFoodSeries)));
    auto* ideal = new QBarSet(Text(StringResource(str::kIdealProteinSeries)));
    food->setColor(ToColor(SeriesColour(0, 2)));
    ideal->setColor(ToColor(SeriesColour(1, 2)));
    for (size_t i = 0; i < details.categories.size(); ++i) {
        *food << details.foodBars[i];
        *ideal << details.idealBars[i];
    }
    series_ = new QBarSeries;
    series_->append(food);
    series_->append(ideal);

    auto* chart = new QChart;
    chart->setTitle(Text(StringResource(str::kProteinChartTitle)));
    chart->addSeries(series_);
    auto* categories = new QBarCategoryAxis;
    categories->setTitleText(QString::fromLatin1(fooddetails::kCategoryAxis));
    for (const std::string& category : details.categories)
        categories->append(Text(category));
    categories->setLabelsAngle(-90);
    auto* values = new QValueAxis;
    values->setTitleText(Text(StringResource(str::kMilligramsAxis)));
    values->setLabelFormat(QStringLiteral("%d"));
    int highest = 0;
    for (const std::vector<int>* bars : {&details.foodBars, &details.idealBars})
        for (int bar : *bars)
            highest = std::max(highest, bar);
    values->setRange(0, highest > 0 ? highest * 1.1 : 10);
    values->applyNiceNumbers();
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series_->attachAxis(categories);
    series_->attachAxis(values);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);

    chart_ = new QChartView(chart, this);
    chart_->setObjectName(QStringLiteral("proteinChart"));
    chart_->setAccessibleName(chart->title());
    chart_->setAccessibleDescription(ComparisonText(details));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(360, 300);

    auto* completeness = new QLabel(Text(details.completeness), this);
    completeness->setObjectName(QStringLiteral("completeness"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CFoodDetailsDlg::accept);

    auto* body = new QHBoxLayout;
    body->addWidget(nutrients_, 2);
    body->addWidget(chart_, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(source);
    layout->addLayout(body, 1);
    layout->addWidget(completeness);
    layout->addWidget(buttons);
    resize(700, 480);
    ok->setFocus();
}

void CFoodDetailsDlg::resizeEvent(QResizeEvent* event)
{
    CDialogBase::resizeEvent(event);
    SizeNameValueColumns(nutrients_);
}
