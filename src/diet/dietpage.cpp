// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/dietpage.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/clearbutton.h"
#include "controls/combo.h"
#include "controls/datetimepickers.h"
#include "controls/labels.h"
#include "controls/look.h"
#include "controls/numberedit.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "controls/textrowdelegate.h"
#include "data/datetext.h"
#include "data/strings.h"
#include "diet/configuredisplaysdlg.h"
#include "diet/copymealdlg.h"
#include "diet/customfoodsdlg.h"
#include "diet/fooddetailsdlg.h"
#include "diet/foodlistmodel.h"
#include "diet/macrodisplays.h"

namespace {
// Names measured to size the food list's column: the longest by bytes.
constexpr size_t kMeasuredNames = 24;

// The standard strings are read as UTF-8, which matches the toStdString calls that carry control
// text back to the model.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A one-column list without a header: the food list and the meal list.
QTreeView* MakeList(QAbstractItemModel* model, const QString& name, const QString& accessibleName, QWidget* parent)
{
    QTreeView* list = NewRowsList(model, name, accessibleName, parent);
    list->setItemDelegate(new CTextRowDelegate(list));
    list->setHeaderHidden(true);
    // A stretched last section would override the width FitColumn sets. With stretching off, the
    // single column may be wider than the viewport and scroll sideways.
    list->header()->setStretchLastSection(false);
    return list;
}

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // Holding the arrow down emits clicked repeatedly, and each click runs OnSpin for one more
    // step.
    button->setAutoRepeat(true);
    button->setFixedSize(18, 12);
    button->setFocusPolicy(Qt::NoFocus);  // Up and Down in the amount box do the same
    return button;
}

// True for the main Return key and the keypad Enter, unless Alt is held. Shift and Ctrl do not
// rule a key out, so eventFilter has to test for Shift+Enter before it handles a plain Enter.
bool IsEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::AltModifier);
}

// Selects a row of a list without its selection signals reaching the page.
void SelectRowSilently(QTreeView* list, int row)
{
    // The view listens to the same selection model, so the block keeps these signals from the list
    // itself as well. Callers must do by hand whatever the page's highlight handlers would have
    // done.
    const QSignalBlocker blocker(list->selectionModel());
    // A negative row stands for no row: the selection and the current index are both dropped.
    if (row < 0) {
        list->selectionModel()->clear();
        return;
    }
    const QModelIndex index = list->model()->index(row, 0);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(index);
}

