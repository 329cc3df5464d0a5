// The position summary's right button: the row menu, the remembered cell of
// a right click, the header's menu and the window moved by its header, and
// Switch to Focus Window.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"

namespace {
constexpr WORD HeaderRightDown = 0x0204, HeaderMouseMove = 0x0200, HeaderRightUp = 0x8204;
constexpr unsigned ExerciseRight = 0x10; // Features2
constexpr UINT IdsLocated = 6092;
constexpr UINT IdsActions = 2613, IdsFilter = 3804, IdsEdit = 3734, IdsView = 2614, IdsSystem = 2615;
constexpr UINT IdsRestore = 2607, IdsMove = 2608, IdsSize = 2609, IdsMinimize = 2610, IdsMaximize = 2611,
               IdsClose = 2612, IdsExit = 2616, IdsExitAll = 2617;
constexpr UINT IdsAddEditFilter = 6327, IdsRemoveFilter = 6328;
constexpr UINT IdExit = 32905;

CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
} // namespace

void CPositionSummaryView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CQelListView::OnRButtonDown(nFlags, point);
    CancelRowDrag();
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowRowMenu(screen);
}

void CPositionSummaryView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // The locate commands are not offered here: their entry stays as a
    // plain caption.
    popup->ModifyMenu(LocatedMenuPosition, MF_BYPOSITION | MF_STRING, 0, Text(IdsLocated));
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || (global->StationCfg.Features2 & ExerciseRight) == 0)
        popup->DeleteMenu(IdExercise, MF_BYCOMMAND);
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : static_cast<CWnd*>(GetParentFrame());
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
}

void CPositionSummaryView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    CellClick.item = info->iItem;
    CellClick.position = info->iSubItem;
    CellClick.row = CPosRowKey{};
    if (info->iItem >= 0)
        if (const CPosRow* row = RowAt(info->iItem))
            GetRowKey(row, CellClick.row);
}

BOOL CPositionSummaryView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD event = HIWORD(wParam);
    if (m_header.GetSafeHwnd() != nullptr && LOWORD(wParam) == static_cast<WORD>(m_header.GetDlgCtrlID())
        && (event == HeaderRightDown || event == HeaderMouseMove || event == HeaderRightUp)) {
        OnHeaderMouse(event, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    // Hot keys first; their commands then go on to the normal routing.
    if (lParam == 0)
        OnHotKeyCommand(static_cast<int>(LOWORD(wParam)));
    return CQelListView::OnCommand(wParam, lParam);
}

void CPositionSummaryView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen = point;
    m_header.ClientToScreen(&screen);
    CWnd* frame = GetParentFrame();
    if (event == HeaderRightDown) {
        HeaderClick = point;
        m_header.SetCapture();
        m_headerCaptured = true;
        m_headerPressPoint = screen;
        m_headerClickRect = CRect(screen.x - 3, screen.y - 3, screen.x + 3, screen.y + 3);
        if (frame != nullptr)
            frame->GetWindowRect(&m_frameRect);
        m_frameGrabOffset = CPoint(screen.x - m_frameRect.left, screen.y - m_frameRect.top);
        return;
    }
    if (!m_headerCaptured || ::GetCapture() != m_header.GetSafeHwnd())
        return;
    if (event == HeaderMouseMove) {
        // A window without its title bar moves by its header.
        if (frame != nullptr) {
            CPoint topLeft(screen.x - m_frameGrabOffset.x, screen.y - m_frameGrabOffset.y);
            // A frame inside the main window moves in its parent's client
            // coordinates.
            if ((frame->GetStyle() & WS_CHILD) != 0)
                if (CWnd* parent = frame->GetParent())
                    parent->ScreenToClient(&topLeft);
            frame->MoveWindow(topLeft.x, topLeft.y, m_frameRect.Width(), m_frameRect.Height());
        }
        return;
    }
    ::ReleaseCapture();
    m_headerCaptured = false;
    if (m_headerClickRect.PtInRect(screen))
        ShowHeaderMenu(CPoint(screen.x + GetHeaderOffset(), screen.y));
    if (frame != nullptr)
        frame->PostMessage(WM_EXITSIZEMOVE);
}

