#include "diet/fooddetailsdlg.h"

// Placeholder until the dialog is built.
CFoodDetailsDlg::CFoodDetailsDlg(const CDataStore&, int32_t, QWidget* parent) : CDialogBase(parent)
{
    setObjectName(QStringLiteral("foodDetailsDialog"));
    setWindowTitle(tr("Food Details"));
}
