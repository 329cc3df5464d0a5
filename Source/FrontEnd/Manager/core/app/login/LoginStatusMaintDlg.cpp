#include "FrontEnd/Manager/core/app/login/LoginStatusMaintDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/Version.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/Sync.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Ole.h"

#include <cstring>

QEL_USE_RESOURCES(ConnectionDialogs);
QEL_USE_RESOURCES(CoreStrings); // the station type names

namespace {

enum StationColumn {
    ColStation, ColType, ColProcess, ColVersion, ColBrand, ColLang, ColLastLogin, ColOnline,
    ColCsPid, ColCsIp, ColCsHost, ColCsPort, ColQcsInfo,
};

struct ColumnSpec {
    UINT textId;        // 0: the fixed text
    LPCTSTR text;
    int format;
    int width;
};

const ColumnSpec Columns[CLoginStatusMaintDlg::ColumnCount] = {
    {IDS_STATION, nullptr, LVCFMT_LEFT, 90},
    {IDS_TYPE, nullptr, LVCFMT_LEFT, 90},
    {IDS_PROCESS_COLUMN, nullptr, LVCFMT_LEFT, 60},
    {IDS_VERSION_COLUMN, nullptr, LVCFMT_LEFT, 60},
    {IDS_BRAND, nullptr, LVCFMT_LEFT, 90},
    {0, _T("Lang"), LVCFMT_LEFT, 44},
    {IDS_LAST_LOGIN, nullptr, LVCFMT_LEFT, 110},
    {0, _T("Online"), LVCFMT_CENTER, 50},
    {IDS_CS_PID, nullptr, LVCFMT_LEFT, 80},
    {IDS_CS_IP, nullptr, LVCFMT_LEFT, 100},
    {IDS_CS_HOST, nullptr, LVCFMT_LEFT, 80},
    {IDS_CS_PORT, nullptr, LVCFMT_RIGHT, 50},
    {IDS_QCS_INFO, nullptr, LVCFMT_LEFT, 400},
};

// A login time that stands for "never".
constexpr const char* NoLoginTime = "20000101000000";
// Features3: the trader type letter is shown.
constexpr int MinTrackWidth = 540;
constexpr int MinTrackHeight = 300;
constexpr UINT LabelIds[] = {IDC_STATUS_STATIONS_LABEL, IDC_STATUS_STATIONS, IDC_STATUS_LOGGEDIN_LABEL,
    IDC_STATUS_LOGGEDIN, IDC_STATUS_NOTE};

CString Wide(const CStringA& text) { return qel::AnsiToWide(text); }

CString StationTypeText(char type)
{
    switch (type) {
    case 'M': return LoadResString(IDS_MANAGER);
    case 'S': return LoadResString(IDS_SUPER_MANAGER);
    case 'T': return LoadResString(IDS_TRADER);
    default: return CString();
    }
}

CString ProcessText(int type)
{
    if (type == 0)
        return CString();
    if (type < 0 || type > 21)
        return _T("Unknown");
    return Wide(ProcessTypeToString(type));
}

// `whole`: the brand with its language part (the sort key), else the part
// before the first "_" (the cell).
CString BrandText(const CStationItem& s, bool whole)
{
    CString brand = Wide(s.Brand);
    if (!whole) {
        const int cut = brand.Find(_T('_'));
        if (cut >= 0)
            brand = brand.Left(cut);
    }
    const CString type = GetTraderTypeText(static_cast<wchar_t>(s.LiteMode), s.Features3, true);
    if (!type.IsEmpty())
        brand += _T(" ") + type;
    return brand;
}

CString LangText(const CStationItem& s)
{
    const CString brand = Wide(s.Brand);
    const int cut = brand.Find(_T('_'));
    return cut >= 0 ? brand.Mid(cut + 1) : CString();
}

CString LastLoginText(const CStationItem& s)
{
    if (s.LoginTime == NoLoginTime || s.LoginTime.IsEmpty())
        return CString();
    const CString time = Wide(s.LoginTime);
    return ToDateDisplayGui(time) + _T(" ") + Wide(ToTimeDisplay(s.LoginTime));
}

CString OnlineText(const CStationItem& s) { return s.LoggedIn ? LoadResString(IDS_YES) : CString(); }

CString PortText(int port)
{
    CString text;
    text.Format(_T("%d"), port);
    return text;
}

// The cell of a column as shown.
CString CellText(const CStationItem& s, int column)
{
    switch (column) {
    case ColStation: return Wide(s.Station);
    case ColType: return StationTypeText(s.StationType);
    case ColProcess: return ProcessText(s.ProcessType);
    case ColVersion: return Wide(NumberToVersion(s.Version));
    case ColBrand: return BrandText(s, false);
    case ColLang: return LangText(s);
    case ColLastLogin: return LastLoginText(s);
    case ColOnline: return OnlineText(s);
    case ColCsPid: return Wide(s.CsPid);
    case ColCsIp: return Wide(s.CsIp);
    case ColCsHost: return Wide(s.CsHost);
    case ColCsPort: return PortText(s.CsPort);
    case ColQcsInfo: return Wide(s.QcsIp);
    default: return CString();
    }
}

// Text order of UTF-16 code units, as the wire's texts compare: a character
// beyond the basic plane counts as its leading surrogate.
int CompareUtf16(const CString& a, const CString& b)
{
    auto unit = [](wchar_t c) -> unsigned {
        const unsigned u = static_cast<unsigned>(c);
        return u >= 0x10000 ? 0xD800 + ((u - 0x10000) >> 10) : u;
    };
    const int n = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
    for (int i = 0; i < n; ++i) {
        const unsigned x = unit(a[i]);
        const unsigned y = unit(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
        if (a[i] != b[i]) // two characters of the same leading surrogate
            return static_cast<unsigned>(a[i]) < static_cast<unsigned>(b[i]) ? -1 : 1;
    }
    return a.GetLength() == b.GetLength() ? 0 : a.GetLength() < b.GetLength() ? -1 : 1;
}

// The copy of a received station that the dialog keeps: the fields it shows
// and compares, and nothing else (no password travels into it).
std::unique_ptr<CStationItem> CopyStation(const CStationItem& from)
{
    auto to = std::make_unique<CStationItem>();
    to->Station = from.Station;
    to->StationType = from.StationType;
    to->LiteMode = from.LiteMode;
    to->TaxCode = from.TaxCode;
    to->Brand = from.Brand;
    to->ProcessType = from.ProcessType;
    to->Version = from.Version;
    to->LoggedIn = from.LoggedIn;
    to->LoginTime = from.LoginTime;
    to->CsPid = from.CsPid;
    to->CsIp = from.CsIp;
    to->CsHost = from.CsHost;
    to->CsPort = from.CsPort;
    to->QcsPid = from.QcsPid;
    to->QcsIp = from.QcsIp;
    to->QcsHost = from.QcsHost;
    to->QcsPort = from.QcsPort;
    to->MaxWndPerType = from.MaxWndPerType;
    to->SymbolLimitLite = from.SymbolLimitLite;
    to->ExpireDateLite = from.ExpireDateLite;
    to->QuoteEntitlement0 = from.QuoteEntitlement0;
    to->QuoteEntitlement1 = from.QuoteEntitlement1;
    to->QuoteEntitlement2 = from.QuoteEntitlement2;
    to->QuoteEntitlement3 = from.QuoteEntitlement3;
    to->Features = from.Features;
    to->Features2 = from.Features2;
    to->Features3 = from.Features3;
    to->Features4 = from.Features4;
    to->Features5 = from.Features5;
    to->Features6 = from.Features6;
    to->Features7 = from.Features7;
    to->Features8 = from.Features8;
    to->NyseVan = from.NyseVan;
    to->NsdqVan = from.NsdqVan;
    to->OpraVan = from.OpraVan;
    to->DjiVan = from.DjiVan;
    return to;
}

} // namespace

BEGIN_MESSAGE_MAP(CLoginStatusMaintDlg, CDialog)
    ON_COMMAND(ID_LOGINSTATUS_SHUTDOWN, &CLoginStatusMaintDlg::OnShutdown)
    ON_COMMAND(ID_LOGINSTATUS_RECONNECT, &CLoginStatusMaintDlg::OnReconnect)
    ON_COMMAND(ID_LOGINSTATUS_REFRESH, &CLoginStatusMaintDlg::OnRefresh)
    ON_COMMAND(ID_EDIT_COPY, &CLoginStatusMaintDlg::OnCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CLoginStatusMaintDlg::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CLoginStatusMaintDlg::OnUpdateCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CLoginStatusMaintDlg::OnUpdateSelectAll)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_STATUS_LIST, &CLoginStatusMaintDlg::OnColumnClick)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_STATUS_LIST, &CLoginStatusMaintDlg::OnBeginDrag)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_KICKIDLE, &CLoginStatusMaintDlg::OnKickIdle)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CLoginStatusMaintDlg::CLoginStatusMaintDlg(CWnd* pParent) : CDialog(IDD, pParent) 
{
    // The template holds common controls.
    InitCommonControls();
}

