/*
 * Looks up symbols by symbol or company name and offers the results for dragging. OnFind sends a
 * request to the quote server and puts the dialog into a waiting state, marked by m_busy, with the
 * buttons disabled. The answer is expected in Results, and RefreshList then shows it and ends the
 * wait. Closing is left to the view when there is one: the dialog only posts it a message with the
 * reason.
 */
#include "FrontEnd/Manager/core/app/dialogs/SymLookupDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

QEL_USE_RESOURCES(SymLookupDialogs);

namespace {
// Sent to the view as the wParam of WM_SYM_LOOKUP_CLOSED, so it can tell the two ways of closing
// apart.
constexpr WPARAM ClosedByCancel = 2;
constexpr WPARAM ClosedByCloseBox = 8;
} // namespace

BEGIN_MESSAGE_MAP(CSymLookupDlg, CDialog)
    ON_WM_CLOSE()
    ON_COMMAND(IDC_SYM_LOOKUP_FIND, &CSymLookupDlg::OnFind)
    ON_COMMAND(IDC_SYM_LOOKUP_CLEAR, &CSymLookupDlg::OnClear)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_SYM_LOOKUP_LIST, &CSymLookupDlg::OnBeginDrag)
END_MESSAGE_MAP()

CSymLookupDlg::CSymLookupDlg(CGlobal* global, HWND view) : CDialog(IDD, nullptr), m_global(global), m_view(view)
{
    // The template holds a list view, a class the common controls register.
    InitCommonControls();
    Results.InitHashTable(ResultHashSize);
}

void CSymLookupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYM_LOOKUP_KIND, m_kind);
    DDX_Control(pDX, IDC_SYM_LOOKUP_TEXT, m_text);
    DDX_Control(pDX, IDC_SYM_LOOKUP_LIST, m_list);
    // The first exchange, before the kinds are listed, only attaches the controls.
    if (m_kind.GetCount() == 0)
        return;
    DDX_CBIndex(pDX, IDC_SYM_LOOKUP_KIND, SearchKind);
    DDX_Text(pDX, IDC_SYM_LOOKUP_TEXT, SearchText);
}

BOOL CSymLookupDlg::OnInitDialog()
{
    SearchText.Empty();
    SearchKind = 0;
    Results.RemoveAll();
    CDialog::OnInitDialog();
    m_kind.ResetContent();
    // The order matters: SearchKind is the index in this list, and OnFind takes 1 as the company
    // name.
    m_kind.AddString(_T("Symbol"));
    m_kind.AddString(_T("Company Name"));
    m_kind.SetCurSel(0);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    const int width = std::max(0, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
    // A quarter goes to the symbol and the rest to the name: a width of 402 gives 100 and 302, so
    // no pixel is lost.
    const int quarter = width / 4;
    m_list.InsertColumn(0, _T("Symbol"), LVCFMT_LEFT, quarter);
    m_list.InsertColumn(1, _T("Company Name"), LVCFMT_LEFT, 3 * quarter + width % 4);
    return TRUE;
}

void CSymLookupDlg::OnFind()
{
    // Brings the typed text and the chosen kind into SearchText and SearchKind before the request
    // is built from them.
    UpdateData(TRUE);
    m_busy = true;
    BeginWaitCursor();
    if (CWnd* find = GetDlgItem(IDC_SYM_LOOKUP_FIND))
        find->EnableWindow(FALSE);
    if (CWnd* clear = GetDlgItem(IDC_SYM_LOOKUP_CLEAR))
        clear->EnableWindow(FALSE);
    m_list.DeleteAllItems();
    if (m_global == nullptr)
        return;
    CSymLookupRqstMsg request;
    request.Object = "-QUOTES-";
    request.Text = qel::WideToAnsi(SearchText);
    request.Type = SearchKind == 1 ? 'C' : 'S';
    m_global->SendToQuoteServer(&request, _T("-QUOTES-"), 0, true);
}

void CSymLookupDlg::RefreshList()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    // Rows are added after those already there and Results is not emptied, so the list and the map
    // must be cleared between searches or entries would show twice.
    int row = m_list.GetItemCount();
    for (POSITION pos = Results.GetStartPosition(); pos != nullptr;) {
        CString symbol, name;
        Results.GetNextAssoc(pos, symbol, name);
        m_list.InsertItem(row, symbol);
        m_list.SetItemText(row, 1, name);
        ++row;
    }
    if (m_busy)
        EndWait();
}

void CSymLookupDlg::EndWait()
{
    m_busy = false;
    // Balances the BeginWaitCursor of OnFind, so this runs only while m_busy is set. The text is
    // then selected, ready to be typed over.
    EndWaitCursor();
    if (CWnd* find = GetDlgItem(IDC_SYM_LOOKUP_FIND))
        find->EnableWindow(TRUE);
    if (CWnd* clear = GetDlgItem(IDC_SYM_LOOKUP_CLEAR))
        clear->EnableWindow(TRUE);
    if (m_text.GetSafeHwnd() != nullptr) {
        m_text.SetFocus();
        m_text.SetSel(0, -1);
    }
}

void CSymLookupDlg::OnClear()
{
    // Reads the controls first, because the second UpdateData writes the kind back too and would
    // otherwise reset the user's choice to an old value.
    UpdateData(TRUE);
    SearchText.Empty();
    UpdateData(FALSE);
    m_list.DeleteAllItems();
    m_text.SetFocus();
}

BOOL CSymLookupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_SYM_LOOKUP_END_WAIT:
        // The first use during a search only ends the wait; without a search running it closes the
        // dialog.
        if (m_busy)
            EndWait();
        else
            OnCancel();
        return TRUE;
    // These two commands only bring the members up to date with the controls and do not reach the
    // message map.
    case 1129:
    case 1130:
        UpdateData(TRUE);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CSymLookupDlg::EndByView(WPARAM reason)
{
    if (m_busy) {
        m_busy = false;
        EndWaitCursor();
    }
    // With a live view the window stays open until the view acts on the message. Without one,
    // nobody else would close it, so it destroys itself.
    if (m_view != nullptr && ::IsWindow(m_view))
        ::PostMessage(m_view, WM_SYM_LOOKUP_CLOSED, reason, 0);
    else
        DestroyWindow();
}

void CSymLookupDlg::OnCancel() { EndByView(ClosedByCancel); }

void CSymLookupDlg::OnClose() { EndByView(ClosedByCloseBox); }

CString CSymLookupDlg::DragRecordText() const
{
    if (m_list.GetSafeHwnd() == nullptr)
        return CString();
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (pos == nullptr)
        return CString();
    // Only the first selected row is dragged, even when several are selected.
    const CString symbol = m_list.GetItemText(m_list.GetNextSelectedItem(pos), 0);
    if (symbol.IsEmpty())
        return CString();
    CDragAndDropInfo info;
    info.m_SymList.AddTail(symbol);
    return info.IncodeFixString();
}

void CSymLookupDlg::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CString text = DragRecordText();
    if (text.IsEmpty())
        return;
    // The wide text with its terminating zero.
    HGLOBAL block =
        qel::GlobalFromBytes(text.GetString(), (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(TCHAR));
    if (block == nullptr)
        return;
    // The data source takes over the block with CacheGlobalData, so it is not freed here.
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, block);
    source.DoDragDrop(DROPEFFECT_COPY);
}
