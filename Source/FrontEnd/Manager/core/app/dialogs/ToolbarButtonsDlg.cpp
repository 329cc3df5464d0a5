#include "FrontEnd/Manager/core/app/dialogs/ToolbarButtonsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {

enum class Right { None, Brazil, Futures, Options, Locate };

struct WindowButton {
    const wchar_t* name;
    UINT command;
    Right right;
};

constexpr WindowButton Buttons[] = {
    {L"Level I Order Entry", 32892, Right::None},   {L"Level II Order Entry", 32882, Right::None},
    {L"Trading Monitor", 32774, Right::None},       {L"Trade Summary", 32875, Right::None},
    {L"Position Summary", 32823, Right::None},      {L"Group Risk", 33290, Right::None},
    {L"Watchlist", 32781, Right::None},             {L"Time and Sales", 32808, Right::None},
    {L"Chart", 33391, Right::None},                 {L"Top Ten", 32874, Right::None},
    {L"Book of Brokers", 33359, Right::Brazil},     {L"Fundamental Data", 32864, Right::None},
    {L"News", 32858, Right::None},                  {L"RSS Feeds", 33373, Right::None},
    {L"Imbalance Monitor", 33471, Right::None},     {L"Exchange Alerts", 32847, Right::None},
    {L"Scanner", 33475, Right::None},               {L"Futures Order Entry", 32929, Right::Futures},
    {L"Options Order Entry", 33169, Right::Options}, {L"Options Risk", 33259, Right::Options},
    {L"Options Chain", 33167, Right::Options},      {L"Locate Monitor", 33329, Right::Locate},
    {L"Notification Log", 33222, Right::None},      {L"Messenger", 32775, Right::None},
    {L"Clock", 32812, Right::None},
};

constexpr DWORD BrazilRegionFlag = 0x8;
constexpr DWORD LocateFeature = 0x80000;

} // namespace

BEGIN_MESSAGE_MAP(CToolbarButtonsDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CToolbarButtonsDlg::CToolbarButtonsDlg(CGlobal& global, CWnd* parent) : CDialog(IDD, parent), m_global(global) {}

void CToolbarButtonsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOLBAR_BUTTON_LIST, m_list);
}

bool CToolbarButtonsDlg::IsShown(UINT command) const
{
    if (m_global.MainFrame == nullptr)
        return true;
    CToolBar& bar = m_global.MainFrame->ToolBars[0];
    if (bar.GetSafeHwnd() == nullptr)
        return true;
    const int index = bar.CommandToIndex(command);
    return index < 0 || (bar.GetButtonStyle(index) & TBBS_HIDDEN) == 0;
}

BOOL CToolbarButtonsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CStationCfg& station = m_global.StationCfg;
    for (const WindowButton& button : Buttons) {
        const bool allowed = button.right == Right::None
            || (button.right == Right::Brazil && (station.RegionFlags & BrazilRegionFlag) != 0)
            || (button.right == Right::Futures && m_global.GetStationPermission2())
            || (button.right == Right::Options && m_global.GetStationPermission1())
            || (button.right == Right::Locate && (station.Features2 & LocateFeature) != 0);
        if (!allowed)
            continue;
        const int item = m_list.AddString(button.name);
        m_list.SetItemData(item, button.command);
        m_list.SetCheck(item, IsShown(button.command) ? 1 : 0);
    }
    SetTimer(RedrawTimer, 100, nullptr);
    return TRUE;
}

void CToolbarButtonsDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != RedrawTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(RedrawTimer);
    m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CToolbarButtonsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CString hidden;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const UINT command = static_cast<UINT>(m_list.GetItemData(i));
        const bool shown = m_list.GetCheck(i) == 1;
        if (m_global.MainFrame != nullptr)
            for (CToolBar& bar : m_global.MainFrame->ToolBars)
                if (bar.GetSafeHwnd() != nullptr)
                    bar.SendMessage(TB_HIDEBUTTON, command, MAKELPARAM(shown ? FALSE : TRUE, 0));
        if (!shown)
            hidden.AppendFormat(_T("%d,"), static_cast<int>(command));
    }
    const CString section = m_global.MainFrame ? m_global.MainFrame->SettingsSection : CString(_T("MainFrame"));
    WriteProfileValue(section, _T("HiddenButtons"), hidden, _T(".\\$QelGlobal.ini"));
    EndDialog(IDOK);
}

void ShowToolbarButtonsDialog(CGlobal& global)
{
    CToolbarButtonsDlg dialog(global, global.MainFrame);
    global.DoModalDialog(&dialog, true);
}
