// Configure Displays: what each pie shows and which nutrients the details
// list holds.
#pragma once

#include "controls/dialogbase.h"

class CDataStore;

class CConfigureDisplaysDlg : public CDialogBase {
    Q_OBJECT
public:
    // OK writes the settings into the store's active profile.
    explicit CConfigureDisplaysDlg(CDataStore& store, QWidget* parent = nullptr);
};
