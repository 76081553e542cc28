// SPDX-License-Identifier: GPL-3.0-or-later
// The Journal page: the four journal texts of a day, one category at a time.
#pragma once

#include "app/page.h"
#include "health/journal.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class CDatePicker;
class CEntryList;

class CJournalPage : public CPage {
    Q_OBJECT
public:
    explicit CJournalPage(CQBDesktopApp& app, QWidget* parent = nullptr);

protected:
    void LoadPage() override;
    void StorePage() override;

private:
    void ShowAll();
    void ShowText();

    void OnDateChanged();
    void OnCategoryChanged(int category);
    void OnTextEdited();
    void OnClear();

    CJournalModel model_;

    CDatePicker* date_ = nullptr;
    QComboBox* category_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    CEntryList* previous_ = nullptr;
};
