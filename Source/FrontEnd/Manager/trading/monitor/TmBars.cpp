/*
 * Two dialog bars that steer a monitor view: one picks the tab to show, the other switches
 * instrument kinds on and off. Each handles its controls' notifications, brings its own state up
 * to date and then calls the view through its View pointer. While that pointer is null the
 * controls still react, but no view is told.
 */
#include "FrontEnd/Manager/trading/monitor/TmBars.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

BEGIN_MESSAGE_MAP(CTmOtBar, CDialogBar)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TM_TABS, &CTmOtBar::OnSelChange)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CTmOtBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // The tab control exists only once the base class has created the dialog, so it is attached
    // after that and before the tabs go in.
    if (!Tabs.SubclassDlgItem(IDC_TM_TABS, this))
        return FALSE;
    const CGlobal* global = CGlobal::Instance();
    InsertTabs(global != nullptr ? global->PriorTradingDate : CString());
    return TRUE;
}

// Clears the control first, so a repeated call replaces the tabs. The positions 0 to 4 matter:
// OnSelChange hands the selected one to ShowTab, so a reordering here must be matched there.
void CTmOtBar::InsertTabs(const CString& priorDate)
{
    Tabs.DeleteAllItems();
    const CString date = ToDateDisplayGui(priorDate);
    Tabs.InsertItem(0, LoadResString(2715));
    Tabs.InsertItem(1, LoadResString(2716));
    Tabs.InsertItem(2, LoadResString(3974));
    Tabs.InsertItem(3, date + _T(" ") + LoadResString(3974));
    Tabs.InsertItem(4, date + _T(" Orders"));
}

void CTmOtBar::OnSelChange(NMHDR*, LRESULT* pResult)
{
    const int tab = Tabs.GetCurSel();
    // Every highlight is cleared first, so that just the selected tab ends up with one.
    for (int i = 0; i < Tabs.GetItemCount(); ++i)
        Tabs.HighlightItem(i, FALSE);
    Tabs.HighlightItem(tab, TRUE);
    if (View != nullptr)
        View->ShowTab(tab);
    *pResult = 0;
}

void CTmOtBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // A size message can arrive while the bar is still being created, before Tabs has a window to
    // move.
    if (Tabs.GetSafeHwnd() != nullptr) {
        Tabs.MoveWindow(0, 0, cx, cy);
        Tabs.Invalidate();
    }
}

// The four switches share one handler, which reads all of them again.
BEGIN_MESSAGE_MAP(CTmInstBar, CDialogBar)
    ON_CONTROL(BN_CLICKED, IDC_TM_EQUITY, &CTmInstBar::OnSwitch)
    ON_CONTROL(BN_CLICKED, IDC_TM_OPTIONS, &CTmInstBar::OnSwitch)
    ON_CONTROL(BN_CLICKED, IDC_TM_FUTURES, &CTmInstBar::OnSwitch)
    ON_CONTROL(BN_CLICKED, IDC_TM_FOREX, &CTmInstBar::OnSwitch)
END_MESSAGE_MAP()

BOOL CTmInstBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // Shows the fields' starting values on the buttons.
    Exchange(false);
    // The echo mode trades no forex.
    const CGlobal* global = CGlobal::Instance();
    if (global != nullptr && global->EchoFlag)
        if (CWnd* forex = GetDlgItem(IDC_TM_FOREX))
            forex->ShowWindow(SW_HIDE);
    return TRUE;
}

// Copies between buttons and fields: true reads the buttons, false sets them. A button that is not
// found leaves its field as it was.
void CTmInstBar::Exchange(bool save)
{
    const struct {
        int id;
        int* value;
    } boxes[] = {{IDC_TM_EQUITY, &Equity}, {IDC_TM_OPTIONS, &Options}, {IDC_TM_FUTURES, &Futures},
                 {IDC_TM_FOREX, &Forex}};
    for (const auto& box : boxes) {
        auto* button = static_cast<CButton*>(GetDlgItem(box.id));
        if (button == nullptr)
            continue;
        if (save)
            *box.value = button->GetCheck() == BST_CHECKED ? 1 : 0;
        else
            button->SetCheck(*box.value != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Goes by the fields, not the buttons. With Equity at 1, 'E' gives true; a code outside the four,
// such as 'e', gives false whatever the switches say.
bool CTmInstBar::IsShown(char instrument) const
{
    switch (instrument) {
    case 'E': return Equity != 0;
    case 'O': return Options != 0;
    case 'F': return Futures != 0;
    case 'X': return Forex != 0;
    default: return false;
    }
}

void CTmInstBar::OnSwitch()
{
    // Must come before the reload, so that IsShown already answers by the new states.
    Exchange(true);
    if (View != nullptr)
        View->ReloadRows();
}
