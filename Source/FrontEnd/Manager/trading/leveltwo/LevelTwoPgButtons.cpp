// The Level II page's three dialog buttons: the highlighted makers, the
// maker colours and the maker filters. The first two edit the page's own
// maps, which change only on the dialog's OK; the filters dialog hands back
// the filter it activated as the page's filter name.
#include "FrontEnd/Manager/trading/leveltwo/L2MakerDialogs.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoSettingsPages.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerDialogSupport.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerFiltersDlg.h"

void CL2LevelTwoPg::OnMakers()
{
    CL2SymMakersDlg dialog(SymbolMakers, this);
    makerdlg::RunDialog(dialog);
}

void CL2LevelTwoPg::OnMoreColors()
{
    CL2MakerColorsDlg dialog(MakerColors, this);
    makerdlg::RunDialog(dialog);
}

void CL2LevelTwoPg::OnFilters()
{
    CMakerFiltersDlg dialog(this, View);
    if (makerdlg::RunDialog(dialog) != IDOK)
        return;
    Filter = dialog.GetChosenName();
    SetDlgItemText(FilterNameId, Filter);
}
