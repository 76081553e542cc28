// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/configuredisplaysdlg.h"

#include <QButtonGroup>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/labels.h"
#include "controls/look.h"
#include "controls/rowsmodel.h"
#include "data/datastore.h"
#include "diet/macrodisplaysmodel.h"

// Puts widgets around the model: a button or menu choice goes to the model, which returns the row
// to highlight, and ShowRows then refills the list and sets the buttons. The pie choices stay in
// the radio groups until accept passes them to the model and has it write everything into the
// store's profile. Cancel therefore leaves the profile as it was. The constructor fills the list
// last, because ShowRows needs the list and its buttons to exist.
CConfigureDisplaysDlg::CConfigureDisplaysDlg(CDataStore& store, QWidget* parent)
    : CDialogBase(parent),
      store_(store),
      model_(store)
{
    setObjectName(QStringLiteral("configureDisplaysDialog"));
    setWindowTitle(tr("Configure Displays"));

    // Two groups of the four sources, one for each pie.
    const QString sourceTexts[pie::kSourceCount] = {tr("Selected Item Graph"), tr("Meal Graph"), tr("Day Graph"),
                                                    tr("Daily Goals Graph")};
    // In the same order as the texts above: the index into both is also the source value. These
    // names are not translated, so a widget can be found in every language.
    const char* const sourceNames[pie::kSourceCount] = {"SelectedItem", "Meal", "Day", "DailyGoals"};
    auto* graphs = new QHBoxLayout;
    for (int slot = 0; slot < pie::kSlotCount; ++slot) {
        auto* group = new QGroupBox(tr("Macronutrient Graph %1").arg(slot + 1), this);
        group->setObjectName(QStringLiteral("graph%1Group").arg(slot + 1));
        auto* column = new QVBoxLayout(group);
        sources_[slot] = new QButtonGroup(this);
        for (int source = 0; source < pie::kSourceCount; ++source) {
            auto* radio = new QRadioButton(sourceTexts[source], group);
            radio->setObjectName(QStringLiteral("graph%1%2").arg(slot + 1).arg(QLatin1String(sourceNames[source])));
            radio->setAccessibleName(AccessibleText(sourceTexts[source]));
            radio->setAccessibleDescription(group->title());
            // The source is the button's id, so checkedId() gives it back in accept. Ids given
            // here are 0 or more, which keeps them apart from the -1 for no button checked.
            sources_[slot]->addButton(radio, source);
            column->addWidget(radio);
        }
        // A stored source without a button leaves the whole group unchecked; accept then skips
        // that slot and the stored value is kept.
        if (QAbstractButton* current = sources_[slot]->button(model_.Source(slot)))
            current->setChecked(true);
        graphs->addWidget(group);
    }

    auto* detailsGroup = new QGroupBox(tr("Selected Item Details List"), this);
    detailsGroup->setObjectName(QStringLiteral("detailsGroup"));
    rows_ = new CRowsModel(this);
    list_ = new QListView(detailsGroup);
    list_->setObjectName(QStringLiteral("detailNutrients"));
    list_->setAccessibleName(AccessibleText(detailsGroup->title()));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);
    // Must come before the connection to selectionModel() below: setting a model gives the view a
    // new selection model.
    list_->setModel(rows_);
    list_->installEventFilter(this);
    ::ApplyListColours(list_);
    // Covers moves made in the list itself, by mouse or arrow keys, which do not pass through
    // ShowRows.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CConfigureDisplaysDlg::UpdateButtons);

    const auto makeButton = [&](const QString& text, const char* name) {
        return NamedButton(detailsGroup, text, QString::fromLatin1(name));
    };
    add_ = makeButton(tr("&Add"), "addNutrient");
    remove_ = makeButton(tr("&Remove"), "removeNutrient");
    up_ = makeButton(tr("&Up"), "moveNutrientUp");
    down_ = makeButton(tr("&Down"), "moveNutrientDown");
    connect(add_, &QPushButton::clicked, this, &CConfigureDisplaysDlg::ShowAddMenu);
    // With no row highlighted the model gets -1 and changes nothing; the same holds for the two
    // moves below.
    connect(remove_, &QPushButton::clicked, this, [this] { ShowRows(model_.Remove(HighlightedRow())); });
    connect(up_, &QPushButton::clicked, this, [this] { ShowRows(model_.MoveUp(HighlightedRow())); });
    connect(down_, &QPushButton::clicked, this, [this] { ShowRows(model_.MoveDown(HighlightedRow())); });

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("nutrientMenu"));
    for (const CChoice& choice : model_.MenuChoices()) {
        QAction* action = menu_->addAction(QString::fromStdString(choice.text));
        // The nutrient's number travels with the action, so the handler below needs neither the
        // text nor the position in the menu.
        action->setData(choice.id);
    }
    connect(menu_, &QMenu::triggered, this, [this](QAction* action) { ShowRows(model_.Add(action->data().toInt())); });

    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* button : {add_, remove_, up_, down_})
        buttonColumn->addWidget(button);
    buttonColumn->addStretch(1);
    auto* detailsRow = new QHBoxLayout(detailsGroup);
    detailsRow->addWidget(list_, 1);
    detailsRow->addLayout(buttonColumn);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("dialogButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Goes to the override below, which stores the settings before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &CConfigureDisplaysDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CConfigureDisplaysDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(graphs);
    layout->addWidget(detailsGroup, 1);
    layout->addWidget(buttons);
    resize(440, 400);

    // Starts with no row asked for; the call also sets the first state of Remove, Up and Down.
    ShowRows(-1);
}

