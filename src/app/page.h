// The base of the six pages the main window shows one at a time.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

class CPage : public QWidget {
    Q_OBJECT
public:
    CPage(const QString& title, QWidget* parent = nullptr);

    QString Title() const { return title_; }

    // Drops what the page holds and reloads its display from the store.
    virtual void Reset();
    // Writes the edits the page holds into the store.
    virtual void Store();

    // The page host calls these when it hides and shows the page: a page
    // stores its edits when hidden and reloads when shown.
    virtual void OnPageHidden() { Store(); }
    virtual void OnPageShown() { Reset(); }

signals:
    // Emitted by the base Reset and Store; overrides call them at their end.
    void wasReset();
    void wasStored();

protected:
    QLabel* titleLabel() const { return titleLabel_; }

private:
    QString title_;
    QLabel* titleLabel_;
};
