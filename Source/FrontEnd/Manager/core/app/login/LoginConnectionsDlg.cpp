#include "FrontEnd/Manager/core/app/login/LoginConnectionsDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/QelTheme.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"

#include <cwchar>
#include <cstdlib>
#include <vector>

QEL_USE_RESOURCES(ConnectionDialogs);

namespace {

constexpr LPCTSTR IniFile = _T(".\\$QelGlobal.ini");
constexpr LPCTSTR Section = _T("ConnectSelect");
// The ini key of each list, in list order.
constexpr LPCTSTR ListKeys[CLoginConnectionsDlg::ListCount] = {
    _T("Cs"), _T("QcsNA"), _T("QcsLA"), _T("QcsAsia"), _T("QcsEurope"), _T("QcsOpt")};
// The list control of each list, in list order.
constexpr UINT ListIds[CLoginConnectionsDlg::ListCount] = {
    IDC_CONNECT_CS, IDC_CONNECT_NA, IDC_CONNECT_LA, IDC_CONNECT_ASIA, IDC_CONNECT_EUROPE, IDC_CONNECT_OPT};
// A ping of this or more is never the lowest.
constexpr int NoPing = 99999;
constexpr int ColumnMark = 0;
constexpr int ColumnIp = 1;
constexpr int ColumnPort = 2;
constexpr int ColumnPing = 3;

// The list of a quote server region; -1 for a region the dialog does not
// show. Case matters.
int ListOfRegion(const CStringA& region)
{
    if (region == "NA")
        return CLoginConnectionsDlg::ListNa;
    if (region == "LA")
        return CLoginConnectionsDlg::ListLa;
    if (region == "ASIA")
        return CLoginConnectionsDlg::ListAsia;
    if (region == "EUROPE")
        return CLoginConnectionsDlg::ListEurope;
    if (region == "OPT")
        return CLoginConnectionsDlg::ListOpt;
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CLoginConnectionsDlg, CDialog)
    ON_NOTIFY_RANGE(LVN_ITEMCHANGED, IDC_CONNECT_CS, IDC_CONNECT_OPT, &CLoginConnectionsDlg::OnServerItemChanged)
    ON_NOTIFY_RANGE(NM_CUSTOMDRAW, IDC_CONNECT_CS, IDC_CONNECT_OPT, &CLoginConnectionsDlg::OnServerListCustomDraw)
    ON_CONTROL(CBN_SELCHANGE, IDC_CONNECT_MODE, &CLoginConnectionsDlg::OnDefaultChanged)
END_MESSAGE_MAP()

CLoginConnectionsDlg::CLoginConnectionsDlg(CLoginMsg* reply, CWnd* pParent) : CDialog(IDD, pParent), m_reply(reply)
{
    // The template holds common controls.
    InitCommonControls();
}

void CLoginConnectionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int list = 0; list < ListCount; ++list)
        DDX_Control(pDX, ListIds[list], m_lists[list]);
    DDX_Control(pDX, IDC_CONNECT_MODE, m_modeCombo);
    DDX_CBIndex(pDX, IDC_CONNECT_MODE, m_modeIndex);
}

BOOL CLoginConnectionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CRect client;
    m_lists[ListCs].GetClientRect(&client);
    const int usable = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int unit = usable / 5;
    const int rest = usable - 5 * unit;
    const CString port = LoadResString(IDS_PORT);
    const CString ping = LoadResString(IDS_PING);
    for (CQelListCtrl& list : m_lists) {
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list.InsertColumn(ColumnMark, _T(""), LVCFMT_LEFT, 0);
        list.InsertColumn(ColumnIp, _T("IP/Domain"), LVCFMT_LEFT, 3 * unit + rest);
        list.InsertColumn(ColumnPort, port, LVCFMT_RIGHT, unit);
        list.InsertColumn(ColumnPing, ping, LVCFMT_RIGHT, unit);
    }

    m_modeCombo.ResetContent();
    m_modeCombo.AddString(LoadResString(IDS_LOWEST_PING));
    m_modeCombo.AddString(LoadResString(IDS_MANUAL_SELECTION));

    FillServerLists();
    return TRUE;
}

void CLoginConnectionsDlg::FillServerLists()
{
    for (CQelListCtrl& list : m_lists)
        list.DeleteAllItems();

    if (m_reply != nullptr) {
        for (CLoginServerItem* item = m_reply->GetFirstLoginServerItem(); item != nullptr;
             item = m_reply->GetNextLoginServerItem()) {
            const int list = item->ServerType == "CS" ? static_cast<int>(ListCs) : ListOfRegion(item->Region);
            if (list >= 0)
                AddServerRow(m_lists[list], qel::AnsiToWide(item->Ip), item->Port, item->PingTime);
        }
    }

    const int mode = static_cast<int>(GetPrivateProfileInt(Section, _T("Default"), 0, IniFile));
    if (mode == 0 || mode == 1) {
        m_modeCombo.SetCurSel(mode);
        if (mode == 0)
            SelectLowestPing();
        else
            SelectSavedServers();
    } else {
        m_modeCombo.SetCurSel(-1);
    }

    SortServerLists();
}

void CLoginConnectionsDlg::AddServerRow(CQelListCtrl& list, const CString& ip, int port, int ping)
{
    const int row = list.InsertItem(list.GetItemCount(), _T(""));
    if (row < 0)
        return;
    CString text;
    list.SetItemText(row, ColumnIp, ip);
    text.Format(_T("%d"), port);
    list.SetItemText(row, ColumnPort, text);
    text.Format(_T("%d"), ping);
    list.SetItemText(row, ColumnPing, text);
    // Resolved once here; the sorts compare the stored numbers.
    list.SetItemData(row, static_cast<DWORD_PTR>(ResolveHostToIp(ip, true)));
}

