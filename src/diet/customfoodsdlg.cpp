// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/customfoodsdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/combo.h"
#include "controls/labels.h"
#include "controls/look.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "data/strings.h"

namespace {
// Puts two dialogs over the custom food code: one turns a meal into a single food, the other edits
// foods through a name box and a two-column grid. In the second, each button handler hands the
// box's name, most also the cell texts, to the model, which decides what is stored and shown.
// ShowModel then refills the widgets from the model, so between steps they hold only text that is
// not committed yet. Refused stands between a commit and that refill: after a refusal the grid is
// left alone and the person can correct what was typed.
const QColor kLabelGrey(200, 200, 200);
const QColor kValueBlueGrey(204, 213, 227);

}  // namespace

// ---- Save Meal as Custom Food

CSaveMealDlg::CSaveMealDlg(CDataStore& store, const CMeal& meal, QWidget* parent)
    : CDialogBase(parent),
      store_(store),
      meal_(meal)
{
    setObjectName(QStringLiteral("saveMealDialog"));
    setWindowTitle(tr("Save Meal as Custom Food"));
    auto* label = new QLabel(tr("&Name:"), this);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setMinimumWidth(260);
    nameEdit_->setMaxLength(static_cast<int>(kMaxCustomFoodName));
    LabelControl(label, nameEdit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // OK reaches the override below, so the dialog closes only if that calls the base accept().
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveMealDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSaveMealDlg::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(nameEdit_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CSaveMealDlg::accept()
{
    // An empty name or a total too large keeps the dialog open.
    std::string tooLarge, noIdLeft;
    // An id other than 0 means the food was stored; after a failure saved_ is 0 again, which is
    // what SavedFood() then reports.
    saved_ = SaveMealAsCustomFood(store_, meal_, nameEdit_->text().toStdString(), &tooLarge, &noIdLeft);
    if (saved_) {
        CDialogBase::accept();
        return;
    }
    // An empty name sets neither string, so no message appears and the focus just returns to the
    // box.
    if (!tooLarge.empty())
        ShowMessageText(QString::fromStdString(StringResource(str::kSavedMealTooLarge, {tooLarge})), this);
    else if (!noIdLeft.empty())
        ShowMessageText(QString::fromStdString(noIdLeft), this);
    nameEdit_->setFocus();
}

// ---- Custom Foods

CCustomFoodsDlg::CCustomFoodsDlg(CQBDesktopApp& app, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store)
{
    setObjectName(QStringLiteral("customFoodsDialog"));
    setWindowTitle(tr("Custom Foods"));

    auto* nameLabel = new QLabel(tr("&Name:"), this);
    nameCombo_ = new QComboBox(this);
    nameCombo_->setObjectName(QStringLiteral("nameCombo"));
    nameCombo_->setEditable(true);
    // Enter would otherwise add the typed text as an item without a food id, and OnChosen reads
    // the id from the item.
    nameCombo_->setInsertPolicy(QComboBox::NoInsert);
    nameCombo_->setCompleter(nullptr);  // a typed name is a new food's, not completed to another
    nameCombo_->setMaxVisibleItems(20);
    // A long name does not widen the dialog: the box keeps its width, the
    // list elides, and the whole name is each item's tooltip.
    nameCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    nameCombo_->setMinimumContentsLength(24);
    nameCombo_->view()->setTextElideMode(Qt::ElideRight);
    nameCombo_->lineEdit()->setObjectName(QStringLiteral("nameEdit"));
    nameCombo_->lineEdit()->setMaxLength(static_cast<int>(kMaxCustomFoodName));
    LabelControl(nameLabel, nameCombo_);
    // The line edit is a widget of its own inside the combo box and takes the focus, so it needs
    // the accessible name as well.
    nameCombo_->lineEdit()->setAccessibleName(nameCombo_->accessibleName());
    auto* newButton = NamedButton(this, tr("Ne&w"), QStringLiteral("newButton"));

    cells_ = new QStandardItemModel(0, 2, this);
    cells_->setHorizontalHeaderLabels({tr("Field"), tr("Value")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("valueGrid"));
    grid_->setAccessibleName(tr("Nutrient values"));
    grid_->setModel(cells_);
    // A view does not own its delegates; the grid is passed as parent so that the delegate is
    // deleted with it.
    grid_->setItemDelegateForColumn(1, new CNumberDelegate(grid_));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    grid_->horizontalHeader()->resizeSection(1, 110);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any click, key press or change of the current cell opens an editor, so one is often still
    // open when a button is pressed. Values() reads it for that reason.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setTabKeyNavigation(false);
    ::ApplyListColours(grid_);

    auto* deleteButton = NamedButton(this, tr("&Delete"), QStringLiteral("deleteButton"));
    auto* doneButton = NamedButton(this, tr("D&one"), QStringLiteral("doneButton"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameCombo_, 1);
    nameRow->addWidget(newButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(deleteButton);
    buttons->addStretch(1);
    buttons->addWidget(doneButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(420, 470);

    // activated is sent for a person's choice only, so filling the combo in ShowModel does not
    // come back into OnChosen.
    connect(nameCombo_, &QComboBox::activated, this, &CCustomFoodsDlg::OnChosen);
    // textEdited is sent for typing but not for setText. When a chosen item replaces the box's
    // text, typedName_ therefore still holds what was typed before, which OnChosen needs.
    connect(nameCombo_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { typedName_ = text.toStdString(); });
    connect(newButton, &QPushButton::clicked, this, &CCustomFoodsDlg::OnNew);
    connect(deleteButton, &QPushButton::clicked, this, &CCustomFoodsDlg::OnDelete);
    connect(doneButton, &QPushButton::clicked, this, &CCustomFoodsDlg::OnDone);

    model_.Open();
    ShowModel();
}

void CCustomFoodsDlg::ShowModel()
{
    FillCombo(nameCombo_, model_.Names(), model_.ShownFood());
    for (int i = 0; i < nameCombo_->count(); ++i)
        nameCombo_->setItemData(i, nameCombo_->itemText(i), Qt::ToolTipRole);
    nameCombo_->setToolTip(QString::fromStdString(model_.NameText()));
    {
        // Set after the combo is filled, since selecting an item puts that item's text into the
        // box and the model's text must win.
        const QSignalBlocker blocker(nameCombo_);
        nameCombo_->setEditText(QString::fromStdString(model_.NameText()));
        nameCombo_->lineEdit()->setCursorPosition(0);  // a long name shows its start
    }
    nameCombo_->lineEdit()->setReadOnly(!model_.NameEditable());
    // If nothing is typed before the next choice, this is the name that counts as typed.
    typedName_ = model_.NameText();

    cells_->setRowCount(0);
    // Counts nutrient rows only: for key 0 the test below stops before the increment. Key 1 then
    // sees 0 and is blue-grey, key 2 sees 1 and is white.
    int valueRow = 0;
    for (const CListRow& row : model_.Rows()) {
        auto* label = new QStandardItem(QString::fromStdString(row.cells[0]));
        label->setEditable(false);
        label->setBackground(kLabelGrey);
        label->setForeground(QColor(Qt::black));
        auto* value = new QStandardItem(QString::fromStdString(row.cells[1]));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The weight on white, then the nutrients alternate, blue-grey first.
        const bool blueGrey = row.key > 0 && valueRow++ % 2 == 0;
        value->setBackground(blueGrey ? kValueBlueGrey : QColor(Qt::white));
        value->setForeground(QColor(Qt::black));
        // A screen reader hears the value as the cell's name, and its row's
        // label as what it describes; the label cell names the row.
        value->setAccessibleDescription(QString::fromStdString(row.cells[0]));
        cells_->appendRow({label, value});
    }
}

std::string CCustomFoodsDlg::NameText() const
{
    return nameCombo_->lineEdit()->text().toStdString();
}

// Gives one text for each grid row in the model's row order, the weight first, so that an index
// here is also the row a refusal returns. Though const, it can write an open editor's text into
// cells_; that editor is taken to belong to the current cell.
std::vector<std::string> CCustomFoodsDlg::Values() const
{
    // A cell still being edited counts with what it holds.
    for (auto* editor : grid_->findChildren<CNumberEdit*>(QStringLiteral("cellEditor")))
        if (editor->isVisible())
            grid_->itemDelegateForColumn(1)->setModelData(editor, cells_, grid_->currentIndex());
    std::vector<std::string> values;
    for (int row = 0; row < cells_->rowCount(); ++row)
        values.push_back(cells_->item(row, 1)->text().toStdString());
    return values;
}

bool CCustomFoodsDlg::Refused(int row)
{
    if (row == CCustomFoodsModel::kCommitted) {
        // A new food that could not be made (no id left) was not stored: the notice says why.
        if (app_.store.notices.empty())
            return false;
        app_.ShowNotices(this);
        return true;
    }
    const QModelIndex cell = cells_->index(row, 1);
    ShowMessageText(QString::fromStdString(StringResource(str::kCustomFoodValueTooLarge,
                                                          {cells_->index(row, 0).data().toString().toStdString()})),
                    this);
    // The refused row counts grid rows, so it leads straight to the cell. The cell is made current
    // before its editor opens, because Values() writes an open editor's text to the current index.
    grid_->setFocus();
    grid_->setCurrentIndex(cell);
    grid_->scrollTo(cell);
    grid_->edit(cell);
    return true;
}

void CCustomFoodsDlg::OnChosen(int index)
{
    const int32_t food = nameCombo_->itemData(index).toInt();
    // The name box already shows the chosen name: the text to commit is the
    // shown food's, or what was typed for a new one.
    const std::string typed = model_.ShownFood() ? model_.NameText() : typedName_;
    const int refused = model_.Choose(food, typed, Values());
    if (refused != CCustomFoodsModel::kCommitted) {
        // The drop-down goes back to the food whose values were refused.
        const QSignalBlocker blocker(nameCombo_);
        // With a new food under way ShownFood() is 0, no item is found and index -1 empties the
        // box. The text is therefore put back after the index, not before. The grid is not
        // refilled, so the refused value is still there to correct.
        nameCombo_->setCurrentIndex(nameCombo_->findData(model_.ShownFood()));
        nameCombo_->setEditText(QString::fromStdString(model_.ShownFood() ? model_.NameText() : typedName_));
        Refused(refused);
        return;
    }
    ShowModel();
}

void CCustomFoodsDlg::OnNew()
{
    // After a refusal the model still shows the same food, and leaving here keeps the typed texts.
    if (Refused(model_.New(NameText(), Values())))
        return;
    ShowModel();
    nameCombo_->lineEdit()->setFocus();
}

void CCustomFoodsDlg::OnDelete()
{
    // Kept from before the deletion: the question, the deletion and the status text must all mean
    // the same name, and ShowModel replaces the box's text in between.
    const std::string name = NameText();
    const std::string question = model_.DeleteQuestion(name);
    // An empty question means that no food matches, so there is nothing to confirm.
    if (question.empty())
        return;
    if (!app_.ConfirmDeleteText(QString::fromStdString(question), false))
        return;
    if (model_.Delete(name)) {
        ShowModel();
        // The status bar named the food while it was highlighted on the page.
        app_.SetStatusText(QString::fromStdString(StringResource(str::kCustomFoodDeleted, {name})));
    }
}

void CCustomFoodsDlg::OnDone()
{
    // Done commits like the other steps, and a refused value keeps the dialog open.
    if (Refused(model_.Commit(NameText(), Values())))
        return;
    accept();
}
