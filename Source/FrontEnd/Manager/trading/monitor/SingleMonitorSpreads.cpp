// Orders that belong together: OCO groups, spread legs under their parent,
// and which rows may be shown at all (desk orders, old spreads, instrument
// switches).
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmOco.h"
#include "FrontEnd/Messages/OcoMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Time.h"

namespace {

// Each bit is tested with a mask, so other flags in the field do not matter: OrderFlags2 0x18
// passes both tests on an 'O' record, 0x11 passes only the leg test.
constexpr int SpreadParentBit = 0x08; // OrderFlags2
constexpr int SpreadLegBit = 0x10;
constexpr int DeskParentBit = 0x8000; // TradeFlags

bool IsLegRecord(const COrderUpdateItem* o) { return o != nullptr && (o->OrderFlags2 & SpreadLegBit) != 0; }

bool IsParentRecord(const COrderUpdateItem* o)
{
    // The bit alone is not enough: a record with an instrument other than 'O' counts as a plain
    // order and does not expand.
    return o != nullptr && o->Instrument == 'O' && (o->OrderFlags2 & SpreadParentBit) != 0;
}

CTmOrderRow* OrderRowAt(CListCtrl& list, int index)
{
    // The item data is a raw pointer that the list does not own, and the cast is right only while
    // order rows are listed. Callers make sure of that through IsOrderTab or TabLegs. The result
    // is null for an item without data.
    return reinterpret_cast<CTmOrderRow*>(list.GetItemData(index));
}

} // namespace

bool CSingleMonitorView::ShowsDeskOrders() const
{
    return m_global == nullptr || m_global->Settings.DeskShowOrders;
}

CString CSingleMonitorView::TodayText() const
{
    const __time64_t now = m_global != nullptr ? m_global->Now() : _time64(nullptr);
    return CTime(now).Format(_T("%Y%m%d"));
}

bool CSingleMonitorView::IsOrderRowShown(CTmOrderRow& row) const
{
    // The answer is also kept in row.Shown. Clearing it first means that an early return below
    // leaves the row marked as hidden.
    row.Shown = false;
    const COrderUpdateItem* o = row.Record;
    if (o == nullptr)
        return false;
    const bool leg = IsLegRecord(o);
    // Legs skip the desk test here and the instrument test further down, so neither can tear a leg
    // from a listed parent.
    if (!leg && !ShowsDeskOrders() && m_global != nullptr
        && m_global->GetRealDestination(CString(o->Dest), static_cast<TCHAR>(o->Instrument)) == _T("DESK"))
        return false;
    if (CurrentTab == 4) {
        if (CString(o->OrderTime).Left(8) != PriorOrderDate)
            return false;
    } else if (IsParentRecord(o)) {
        // A parent from an earlier day stays if it was updated today or has quantity left: ordered
        // and updated yesterday, it shows with LvsQty 5 and is hidden with LvsQty 0. Other orders
        // on these tabs meet no date test.
        const CString today = TodayText();
        if (CString(o->OrderTime).Left(8) != today && CString(o->UpdateTime).Left(8) != today && o->LvsQty <= 0)
            return false;
    }
    if (!leg && !IsTradeShown(o->Instrument))
        return false;
    row.Shown = true;
    return true;
}

bool CSingleMonitorView::IsTradeShown(char instrument) const
{
    // InstBar is not asked about codes outside this set; their rows are shown. Zero is let through
    // so that it can be asked as 'E'.
    if (instrument != 'E' && instrument != 'O' && instrument != 'F' && instrument != 'X' && instrument != 0)
        return true;
    return Frame == nullptr || Frame->InstBar.IsShown(instrument == 0 ? 'E' : instrument);
}

bool CSingleMonitorView::IsTradeShown(char instrument, int tradeFlags) const
{
    if (!ShowsDeskOrders() && (tradeFlags & DeskParentBit) != 0)
        return false;
    return IsTradeShown(instrument);
}

bool CSingleMonitorView::IsTradeRowShown(CTmTradeRow& row) const
{
    row.Shown = row.Record != nullptr && IsTradeShown(row.Record->Instrument, row.Record->TradeFlags);
    return row.Shown;
}

// ------------------------------------------------------------- spreads

