// The stock watch's commands on the selected rows: order windows, cover
// and cancel, link and focus, the double click, the row and header menus,
// the drags in the list and the symbols dropped from other windows.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClosePosParams.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

// Carries out what the trader asks of the selected, clicked or dragged rows, mostly by handing
// symbols and sides to the CGlobal object and its cache. The commands find their rows through the
// list's selection, so whatever changes the selection changes what they act on. The mouse handlers
// share one small state: OnBeginDrag starts a row move or a band selection, OnMouseMove feeds it,
// and OnLButtonUp or one of the cancel methods ends it. A list item's data is the row pointer
// itself, so a moved row is the same pointer under a new item, followed by a rebuilt row index.
// Dropped symbols pass the symbol limit before a row is added and its quote requested.
QEL_USE_RESOURCES(ListMenus);   // the row menu (1140)

namespace {

constexpr UINT RowMenuResource = 1140;
// Index from zero of the pop-up that ShowRowMenu takes out of the resource; without a pop-up there
// no menu appears.
constexpr int RowMenuPosition = 2;
// The word a flat position opens long with (the settings store the text).
constexpr UINT IdsLong = 2821;

// The close-out of a symbol's positions at market: the symbol's own
// destination, else its listing exchange's close-out destination.
CClosePosParams CloseRequest(const CGlobal& global, const CQuoteInfo& quote, int percent)
{
    CClosePosParams request;
    request.Instrument = quote.Instrument;
    request.PutCall = static_cast<char>(qel::quote::PutCall(quote));
    request.Symbol = quote.Sym;
    request.Tif = _T("DAY");
    // 100 stands for the whole position: CloseAllVisible passes it, and CoverPositions leaves the
    // figure out of its question at that value.
    request.Percent = percent;
    request.Dest = global.GetQuoteInfoText(CString(quote.Sym));
    if (request.Dest.IsEmpty())
        request.Dest = global.GetListExchField4(&quote, static_cast<TCHAR>(quote.Instrument));
    return request;
}

} // namespace

// `side` may be empty, as it is when DoubleClick finds the column setting off or another column
// under the mouse.
void CStockWatchView::OpenLevelOneFor(const CSwRow& row, const CString& side)
{
    CGlobal::LevelOneOpening opening;
    opening.Symbol = row.Symbol;
    opening.Side = side;
    opening.Quote = row.Quote;
    // 0 stands for a view without a frame; otherwise the new window gets the frame's id both as
    // its origin and as the window to centre on.
    opening.StockWatchToken = m_frame != nullptr ? m_frame->GetFrameId() : 0;
    opening.CentreToken = opening.StockWatchToken;
    // The trader works from the list: the Level I window comes without the
    // time and sales and chart windows it brings when opened on its own.
    Global().OpenLevelOne(true, opening);
}

// Action 4 buys and action 5 sells, and TakeJoin swaps the two. The selling word depends on the
// position: 300 long gives SELL, while a flat, short or missing position gives SSHRT. So action 4
// with TakeJoin on and a position of -200 gives SSHRT, and with TakeJoin off it gives BUY. Other
// actions give an empty text.
CString CStockWatchView::GetDoubleClickSideText(const CSwRow& row, int action) const
{
    const bool reverse = Global().Settings.TakeJoin;
    const CString sell = row.Position != nullptr && row.Position->Position > 0 ? CString(_T("SELL")) : CString(_T("SSHRT"));
    if (action == 4)
        return reverse ? sell : CString(_T("BUY"));
    if (action == 5)
        return reverse ? CString(_T("BUY")) : sell;
    return CString();
}

