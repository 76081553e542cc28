#include "diet/configuredisplaysdlg.h"

// Placeholder until the dialog is built.
CConfigureDisplaysDlg::CConfigureDisplaysDlg(CDataStore&, QWidget* parent) : CDialogBase(parent)
{
    setObjectName(QStringLiteral("configureDisplaysDialog"));
    setWindowTitle(tr("Configure Displays"));
}
