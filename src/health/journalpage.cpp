// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/journalpage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/datetimepickers.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "data/strings.h"
#include "health/entrylist.h"

// Connects the date picker, category box, text box and list of earlier entries to one journal
// model, which holds the current date, category and text. Typing goes into the model at once but
// reaches the store only through StorePage or a change of date or category. After such a change
// ShowAll redraws the controls from the model, with signals blocked where redrawing would look
// like input from the person.
CJournalPage::CJournalPage(CQBDesktopApp& app, QWidget* parent)
    : CPage(app, QStringLiteral("Journal"), parent),
      model_(app.store)
{
    setObjectName(QStringLiteral("journalPage"));

    date_ = PageDatePicker(this, QStringLiteral("journalDate"));

    // A plain drop-down: typing picks one of the four, never another category.
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("journalCategory"));
    // Items are added in category order, so the box's index is the model's category number and can
    // be passed on as it is.
    for (int c = 0; c < kJournalCategories; ++c)
        category_->addItem(QString::fromStdString(StringResource(str::kFirstJournalCategory + c)));
    category_->setCurrentIndex(model_.Category());
    MoveFocusOnEnter(category_);
    auto* categoryLabel = new QLabel(tr("&Entry:"), this);
    LabelControl(categoryLabel, category_);

    clear_ = NamedButton(this, tr("Clear Entry"), QStringLiteral("clearEntryButton"), true);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("journalText"));
    text_->setAccessibleName(tr("Journal text"));
    // Tab moves on to the next control instead of typing a tab character.
    text_->setTabChangesFocus(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    previous_ = new CEntryList(this);
    auto* previousLabel = new QLabel(tr("Previous Entries"), this);
    LabelControl(previousLabel, previous_);

    auto* bar = new QHBoxLayout;
    bar->addWidget(date_);
    bar->addSpacing(6);
    bar->addWidget(categoryLabel);
    bar->addWidget(category_);
    bar->addStretch(1);
    auto* below = new QHBoxLayout;
    below->addStretch(1);
    below->addWidget(clear_);
    auto* grid = new QGridLayout;
    grid->addLayout(bar, 0, 0);
    grid->addWidget(text_, 1, 0);
    grid->addLayout(below, 2, 0);
    grid->addWidget(previousLabel, 0, 1, Qt::AlignBottom);
    // The list spans two rows, so it ends level with the bottom of the Clear Entry row.
    grid->addWidget(previous_, 1, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    PageLayout()->addLayout(grid, 1);

    SetTabOrder({date_, category_, text_, clear_, previous_});
    // The page is opened to write.
    setFocusProxy(text_);

    // Connected after the boxes are filled, so that filling them sets off no handler.
    connect(date_, &QDateEdit::dateChanged, this, &CJournalPage::OnDateChanged);
    connect(category_, &QComboBox::currentIndexChanged, this, &CJournalPage::OnCategoryChanged);
    connect(previous_, &CEntryList::entryChosen, this, [this](qint64 dayKey) {
        model_.SelectEntry(static_cast<Time>(dayKey));
        ShowAll();
    });
    connect(text_, &QPlainTextEdit::textChanged, this, &CJournalPage::OnTextEdited);
    connect(clear_, &QPushButton::clicked, this, &CJournalPage::OnClear);
}

void CJournalPage::LoadPage()
{
    model_.Load();
    ShowAll();
}

void CJournalPage::StorePage()
{
    model_.Store();
}

void CJournalPage::ShowText()
{
    {
        // Setting the text emits textChanged, which would send it back to the model through
        // OnTextEdited. A text changed by that round trip would count as an edit and be rewritten
        // in the store.
        const QSignalBlocker blocker(text_);
        text_->setPlainText(QString::fromStdString(model_.Text()));
    }
    clear_->setEnabled(model_.CanClear());
}

void CJournalPage::ShowAll()
{
    date_->SetTime(model_.PageDate());
    {
        // Without this, setting the index could run OnCategoryChanged, and with it ShowAll, from
        // inside ShowAll.
        const QSignalBlocker blocker(category_);
        category_->setCurrentIndex(model_.Category());
    }
    ShowText();

    const CDateTextStyle style = DateTextStyle(App().store.profile);
    CListRows rows = model_.PreviousEntries(style);
    // Looked up before the rows are moved into the list.
    const int selected = model_.SelectedEntry(rows, style);
    previous_->SetRows(std::move(rows), selected);
}

void CJournalPage::OnDateChanged()
{
    model_.ChangeDate(date_->Value(model_.PageDate()));
    // The list is rebuilt too, as storing the text just left can add its day to the earlier
    // entries or take it out.
    ShowAll();
}

void CJournalPage::OnCategoryChanged(int category)
{
    model_.ChangeCategory(category);
    ShowAll();
}

void CJournalPage::OnTextEdited()
{
    // The raw text keeps non-breaking spaces, which the plain text turns into
    // blanks; only the line breaks become plain ones.
    QString text = text_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    model_.SetText(text.toStdString());
    clear_->setEnabled(model_.CanClear());
}

void CJournalPage::OnClear()
{
    if (!App().ConfirmDelete(str::kConfirmDeleteJournalEntry, false))
        return;
    model_.Clear();
    // Only the model's text is empty so far, so the list, which reads the store, is not redrawn
    // here.
    ShowText();
}