// The list laid out now, the scroll bars that came or went with its rows
// placed, and the paints that asks for joined to the next one: else the
// list's delayed layout runs after the paint and paints them a second time.
void SettleNow(QTreeView* list)
{
    list->doItemsLayout();
    // The layout above can post further events, so the order matters: lay out, then deliver the
    // list's own layout request, then the repaints queued by both. The null receiver in the last
    // call delivers those repaints for every widget, not just for the list.
    QCoreApplication::sendPostedEvents(list, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

// The column as wide as the widest of the texts plus `extra`, and at least
// as wide as the list less `less`; the list laid out at once. The header's
// signals are held: the list's own answer to them lays it out again on a
// timer and paints it a second time after the first.
void FitColumn(QTreeView* list, int widest, int extra, int less)
{
    // With extra 20 and less 20 in a viewport 300 wide, a widest text of 150 gives max(170, 280) =
    // 280, so short names still fill the list. A widest text of 400 gives 420, and the list
    // scrolls sideways.
    const int width = std::max(widest + extra, list->viewport()->width() - less);
    if (list->columnWidth(0) != width) {
        const QSignalBlocker blocker(list->header());
        list->header()->resizeSection(0, width);
    }
    // Needed even when the width stays the same, because the rows may have changed; and after a
    // resize the list has not heard of it, as the header was blocked.
    list->doItemsLayout();
}
}  // namespace

// The order of the steps matters. BuildControls creates the widgets that the later steps use, and
// it fills and checks them before Connect, so the starting values do not run the page's handlers.
// The meal and the profile's settings are not shown here; LoadPage does that later. The focus
// proxy sends focus given to the page to the search box.
CDietPage::CDietPage(CQBDesktopApp& app, QWidget* parent)
    : CPage(app, QStringLiteral("Diet"), parent),
      model_(app.store)
{
    setObjectName(QStringLiteral("dietPage"));
    BuildControls();
    LayOut();
    Connect();
    SetTabOrder();
    setFocusProxy(searchEdit_);
    UpdateControls();
}

void CDietPage::BuildControls()
{
    customFoods_ = NamedRadio(this, tr("C&ustom Foods"), QStringLiteral("customFoodsRadio"));
    recentFoods_ = NamedRadio(this, tr("Re&cent Foods"), QStringLiteral("recentFoodsRadio"));
    allFoods_ = NamedRadio(this, tr("A&ll Foods"), QStringLiteral("allFoodsRadio"));
    allFoods_->setChecked(true);

    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("searchEdit"));
    searchEdit_->setAccessibleName(tr("Search text"));
    searchEdit_->setPlaceholderText(tr("Food name"));
    AddClearButton(searchEdit_);
    searchButton_ = NamedButton(this, tr("&Search"), QStringLiteral("searchButton"));

    groupCombo_ = new QComboBox(this);
    groupCombo_->setObjectName(QStringLiteral("groupCombo"));
    groupCombo_->setAccessibleName(tr("Food group"));
    groupCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    groupCombo_->setMinimumContentsLength(12);
    groupCombo_->setMaxVisibleItems(20);
    const CChoices groups = model_.FoodGroups();
    // The first group is the one selected at the start; kAllGroups stands in as the selected id
    // when the model has no groups, since front() on an empty list is undefined.
    FillCombo(groupCombo_, groups, groups.empty() ? CDietModel::kAllGroups : groups.front().id);

    foods_ = new CFoodListModel(App().store, this);
    foodList_ = MakeList(foods_, QStringLiteral("foodList"), tr("Foods"), this);

    amountEdit_ = new CNumberEdit(this);
    amountEdit_->setObjectName(QStringLiteral("amountEdit"));
    amountEdit_->setAccessibleName(tr("Amount"));
    amountEdit_->setFixedWidth(56);
    // The filter lets eventFilter turn Up and Down in this box into steps, and Enter into an add.
    amountEdit_->installEventFilter(this);
    spinUp_ = MakeArrow(this, Qt::UpArrow, QStringLiteral("amountUpButton"), tr("A quarter more"));
    spinDown_ = MakeArrow(this, Qt::DownArrow, QStringLiteral("amountDownButton"), tr("A quarter less"));
    timesLabel_ = new QLabel(QStringLiteral("x"), this);
    unitCombo_ = new QComboBox(this);
    unitCombo_->setObjectName(QStringLiteral("unitCombo"));
    unitCombo_->setAccessibleName(tr("Serving unit"));
    unitCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    unitCombo_->setMinimumContentsLength(8);
    addButton_ = NamedButton(this, tr("&Add >>"), QStringLiteral("addButton"));
    // A click adds and leaves the focus in the food list, so the person goes
    // on choosing there (and the list is not redrawn as it loses the focus);
    // Tab still reaches the button.
    addButton_->setFocusPolicy(Qt::TabFocus);
    defineFoodsButton_ = NamedButton(this, tr("&Define foods..."), QStringLiteral("defineFoodsButton"));

    mealCombo_ = new QComboBox(this);
    mealCombo_->setObjectName(QStringLiteral("mealCombo"));
    mealCombo_->setAccessibleName(tr("Meal name"));
    FillCombo(mealCombo_, CDietModel::MealNames(), 0);
    datePicker_ = new CDatePicker(true, this);
    datePicker_->setObjectName(QStringLiteral("mealDate"));
    datePicker_->setAccessibleName(tr("Meal date"));
    timePicker_ = new CTimePicker(this);
    timePicker_->setObjectName(QStringLiteral("mealTime"));
    timePicker_->setAccessibleName(tr("Meal time"));

    // The key of a row is the entry's position in the working meal. Code that goes from a row to
    // an entry uses Key, and code that goes back uses RowOf; the row number itself is not used as
    // a position.
    entries_ = new CRowsModel(this);
    mealList_ = MakeList(entries_, QStringLiteral("mealList"), tr("Meal entries"), this);
    mealList_->installEventFilter(this);
    copyMealButton_ = NamedButton(this, tr("Co&py a previous meal..."), QStringLiteral("copyMealButton"));
    // Alt+V opens the View menu.
    saveCustomButton_ = NamedButton(this, tr("Save as custo&m food..."), QStringLiteral("saveAsCustomFoodButton"));
    removeButton_ = NamedButton(this, tr("&Remove"), QStringLiteral("removeButton"));

    displays_ = new CMacroDisplays(App(), this);
    graphsRadio_ = NamedRadio(this, tr("Macronutrient Graphs"), QStringLiteral("graphsRadio"));
    detailsRadio_ = NamedRadio(this, tr("Details List"), QStringLiteral("detailsRadio"));
    displayButton_ = NamedButton(this, tr("D&isplay..."), QStringLiteral("displayButton"));

    // Drop-downs are named by their value on some platforms: the description
    // tells what each one is for.
    for (QWidget* w :
         {static_cast<QWidget*>(groupCombo_), static_cast<QWidget*>(unitCombo_), static_cast<QWidget*>(mealCombo_)})
        w->setAccessibleDescription(w->accessibleName());

    // Food Details from the keyboard (Ctrl+I, Shift+Enter) and from a
    // context menu, as well as by a double-click.
    for (QTreeView* list : {foodList_, mealList_}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& at) { OnListMenu(list, at); });
    }

    // Two separate choices: what the food list shows, and what the display shows.
    auto* sources = new QButtonGroup(this);
    // Radio buttons under one parent exclude each other by default, so without two groups choosing
    // a display mode would uncheck the food source.
    for (QRadioButton* radio : {customFoods_, recentFoods_, allFoods_})
        sources->addButton(radio);
    auto* modes = new QButtonGroup(this);
    modes->addButton(graphsRadio_);
    modes->addButton(detailsRadio_);

    // These four join the amount box and the meal list, which got the filter above. eventFilter
    // compares against these six widgets, so a new key there also needs its widget to have the
    // filter installed.
    for (QWidget* w : {static_cast<QWidget*>(searchEdit_), static_cast<QWidget*>(groupCombo_),
                       static_cast<QWidget*>(foodList_), static_cast<QWidget*>(unitCombo_)})
        w->installEventFilter(this);
}