const CSingleMonitorView::LegStore* CSingleMonitorView::TabLegs() const
{
    // Tabs 0 and 1 share one store of legs. Null for the other tabs also stops the callers before
    // they read trade rows as order rows.
    if (CurrentTab == 0 || CurrentTab == 1)
        return &TodayLegs;
    if (CurrentTab == 4)
        return &PriorLegs;
    return nullptr;
}

void CSingleMonitorView::ExpandSpread(int index)
{
    const LegStore* legs = TabLegs();
    if (legs == nullptr || legs->empty() || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = List();
    if (index < 0 || index >= list.GetItemCount())
        return;
    CTmOrderRow* parent = OrderRowAt(list, index);
    // Callers set Expanded before this runs; with the flag still false no leg is inserted.
    if (parent == nullptr || !IsParentRecord(parent->Record) || !parent->Expanded)
        return;
    const auto found = legs->find(CString(parent->Record->BatchId));
    if (found == legs->end())
        return;
    int position = index + 1;
    const std::size_t count = found->second.size();
    for (std::size_t i = 0; i < count; ++i) {
        CTmOrderRow* leg = found->second[i];
        leg->LastLeg = i + 1 == count;
        const int before = list.GetItemCount();
        InsertOrderItem(leg, false, position);
        // InsertOrderItem may leave a leg out, so the position moves only if the list grew. With
        // the parent at 4 and the second of three legs left out, the others land at 5 and 6.
        if (list.GetItemCount() > before)
            ++position;
    }
}

void CSingleMonitorView::CollapseSpread(int index)
{
    const LegStore* legs = TabLegs();
    if (legs == nullptr || legs->empty() || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = List();
    int last = index;
    // The legs are found by walking down from the parent to the first row that is no leg, not
    // through the store. This works only while legs stay directly below their parent.
    while (last + 1 < list.GetItemCount()) {
        const CTmOrderRow* row = OrderRowAt(list, last + 1);
        if (row == nullptr || !IsLegRecord(row->Record))
            break;
        ++last;
    }
    // Bottom up, so that a deletion does not shift the indexes still to come: with the parent at 2
    // and legs at 3 to 5, the items go in the order 5, 4, 3.
    for (int i = last; i > index; --i)
        list.DeleteItem(i);
}

void CSingleMonitorView::SetSpreadExpanded(int index, bool expand, CTmOrderRow* row)
{
    // The row must be the one listed at index. A request for the state it already has ends here;
    // otherwise a second expansion would insert the legs again.
    if (!IsOrderTab() || row == nullptr || GetSafeHwnd() == nullptr || index < 0
        || index >= List().GetItemCount() || !IsParentRecord(row->Record) || row->Expanded == expand)
        return;
    row->Expanded = expand;
    if (expand)
        ExpandSpread(index);
    else
        CollapseSpread(index);
}

void CSingleMonitorView::ToggleSpread()
{
    if (!IsOrderTab() || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = List();
    const int index = list.GetSelectionMark();
    if (index < 0 || index >= list.GetItemCount())
        return;
    CTmOrderRow* row = OrderRowAt(list, index);
    if (row == nullptr || !IsParentRecord(row->Record))
        return;
    const bool wasExpanded = row->Expanded;
    row->Expanded = !wasExpanded;
    if (wasExpanded)
        CollapseSpread(index);
    else
        ExpandSpread(index);
    list.Invalidate(FALSE);
}

void CSingleMonitorView::SetAllSpreads(bool expand)
{
    // The items of the execution tabs hold trade rows.
    if (GetSafeHwnd() == nullptr || !IsOrderTab())
        return;
    CListCtrl& list = List();
    // The walk goes upward because expanding and collapsing change only the items below a parent:
    // expanding item 3 with two legs fills 4 and 5, and the next index visited is 2, which has not
    // moved.
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        CTmOrderRow* row = OrderRowAt(list, i);
        if (row != nullptr && IsParentRecord(row->Record))
            SetSpreadExpanded(i, expand, row);
    }
    list.Invalidate(FALSE);
}

void CSingleMonitorView::RemoveAllLegRows()
{
    const LegStore* legs = TabLegs();
    if (legs == nullptr || legs->empty() || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = List();
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        CTmOrderRow* row = OrderRowAt(list, i);
        if (row == nullptr)
            continue;
        // Parents lose the expanded mark together with their legs. If it stayed, SetSpreadExpanded
        // would take a later request to expand as already done.
        if (IsLegRecord(row->Record))
            list.DeleteItem(i);
        else
            row->Expanded = false;
    }
}

void CSingleMonitorView::FitSpreadColumn()
{
    if (!IsOrderTab() || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = List();
    CRect label;
    // The width is the height of the first row's label, which keeps the cell square when the row
    // height changes; an empty list uses 14.
    const int width = list.GetItemCount() > 0 && list.GetItemRect(0, &label, LVIR_LABEL) ? label.Height() : 14;
    if (list.GetColumnWidth(0) != width)
        list.SetColumnWidth(0, width);
    Columns[static_cast<std::size_t>(CurrentTab)][0].Width = width;
}

// ------------------------------------------------------------------ OCO

std::vector<const CTmOrderRow*> CSingleMonitorView::SelectedOrderRows() const
{
    // The pointers are borrowed from the row stores and can be null for an item without data. They
    // must be used before a row is erased.
    std::vector<const CTmOrderRow*> rows;
    if (GetSafeHwnd() == nullptr || !IsOrderTab())
        return rows;
    CListCtrl& list = List();
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        rows.push_back(OrderRowAt(list, list.GetNextSelectedItem(pos)));
    return rows;
}

bool CSingleMonitorView::HasOcoFeature() const
{
    return m_global != nullptr && (m_global->StationCfg.Features2 & OcoFeatureFlag) != 0;
}

void CSingleMonitorView::StampRequest(CBaseMsg& msg) const
{
    CDataSocket* socket = m_global != nullptr ? m_global->ServerSocket : nullptr;
    if (socket != nullptr) {
        msg.SourceHostName = socket->LocalHostName;
        msg.SourceIp = socket->LocalAddress;
        msg.SourcePort = static_cast<int>(socket->LocalPort);
    }
    // The window's token: a reply to a window that has closed finds no
    // frame, never a new one at the same address.
    msg.SourceThreadId = Frame != nullptr ? Frame->GetFrameId() : 0;
}

void CSingleMonitorView::SendOcoRequest(const OcoBuilder& build)
{
    if (!HasOcoFeature() || !IsOrderTab() || m_global == nullptr)
        return;
    COcoMaintRqstMsg msg;
    // The builder fills msg and returns 0, or it returns the resource id of the text that tells
    // the user why the selection is refused.
    if (const unsigned refusal = build(SelectedOrderRows(), msg); refusal != 0) {
        ShowAppMessageBox(this, LoadResString(refusal), LoadResString(IDS_TM_TITLE), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDataSocket* socket = m_global->ServerSocket;
    if (socket == nullptr)
        return;
    // This must come before the origin fields below, which copy the host name and address it sets.
    StampRequest(msg);
    msg.OriginPid = CStringA(m_global->EffectiveTraderId());
    msg.OriginHostName = msg.SourceHostName;
    msg.OriginIp = msg.SourceIp;
    m_global->SendToServer(&msg);
}

void CSingleMonitorView::OnCreateGroup()
{
    const int partFill = m_global != nullptr ? m_global->Settings.OcoPartFill : 0;
    SendOcoRequest([partFill](const std::vector<const CTmOrderRow*>& rows, COcoMaintRqstMsg& msg) {
        return BuildCreateGroup(rows, partFill, msg);
    });
}

void CSingleMonitorView::OnRemoveGroup()
{
    SendOcoRequest([](const std::vector<const CTmOrderRow*>& rows, COcoMaintRqstMsg& msg) {
        return BuildRemoveGroup(rows, msg);
    });
}

void CSingleMonitorView::OnUpdateCreateGroup(CCmdUI* pCmdUI)
{
    const auto rows = SelectedOrderRows();
    bool enable = HasOcoFeature() && IsOrderTab() && rows.size() > 1;
    for (const CTmOrderRow* row : rows)
        enable = enable && IsValidForNewGroup(row);
    pCmdUI->Enable(enable);
}

void CSingleMonitorView::OnUpdateRemoveGroup(CCmdUI* pCmdUI)
{
    const auto rows = SelectedOrderRows();
    // The first row supplies the OcoId that all the rows are tested against. If that row or its
    // record is null, enable is already false and the && in the loop does not reach the
    // dereference.
    bool enable = HasOcoFeature() && IsOrderTab() && !rows.empty() && rows.front() != nullptr
                  && rows.front()->Record != nullptr;
    for (const CTmOrderRow* row : rows)
        enable = enable && IsValidForRemoval(row, rows.front()->Record->OcoId);
    pCmdUI->Enable(enable);
}