void CLoginConnectionsDlg::SelectLowestPing()
{
    for (CQelListCtrl& list : m_lists) {
        int best = NoPing;
        int bestRow = -1;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const int ping = static_cast<int>(std::wcstol(list.GetItemText(row, ColumnPing), nullptr, 10));
            if (ping >= 0 && ping < best) {
                best = ping;
                bestRow = row;
            }
        }
        if (bestRow >= 0)
            MarkServerRow(list, bestRow);
    }
}

void CLoginConnectionsDlg::SelectSavedServers()
{
    SelectLowestPing();
    for (int list = 0; list < ListCount; ++list) {
        std::vector<TCHAR> buffer(512, 0);
        GetPrivateProfileString(Section, ListKeys[list], _T(""), buffer.data(), static_cast<DWORD>(buffer.size()),
            IniFile);
        const CString saved(buffer.data());
        for (int row = 0; row < m_lists[list].GetItemCount(); ++row) {
            if (RowEndpoint(m_lists[list], row) == saved) {
                MarkServerRow(m_lists[list], row);
                break;
            }
        }
    }
}

void CLoginConnectionsDlg::MarkServerRow(CQelListCtrl& list, int row)
{
    if (row < 0)
        return;
    const int count = list.GetItemCount();
    for (int other = 0; other < count; ++other)
        list.SetItemText(other, ColumnMark, _T(""));
    list.SetItemText(row, ColumnMark, _T("*"));
    if (count > 0)
        list.RedrawItems(0, count - 1);
    list.UpdateWindow();
}

void CLoginConnectionsDlg::SortServerLists()
{
    CWaitCursor wait;
    for (CQelListCtrl& list : m_lists)
        list.SortItems(&CLoginConnectionsDlg::CompareServerAddress, 0);
}

int CALLBACK CLoginConnectionsDlg::CompareServerAddress(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const DWORD a = static_cast<DWORD>(lParam1);
    const DWORD b = static_cast<DWORD>(lParam2);
    // Byte by byte from the first octet down is the order of the numbers.
    return a < b ? -1 : a > b ? 1 : 0;
}

int CLoginConnectionsDlg::MarkedRow(CQelListCtrl& list)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, ColumnMark) == _T("*"))
            return row;
    return -1;
}

CString CLoginConnectionsDlg::RowEndpoint(CQelListCtrl& list, int row)
{
    CString endpoint;
    endpoint.Format(_T("%s:%s"), static_cast<LPCTSTR>(list.GetItemText(row, ColumnIp)),
        static_cast<LPCTSTR>(list.GetItemText(row, ColumnPort)));
    return endpoint;
}

void CLoginConnectionsDlg::OnServerItemChanged(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    const int list = static_cast<int>(id) - IDC_CONNECT_CS;
    if (list < 0 || list >= ListCount || change->iItem < 0)
        return;
    if ((change->uChanged & LVIF_STATE) == 0 || (change->uNewState & LVIS_SELECTED) == 0)
        return;
    MarkServerRow(m_lists[list], change->iItem);
    // Setting the index by hand raises no change notification.
    m_modeCombo.SetCurSel(1);
    // The mark is the selection; the control's own never shows.
    m_lists[list].SetItemState(change->iItem, 0, LVIS_SELECTED);
}

void CLoginConnectionsDlg::OnDefaultChanged()
{
    if (m_modeCombo.GetCurSel() == 0)
        SelectLowestPing();
}

void CLoginConnectionsDlg::OnServerListCustomDraw(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    const int list = static_cast<int>(id) - IDC_CONNECT_CS;
    *pResult = CDRF_DODEFAULT;
    if (list < 0 || list >= ListCount)
        return;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        const bool marked = m_lists[list].GetItemText(row, ColumnMark) == _T("*");
        draw->clrText = marked ? qel::theme::MarkText : qel::theme::Text;
        draw->clrTextBk = marked ? qel::theme::MarkBackground : qel::theme::Background;
    }
}

void CLoginConnectionsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString caption = LoadResString(IDS_LOGIN_CONNECTIONS);

    if (const int row = MarkedRow(m_lists[ListCs]); row >= 0)
        m_endpoints[ListCs] = RowEndpoint(m_lists[ListCs], row);
    if (m_endpoints[ListCs].IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IDS_SELECT_CS), caption, MB_OK | MB_ICONWARNING);
        m_lists[ListCs].SetFocus();
        return;
    }
    for (int list = ListNa; list < ListCount; ++list)
        if (const int row = MarkedRow(m_lists[list]); row >= 0)
            m_endpoints[list] = RowEndpoint(m_lists[list], row);
    if (m_modeIndex < 0) {
        ShowAppMessageBox(this, LoadResString(IDS_SELECT_DEFAULT), caption, MB_OK | MB_ICONWARNING);
        m_modeCombo.SetFocus();
        return;
    }

    CString mode;
    mode.Format(_T("%d"), m_modeIndex);
    WritePrivateProfileString(Section, _T("Default"), mode, IniFile);
    for (int list = 0; list < ListCount; ++list)
        WritePrivateProfileString(Section, ListKeys[list], m_endpoints[list], IniFile);
    EndDialog(IDOK);
}