// Builds two columns side by side, the food finder on the left and the meal on the right, with
// stretch 9 to 11. Out of 1000 pixels left for both they get about 450 and 550, as far as their
// minimum sizes allow.
void CDietPage::LayOut()
{
    titleLabel()->hide();  // the page needs the room; the navigation pane names it
    QVBoxLayout* page = PageLayout();
    page->setContentsMargins(6, 6, 6, 4);
    page->setSpacing(4);

    auto* finder = new QVBoxLayout;
    finder->setSpacing(4);
    auto* sources = new QHBoxLayout;
    sources->setSpacing(2);
    sources->addWidget(customFoods_);
    sources->addWidget(recentFoods_);
    sources->addWidget(allFoods_);
    sources->addStretch(1);
    finder->addLayout(sources);
    auto* search = new QHBoxLayout;
    search->addWidget(searchEdit_, 1);
    search->addWidget(searchButton_);
    finder->addLayout(search);
    finder->addWidget(groupCombo_);
    // The one stretched item in this column, so the list takes the spare height while the rows of
    // controls keep theirs.
    finder->addWidget(foodList_, 1);
    auto* amount = new QHBoxLayout;
    amount->setSpacing(3);
    amount->addWidget(amountEdit_);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(spinUp_);
    arrows->addWidget(spinDown_);
    amount->addLayout(arrows);
    amount->addWidget(timesLabel_);
    amount->addWidget(unitCombo_, 1);
    amount->addSpacing(3);
    amount->addWidget(addButton_);
    finder->addLayout(amount);
    // The two ways to custom foods sit together.
    auto* customButtons = new QHBoxLayout;
    customButtons->addWidget(defineFoodsButton_);
    customButtons->addWidget(saveCustomButton_);
    customButtons->addStretch(1);
    finder->addLayout(customButtons);

    auto* mealBox = new QGroupBox(tr("Meal"), this);
    mealBox->setObjectName(QStringLiteral("mealGroup"));
    auto* mealControls = new QGridLayout(mealBox);
    mealControls->setContentsMargins(6, 2, 6, 4);
    mealControls->setHorizontalSpacing(4);
    mealControls->setVerticalSpacing(3);
    // Adding the combo and the two pickers to this layout moves them from the page to the group
    // box as their parent, so they are no longer direct children of the page.
    mealControls->addWidget(mealCombo_, 0, 0);
    mealControls->addWidget(timePicker_, 0, 1);
    mealControls->addWidget(datePicker_, 1, 0, 1, 2);
    mealControls->setColumnStretch(0, 1);

    auto* meal = new QVBoxLayout;
    meal->setSpacing(4);
    meal->addWidget(mealBox);
    meal->addWidget(mealList_, 2);
    auto* mealButtons = new QHBoxLayout;
    mealButtons->setSpacing(4);
    mealButtons->addWidget(copyMealButton_);
    mealButtons->addStretch(1);
    mealButtons->addWidget(removeButton_);
    meal->addLayout(mealButtons);
    // With stretch 3 against the meal list's 2, a spare height of 500 is shared as about 300 for
    // the displays and 200 for the list.
    meal->addWidget(displays_, 3);
    auto* displayControls = new QHBoxLayout;
    displayControls->setSpacing(2);
    displayControls->addWidget(graphsRadio_);
    displayControls->addWidget(detailsRadio_);
    displayControls->addStretch(1);
    displayControls->addWidget(displayButton_);
    meal->addLayout(displayControls);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    columns->addLayout(finder, 9);
    columns->addLayout(meal, 11);
    page->addLayout(columns, 1);
}

