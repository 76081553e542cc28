// Food Details: everything known about one food, with the quality of its
// protein. Changes no data.
#pragma once

#include <cstdint>

#include "controls/dialogbase.h"

class CDataStore;

class CFoodDetailsDlg : public CDialogBase {
    Q_OBJECT
public:
    CFoodDetailsDlg(const CDataStore& store, int32_t foodId, QWidget* parent = nullptr);
};