// The DoubleClkAct setting picks the action. Action 10 works on the clicked `item`, the
// window-opening actions before it on the single selected row; `column` matters only to actions 4
// and 10.
void CStockWatchView::DoubleClick(int item, int column)
{
    CGlobal& g = Global();
    const int action = Settings.DoubleClkAct;
    const CSwRow* row = GetSingleSelectedRow();
    const bool quoted = row != nullptr && row->Quote != nullptr;
    // The lambdas passed as `open` dereference `row` without a test of their own, so
    // OpenForInstrument must not run them for a null row.
    const auto byKind = [&](const std::function<void()>& open) { OpenForInstrument(row, open); };
    const CString chartSymbol = ChartSymbolOf(row);
    switch (action) {
    case 1: EditSymbol(); break;
    case 2: SetLinkSymbol(); break;
    case 3: SwitchToFocusWindow(); break;
    case 4:
        byKind([&] {
            // Columns 4 and 5 pass their own number on as the action, so with TakeJoin off a click
            // on column 4 opens with BUY; elsewhere the side stays empty.
            const CString side = Settings.ColDblClk && (column == 4 || column == 5)
                                     ? GetDoubleClickSideText(*row, column == 4 ? 4 : 5)
                                     : CString();
            OpenLevelOneFor(*row, side);
        });
        break;
    case 5: byKind([&] { g.OpenLevelTwo(false, row->Symbol, CString()); }); break;
    case 6: byKind([&] { g.OpenMiniOrderEntry(row->Symbol, CString()); }); break;
    case 7:
        if (quoted)
            g.LaunchChart(chartSymbol);
        break;
    case 8:
        if (quoted && m_frame != nullptr)
            g.OpenChart(m_frame->LinkGroup, chartSymbol);
        break;
    case 9:
        if (row != nullptr)
            g.OpenExchangeAlerts(GetSelectedSymbol());
        break;
    case 10: {
        const CSwRow* under = RowAt(item);
        if (under == nullptr)
            break;
        // This test comes before the position is looked at: on columns 4 and 5 the column decides
        // the side, not the QtyIsClose and FlatPrice settings.
        if (Settings.ColDblClk && (column == 4 || column == 5)) {
            OpenOrderEntry(GetDoubleClickSideText(*under, column == 4 ? 4 : 5));
            break;
        }
        // A row without a position counts as flat. With QtyIsClose on the side closes the
        // position, so -200 gives BUY and 200 gives SELL; with it off the side adds to it, so -200
        // gives SELL and 200 gives BUY. Only a flat row goes by FlatPrice.
        const int position = under->Position != nullptr ? under->Position->Position : 0;
        CString side;
        if (position < 0)
            side = g.Settings.QtyIsClose ? _T("BUY") : _T("SELL");
        else if (position > 0)
            side = g.Settings.QtyIsClose ? _T("SELL") : _T("BUY");
        else
            side = g.Settings.FlatPrice == LoadResString(IdsLong) ? _T("BUY") : _T("SSHRT");
        OpenOrderEntry(side);
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------- cover, cancel

void CStockWatchView::CoverPositions(int kind, int percent, bool confirm)
{
    CGlobal& g = Global();
    // The words bring their own blanks because the formats below put %s directly between two
    // words: CloseLongs reads "all of the LONG positions", and a kind not listed here leaves a
    // single blank.
    const wchar_t* kindText = kind == CloseLongs    ? L" LONG "
                              : kind == CloseShorts ? L" SHORT "
                              : kind == CloseCalls  ? L" CALL "
                              : kind == ClosePuts   ? L" PUT "
                                                    : L" ";
    // Stays empty for a full cover; 50 gives " (50%)", the doubled percent sign in the format
    // printing one.
    CString percentText;
    if (percent != 100)
        percentText.Format(_T(" (%d%%)"), percent);
    // The question needs both the caller's flag and the trader's setting; with either off the
    // close-outs start at once.
    if (confirm && g.Settings.MultiCoverConfirm) {
        CString question, caption;
        question.Format(_T("Are you sure you want to cover all of the%spositions%s for the selected symbols?"), kindText,
                        percentText.GetString());
        caption.Format(_T("Cover All %sPositions Confirmatio"), kindText);
        caption += percentText;
        // A Confirm callback, when set, answers in place of the message box. The box has No as its
        // default button, so a stray Enter covers nothing.
        const int answer = Confirm ? Confirm(question)
                                   : ShowBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, caption);
        // The low word alone is compared, so higher bits in the answer don't matter, and any
        // answer but Yes ends the command.
        if ((answer & 0xFFFF) != IDYES)
            return;
    }
    // The requests are taken first: a close-out's boxes let the rows
    // re-sort or the window close.
    std::set<CStringA> done;
    std::vector<CClosePosParams> requests;
    CListCtrl& list = GetListCtrl();
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
        const CSwRow* row = RowAt(item);
        // The row test must come first, as the insert reads row->Quote. The insert fails for a
        // symbol already taken, so two selected rows with the same symbol make one close-out and
        // not two.
        if (IsQuotedSymbolRow(row) && done.insert(row->Quote->Sym).second)
            requests.push_back(CloseRequest(g, *row->Quote, percent));
    }
    // The frame and its id go into locals because the view's own members can't be read once a box
    // has let the window close.
    CBaseFrame* frame = m_frame;
    const int token = frame != nullptr ? frame->GetFrameId() : 0;
    for (const CClosePosParams& request : requests) {
        // Looked up again before each request, so the loop ends as soon as the frame is gone and
        // its pointer isn't passed on. Without a frame the token is 0 and the test is skipped.
        if (token != 0 && g.FindFrameById(token) == nullptr)
            return;
        g.Cache.ForEachAccountPosition(request, kind, frame, _T("StockWatch"));
    }
}

// Works by selecting the whole list first, since CoverPositions goes by the selection. The rows
// stay selected afterwards, also when the trader answers No.
void CStockWatchView::CloseAllVisible(int kind)
{
    if (Global().IsStationTypeS())
        return;
    SelectAllRows();
    CoverPositions(kind, 100, true);
}

void CStockWatchView::SelectAllRows()
{
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CStockWatchView::DeselectAllRows()
{
    CListCtrl& list = GetListCtrl();
    // State 0 under the mask LVIS_SELECTED clears that one bit; the focused row keeps its focus.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
}

// The command id picks a row of the table: 32967 asks about "open SELL orders" and hands '=' to
// CancelOrdersBySide. An id outside the table does nothing, so a new cancel command needs its
// entry here.
void CStockWatchView::CancelSelectedOrders(UINT id)
{
    CGlobal& g = Global();
    static constexpr struct {
        UINT id;
        const wchar_t* kind;
        char code;
    } Kinds[] = {{32961, L" ", ';'},
                 {32966, L" BUY ", '<'},
                 {32967, L" SELL ", '='},
                 {32968, L" SHORT ", '>'},
                 {32969, L" SELL and SHORT ", '?'}};
    const auto* kind = std::find_if(std::begin(Kinds), std::end(Kinds), [id](const auto& k) { return k.id == id; });
    if (kind == std::end(Kinds))
        return;
    if (g.Settings.MultiCxlConfirm) {
        CString question, caption;
        question.Format(_T("Are you sure you want to cancel all of the open%sorders for the selected symbols?"),
                        kind->kind);
        caption.Format(_T("Cancel All Open%sOrders Confirmation"), kind->kind);
        const int answer =
            Confirm ? Confirm(question) : ShowBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, caption);
        if ((answer & 0xFFFF) != IDYES)
            return;
    }
    // The symbols are taken first: a cancel's boxes let the rows re-sort or
    // the window close.
    std::vector<std::pair<CString, char>> symbols;
    CListCtrl& list = GetListCtrl();
    // The test on `row` guards the two reads of row->Quote. The instrument travels with the symbol
    // because the cancel call takes both.
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
        if (const CSwRow* row = RowAt(item); IsQuotedSymbolRow(row))
            symbols.emplace_back(CString(row->Quote->Sym), row->Quote->Instrument);
    const char code = kind->code;
    const int token = m_frame != nullptr ? m_frame->GetFrameId() : 0;
    for (const auto& [symbol, instrument] : symbols) {
        // The same guard as in CoverPositions: a window closed during one cancel stops those still
        // to come.
        if (token != 0 && g.FindFrameById(token) == nullptr)
            return;
        g.Cache.CancelOrdersBySide(symbol, code, CString(), instrument, nullptr, nullptr, CString());
    }
}

// With none or several rows selected this passes -1, which EditRowSymbol takes as a wish for a new
// symbol row.
void CStockWatchView::EditSymbol()
{
    // The selected row itself: the selection mark stays on a row that a
    // Ctrl-click took out of the selection.
    CListCtrl& list = GetListCtrl();
    EditRowSymbol(list.GetSelectedCount() == 1 ? list.GetNextItem(-1, LVNI_SELECTED) : -1);
}

void CStockWatchView::ApplyHeaderStyle()
{
    if (GetSafeHwnd() == nullptr || m_frame == nullptr)
        return;
    // ModifyStyle takes the bits to remove first and those to add second, and the style bit means
    // "no header", so showing the header removes it.
    if (m_frame->ShowHeader)
        GetListCtrl().ModifyStyle(LVS_NOCOLUMNHEADER, 0);
    else
        GetListCtrl().ModifyStyle(0, LVS_NOCOLUMNHEADER);
}

// Does nothing before a first sort, while SortColumn is negative, or without a header window. A
// SortInterval of -1 stands for no automatic sorting, so the column then loses its mark.
void CStockWatchView::UpdateSortMarker()
{
    if (SortColumn < 0 || Header.GetSafeHwnd() == nullptr)
        return;
    Header.SetAutoSort(SortColumn, Settings.SortInterval >= 0);
    Header.Invalidate();
}

// Repeats the last sort in its stored direction; SortByHeader, called for the same column, would
// turn the direction round.
void CStockWatchView::ResortRows()
{
    if (SortColumn >= 0)
        SortRows(SortColumn, SortAscending);
}

// ------------------------------------------------------------------ menus

namespace {

// Appends the window's items to `popup`: the pop-ups of the frame menu
// `frameMenu` under "Actions", "&Symbols" and "View", each after a
// separator, "System" (`system`, filled here), "Exit" and "Exit All".
// `leading`: a separator before them all (after the row items).
void AppendWindowItems(CMenu& popup, CMenu& frameMenu, CMenu& system, bool leading)
{
    // The callers own `frameMenu` and `system` and must keep them until TrackPopupMenu has
    // returned, because `popup` refers to their menus by handle.
    BuildSystemMenu(system);
    if (leading)
        popup.AppendMenu(MF_SEPARATOR);
    static constexpr const wchar_t* Titles[] = {L"Actions", L"&Symbols", L"View"};
    bool first = true;
    for (int i = 0; i < 3; ++i)
        if (CMenu* part = frameMenu.GetSubMenu(i)) {
            // Without `leading` the first pop-up found gets no separator, so the menu doesn't open
            // with a line. A missing sub-menu is passed over and doesn't use up `first`.
            if (leading || !first)
                popup.AppendMenu(MF_SEPARATOR);
            popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(part->GetSafeHmenu()), Titles[i]);
            first = false;
        }
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), _T("System"));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 32905, _T("Exit"));
    popup.AppendMenu(MF_STRING, 57665, _T("Exit All"));
}

} // namespace