void CDietPage::Connect()
{
    // A switch of source toggles two buttons, the old one off and the new one on. Acting on the
    // one turned on makes OnFoodSource run once per switch.
    for (QRadioButton* source : {customFoods_, recentFoods_, allFoods_})
        connect(source, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OnFoodSource();
        });
    connect(searchButton_, &QPushButton::clicked, this, &CDietPage::OnSearch);
    // Connected to the selection model, not the view. Setting another model on the list would give
    // it a new selection model and lose this connection; the same holds for the meal list below.
    connect(foodList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnFoodHighlighted(current); });
    connect(foodList_, &QTreeView::clicked, this, [this] { ReshowHighlightedRow(foodList_); });
    connect(mealList_, &QTreeView::clicked, this, [this] { ReshowHighlightedRow(mealList_); });
    connect(foodList_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowFoodDetails(foods_->FoodId(index.row())); });
    connect(unitCombo_, &QComboBox::currentIndexChanged, this, &CDietPage::OnUnitChanged);
    // textEdited comes from typing and not from setText, so OnSpin and UpdateControls can write to
    // the box without the text coming back here.
    connect(amountEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetAmountText(text.toStdString());
        if (model_.HighlightedFood())
            displays_->FillDetailsForFood(model_.HighlightedFood(), model_.AmountToAdd());
    });
    connect(spinUp_, &QToolButton::clicked, this, [this] { OnSpin(1); });
    connect(spinDown_, &QToolButton::clicked, this, [this] { OnSpin(-1); });
    connect(addButton_, &QPushButton::clicked, this, &CDietPage::OnAdd);
    connect(removeButton_, &QPushButton::clicked, this, &CDietPage::OnRemove);
    connect(mealList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnEntryHighlighted(current); });
    connect(mealList_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // The cast turns a negative key into a huge number, so the one comparison with the size
        // rejects both a negative position and one past the end.
        const auto position = static_cast<size_t>(entries_->Key(index.row()));
        if (position < model_.WorkingMeal().entries.size())
            ShowFoodDetails(model_.WorkingMeal().entries[position].food);
    });
    connect(mealCombo_, &QComboBox::currentIndexChanged, this, &CDietPage::OnMealName);
    connect(datePicker_, &QDateEdit::dateChanged, this, &CDietPage::OnDateChanged);
    connect(timePicker_, &QTimeEdit::timeChanged, this, &CDietPage::OnTimeChanged);
    // One of the pair is enough: the two radios exclude each other, so a switch in either
    // direction toggles this one, and OnDisplayMode runs once.
    connect(graphsRadio_, &QRadioButton::toggled, this, &CDietPage::OnDisplayMode);
    connect(displayButton_, &QPushButton::clicked, this, &CDietPage::OnConfigureDisplays);
    connect(saveCustomButton_, &QPushButton::clicked, this, &CDietPage::OnSaveAsCustomFood);
    connect(defineFoodsButton_, &QPushButton::clicked, this, &CDietPage::OnDefineFoods);
    connect(copyMealButton_, &QPushButton::clicked, this, &CDietPage::OnCopyMeal);
}