void CPositionSummaryView::ShowHeaderMenu(CPoint screen)
{
    CMenu source;
    if (!source.LoadMenu(psum::MenuId))
        return;
    CMenu system;
    system.CreatePopupMenu();
    system.AppendMenu(MF_STRING, SC_RESTORE, Text(IdsRestore));
    system.AppendMenu(MF_STRING, SC_MOVE, Text(IdsMove));
    system.AppendMenu(MF_STRING, SC_SIZE, Text(IdsSize));
    system.AppendMenu(MF_STRING, SC_MINIMIZE, Text(IdsMinimize));
    system.AppendMenu(MF_STRING, SC_MAXIMIZE, Text(IdsMaximize));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, Text(IdsClose));

    CMenu menu;
    menu.CreatePopupMenu();
    const auto appendPopup = [&](int position, UINT caption) {
        if (CMenu* popup = source.GetSubMenu(position)) {
            if (position == 1) {
                popup->InsertMenu(0, MF_BYPOSITION | MF_STRING, ID_FILTER_ADD_EDIT, Text(IdsAddEditFilter));
                popup->InsertMenu(1, MF_BYPOSITION | MF_STRING, ID_FILTER_REMOVE, Text(IdsRemoveFilter));
            }
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()), Text(caption));
            menu.AppendMenu(MF_SEPARATOR);
        }
    };
    // The window menu's pop-ups stay its own to destroy.
    appendPopup(0, IdsActions);
    appendPopup(1, IdsFilter);
    appendPopup(2, IdsEdit);
    appendPopup(3, IdsView);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), Text(IdsSystem));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IdExit, Text(IdsExit));
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, Text(IdsExitAll));
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : static_cast<CWnd*>(GetParentFrame());
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
}

void CPositionSummaryView::SwitchToFocusWindow()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    global->Services.SendSymbolToFocusWindows(nullptr, m_frame, GetSelectedSymbolKey());
}

// ---------------------------------------------------------------- double click
CString CPositionSummaryView::ChartSymbolOf(const CPosRow* row)
{
    if (row == nullptr || row->QuoteRecord == nullptr)
        return CString();
    const CQuoteInfo& q = *row->QuoteRecord;
    return q.Instrument == 'O' ? CString(q.Text2) : CString(q.Sym);
}

CString CPositionSummaryView::ColumnSide(const CPosRow& row, int listPosition)
{
    constexpr int BidColumn = 40, AskColumn = 41;
    const int column = GetColumnId(listPosition);
    const CGlobal* global = CGlobal::Instance();
    if (!m_columnDoubleClick || global == nullptr || (column != BidColumn && column != AskColumn))
        return CString();
    const bool buys = global->Settings.TakeJoin ? column == AskColumn : column == BidColumn;
    if (buys)
        return _T("BUY");
    return row.Item != nullptr && row.Item->Position > 0 ? CString(_T("SELL")) : CString(_T("SSHRT"));
}

void CPositionSummaryView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQelListView::OnLButtonDblClk(nFlags, point);
    RunDoubleClickAction(point);
}

void CPositionSummaryView::RunDoubleClickAction(CPoint point)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    const auto hitCell = [&](int& position) -> const CPosRow* {
        LVHITTESTINFO hit{};
        hit.pt = point;
        const int item = GetListCtrl().SubItemHitTest(&hit);
        position = hit.iSubItem;
        return item >= 0 ? RowAt(item) : nullptr;
    };
    const CPosRow* row = GetSingleSelectedRow();
    switch (m_doubleClickAction) {
    case 1: OnDetails(); return;
    case 2: LinkSelectedSymbol(); return;
    case 3: SwitchToFocusWindow(); return;
    case 4:
    case 5:
    case 6: {
        if (row == nullptr || row->Item == nullptr)
            return;
        const CString account(row->Item->Acct);
        const char instrument = row->Item->Instrument;
        if (instrument == 'O') {
            global->OpenOptionsOrderEntry(false, row->SymbolKey, account);
        } else if (instrument == 'F') {
            global->OpenDome(row->SymbolKey, CString(), account);
        } else if (m_doubleClickAction == 4) {
            int position = -1;
            hitCell(position);
            OpenRowTicket(*row, ColumnSide(*row, position), 0);
        } else if (m_doubleClickAction == 5) {
            global->OpenLevelTwo(false, row->SymbolKey, account);
        } else {
            global->OpenMiniOrderEntry(row->SymbolKey, account);
        }
        return;
    }
    case 7:
    case 8: {
        const CString symbol = ChartSymbolOf(row);
        if (symbol.IsEmpty())
            return;
        if (m_doubleClickAction == 7)
            global->LaunchChart(symbol);
        else
            global->OpenChart(m_frame != nullptr ? m_frame->LinkGroup : 0, symbol);
        return;
    }
    case 9: global->OpenExchangeAlerts(GetSelectedSymbolKey()); return;
    case 10: {
        int position = -1;
        const CPosRow* clicked = hitCell(position);
        if (clicked == nullptr || clicked->Item == nullptr)
            return;
        const CPositionItemEx& item = *clicked->Item;
        CString side = ColumnSide(*clicked, position);
        if (side.IsEmpty()) {
            if (item.Position == 0) {
                CString longText = LoadResString(2821);
                if (longText.IsEmpty())
                    longText = _T("Long");
                side = global->Settings.FlatPrice == longText ? _T("BUY") : _T("SSHRT");
            }
            else if (global->Settings.QtyIsClose)
                side = item.Position > 0 ? _T("SELL") : _T("BUY");
            else
                side = item.Position > 0 ? _T("BUY") : _T("SELL");
        }
        OpenRowTicket(*clicked, side, 0);
        return;
    }
    default: return;
    }
}
