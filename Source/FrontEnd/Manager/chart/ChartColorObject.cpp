// Recolouring a chart object from its context menu: the selected object,
// else the object last right-clicked, takes the colour the colour dialog
// gives.
#include "FrontEnd/Manager/chart/ChartView.h"

#include "Platform/Gui/CommonDialogs.h"

void CChartView::ColorObject(int type)
{
    CString name = Chart.GetSelectedObjectName();
    int objectType = Chart.GetSelectedObjectType();
    if (name.IsEmpty() || objectType <= 0) {
        if (ContextName.IsEmpty())
            return;
        name = ContextName;
        objectType = type;
    }
    CColorDialog dialog(Chart.GetObjectColor(objectType, name), CC_FULLOPEN | CC_ANYCOLOR, this);
    if (dialog.DoModal() != IDOK)
        return;
    Chart.SetObjectColor(objectType, name, dialog.GetColor());
    if (objectType == 604 && Settings.RememberLineStudy) {
        Settings.LineStudyColor = dialog.GetColor();
        Chart.SetLineStudyColor(dialog.GetColor());
    }
    Chart.Redraw();
}