void CDietPage::SetTabOrder()
{
    const QList<QWidget*> order = {customFoods_,       recentFoods_,      allFoods_,     searchEdit_, searchButton_,
                                   groupCombo_,        foodList_,         amountEdit_,   unitCombo_,  addButton_,
                                   defineFoodsButton_, saveCustomButton_, mealCombo_,    timePicker_, datePicker_,
                                   mealList_,          copyMealButton_,   removeButton_, displays_,   graphsRadio_,
                                   detailsRadio_,      displayButton_};
    // Each call places the second widget right after the first, so the pairs must run from front
    // to back. The spin arrows are left out because they take no focus.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- reset and store

void CDietPage::LoadPage()
{
    // From now on OnPageShown refreshes the page and keeps its state instead of resetting it.
    loaded_ = true;
    const CUserProfile& profile = App().store.profile;
    const CDateTextStyle style = DateTextStyle(profile);
    datePicker_->SetStyle(style);
    timePicker_->SetStyle(style);
    // The search through the children is recursive, so it also finds item views nested inside
    // other widgets of the page.
    for (QAbstractItemView* list : findChildren<QAbstractItemView*>())
        ApplyListColours(list);

    // Comes before the refreshes below, since they show whatever the model holds.
    model_.Reset();
    {
        // Keeps OnFoodSource from running in the middle of the load. Blocking this one button is
        // enough: the button that gets unchecked reports false, which its handler ignores.
        const QSignalBlocker blocker(allFoods_);
        allFoods_->setChecked(true);
    }
    // Cleared before ShowMeal, because RefreshMealList calls ShowSelection when it is set.
    selectionInMeal_ = false;
    RefreshFoodList();
    ShowMeal();
    {
        // Unblocked, the switch would run OnDisplayMode, which writes a mode back to the model
        // while the profile's mode is being shown. The displays are told directly by SetMode at
        // the end.
        const QSignalBlocker graphs(graphsRadio_);
        const QSignalBlocker details(detailsRadio_);
        (profile.dietDisplay == 1 ? detailsRadio_ : graphsRadio_)->setChecked(true);
    }
    // The pies were drawn with the meal; one that the layout resizes later
    // draws itself again at its new size.
    displays_->SetMode(profile.dietDisplay);
}

void CDietPage::OnPageShown()
{
    if (!loaded_) {
        Reset();  // nothing to keep yet
        return;
    }
    model_.ReturnToPage();
    RefreshFoodList();
    ShowMeal();
    // RefreshMealList has just replaced the rows with signals held, so the model's highlighted
    // entry has to be selected again. That is done silently too, hence the explicit updates of the
    // controls and displays. A negative entry means none is highlighted.
    if (model_.HighlightedEntry() >= 0) {
        SelectRowSilently(mealList_, entries_->RowOf(model_.HighlightedEntry()));
        UpdateControls();
        ShowSelection();
    }
}

void CDietPage::StorePage()
{
    model_.StoreMeal();
}

void CDietPage::PrepareWhenIdle()
{
    model_.PrepareSearch();
    // The busy cursor of a search is read from disk the first time it shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
}

// Copies the search text, the food group and the amount into the model. Search text and group have
// no change handlers of their own, so what the person enters there reaches the model when this
// runs; call it before a model step that depends on them.
void CDietPage::ReadControls()
{
    model_.SetSearchText(searchEdit_->text().toStdString());
    model_.SetGroup(SelectedId(groupCombo_, CDietModel::kAllGroups));
    model_.SetAmountText(amountEdit_->text().toStdString());
}

// ---- showing the model

void CDietPage::ShowMeal()
{
    SelectId(mealCombo_, model_.MealKind());
    {
        // A change signal from the pickers would come back as if the person had changed the date
        // or time, and OnDateChanged would call ShowMeal from inside ShowMeal.
        const QSignalBlocker date(datePicker_);
        const QSignalBlocker time(timePicker_);
        datePicker_->SetTime(model_.PageDate());
        timePicker_->SetTime(model_.PageTime());
    }
    RefreshMealList();
}

void CDietPage::RefreshFoodList()
{
    {
        // Replacing the rows can change the current row. Unblocked, that would reach
        // OnFoodHighlighted and overwrite the model's highlighted food, which is needed below to
        // select the same food in the new list.
        const QSignalBlocker blocker(foodList_->selectionModel());
        foods_->SetFoods(model_.FoodIds());
    }
    int widest = 0;
    const QFontMetrics metrics(foodList_->font());
    // Measuring text is costly on a long list, so just the longest names are measured. Several are
    // taken because byte length does not settle the width: a few wide letters can take more room
    // than many narrow ones.
    for (int row : foods_->LongestRows(kMeasuredNames))
        widest = std::max(widest, metrics.horizontalAdvance(foods_->data(foods_->index(row)).toString()));
    FitColumn(foodList_, widest, 20, 20);
    SelectRowSilently(foodList_, foods_->RowOf(model_.HighlightedFood()));
    ShowUnits();
    UpdateControls();
    // Last, so that the new rows, column width and selection are all in place when the list is
    // painted.
    SettleNow(foodList_);
}

// Refills the units and also settles what the displays follow. With a food highlighted,
// ShowFoodDisplays turns them to the food list; with none, ShowSelection can fall back on the
// highlighted meal row.
void CDietPage::ShowUnits()
{
    FillCombo(unitCombo_, model_.ServingUnits(), model_.SelectedUnit());
    if (model_.HighlightedFood())
        ShowFoodDisplays();
    else
        ShowSelection();
}

void CDietPage::RefreshMealList()
{
    {
        // As in RefreshFoodList, the block stops the change of rows from reaching the highlight
        // handler, here OnEntryHighlighted, which would tell the model that another entry or none
        // was highlighted.
        const QSignalBlocker blocker(mealList_->selectionModel());
        entries_->SetRows(model_.MealRows());
    }
    // The delegate's widths, which count the cell's padding with the text.
    mealList_->resizeColumnToContents(0);
    const int widest = mealList_->columnWidth(0);
    // No extra is added, since the measured width already has the padding. A measured 180 in a
    // viewport 260 wide becomes max(180, 258) = 258.
    FitColumn(mealList_, widest, 0, 2);
    RedrawGraphs();
    UpdateControls();
    if (selectionInMeal_)
        ShowSelection();  // the meal row is no longer highlighted
}

// Draws the meal, day and goal graphs but not the selected item, so a caller that may have changed
// the selection calls ShowSelection as well.
void CDietPage::RedrawGraphs()
{
    displays_->DrawMealGraph(model_.WorkingMeal());
    displays_->DrawDayGraph(model_.PageDate());
    displays_->DrawGoalGraph();
}

// Takes the enabled states from one answer of the model, so the rules for what is allowed stay
// there. Call it after a change to the highlight, the source or the meal.
void CDietPage::UpdateControls()
{
    const CDietControls on = model_.Controls();
    removeButton_->setEnabled(on.remove);
    for (QWidget* w : {static_cast<QWidget*>(addButton_), static_cast<QWidget*>(amountEdit_),
                       static_cast<QWidget*>(spinUp_), static_cast<QWidget*>(spinDown_)})
        w->setEnabled(on.add);
    unitCombo_->setEnabled(on.servingUnits);
    for (QWidget* w :
         {static_cast<QWidget*>(searchEdit_), static_cast<QWidget*>(searchButton_), static_cast<QWidget*>(groupCombo_)})
        w->setEnabled(on.search);
    saveCustomButton_->setEnabled(on.saveAsCustomFood);
    // Written only when the text differs, because setText moves the cursor to the end and clears
    // the selection and the undo history, which would disturb someone typing.
    if (amountEdit_->text().toStdString() != model_.AmountText())
        amountEdit_->setText(Text(model_.AmountText()));
}

// What the "Selected Item" displays show: the meal row when it was chosen
// last and is highlighted, else the highlighted food, else the other list's
// row; with neither, the grey circle and an empty details list.
void CDietPage::ShowSelection()
{
    const CFoodEntry* entry = model_.HighlightedEntryRecord();
    if (entry && (selectionInMeal_ || !model_.HighlightedFood())) {
        displays_->ShowHighlightedFood(entry->food);
        // A meal row's details come from its own entry, while a food's details below use the
        // amount now in the box.
        displays_->FillDetailsForEntry(*entry);
    } else if (model_.HighlightedFood()) {
        displays_->ShowHighlightedFood(model_.HighlightedFood());
        displays_->FillDetailsForFood(model_.HighlightedFood(), model_.AmountToAdd());
    } else {
        displays_->ShowHighlightedFood(0);
        displays_->ClearDetails();
    }
}

// The highlighted food on the displays and in the status bar.
void CDietPage::ShowFoodDisplays()
{
    // The food list becomes the one the displays follow, so a later ShowSelection prefers the food
    // over a meal row that is still highlighted.
    selectionInMeal_ = false;
    const int32_t food = model_.HighlightedFood();
    displays_->ShowHighlightedFood(food);
    displays_->DrawDayGraph(model_.PageDate());
    displays_->FillDetailsForFood(food, model_.AmountToAdd());
    // A food that the store does not find leaves the status bar as it was.
    if (const CFood* record = App().store.FindFood(food))
        App().SetStatusText(Text(record->name));
}

// ---- the food list

void CDietPage::OnFoodSource()
{
    if (customFoods_->isChecked()) {
        model_.ShowCustomFoods();
    } else if (recentFoods_->isChecked()) {
        model_.ShowRecentFoods();
    } else {
        // Showing all foods can depend on what is typed, so the controls are read first. The other
        // two sources skip this and take the search text from the model afterwards.
        ReadControls();
        const bool found = model_.ShowAllFoods();
        searchEdit_->setText(Text(model_.SearchText()));
        // The list is refreshed before any message, so the result is already in place behind it.
        RefreshFoodList();
        if (!found)
            App().ShowMessage(str::kNoMatchesFound);
        return;
    }
    searchEdit_->setText(Text(model_.SearchText()));
    RefreshFoodList();
}

void CDietPage::OnSearch()
{
    ReadControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool found = model_.Search();
    // Compared first, so that an unchanged text keeps its cursor position and selection.
    if (searchEdit_->text() != Text(model_.SearchText()))
        searchEdit_->setText(Text(model_.SearchText()));
    RefreshFoodList();
    // Restored before the message, which would otherwise appear under the busy cursor. Each
    // override must be matched by one restore, as Qt keeps them on a stack.
    QApplication::restoreOverrideCursor();
    if (!found)
        App().ShowMessage(str::kNoMatchesFound);
}

void CDietPage::OnFoodHighlighted(const QModelIndex& current)
{
    // The amount is stored first because UpdateControls, at the end, writes the model's text over
    // the box when the two differ.
    model_.SetAmountText(amountEdit_->text().toStdString());
    // An invalid index means no current row and is passed on as food 0, the value the page treats
    // as no food.
    model_.HighlightFood(current.isValid() ? foods_->FoodId(current.row()) : 0);
    ShowUnits();
    UpdateControls();
}

void CDietPage::OnUnitChanged()
{
    model_.SelectUnit(SelectedId(unitCombo_, 0));
    if (model_.HighlightedFood())
        ShowFoodDisplays();
}

void CDietPage::OnSpin(int step)
{
    // The text goes from the box to the model, is stepped there and comes back. Since setText does
    // not emit textEdited, the details list has to be filled here.
    model_.SetAmountText(amountEdit_->text().toStdString());
    model_.Spin(step);
    amountEdit_->setText(Text(model_.AmountText()));
    displays_->FillDetailsForFood(model_.HighlightedFood(), model_.AmountToAdd());
}

void CDietPage::OnAdd()
{
    ReadControls();
    // Noted before the add, to find the entry by its food afterwards for the status text.
    const int32_t food = model_.HighlightedFood();
    const AddOutcome outcome = model_.Add();
    if (outcome == AddOutcome::NoFood)
        return;
    if (outcome == AddOutcome::Added) {
        RefreshMealList();
        // A success replaces whatever the status bar said before.
        const auto entry = std::find_if(model_.WorkingMeal().entries.begin(), model_.WorkingMeal().entries.end(),
                                        [food](const CFoodEntry& e) { return e.food == food; });
        if (entry != model_.WorkingMeal().entries.end())
            App().SetStatusText(Text(StringResource(
                str::kAddedToMeal, {mealCombo_->currentText().toStdString(), MealEntryText(App().store, *entry)})));
        return;
    }
    // The last branch catches whatever outcome is left, so a new AddOutcome value needs its own
    // test here or it is reported as an amount that is not positive.
    const int message = outcome == AddOutcome::NotANumber ? str::kAmountNotANumber
                        : outcome == AddOutcome::TooLarge ? str::kAmountTooLarge
                                                          : str::kAmountNotPositive;
    App().SetStatusText(Text(StringResource(message)));
    // With the box focused and its text selected, the next typed character replaces the refused
    // amount.
    amountEdit_->setFocus();
    amountEdit_->selectAll();
    QApplication::beep();
}

// ---- the meal

void CDietPage::OnRemove()
{
    // The Delete key gets here without going through the button, so the button's disabled state
    // does not protect this path and the model is asked again.
    if (!model_.Controls().remove)
        return;
    if (!App().ConfirmDelete(str::kConfirmDeleteFoodItem, false))
        return;
    if (model_.RemoveHighlightedEntry())
        RefreshMealList();
}

void CDietPage::OnEntryHighlighted(const QModelIndex& current)
{
    // Translates the row to a position in the meal; -1 tells the model that no entry is
    // highlighted.
    model_.HighlightEntry(current.isValid() ? static_cast<int>(entries_->Key(current.row())) : -1);
    UpdateControls();
    displays_->DrawMealGraph(model_.WorkingMeal());
    // Read after HighlightEntry, because the record depends on the new highlight. When it is null
    // the flag is cleared, and ShowSelection goes on to the highlighted food, if there is one.
    selectionInMeal_ = model_.HighlightedEntryRecord() != nullptr;
    if (selectionInMeal_) {
        displays_->DrawDayGraph(model_.PageDate());
        displays_->DrawGoalGraph();
    }
    ShowSelection();
}

void CDietPage::ReshowHighlightedRow(QTreeView* list)
{
    // A click or focus on the row already highlighted shows it again: the
    // displays may show the other list's row since.
    if (!list->currentIndex().isValid())
        return;
    if (list == foodList_ && model_.HighlightedFood()) {
        // Clears selectionInMeal_ itself; the meal branch below has to set the flag before it
        // calls ShowSelection.
        ShowFoodDisplays();
    } else if (list == mealList_ && model_.HighlightedEntryRecord()) {
        selectionInMeal_ = true;
        ShowSelection();
    }
}

void CDietPage::OnMealName()
{
    model_.ChangeMealKind(SelectedId(mealCombo_, 0));
    // The page is shown again from the model, as it is after a new date. A new time, by contrast,
    // is just stored and redraws nothing.
    ShowMeal();
}

void CDietPage::OnDateChanged()
{
    model_.ChangeDate(datePicker_->Value(model_.PageDate()));
    ShowMeal();
}

void CDietPage::OnTimeChanged()
{
    model_.ChangeTime(timePicker_->Value(model_.PageDate()));
}

// ---- the displays and the dialogs

void CDietPage::OnDisplayMode()
{
    // The numbers match profile.dietDisplay as LoadPage reads it: 1 for the details list, 0 for
    // the graphs.
    const int mode = detailsRadio_->isChecked() ? 1 : 0;
    model_.SetDisplayMode(mode);
    displays_->SetMode(model_.DisplayMode());
}

void CDietPage::OnConfigureDisplays()
{
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed, and
    // the work that follows it belongs in the connected handler. finished comes after a cancel
    // too, so the displays are redrawn either way.
    auto* dialog = new CConfigureDisplaysDlg(App().store, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] {
        displays_->update();
        RedrawGraphs();
        ShowSelection();  // a slot that now shows the selected item
        UpdateControls();
    });
    dialog->open();
}

