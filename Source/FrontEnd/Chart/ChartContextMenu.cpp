// The chart's context menu: the chart dialog, and while the chart is shown
// the chart kinds, styles and zoom of the main menu, studies, overlays,
// lines, trend lines, Fibonacci levels, tools, data, settings, the study
// removal, the main menu itself and the section moves.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Resource.h"

namespace {

// The "&Tools" pop-up's position in the Chart menu of resource 128
// (Chart.rc), separators counted; 0 to 2 are the kinds, styles and zoom.
constexpr int ChartMenuTools = 16;

} // namespace

// Makes a deep copy of a menu, calling itself for each pop-up inside. The copy shares no handle
// with its source, so it can be put in another menu and outlive the loaded one. Of the items'
// states only greying is carried over.
HMENU CopyChartPopup(const CMenu& from)
{
    CMenu copy;
    copy.CreatePopupMenu();
    for (UINT i = 0; i < from.GetMenuItemCount(); ++i) {
        CString label;
        from.GetMenuString(i, label, MF_BYPOSITION);
        // Pop-ups must be tested first, because GetMenuItemID returns -1 for them, not a command.
        // An id of 0 marks a separator.
        if (CMenu* sub = from.GetSubMenu(static_cast<int>(i)))
            copy.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(CopyChartPopup(*sub)), label);
        else if (const UINT id = from.GetMenuItemID(static_cast<int>(i)); id == 0)
            copy.AppendMenu(MF_SEPARATOR);
        else
            copy.AppendMenu(MF_STRING | (from.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED), id, label);
    }
    // Detach keeps the local object's destructor from destroying the menu. The caller owns the
    // handle from here on, and appending it as a pop-up passes it to the parent menu.
    return copy.Detach();
}

bool CQELChartView::BuildChartContextMenu(CMenu& popup, bool withMainMenu)
{
    if (!popup.CreatePopupMenu())
        return false;
    const auto text = [](UINT id) { return qel::gui::LoadResourceString(id); };
    popup.AppendMenu(MF_STRING, ID_CHART_DIALOG, text(IDS_MENU_CHART_DIALOG));
    // A hidden chart gets the dialog entry alone, and that still counts as a complete menu.
    if (!m_chart.IsShown())
        return true;
    CMenu main;
    main.LoadMenu(IDR_CHARTFRAME);
    // Position 2 in the frame's menu bar is the Chart menu. The positions used below are tied to
    // the layout of that resource, so moving an entry there means changing them here.
    CMenu* chart = main.GetSubMenu(2);
    const auto subMenuOfChart = [&](int index, UINT title) {
        // If the Chart menu or the wanted position is not there, the entry is simply left out.
        if (CMenu* sub = chart != nullptr ? chart->GetSubMenu(index) : nullptr)
            popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(CopyChartPopup(*sub)), text(title));
    };
    popup.AppendMenu(MF_SEPARATOR);
    // Positions 0, 1 and 2 take the texts at offsets 1, 2 and 3 from IDS_MENU_CHART_DIALOG, so
    // these string ids must stay consecutive.
    for (int i = 0; i < 3; ++i)
        subMenuOfChart(i, IDS_MENU_CHART_DIALOG + 1 + static_cast<UINT>(i));
    popup.AppendMenu(MF_SEPARATOR);
    // The order of this array matches the texts at offsets 4 to 7; a command moved here needs its
    // text moved too.
    const UINT tools[] = {ID_CHART_STUDY, ID_CHART_LINE_PERIODS, ID_CHART_OVERLAY, ID_CHART_HLINE_MODE};
    for (UINT i = 0; i < 4; ++i)
        popup.AppendMenu(MF_STRING, tools[i], text(IDS_MENU_CHART_DIALOG + 4 + i));
    CMenu trend;
    trend.CreatePopupMenu();
    trend.AppendMenu(MF_STRING, ID_TREND_DRAW, text(IDS_MENU_TREND_DRAW));
    trend.AppendMenu(MF_SEPARATOR);
    trend.AppendMenu(MF_STRING, ID_TREND_DELETE, text(IDS_MENU_TREND_DELETE));
    trend.AppendMenu(MF_STRING, ID_TREND_DELETE_ALL, text(IDS_MENU_TREND_DELETE_ALL));
    // The finished pop-up now belongs to the context menu and is destroyed with it, not by the
    // local object.
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(trend.Detach()), text(IDS_MENU_CHART_DIALOG + 8));
    popup.AppendMenu(MF_SEPARATOR);
    // These three take their texts from a run of ids of its own, starting at IDS_MENU_FIBO_FIRST.
    const UINT fibo[] = {ID_CHART_FIBO_MODE, ID_CHART_FIBO_OFF, ID_CHART_PIVOT};
    for (UINT i = 0; i < 3; ++i)
        popup.AppendMenu(MF_STRING, fibo[i], text(IDS_MENU_FIBO_FIRST + i));
    popup.AppendMenu(MF_SEPARATOR);
    subMenuOfChart(ChartMenuTools, IDS_MENU_CHART_DIALOG + 9);
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_CHART_RECT_MODE, text(IDS_MENU_CHART_DIALOG + 10));
    popup.AppendMenu(MF_STRING, ID_CHART_DATA_VIEW, text(IDS_MENU_CHART_DIALOG + 11));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_CHART_DATA_WINDOW, text(IDS_MENU_CHART_DIALOG + 12));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_CHART_SETTINGS, text(IDS_MENU_CHART_DIALOG + 13));
    popup.AppendMenu(MF_SEPARATOR);
    // The main series' section has no study to remove.
    const PlotSeries* series0 = m_chart.GetSeries(0);
    // In the main series' section the entry stays visible but greyed, with id 0, so the menu keeps
    // its shape and the entry sends no command.
    if (series0 != nullptr && m_nMenuSection == series0->panel)
        popup.AppendMenu(MF_STRING | MF_GRAYED | MF_DISABLED, 0, text(IDS_MENU_CHART_DIALOG + 14));
    else
        popup.AppendMenu(MF_STRING, ID_CHART_REMOVE_STUDY, text(IDS_MENU_CHART_DIALOG + 14));
    if (withMainMenu) {
        popup.AppendMenu(MF_SEPARATOR);
        // Loaded a second time and copied as a whole, so the entire menu bar appears as one
        // pop-up.
        CMenu whole;
        whole.LoadMenu(IDR_CHARTFRAME);
        popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(CopyChartPopup(whole)), text(IDS_MENU_CHART_DIALOG + 15));
    }
    // For the section moves the command id is also the id of its text.
    popup.AppendMenu(MF_STRING, ID_CHART_SECTION_UP, text(ID_CHART_SECTION_UP));
    popup.AppendMenu(MF_STRING, ID_CHART_SECTION_DOWN, text(ID_CHART_SECTION_DOWN));
    return true;
}

void CQELChartView::ShowChartContextMenu(int x, int y, bool withMainMenu)
{
    CMenu popup;
    if (!BuildChartContextMenu(popup, withMainMenu))
        return;
    // The chosen command goes to the parent frame, or to the view itself when it has none.
    CWnd* owner = GetParentFrame();
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, x, y, owner != nullptr ? owner : this);
    // TrackPopupMenu returns only after the menu has closed, so the chart is redrawn then, whether
    // or not an entry was chosen.
    DoChartRepaint();
}
