#include "FrontEnd/Manager/core/app/dialogs/TickSizeDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/TickSizeRow.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CTickSizeDlg, CDialog)
    ON_NOTIFY(LVN_GETDISPINFO, IDC_TICK_SIZE_LIST, &CTickSizeDlg::OnGetDispInfo)
    ON_NOTIFY(LVN_DELETEITEM, IDC_TICK_SIZE_LIST, &CTickSizeDlg::OnDeleteItem)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_TICK_SIZE_LIST, &CTickSizeDlg::OnCustomDraw)
END_MESSAGE_MAP()

CTickSizeDlg::CTickSizeDlg(CGlobal& global, CWnd* parent) : CDialog(IDD, parent), m_global(global)
{
    // The template holds a list view.
    InitCommonControls();
}

void CTickSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TICK_SIZE_LIST, m_list);
}

BOOL CTickSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    m_list.SetFont(GetFont());
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int unit = width / 6;
    // A first column cannot be centred: an empty one goes first and again.
    m_list.InsertColumn(0, L"", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, LoadResString(IDS_TICK_EXCH), LVCFMT_CENTER, unit + width % 6);
    m_list.InsertColumn(2, LoadResString(IDS_TICK_PRICE_LIMIT), LVCFMT_RIGHT, 3 * unit);
    m_list.InsertColumn(3, LoadResString(IDS_TICK_TICK_SIZE), LVCFMT_RIGHT, 2 * unit);
    m_list.DeleteColumn(0);
    Fill();
    return TRUE;
}

int CTickSizeDlg::CompareRows(const CTickSizeRow& a, const CTickSizeRow& b)
{
    if (const int byCode = a.m_strMarket.Compare(b.m_strMarket); byCode != 0)
        return byCode < 0 ? -1 : 1;
    const bool aUnlimited = a.m_dUpTo < 0, bUnlimited = b.m_dUpTo < 0;
    if (aUnlimited || bUnlimited)
        return aUnlimited == bUnlimited ? 0 : aUnlimited ? 1 : -1;
    return a.m_dUpTo < b.m_dUpTo ? -1 : a.m_dUpTo > b.m_dUpTo ? 1 : 0;
}

void CTickSizeDlg::Fill()
{
    m_list.DeleteAllItems();
    std::vector<CTickSizeRow*> rows;
    const auto& table = m_global.Cache.m_mapTickSizes;
    for (POSITION pos = table.GetStartPosition(); pos != nullptr;) {
        CString key;
        CBaseCache::CPtrList<CTickSizeRow>* list = nullptr;
        table.GetNextAssoc(pos, key, list);
        for (POSITION at = list ? list->GetHeadPosition() : nullptr; at != nullptr;) {
            const CTickSizeRow* row = list->GetNext(at);
            rows.push_back(new CTickSizeRow(row->m_strMarket, row->m_dUpTo, row->m_dTick));
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CTickSizeRow* a, const CTickSizeRow* b) { return CompareRows(*a, *b) < 0; });
    for (CTickSizeRow* row : rows) {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = m_list.GetItemCount();
        item.pszText = LPSTR_TEXTCALLBACK;
        item.lParam = reinterpret_cast<LPARAM>(row);
        const int index = m_list.InsertItem(&item);
        if (index < 0) {
            delete row;
            continue;
        }
        m_list.SetItemText(index, 1, LPSTR_TEXTCALLBACK);
        m_list.SetItemText(index, 2, LPSTR_TEXTCALLBACK);
    }
}

CString CTickSizeDlg::CellText(const CTickSizeRow& row, int column) const
{
    switch (column) {
    case 0: return row.m_strMarket;
    case 1: return row.m_dUpTo < 0 ? LoadResString(IDS_TICK_UNLIMITED) : m_global.FormatAmount(row.m_dUpTo, 1, 6, true);
    case 2: return m_global.FormatAmount(row.m_dTick, 1, 6, true);
    default: return CString();
    }
}

void CTickSizeDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    const auto* row = reinterpret_cast<const CTickSizeRow*>(info->item.lParam);
    if (row == nullptr || (info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    const CString text = CellText(*row, info->item.iSubItem);
    const int length = std::min(text.GetLength(), info->item.cchTextMax - 1);
    wmemcpy(info->item.pszText, text.GetString(), static_cast<std::size_t>(length));
    info->item.pszText[length] = 0;
}

void CTickSizeDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    delete reinterpret_cast<CTickSizeRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    *pResult = 0;
}

void CTickSizeDlg::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const auto* row = reinterpret_cast<const CTickSizeRow*>(draw->nmcd.lItemlParam);
        if (row != nullptr && row->m_strMarket == _T("JP"))
            draw->clrTextBk = JapanBackground;
    }
}

void ShowTickSizeDialog(CGlobal& global)
{
    CTickSizeDlg dialog(global, global.MainFrame);
    global.DoModalDialog(&dialog, true);
}