void CDietPage::OnSaveAsCustomFood()
{
    if (model_.WorkingMeal().entries.empty())
        return;
    auto* dialog = new CSaveMealDlg(App().store, model_.WorkingMeal(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        // The list is reloaded just when custom foods are showing; with another source it stays as
        // it is.
        if (model_.Source() == FoodSource::Custom) {
            model_.ShowCustomFoods();
            RefreshFoodList();
        }
    });
    dialog->open();
}

void CDietPage::OnDefineFoods()
{
    // Done before the dialog opens, because its end, accepted or cancelled, refreshes all pages.
    App().CommitPages();
    auto* dialog = new CCustomFoodsDlg(App(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, &App(), &CQBDesktopApp::RefreshAllPages);
    dialog->open();
}

void CDietPage::OnCopyMeal()
{
    auto* dialog = new CCopyMealDlg(model_, DateTextStyle(App().store.profile), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The dialog can still be asked here: deletion on close is deferred until control returns
        // to the event loop. A positive count is tested first, so kCopyTooLarge must not be
        // positive. Any other result, such as 0, changes nothing and shows no message.
        const int added = model_.CopyEarlierMeal(dialog->ChosenDay());
        if (added > 0)
            RefreshMealList();
        else if (added == CDietModel::kCopyTooLarge)
            App().ShowMessage(str::kCopyTooLarge);
    });
    dialog->open();
}