CLoginStatusMaintDlg::~CLoginStatusMaintDlg()
{
    m_stations.clear();
    m_copies.clear();
}

BOOL CLoginStatusMaintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_STATUS_LIST, this);
    CRect client;
    GetClientRect(&client);
    m_prevWidth = client.Width();
    m_prevHeight = client.Height();
    InitStationColumns();
    RefreshStations();
    return TRUE;
}

void CLoginStatusMaintDlg::InitStationColumns()
{
    if (CWnd* count = GetDlgItem(IDC_STATUS_STATIONS); count != nullptr) {
        LOGFONT lf{};
        if (CFont* font = count->GetFont(); font != nullptr && font->GetLogFont(&lf)) {
            lf.lfWeight = FW_BOLD;
            if (m_boldFont.CreateFontIndirect(&lf)) {
                count->SetFont(&m_boldFont);
                if (CWnd* other = GetDlgItem(IDC_STATUS_LOGGEDIN); other != nullptr)
                    other->SetFont(&m_boldFont);
            }
        }
    }
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
        LVS_EX_HEADERDRAGDROP);
    for (int column = 0; column < ColumnCount; ++column) {
        const ColumnSpec& def = Columns[column];
        const CString header = def.textId != 0 ? LoadResString(def.textId) : CString(def.text);
        m_list.InsertColumn(column, header, def.format, def.width);
    }
}