void CStockWatchView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuResource))
        return;
    CMenu* popup = menu.GetSubMenu(RowMenuPosition);
    if (popup == nullptr)
        return;
    CMenu frameMenu, system;
    // The frame's items join the row menu only while the frame's ShowHeader is off. The menus are
    // declared outside this branch so that they still exist while the pop-up is tracked.
    if (m_frame != nullptr && !m_frame->ShowHeader && frameMenu.LoadMenu(stockwatch::MenuId))
        AppendWindowItems(*popup, frameMenu, system, true);
    // The window named last receives the chosen command: the frame if there is one, else the view.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this);
}

// Shows the frame's items alone, without the row items, so it needs a frame and a menu that loads.
void CStockWatchView::ShowWindowMenu(CPoint screen)
{
    CMenu frameMenu, popup, system;
    if (m_frame == nullptr || !frameMenu.LoadMenu(stockwatch::MenuId) || !popup.CreatePopupMenu())
        return;
    AppendWindowItems(popup, frameMenu, system, false);
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, m_frame);
}

// ------------------------------------------------------------------ drags

void CStockWatchView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    CGlobal& g = Global();
    // Alt is tested first and wins over Ctrl: it moves the row within the list. Without Ctrl,
    // ClickDrag 1 draws a selection band. Ctrl, or ClickDrag 0, drags the symbols as text; any
    // other setting without a key does nothing.
    if (g.IsKeyHeld(VK_MENU)) {
        m_dragRow = info->iItem;
        // -1 matches no row, so the first mouse move over a row counts as a change of target.
        m_dropRow = m_prevDropRow = -1;
        m_dragging = true;
        m_dragImage.reset(BeginRowDragImage(GetListCtrl(), info->iItem, info->ptAction));
        // With the mouse captured, moves and the button's release reach the view outside its
        // window too, so the drag can't be left hanging there.
        SetCapture();
        return;
    }
    if (!g.IsKeyHeld(VK_CONTROL) && g.Settings.ClickDrag == 1) {
        m_bandSelecting = true;
        m_bandAnchor = info->ptAction;
        SetCapture();
        return;
    }
    // The selected symbols to other windows (nothing without one).
    if (g.IsKeyHeld(VK_CONTROL) || g.Settings.ClickDrag == 0)
        DragUnicodeText(BuildDragText());
}

