// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/copymealdlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "controls/datetimepickers.h"
#include "controls/labels.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "data/strings.h"
#include "diet/dietmodel.h"

// Lets the user pick one earlier meal: the upper list has a row for each, keyed by its day, and
// the lower one shows the foods of the current row. A change of row runs ShowEntries, which asks
// ChosenDay for the key, refills the lower list and enables or disables Copy. The dialog copies
// nothing itself; ChosenDay tells the caller which day was picked. The model is kept by reference
// and must outlive the dialog.
CCopyMealDlg::CCopyMealDlg(const CDietModel& model, const CDateTextStyle& style, QWidget* parent)
    : CDialogBase(parent),
      model_(model)
{
    setObjectName(QStringLiteral("copyMealDialog"));
    // The meal kind serves as an index into MealNames, so the two must stay in step.
    const QString mealName = QString::fromStdString(CDietModel::MealNames()[model.MealKind()].text);
    setWindowTitle(tr("Copy a Previous Meal"));

    auto* mealsLabel = new QLabel(tr("&Earlier meals (%1):").arg(mealName), this);
    mealRows_ = new CRowsModel(this);
    mealRows_->SetHeaders({tr("Date"), tr("Energy (kcal)"), tr("Foods")});
    mealRows_->SetRows(model.EarlierMeals(style));
    meals_ = NewRowsList(mealRows_, QStringLiteral("earlierMealsList"), QString(), this);
    LabelControl(mealsLabel, meals_);
    // The longest long date there is, so no date is cut short.
    const QFontMetrics metrics(meals_->font());
    meals_->header()->resizeSection(0, LongDateWidth(meals_) + 16);
    meals_->header()->resizeSection(1, metrics.horizontalAdvance(tr("Energy (kcal)")) + 16);

    auto* entriesLabel = new QLabel(tr("&Foods of the meal chosen:"), this);
    entryRows_ = new CRowsModel(this);
    entryRows_->SetHeaders({tr("Food")});
    entries_ = NewRowsList(entryRows_, QStringLiteral("earlierEntriesList"), QString(), this);
    entries_->setHeaderHidden(true);
    // The lower list is for reading: a meal is copied as a whole.
    entries_->setSelectionMode(QAbstractItemView::NoSelection);
    LabelControl(entriesLabel, entries_);

    auto* empty = new QLabel(QString::fromStdString(StringResource(str::kNoEarlierMeal)), this);
    empty->setObjectName(QStringLiteral("noEarlierMealLabel"));
    empty->setWordWrap(true);
    empty->setVisible(mealRows_->rowCount() == 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setText(tr("&Copy"));
    // Set apart from the text, which carries the "&" of the shortcut key.
    okButton_->setAccessibleName(tr("Copy"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CCopyMealDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCopyMealDlg::reject);
    connect(meals_->selectionModel(), &QItemSelectionModel::currentChanged, this, &CCopyMealDlg::ShowEntries);
    // Enter or a double click on a meal accepts it at once, without the Copy button.
    connect(meals_, &QTreeView::activated, this, &CCopyMealDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mealsLabel);
    layout->addWidget(meals_, 3);
    layout->addWidget(empty);
    layout->addWidget(entriesLabel);
    layout->addWidget(entries_, 2);
    layout->addWidget(buttons);
    resize(560, 420);

    if (mealRows_->rowCount() > 0)
        meals_->setCurrentIndex(mealRows_->index(0, 0));
    // Needed for an empty list: no row becomes current there, so no signal would disable Copy.
    ShowEntries();
}

// Column 0 carries the day key. 0 stands for no choice, so it cannot serve as a real key here.
Time CCopyMealDlg::ChosenDay() const
{
    const QModelIndex current = meals_->currentIndex();
    return current.isValid() ? static_cast<Time>(mealRows_->Key(current.row(), 0)) : 0;
}

void CCopyMealDlg::ShowEntries()
{
    const Time day = ChosenDay();
    entryRows_->SetRows(day ? model_.EarlierMealEntries(day) : CListRows{});
    okButton_->setEnabled(day != 0);
}