void CLoginStatusMaintDlg::RefreshStations()
{
    ClearStations();
    m_loggedIn = 0;
    m_lastRequested.Empty();
    RequestStationList(CStringA());
}

void CLoginStatusMaintDlg::ClearStations()
{
    // The rows go first: their item data point into the copies.
    if (m_list.m_hWnd != nullptr)
        m_list.DeleteAllItems();
    m_stations.clear();
    m_copies.clear();
}

bool CLoginStatusMaintDlg::SendToServer(CBaseMsg& msg, DWORD sourceThread)
{
    if (SendOverride) {
        msg.SourceThreadId = static_cast<int>(sourceThread);
        SendOverride(msg);
        return true;
    }
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || global->ServerSocket == nullptr)
        return false;
    global->ServerSocket->SetSourceInfo(&msg);
    msg.SourceThreadId = static_cast<int>(sourceThread);
    return global->SendToServer(&msg);
}

void CLoginStatusMaintDlg::RequestStationList(const CStringA& lastStation)
{
    const CGlobal* global = CGlobal::Instance();
    CStationListRqstMsg request;
    request.Station = global != nullptr ? qel::WideToAnsi(global->LoginId) : CStringA();
    request.LastStation = lastStation;
    request.Flags = 1;
    m_lastRequested = lastStation;
    SendToServer(request, 0);
}

void CLoginStatusMaintDlg::OnStationListReply(CStationListRplyMsg* reply)
{
    const CGlobal* global = CGlobal::Instance();
    if (reply == nullptr || global == nullptr || Wide(reply->Station) != global->LoginId)
        return;
    // A manager sees the traders only.
    const bool tradersOnly = global->StationType == _T('M');
    CStringA lastStation;
    int items = 0;
    for (CStationItem* item = reply->GetFirstStationItem(); item != nullptr; item = reply->GetNextStationItem()) {
        ++items;
        lastStation = item->Station;
        if (tradersOnly && item->StationType != 'T')
            continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), Wide(item->Station));
        if (row < 0)
            continue;
        for (int column = ColType; column < ColumnCount; ++column)
            m_list.SetItemText(row, column, CellText(*item, column));
        if (item->LoggedIn)
            ++m_loggedIn;
        m_copies.push_back(CopyStation(*item));
        CStationItem* copy = m_copies.back().get();
        m_stations[std::wstring(static_cast<LPCTSTR>(Wide(item->Station)))] = copy;
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(copy));
    }
    ShowCounts();
    // A full page asks for the next one. An empty page, or one that ends
    // where the last request began, cannot move on: asking again would
    // repeat it forever.
    if (items > 0 && items >= reply->RecordCnt && lastStation != m_lastRequested)
        RequestStationList(lastStation);
}

void CLoginStatusMaintDlg::TakeReply(CBaseMsg& reply)
{
    OnStationListReply(dynamic_cast<CStationListRplyMsg*>(&reply));
}

void CLoginStatusMaintDlg::ShowCounts()
{
    CString text;
    text.Format(_T("%d"), m_list.GetItemCount());
    SetDlgItemText(IDC_STATUS_STATIONS, text);
    text.Format(_T("%d"), m_loggedIn);
    SetDlgItemText(IDC_STATUS_LOGGEDIN, text);
}