void CConfigureDisplaysDlg::ShowAddMenu()
{
    // At the mouse when the mouse pressed the button; from the keyboard, below it.
    const bool byMouse = add_->underMouse();
    // popup() returns at once; the choice arrives later through the menu's triggered signal.
    menu_->popup(byMouse ? QCursor::pos() : add_->mapToGlobal(QPoint(0, add_->height())));
}

// The current item of a view can be unselected, as after Ctrl+click on it. It then counts as no
// row, so the buttons never act on a row that is not shown as highlighted.
int CConfigureDisplaysDlg::HighlightedRow() const
{
    const QModelIndex current = list_->currentIndex();
    return current.isValid() && list_->selectionModel()->isSelected(current) ? current.row() : -1;
}

void CConfigureDisplaysDlg::ShowRows(int highlighted)
{
    rows_->SetRows(model_.Rows());
    if (highlighted >= 0 && highlighted < rows_->rowCount())
        list_->setCurrentIndex(rows_->index(highlighted, 0));
    // Called even if the current row keeps its number, as its neighbours may have changed:
    // removing row 0 of two leaves row 0 highlighted, but Down must now be disabled.
    UpdateButtons();
}

void CConfigureDisplaysDlg::UpdateButtons()
{
    const CDetailButtons state = model_.Buttons(HighlightedRow());
    remove_->setEnabled(state.remove);
    up_->setEnabled(state.up);
    down_->setEnabled(state.down);
}

bool CConfigureDisplaysDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Delete on the list removes the highlighted nutrient, as "Remove" does.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && remove_->isEnabled()) {
        // Takes the same path as a press of the button. With Remove disabled the key is passed on
        // to the base class instead.
        remove_->click();
        return true;
    }
    return CDialogBase::eventFilter(watched, event);
}

void CConfigureDisplaysDlg::accept()
{
    // Read at OK, not from clicks: a screen reader's Toggle checks a button
    // without clicking it.
    for (int slot = 0; slot < pie::kSlotCount; ++slot)
        if (const int source = sources_[slot]->checkedId(); source >= 0)
            model_.SetSource(slot, source);
    // Before the base accept, so that whoever waits for the dialog to close finds the new settings
    // in the profile.
    model_.Apply(store_.profile);
    CDialogBase::accept();
}
