// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/foodfinderdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "controls/combo.h"
#include "controls/labels.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "data/strings.h"
#include "diet/fooddetailsdlg.h"

namespace {
// Lets the person choose two nutrients, each high or low, and lists the foods in the order in
// which the model ranks them. The constructor builds the controls from the model's choices and
// defaults, but ranks nothing yet. Find reads both criteria from the controls, has model_ rank the
// foods, and copies its headings and rows into rows_, which the list shows. A double-click or
// Enter on a row opens the details of that food, found by the key of the row.
constexpr int kNameWidth = 320;
constexpr int kValueWidth = 112;
}  // namespace

CFoodFinderDlg::CFoodFinderDlg(const CDataStore& store, QWidget* parent)
    : CDialogBase(parent),
      store_(store),
      model_(store)
{
    setObjectName(QStringLiteral("foodFinderDialog"));
    setWindowTitle(tr("Food Finder"));

    auto* sortBy = new QGroupBox(tr("Sort Foods By:"), this);
    sortBy->setObjectName(QStringLiteral("sortFoodsBy"));
    auto* grid = new QGridLayout(sortBy);
    const CChoices choices = model_.NutrientChoices();
    const QString criterionNames[] = {tr("First nutrient"), tr("Second nutrient")};
    // One turn builds one criterion's row of the grid. Object names count from 1 and the arrays
    // from 0, so "high1" is high_[0].
    for (int c = 0; c < 2; ++c) {
        const CFinderCriterion initial = model_.DefaultCriterion(c);
        high_[c] = new QRadioButton(tr("High"), sortBy);
        low_[c] = new QRadioButton(tr("Low"), sortBy);
        high_[c]->setObjectName(QStringLiteral("high%1").arg(c + 1));
        low_[c]->setObjectName(QStringLiteral("low%1").arg(c + 1));
        high_[c]->setAccessibleName(tr("High"));
        low_[c]->setAccessibleName(tr("Low"));
        // All four radio buttons have the same parent, and Qt would let only one of them be
        // checked. A group for each criterion keeps the two choices apart.
        auto* direction = new QButtonGroup(this);
        direction->addButton(high_[c]);
        direction->addButton(low_[c]);
        (initial.high ? high_[c] : low_[c])->setChecked(true);

        nutrients_[c] = new QComboBox(sortBy);
        nutrients_[c]->setObjectName(QStringLiteral("nutrient%1").arg(c + 1));
        nutrients_[c]->setAccessibleName(criterionNames[c]);
        nutrients_[c]->setAccessibleDescription(criterionNames[c]);  // read where the name is the value
        nutrients_[c]->setMaxVisibleItems(20);
        nutrients_[c]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        FillCombo(nutrients_[c], choices, initial.number);
        for (QWidget* w : {static_cast<QWidget*>(high_[c]), static_cast<QWidget*>(low_[c])})
            w->setAccessibleDescription(criterionNames[c]);

        grid->addWidget(high_[c], c, 0);
        grid->addWidget(low_[c], c, 1);
        grid->addWidget(nutrients_[c], c, 2);
    }
    find_ = new QPushButton(tr("Find"), sortBy);
    find_->setObjectName(QStringLiteral("findButton"));
    find_->setAccessibleName(tr("Find"));
    // Enter presses this button from most places in the dialog; eventFilter makes the exception
    // for the list.
    find_->setDefault(true);
    grid->addWidget(find_, 0, 3, 2, 1, Qt::AlignVCenter);
    // The empty column 4 takes the spare width, so the controls stay together on the left.
    grid->setColumnStretch(4, 1);
    connect(find_, &QPushButton::clicked, this, &CFoodFinderDlg::Find);

    rows_ = new CRowsModel(this);
    // The list has its three columns from the start; the two nutrient headings stay blank until
    // Find knows them.
    rows_->SetHeaders({QString::fromStdString(StringResource(str::kNameHeading)), QString(), QString()});
    results_ = NewRowsList(rows_, QStringLiteral("foundFoods"), tr("Foods found"), this);
    // Otherwise the last column would fill the rest of the list and ignore kValueWidth.
    results_->header()->setStretchLastSection(false);
    connect(results_, &QTreeView::doubleClicked, this, &CFoodFinderDlg::ShowDetails);
    results_->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    // Buttons in a dialog are auto-default in Qt, so OK would take Enter over from Find whenever
    // it had the focus.
    ok->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFoodFinderDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sortBy);
    layout->addWidget(results_, 1);
    layout->addWidget(buttons);
    resize(kNameWidth + 2 * kValueWidth + 60, 460);
}

// Asking high_ is enough: in each group exactly one of the two buttons is checked.
CFinderCriterion CFoodFinderDlg::Criterion(int c) const
{
    return CFinderCriterion{SelectedId(nutrients_[c], 0), high_[c]->isChecked()};
}

void CFoodFinderDlg::Find()
{
    // Override cursors stack up, so this one needs the matching restore at the end; a return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.Find(Criterion(0), Criterion(1));
    // Must come after the model's Find, which stores the criteria that the headings are made from.
    const std::vector<std::string> headers = model_.Headers();
    QStringList texts;
    for (const std::string& header : headers)
        texts << QString::fromStdString(header);
    // Holds back painting, so that the new headings, rows and widths appear together.
    results_->setUpdatesEnabled(false);
    rows_->SetHeaders(texts);
    rows_->SetRows(model_.Rows());
    results_->setColumnWidth(0, kNameWidth);
    results_->setColumnWidth(1, kValueWidth);
    results_->setColumnWidth(2, kValueWidth);
    results_->setUpdatesEnabled(true);
    // Makes the best food the current one, so that Enter opens it right away. An empty list has no
    // row to choose.
    if (rows_->rowCount() > 0)
        results_->setCurrentIndex(rows_->index(0, 0));
    QApplication::restoreOverrideCursor();
}

bool CFoodFinderDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a found food shows it; it must not reach "Find", the default
    // button, which would rank the list anew under the person's eyes.
    if (watched == results_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Covers the main and the keypad key. With no current row the key is passed on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && results_->currentIndex().isValid()) {
            ShowDetails(results_->currentIndex());
            return true;
        }
    }
    return CDialogBase::eventFilter(watched, event);
}

void CFoodFinderDlg::ShowDetails(const QModelIndex& index)
{
    // A ranked food's full profile, as a double-click shows it on the Diet page.
    const int64_t id = rows_->Key(index.row());
    // A negative key stands for no food, so there is nothing to open.
    if (id < 0)
        return;
    auto* details = new CFoodDetailsDlg(store_, static_cast<int32_t>(id), this);
    // Each call makes a new dialog. Without this, closed ones would pile up as children until the
    // finder itself is deleted.
    details->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once while the details stay open, which is why they can't live on the stack.
    details->open();
}