void CStockWatchView::OnMouseMove(UINT nFlags, CPoint point)
{
    CListCtrl& list = GetListCtrl();
    if (m_dragging) {
        if (m_dragImage) {
            CPoint screen = point;
            ClientToScreen(&screen);
            CImageList::DragMove(screen);
            // The image is hidden while the rows under it are repainted and shown again after
            // UpdateWindow; painting beneath a visible drag image would leave traces of it.
            CImageList::DragShowNolock(FALSE);
        }
        CPoint probe = point;
        // Probing ten pixels lower lets the lower part of a row aim at the next one. If row 3
        // starts at y 54, a mouse at 40 probes 50 and targets row 2, while at 46 it probes 56 and
        // targets row 3.
        probe.y += 10;
        int target = list.HitTest(probe);
        const bool below = target < 0;
        // A miss counts as the space after the last row, so that row carries the mark, with
        // InsertBelow telling the two cases apart.
        if (below)
            target = list.GetItemCount() - 1;
        if (target != m_dropRow) {
            if (CSwRow* old = RowAt(m_dropRow))
                old->InsertMark = old->InsertBelow = 0;
            m_prevDropRow = m_dropRow;
            m_dropRow = target;
        }
        // Set on every move and not just on a new target: going from the last row to the space
        // under it keeps m_dropRow and changes InsertBelow alone.
        if (CSwRow* row = RowAt(m_dropRow)) {
            row->InsertMark = 1;
            if (below)
                row->InsertBelow = 1;
            else
                row->InsertBelow = 0;
        }
        list.Invalidate(FALSE);
        list.UpdateWindow();
        if (m_dragImage)
            CImageList::DragShowNolock(TRUE);
        return;
    }
    if (m_bandSelecting) {
        const int top = std::min(m_bandAnchor.y, point.y), bottom = std::max(m_bandAnchor.y, point.y);
        const int under = list.HitTest(point);
        for (int i = 0; i < list.GetItemCount(); ++i) {
            CRect rect;
            list.GetItemRect(i, &rect, LVIR_BOUNDS);
            // A row is in the band when its top or bottom edge lies strictly inside. For a band
            // from 30 to 50, a row from 20 to 38 is taken by its bottom edge. A band within one
            // row meets neither edge, which is why the row under the mouse is added.
            const bool inside = (rect.top > top && rect.top < bottom) || (rect.bottom > top && rect.bottom < bottom)
                                || i == under;
            // Rows outside are deselected as well, so a shrinking band gives rows back and an
            // earlier selection doesn't survive.
            list.SetItemState(i, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        return;
    }
    CSwListView::OnMouseMove(nFlags, point);
}

void CStockWatchView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CListCtrl& list = GetListCtrl();
    if (m_dragging) {
        const int source = m_dragRow;
        // Ends the drag before any of the exits below, so none leaves the capture or the marks
        // behind. It also resets m_dropRow, hence the new hit test further down.
        CancelRowDrag();
        // Dropped outside the view and its frame: no row moves.
        CPoint screen = point;
        ClientToScreen(&screen);
        const CWnd* under = CWnd::WindowFromPoint(screen);
        if (under == nullptr || (under->GetSafeHwnd() != GetSafeHwnd() && under->GetSafeHwnd() != ::GetParent(GetSafeHwnd())))
            return;
        CPoint probe = point;
        probe.y += 10;
        int target = list.HitTest(probe);
        // Here a miss means one past the last item, an insert position, where OnMouseMove named
        // the last row itself.
        if (target < 0)
            target = list.GetItemCount();
        CSwRow* row = RowAt(source);
        // Dropping a row before itself or before its next neighbour changes nothing: for row 2
        // those are targets 2 and 3.
        if (row != nullptr && target != source && target != source + 1) {
            const int inserted = list.InsertItem(LVIF_TEXT | LVIF_PARAM, target, LPSTR_TEXTCALLBACK, 0, 0, 0,
                                                 reinterpret_cast<LPARAM>(row));
            if (inserted >= 0) {
                // The insert shifts what follows it. Moving row 5 to 2 pushes the old item to 6;
                // moving row 2 to 5 leaves it at 2, and deleting it brings the new item from 5
                // down to 4.
                const int old = target <= source ? source + 1 : source;
                // For a moment two items hold the same row pointer. The old one gives it up before
                // it is deleted, so that its deletion can't reach the row the new item now
                // carries.
                list.SetItemData(old, 0);
                list.DeleteItem(old);
                const int now = inserted > old ? inserted - 1 : inserted;
                list.SetItemState(now, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                list.SetSelectionMark(now);
                RebuildRowIndex();
                Invalidate(FALSE);
                Modified = true;
            }
        }
        return;
    }
    if (m_bandSelecting) {
        // A finished band keeps its selection, unlike CancelBandSelect, which clears it.
        m_bandSelecting = false;
        ReleaseCapture();
        return;
    }
    CSwListView::OnLButtonUp(nFlags, point);
}

void CStockWatchView::CancelRowDrag()
{
    if (!m_dragging)
        return;
    // Cleared before ReleaseCapture, which notifies the window of the lost capture at once; a
    // nested call would then return at the test above.
    m_dragging = false;
    ReleaseCapture();
    EndRowDragImage(m_dragImage);
    if (CSwRow* row = RowAt(m_dropRow))
        row->InsertMark = row->InsertBelow = 0;
    m_dropRow = m_prevDropRow = -1;
    Invalidate(FALSE);
}

void CStockWatchView::CancelBandSelect()
{
    if (!m_bandSelecting)
        return;
    m_bandSelecting = false;
    ReleaseCapture();
    DeselectAllRows();
}

// Returns the number of rows added. Empty names are skipped, and the first name that doesn't fit
// ends the whole drop, so the box appears once. A symbol already listed fits even in a full list
// and gets a second row.
int CStockWatchView::AddDroppedSymbols(const std::vector<CString>& symbols)
{
    int added = 0;
    ReadSymbolLimit();
    for (const CString& symbol : symbols) {
        if (symbol.IsEmpty())
            continue;
        if (!HasRoomFor(symbol)) {
            CString text = _T("Unable to add symbol to list.  The maximum number of symbols are now being monitored.")
                           _T("\n\nDelete a symbol from the list prior to adding another one,\nor edit an existing symbol.");
            ShowBox(text, MB_OK | MB_ICONWARNING);
            break;
        }
        CSwRow source;
        source.Symbol = source.QuoteKey = symbol;
        const bool spread = IsSpreadName(symbol);
        if (spread)
            source.IsSpread = 1;
        // -1 appends the row, which the EnsureVisible call after it relies on.
        if (AddRow(&source, true, -1) == nullptr)
            break;
        GetListCtrl().EnsureVisible(GetListCtrl().GetItemCount() - 1, FALSE);
        ++added;
        if (spread) {
            RebuildSymbolMaps();
            Global().Services.RequestSpreadQuote(true, symbol, m_frame);
        } else if (m_frame != nullptr) {
            m_frame->RequestSymbolQuote(symbol, true);
        }
    }
    return added;
}

DWORD CStockWatchView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // While the frame isn't active a copy is offered without asking the base class, whatever the
    // data holds.
    if (m_frame != nullptr && !m_frame->Active)
        return DROPEFFECT_COPY;
    return CSwListView::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CStockWatchView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    if (!ReadDroppedText(pDataObject, text))
        return CSwListView::OnDrop(pDataObject, dropEffect, point);
    CDragAndDropInfo info;
    info.DecodeFixString(text);
    std::vector<CString> symbols;
    // The two lists are walked in step, and the extra list may be the shorter. Symbols "AAA" and
    // "" with extras "1" and "BBB" give "AAA" and "BBB"; if both are empty, AddDroppedSymbols
    // skips the entry.
    POSITION extra = info.m_ExtraList.GetHeadPosition();
    for (POSITION pos = info.m_SymList.GetHeadPosition(); pos != nullptr;) {
        const CString symbol = info.m_SymList.GetNext(pos);
        const CString second = extra != nullptr ? info.m_ExtraList.GetNext(extra) : CString();
        symbols.push_back(symbol.IsEmpty() ? second : symbol);
    }
    AddDroppedSymbols(symbols);
    return TRUE;
}
