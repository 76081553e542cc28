// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/fooddetailsdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>

#include "app/qtparts.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "data/strings.h"
#include "diet/fooddetails.h"

namespace {

// Fills a dialog once, in its constructor, from the CFoodDetails made for one food id. The name
// and source go into labels, the nutrients into a list, and the bars into a chart of two series,
// or a line of text takes the chart's place. Later only resizeEvent has work to do: it fits the
// list's columns to the new size. The widgets are children of the dialog and are deleted with it.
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
    // FoodDetails adds to all three vectors in the same turn of its loop, so the number of
    // categories bounds the two bar vectors as well.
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
    // For an unknown id all of this is empty, and the dialog still opens, with blank labels and no
    // rows.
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
    CBarChartData bars;
    bars.title = Text(StringResource(str::kProteinChartTitle));
    bars.categoryTitle = QString::fromLatin1(fooddetails::kCategoryAxis);
    bars.valueTitle = Text(StringResource(str::kMilligramsAxis));
    for (const std::string& category : details.categories)
        bars.categories << Text(category);
    // The order matters: the loop below puts the food's values into set 0 and the ideal ones into
    // set 1. Both value lists start empty.
    bars.sets = {{Text(StringResource(str::kFoodSeries)), ToColor(SeriesColour(0, 2)), {}},
                 {Text(StringResource(str::kIdealProteinSeries)), ToColor(SeriesColour(1, 2)), {}}};
    int highest = 0;
    for (size_t i = 0; i < details.categories.size(); ++i) {
        bars.sets[0].values << details.foodBars[i];
        bars.sets[1].values << details.idealBars[i];
        highest = std::max({highest, details.foodBars[i], details.idealBars[i]});
    }
    // Leaves a tenth of free space above the tallest bar: a highest value of 200 gives an axis to
    // about 220. Without bars the axis still gets a height of 10 instead of 0.
    bars.top = highest > 0 ? highest * 1.1 : 10;
    QString noChart;
    // Both branches set chart_ and use the same object name, so the size and layout code below
    // need not know which of the two was made.
    if (CQtParts* parts = QtParts(&noChart)) {
        chart_ = parts->NewBarChart(bars, QStringLiteral("proteinChart"), this);
        chart_->setAccessibleName(bars.title);
        // The bars are drawn, so their values are handed over as text too.
        chart_->setAccessibleDescription(ComparisonText(details));
    } else {
        chart_ = NewNoChartLine(noChart, QStringLiteral("proteinChart"), this);
    }
    chart_->setMinimumSize(360, 300);

    auto* completeness = new QLabel(Text(details.completeness), this);
    completeness->setObjectName(QStringLiteral("completeness"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CFoodDetailsDlg::accept);

    auto* body = new QHBoxLayout;
    // The list and the chart share the width 2 to 3.
    body->addWidget(nutrients_, 2);
    body->addWidget(chart_, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(source);
    layout->addLayout(body, 1);
    layout->addWidget(completeness);
    layout->addWidget(buttons);
    resize(700, 480);
    // With the focus on OK instead of the list, the keyboard can close the dialog at once.
    ok->setFocus();
}

// Uses nutrients_, which the constructor sets before it calls resize.
void CFoodDetailsDlg::resizeEvent(QResizeEvent* event)
{
    CDialogBase::resizeEvent(event);
    SizeNameValueColumns(nutrients_);
}