// Gives the food id behind a row of either list, or 0 when there is no such row. Food rows hold
// the id directly; meal rows lead to it through the entry's position, with the same bounds check
// as in Connect.
int32_t CDietPage::FoodOfRow(QTreeView* list, const QModelIndex& index) const
{
    if (!index.isValid())
        return 0;
    if (list == foodList_)
        return foods_->FoodId(index.row());
    const auto position = static_cast<size_t>(entries_->Key(index.row()));
    return position < model_.WorkingMeal().entries.size() ? model_.WorkingMeal().entries[position].food : 0;
}

void CDietPage::OnListMenu(QTreeView* list, const QPoint& at)
{
    QModelIndex index = list->indexAt(at);
    if (!index.isValid())
        index = list->currentIndex();  // the menu key
    const int32_t food = FoodOfRow(list, index);
    if (!food)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("rowMenu"));
    QAction* details = menu.addAction(tr("Food &Details..."));
    details->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // From the menu key, at the start of the row (the column may be wider than the list).
    const QPoint where = list->indexAt(at).isValid() ? at : list->visualRect(index).topLeft() + QPoint(8, 8);
    // The position is relative to the viewport, so it is mapped from there and not from the list's
    // frame. exec waits for the choice and returns null when the menu is dismissed, which matches
    // no action.
    if (menu.exec(list->viewport()->mapToGlobal(where)) == details)
        ShowFoodDetails(food);
}