void CLoginStatusMaintDlg::SortByColumn(int column)
{
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumn = column;
        m_sortAscending = true;
    }
    SortStations();
}

void CLoginStatusMaintDlg::SortStations()
{
    CWaitCursor wait;
    const LPARAM sort = (m_sortColumn & 0xFFFF) | ((m_sortAscending ? 1 : 0) << 16);
    m_list.SortItems(&CLoginStatusMaintDlg::CompareStationRows, static_cast<DWORD_PTR>(sort));
}

int CALLBACK CLoginStatusMaintDlg::CompareStationRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const auto* a = reinterpret_cast<const CStationItem*>(lParam1);
    const auto* b = reinterpret_cast<const CStationItem*>(lParam2);
    if (a == nullptr || b == nullptr)
        return 0;
    const int column = static_cast<int>(lParamSort & 0xFFFF);
    const bool ascending = ((lParamSort >> 16) & 1) != 0;
    int result = 0;
    switch (column) {
    case ColBrand:
        result = CompareUtf16(BrandText(*a, true), BrandText(*b, true));
        break;
    case ColLastLogin: {
        auto raw = [](const CStationItem& s) { return s.LoginTime == NoLoginTime ? CString() : Wide(s.LoginTime); };
        result = CompareUtf16(raw(*a), raw(*b));
        break;
    }
    case ColCsPort:
        result = a->CsPort < b->CsPort ? -1 : a->CsPort > b->CsPort ? 1 : 0;
        break;
    case ColStation: case ColType: case ColProcess: case ColVersion: case ColLang: case ColOnline:
    case ColCsPid: case ColCsIp: case ColCsHost: case ColQcsInfo:
        result = CompareUtf16(CellText(*a, column), CellText(*b, column));
        break;
    default:
        return 0;
    }
    return ascending ? result : -result;
}

void CLoginStatusMaintDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    SortByColumn(reinterpret_cast<const NMLISTVIEW*>(pNMHDR)->iSubItem);
    *pResult = 0;
}

void CLoginStatusMaintDlg::SendStationCommand(bool shutdown)
{
    const int selected = static_cast<int>(m_list.GetSelectedCount());
    if (selected == 0) {
        ShowAppMessageBox(this, LoadResString(IDS_NO_STATIONS_SELECTED), LoadResString(IDS_LOGIN_STATUS_MAINT),
            MB_OK | MB_ICONWARNING);
        return;
    }
    const CString action = LoadResString(shutdown ? IDS_SHUTDOWN_LOWER : IDS_RECONNECT_LOWER);
    CString question;
    question.Format(LoadResString(IDS_CONFIRM_STATIONS), static_cast<LPCTSTR>(action), selected);
    CString caption;
    caption.Format(LoadResString(IDS_CONFIRMATION), static_cast<LPCTSTR>(LoadResString(shutdown ? IDS_SHUTDOWN : IDS_RECONNECT)));
    if (ShowAppMessageBox(this, question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;

    CLoginStatusMsg command;
    command.MsgType = MsgTypes::LoginStatusMaintMsg;
    command.SetReason(shutdown ? MsgReasons::Shutdown : MsgReasons::Reconnect);
    command.Reconcile = false;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        const CString name = m_list.GetItemText(row, ColStation);
        auto* item = new CLoginStatusItem;
        item->Station = qel::WideToAnsi(name);
        item->LoggedIn = false;
        command.AddLoginStatusItem(item);
        if (!shutdown)
            continue;
        const auto found = m_stations.find(std::wstring(static_cast<LPCTSTR>(name)));
        if (found != m_stations.end() && found->second->LoggedIn) {
            found->second->LoggedIn = false;
            m_list.SetItemText(row, ColOnline, _T(""));
            --m_loggedIn;
            CString count;
            count.Format(_T("%d"), m_loggedIn);
            SetDlgItemText(IDC_STATUS_LOGGEDIN, count);
        }
    }
    if (command.GetLoginStatusItemCount() > 0)
        SendToServer(command, GetCurrentThreadId());
}

CString CLoginStatusMaintDlg::CopySelectedRows()
{
    std::vector<int> order(ColumnCount);
    for (int i = 0; i < ColumnCount; ++i)
        order[static_cast<size_t>(i)] = i;
    m_list.GetColumnOrderArray(order.data(), ColumnCount);
    CString text;
    bool firstRow = true;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        if (!firstRow)
            text += _T("\r\n");
        firstRow = false;
        for (int position = 0; position < ColumnCount; ++position) {
            const int column = order[static_cast<size_t>(position)];
            if (m_list.GetColumnWidth(column) <= 0)
                continue;
            if (position > 0)
                text += _T("\t");
            text += m_list.GetItemText(row, column);
        }
    }
    return text;
}

