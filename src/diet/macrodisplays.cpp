// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/macrodisplays.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTreeView>

#include "app/qbdesktopapp.h"
#include "controls/piechartctrl.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "data/strings.h"

namespace {
// Shows either two pies or a details list, as the two pages of a stack. Each public call has
// model_ work out the content and then hands it to Draw, for the pies, or ShowDetails, for the
// list. Draw looks up the slots in the profile at each call and no content is kept here, so after
// a change of pie source the graphs must be drawn again. Both pages are filled whichever one is in
// front.
constexpr int kPiesPage = 0;
constexpr int kDetailsPage = 1;
}  // namespace

CMacroDisplays::CMacroDisplays(CQBDesktopApp& app, QWidget* parent) : QWidget(parent), app_(app), model_(app.store)
{
    setObjectName(QStringLiteral("macroDisplays"));

    auto* piesPage = new QWidget(this);
    auto* pieRow = new QHBoxLayout(piesPage);
    pieRow->setContentsMargins(0, 0, 0, 0);
    pieRow->setSpacing(6);
    const char* const names[] = {"leftPie", "rightPie"};
    const QString accessibleNames[] = {tr("Left pie"), tr("Right pie")};
    for (int slot = 0; slot < pie::kSlotCount; ++slot) {
        auto* pie = new CPieChartCtrl(piesPage);
        pie->setObjectName(QString::fromLatin1(names[slot]));
        pie->setAccessibleName(accessibleNames[slot]);
        pie->SetLegend(slot == 1);
        pieRow->addWidget(pie, 1);
        pies_[slot] = pie;
    }

    detailRows_ = new CRowsModel(this);
    details_ = NewRowsList(detailRows_, QStringLiteral("detailsList"), tr("Details"), this);
    // Needs detailRows_ and details_, so it comes after both are made.
    ShowDetails(CMacroDisplaysModel::EmptyDetails());

    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->insertWidget(kPiesPage, piesPage);
    stack_->insertWidget(kDetailsPage, details_);
    // The columns follow the list's own width: a hidden page of the stack
    // gets its width only when it is shown.
    details_->installEventFilter(this);
    // Comes after both pages are in the stack, as it selects one by index.
    SetMode(app_.store.profile.dietDisplay);
    // Until a food is highlighted its pie says what it is for.
    ShowHighlightedFood(0);
}

// A source may be set for no slot, one or both; with none, nothing is redrawn.
void CMacroDisplays::Draw(int source, const CPieContent& content)
{
    for (int slot : model_.SlotsShowing(source))
        pies_[slot]->SetPie(content.slices, QString::fromStdString(content.caption));
}

void CMacroDisplays::ShowHighlightedFood(int32_t foodId)
{
    Draw(pie::kSelectedItem, model_.HighlightedFoodPie(foodId));
}

void CMacroDisplays::DrawMealGraph(const CMeal& workingMeal)
{
    Draw(pie::kMeal, model_.MealPie(workingMeal));
}

void CMacroDisplays::DrawDayGraph(Time pageDate)
{
    Draw(pie::kDay, model_.DayPie(pageDate, DateTextStyle(app_.store.profile)));
}

void CMacroDisplays::DrawGoalGraph()
{
    Draw(pie::kGoals, model_.GoalPie());
}

void CMacroDisplays::FillDetailsForFood(int32_t foodId, double amount)
{
    ShowDetails(model_.DetailsForFood(foodId, amount));
}

void CMacroDisplays::FillDetailsForEntry(const CFoodEntry& entry)
{
    ShowDetails(model_.DetailsForEntry(entry));
}

void CMacroDisplays::ClearDetails()
{
    ShowDetails(CMacroDisplaysModel::EmptyDetails());
}

// Painting is off while headings, rows and column widths change, so no half-changed list is seen.
// The columns are sized last, with the new rows in place.
void CMacroDisplays::ShowDetails(const CDetailsList& list)
{
    details_->setUpdatesEnabled(false);
    detailRows_->SetHeaders(
        {QString::fromStdString(list.heading), QString::fromStdString(StringResource(str::kValueHeading))});
    detailRows_->SetRows(list.rows);
    SizeNameValueColumns(details_);
    details_->setUpdatesEnabled(true);
}

// Only 1 selects the details; any other value shows the pies, and Mode then gives 0.
void CMacroDisplays::SetMode(int dietDisplay)
{
    stack_->setCurrentIndex(dietDisplay == 1 ? kDetailsPage : kPiesPage);
}

int CMacroDisplays::Mode() const
{
    return stack_->currentIndex() == kDetailsPage ? 1 : 0;
}

// The event is only watched, never consumed: the base class's answer is returned so that the list
// still handles its own resize.
bool CMacroDisplays::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == details_ && event->type() == QEvent::Resize)
        SizeNameValueColumns(details_);
    return QWidget::eventFilter(watched, event);
}
