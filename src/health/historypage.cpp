// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/historypage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/labels.h"
#include "diet/fooddetailsdlg.h"
#include "health/choosecolumnsdlg.h"
#include "health/daytree.h"

// Shows the days as a tree and turns selection, buttons and header clicks into calls on the model,
// which does the work on the store. LoadPage and the handlers for sorting and columns go through
// Rebuild, which asks the model for fresh headers and day rows; the tree fetches what lies below a
// row through a callback. A deletion refreshes all pages instead. UpdateSelection follows each
// change of row and each rebuild, keeping the Delete button and the status text in step.
CHistoryPage::CHistoryPage(CQBDesktopApp& app, QWidget* parent)
    : CPage(app, QStringLiteral("History"), parent),
      model_(app.store, app.daySort)
{
    setObjectName(QStringLiteral("historyPage"));
    tree_ = new CDayTree(this, QStringLiteral("historyList"), tr("Meals"),
                         [this]() -> CColumnLayout& { return model_.Layout(); });
    tree_->SetChildren([this](const CTreeKey& key) { return model_.Children(key); });
    delete_ = NamedButton(this, tr("&Delete..."), QStringLiteral("deleteButton"), true);
    columns_ = NamedButton(this, tr("&Columns..."), QStringLiteral("columnsButton"), true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(delete_);
    buttons->addWidget(columns_);
    buttons->addStretch(1);
    PageLayout()->addWidget(tree_->View(), 1);
    PageLayout()->addLayout(buttons);
    setFocusProxy(tree_->View());

    connect(tree_, &CDayTree::currentChanged, this, &CHistoryPage::UpdateSelection);
    connect(tree_, &CDayTree::activated, this, &CHistoryPage::OnDetails);
    connect(tree_, &CDayTree::deletePressed, this, &CHistoryPage::OnDelete);
    connect(tree_, &CDayTree::dateClicked, this, &CHistoryPage::OnDateClicked);
    connect(delete_, &QPushButton::clicked, this, &CHistoryPage::OnDelete);
    connect(columns_, &QPushButton::clicked, this, &CHistoryPage::OnColumns);

    // Newest first from the start, for every page that lists days.
    SortDaysAsShown(app.store, app.daySort);
    UpdateSelection();
}

void CHistoryPage::LoadPage()
{
    Rebuild();
}

void CHistoryPage::Rebuild()
{
    CTreeRows rows = model_.Rows(listAsOf_ != 0 ? listAsOf_ : CurrentTime());
    tree_->Show(model_.Headers(), std::move(rows), App().daySort.ascending);
    // New rows can leave another row current, or none, so the button and status text are worked
    // out again.
    UpdateSelection();
}

void CHistoryPage::UpdateSelection()
{
    CTreeKey key;
    const bool chosen = tree_->Current(key);
    delete_->setEnabled(chosen && model_.CanDelete(key));
    // The status bar belongs to the whole application. A hidden page can be rebuilt by a deletion
    // elsewhere and must not overwrite the visible page's text.
    if (isVisible())
        App().SetStatusText(chosen ? QString::fromStdString(model_.StatusText(key)) : QString());
}

void CHistoryPage::OnDelete()
{
    CTreeKey key;
    // The Delete key arrives here too, past the disabled button, so the row is checked again.
    if (!tree_->Current(key) || !model_.CanDelete(key))
        return;
    if (!App().ConfirmDelete(model_.DeleteQuestion(key), false))
        return;
    model_.Delete(key);
    // Every page shows the change at once; this one rebuilds with them.
    App().RefreshAllPages();
}

void CHistoryPage::OnColumns()
{
    auto* dialog = new CChooseColumnsDlg(App().store, CColumnChooser::Kind::Nutrients,
                                         App().store.profile.historyColumns.columns, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the result is handled here; Cancel leaves the columns alone.
    // Deletion on close is deferred, so the dialog still exists when this runs.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        model_.SetColumns(dialog->Columns());
        Rebuild();
    });
    dialog->open();
}

void CHistoryPage::OnDetails()
{
    CTreeKey key;
    if (!tree_->Current(key))
        return;
    const int32_t food = model_.FoodOf(key);
    // Rows without a food give -1, so activating a day or a meal opens nothing.
    if (food < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* dialog = new CFoodDetailsDlg(App().store, food, this);
    QApplication::restoreOverrideCursor();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CHistoryPage::OnDateClicked()
{
    model_.SortByDate();
    Rebuild();
}