namespace {

// The text as a movable shared block of wide text with its terminating
// zero, the platform's form of Unicode text (UTF-16 on Windows).
HGLOBAL TextBlock(const CString& text)
{
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(TCHAR);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes);
    if (block == nullptr)
        return nullptr;
    if (void* data = GlobalLock(block); data != nullptr) {
        std::memcpy(data, static_cast<LPCTSTR>(text), bytes);
        GlobalUnlock(block);
    }
    return block;
}

} // namespace

void CLoginStatusMaintDlg::OnCopy()
{
    if (m_list.GetSelectedCount() == 0)
        return;
    HGLOBAL block = TextBlock(CopySelectedRows());
    if (block == nullptr)
        return;
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, block);
    source->SetClipboard(); // the clipboard owns the source from here
}

void CLoginStatusMaintDlg::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_list.GetSelectedCount() == 0)
        return;
    HGLOBAL block = TextBlock(CopySelectedRows());
    if (block == nullptr)
        return;
    ReleaseDragDataSource();
    m_dragSource = new COleDataSource;
    m_dragSource->CacheGlobalData(CF_UNICODETEXT, block);
    CRect start;
    const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0 && m_list.GetItemRect(focused, &start, LVIR_BOUNDS)) {
        m_list.ClientToScreen(&start);
        m_dragSource->DoDragDrop(DROPEFFECT_COPY, &start);
    } else {
        m_dragSource->DoDragDrop(DROPEFFECT_COPY);
    }
}

void CLoginStatusMaintDlg::ReleaseDragDataSource()
{
    delete m_dragSource;
    m_dragSource = nullptr;
}

void CLoginStatusMaintDlg::OnShutdown() { SendStationCommand(true); }
void CLoginStatusMaintDlg::OnReconnect() { SendStationCommand(false); }
void CLoginStatusMaintDlg::OnRefresh() { RefreshStations(); }

void CLoginStatusMaintDlg::OnSelectAll()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CLoginStatusMaintDlg::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSelectedCount() > 0); }
void CLoginStatusMaintDlg::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetItemCount() > 0); }

BOOL CLoginStatusMaintDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_STATUS_LIST && header->code == NM_RCLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        CPoint point = click->ptAction;
        m_list.ClientToScreen(&point);
        CMenu menu;
        if (menu.LoadMenu(IDR_LOGIN_STATUS_MENU))
            if (CMenu* popup = menu.GetSubMenu(1); popup != nullptr)
                popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CLoginStatusMaintDlg::OnOK() { EndDialog(IDOK); }
void CLoginStatusMaintDlg::OnCancel() { EndDialog(IDCANCEL); }

void CLoginStatusMaintDlg::OnDestroy()
{
    ClearStations();
    CDialog::OnDestroy();
}

void CLoginStatusMaintDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CDialog::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize.x = MinTrackWidth;
    lpMMI->ptMinTrackSize.y = MinTrackHeight;
}

void CLoginStatusMaintDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_list.m_hWnd == nullptr || m_prevWidth == 0)
        return;
    for (UINT id : LabelIds)
        if (GetDlgItem(id) == nullptr)
            return;
    const int dx = cx - m_prevWidth;
    const int dy = cy - m_prevHeight;
    CRect list;
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    m_list.SetWindowPos(nullptr, 0, 0, list.Width() + dx, list.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    for (UINT id : LabelIds) {
        CWnd* label = GetDlgItem(id);
        CRect rect;
        label->GetWindowRect(&rect);
        ScreenToClient(&rect);
        label->SetWindowPos(nullptr, rect.left, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    CRect below(0, list.bottom + dy, cx, cy);
    if (dy < 0)
        below.top = list.bottom + dy;
    InvalidateRect(&below);
    m_prevWidth = cx;
    m_prevHeight = cy;
}

HBRUSH CLoginStatusMaintDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_STATUS_STATIONS || id == IDC_STATUS_LOGGEDIN)
        pDC->SetTextColor(RGB(0, 0, 255));
    return brush;
}

LRESULT CLoginStatusMaintDlg::OnKickIdle(WPARAM wParam, LPARAM lParam)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

// A dialog's pop-up asks the dialog's own update handlers, as a frame's
// menus ask the frame's.
void CLoginStatusMaintDlg::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue; // separators and sub-menus
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, FALSE);
    }
}