void CDietPage::ShowFoodDetails(int32_t foodId)
{
    // Callers can pass an id without checking it first; when the store does not find the food, no
    // dialog opens.
    if (!App().store.FindFood(foodId))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* dialog = new CFoodDetailsDlg(App().store, foodId, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // open() does not wait for the dialog to close, so the busy cursor covers just building and
    // showing it.
    QApplication::restoreOverrideCursor();
}

// ---- keys

bool CDietPage::eventFilter(QObject* watched, QEvent* event)
{
    // The focus event is noticed but not consumed: it goes on to the base class below, so the list
    // still handles its focus as usual.
    if (event->type() == QEvent::FocusIn && (watched == foodList_ || watched == mealList_))
        ReshowHighlightedRow(static_cast<QTreeView*>(watched));
    if (event->type() != QEvent::KeyPress)
        return CPage::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool detailsKey = (key->key() == Qt::Key_I && key->modifiers() == Qt::ControlModifier) ||
                            (IsEnter(key) && key->modifiers() & Qt::ShiftModifier);
    // Comes before the plain Enter branch: IsEnter also accepts Shift+Enter, which in the food
    // list would otherwise add the food. Returning true keeps the key from the list.
    if ((watched == foodList_ || watched == mealList_) && detailsKey) {
        auto* list = static_cast<QTreeView*>(watched);
        ShowFoodDetails(FoodOfRow(list, list->currentIndex()));
        return true;
    }
    if (watched == amountEdit_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        OnSpin(key->key() == Qt::Key_Up ? 1 : -1);
        return true;
    }
    if (watched == mealList_ && key->key() == Qt::Key_Delete) {
        OnRemove();
        return true;
    }
    // Enter in the meal list matches neither test below and goes on to the base class, unless
    // Shift made it a details key above.
    if (IsEnter(key)) {
        // Enter searches where the search is typed, and adds where the food
        // to add is chosen.
        if (watched == searchEdit_ || watched == groupCombo_) {
            OnSearch();
            return true;
        }
        if (watched == foodList_ || watched == amountEdit_ || watched == unitCombo_) {
            OnAdd();
            return true;
        }
    }
    return CPage::eventFilter(watched, event);
}
