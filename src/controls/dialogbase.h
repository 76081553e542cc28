// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every dialog: gives it the active user's list colours, and
// keeps it alive and shut while a dialog it opened runs.
#pragma once

#include <QColor>
#include <QDialog>
#include <functional>

class QCloseEvent;

// Whether a modal window that `window` owns (directly or through other
// windows) is shown: a message box, or a dialog it opened.
bool HoldsModalChild(const QWidget* window);

// While a modal window blocks `window`, the buttons of `window` are
// disabled, so that nothing presses them behind the dialog (an
// accessibility client's "Press" passes by the modal block), and they come
// back as they were once it closes. Dialogs do this themselves; the main
// window calls it.
void HoldButtonsWhileBlocked(QWidget* window);

class CDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit CDialogBase(QWidget* parent = nullptr);

    // The colours every dialog and list uses, from the active user's profile
    // (Windows colour values 0x00BBGGRR), or the defaults where the two are
    // too alike to read. Set by the application whenever the active user or
    // the options change.
    static void SetListColours(int32_t textColour, int32_t backColour);
    static QColor ListTextColour();
    static QColor ListBackColour();
    static QColor FromColourRef(int32_t colourRef);

    // Refused while a modal window this dialog owns runs: closing it then
    // would destroy that window under its feet.
    void done(int result) override;

protected:
    void ApplyListColours();
    // The one way a dialog opens another: on the heap, owned by this one,
    // window-modal and deleted once closed; `finished` runs with its result.
    // Never run a child with exec() on the stack: a parent deleted meanwhile
    // would free it twice.
    void OpenChild(QDialog* child, std::function<void(int)> finished = {});
    void closeEvent(QCloseEvent* event) override;
};
