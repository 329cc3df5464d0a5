// CPsRowCommands: the row commands the two position views share, over the
// rows of their list: the order windows opened for the selected position,
// the cancels of the selected or visible positions' orders, the link
// symbol, the focus windows, the double-click actions and the hot keys.
//
// Each view is a CPsRowCommands besides its list view; it names its list,
// its rows, its frame and the few places where the two windows differ, and
// routes its menu commands here through its own message map. Every handler
// tests its command's rights again: accelerators and hot keys reach it
// without the menu's test.
//
// The workers live in PositionSummaryOrders.cpp (order windows, cancels),
// PositionSummaryHotKeys.cpp (hot keys), PositionSummaryMouse.cpp (double
// click, focus windows, the header's mouse), PositionSummaryDrag.cpp (band
// selection, text drag) and PsRowCommands.cpp (the rest).
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/trading/listkit/ListRowDrags.h"
#include "FrontEnd/Manager/trading/orders/RowHotKeys.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

class CBaseFrame;
class CCmdUI;
class CHotKeyRow;
class CItemInfo;
class CListCtrl;
class COrderMsg;
class CPositionItemEx;
class CPosRow;
class CQuoteInfo;
class CWnd;

// Message map entries both position views hold, for the class of the map
// (ThisClass): the close-out commands (OnCloseOut, OnUpdateCloseOut) and
// the order windows and cancels of the selected rows (OnOrderCommand,
// OnUpdateOrderCommand, OnCancelOrders, OnUpdateCancelOrders).
#define ON_PS_CLOSE_OUT(id) \
    ON_COMMAND_EX(id, &ThisClass::OnCloseOut) ON_UPDATE_COMMAND_UI(id, &ThisClass::OnUpdateCloseOut)
#define ON_PS_CLOSE_OUTS()                                                                           \
    ON_PS_CLOSE_OUT(33122) ON_PS_CLOSE_OUT(33124) ON_PS_CLOSE_OUT(33126) ON_PS_CLOSE_OUT(33128)       \
    ON_PS_CLOSE_OUT(33275) ON_PS_CLOSE_OUT(33337) ON_PS_CLOSE_OUT(33139) ON_PS_CLOSE_OUT(33142)       \
    ON_PS_CLOSE_OUT(33159) ON_PS_CLOSE_OUT(33319) ON_PS_CLOSE_OUT(33320) ON_PS_CLOSE_OUT(33276)       \
    ON_PS_CLOSE_OUT(33338)
#define ON_PS_ORDER_COMMAND(id) \
    ON_COMMAND_EX(id, &ThisClass::OnOrderCommand) ON_UPDATE_COMMAND_UI(id, &ThisClass::OnUpdateOrderCommand)
#define ON_PS_ORDER_COMMANDS()                                                                       \
    ON_PS_ORDER_COMMAND(IdBuy) ON_PS_ORDER_COMMAND(IdSell) ON_PS_ORDER_COMMAND(IdShort)               \
    ON_PS_ORDER_COMMAND(IdCoverPosition) ON_PS_ORDER_COMMAND(IdCoverHalf) ON_PS_ORDER_COMMAND(IdCoverQuarter) \
    ON_COMMAND_RANGE(IdCancelOrders, IdCancelSellShortOrders, &ThisClass::OnCancelOrders)            \
    ON_UPDATE_COMMAND_UI_RANGE(IdCancelOrders, IdCancelSellShortOrders, &ThisClass::OnUpdateCancelOrders)

// The key of a view's row: a position (symbol, account, instrument), a
// spread (its key) or a spread's member (spread key, member key). Fields
// are kept apart, so that no two keys collide whatever the texts hold. A
// position's texts are the record's own 8-bit texts (a wide text is taken
// in the protocol's code page), a spread's UTF-8: short keys need no
// memory of their own.
struct CPosRowKey {
    enum Kind : int { Position = 0, Spread = 1, Member = 2 };
    int kind = Position;
    std::string first;
    std::string second;
    wchar_t instrument = 0;

    static CPosRowKey ForPositionA(const CStringA& sym, const CStringA& acct, char instrument);
    static CPosRowKey ForPosition(const CString& sym, const CString& acct, wchar_t instrument);
    static CPosRowKey ForSpread(const CString& key);
    static CPosRowKey ForMember(const CString& spread, const CString& member);
    bool operator==(const CPosRowKey& other) const = default;
};
struct CPosRowKeyHash {
    std::size_t operator()(const CPosRowKey& key) const;
};
// The positions of a risk item that have a symbol and an account, each
// with its row key, in the item's order.
void ForEachKeyedPosition(CItemInfo& info, const std::function<void(CPositionItemEx& position, const CPosRowKey& key)>& each);

// The key under which a view's row map stores `row`; false when it is not
// there.
template <class RowMap> bool KeyOfRow(const RowMap& rows, const CPosRow* row, CPosRowKey& key)
{
    for (const auto& [stored, value] : rows)
        if (value == row) {
            key = stored;
            return true;
        }
    return false;
}

class CPsRowCommands : public CRowHotKeys, public CListRowDrags {
public:
    static constexpr UINT IdBuy = 33188, IdSell = 33189, IdShort = 33190, IdCoverPosition = 33191, IdCoverHalf = 33121,
                          IdCoverQuarter = 43001, IdCancelOrders = 33196, IdCancelSellShortOrders = 33200,
                          IdSetLinkSymbol = 32913, IdSwitchToFocusWindow = 32851, IdCancelAccountOrders = 33453,
                          IdCancelBoGroupOrders = 33377;

    ~CPsRowCommands() override = default;

    // --- What each view names.
    // A row's key, and the row of a key (null when it is gone).
    virtual bool GetRowKey(const CPosRow* row, CPosRowKey& key) const = 0;
    virtual CPosRow* FindRow(const CPosRowKey& key) const = 0;
    virtual int DoubleClickAction() const = 0;
    virtual void ToggleRowFilter() = 0;
    virtual void OnDetails() = 0;
    // Where the two windows differ: the tickets' bar (a barred row opens no
    // order window), a spread row's cover, the list order entry of the
    // selected rows, the tickets placed at the window's order dialog
    // place (else centred on the window), the side of a Bid or Ask cell
    // and the ticket double click (action 10).
    virtual bool BarsTicket(const CPosRow* /*row*/, bool /*cover*/) const { return false; }
    virtual bool CoverSpreadRow(const CPosRow& /*spread*/, int /*divisor*/) { return false; }
    virtual bool UsesListOrderEntry() const { return false; }
    virtual bool PlacesTicketsAtFrame() const { return false; }
    virtual CString ClickSideText(const CPosRow& /*row*/, int /*listPosition*/) { return {}; }
    virtual bool HasTicketDoubleClick() const { return false; }
    // An order hot key needs one selected row with a position's symbol and
    // account, else it does nothing (no refusal shown).
    virtual bool RequiresHotKeyPosition() const { return false; }
    // The list's column header (null before it is subclassed) and the
    // menu bar resource its header menu is built from.
    virtual CWnd* CommandHeader() const = 0;
    virtual UINT HeaderMenuId() const = 0;

    // --- Selection.
    // The row of the selection when exactly one is selected, else null.
    CPosRow* GetSingleSelectedRow() const;
    bool HasSelectedSymbolKey() const;
    CString GetSelectedSymbolKey() const;
    // Bit 0 of the row's position Flags (the selection mark's row without
    // one): the position summary never closes such a position nor cancels
    // its orders; the global window does.
    bool IsFlaggedPosition(const CPosRow* row = nullptr) const;
    // True when the window bars the flagged positions from its cancels and
    // close-outs.
    virtual bool BarsFlaggedPositions() const { return false; }
    bool IsBarredFromCancel(const CPosRow* row) const { return BarsFlaggedPositions() && IsFlaggedPosition(row); }

    // --- Close-outs (PsCloseOuts.cpp).
    // Every listed row selected (aggregates included); they stay selected.
    void SelectAllRows();
    // Select All is offered while the list has a row.
    bool HasListRows() const;
    // Asks once (MultiCoverConfirm), then closes the position of each
    // selected row, in list order, that the kind selects: only rows with a
    // position and a quote record that the window does not bar, equities
    // only with `defaultPrice`.
    void CloseOutRows(UINT kind, int percent, bool atClose, bool defaultPrice);
    // A row the window never closes (default: a flagged position where the
    // window bars those).
    virtual bool BarsCloseOut(const CPosRow* row) const { return IsBarredFromCancel(row); }

    // --- Order windows (Buy, Sell, Short; cover all, half or a quarter).
    bool IsOrderCommandEnabled(UINT id) const;
    // The command's rights again, then its order window.
    void RunOrderCommand(UINT id);
    void OpenOrderForRow(UINT id);
    void OpenRowTicket(const CPosRow& row, const CString& side, int qty);

    // --- Cancels.
    bool IsCancelEnabled() const;
    // "Cancel All Selected" (33196 to 33200): asks, then cancels by side.
    void CancelOrdersForRows(UINT id);
    // Cancels by side code (';' all ...) the open orders of every listed
    // position the test picks (by list index) that the window does not bar.
    void CancelOrdersOfRows(char code, const std::function<bool(int item)>& picks);
    // "Cancel All Visible" for the selected row's account or BO group.
    bool IsCancelVisibleEnabled(UINT id) const;
    void UpdateCancelVisible(CCmdUI* pCmdUI) const;
    void CancelVisibleOrders(UINT id);

    // --- Link symbol, focus windows, double click.
    bool IsLinkEnabled() const;
    // The selected row's symbol to the windows of the frame's link group.
    void LinkSelectedSymbol();
    void SwitchToFocusWindow();
    void RunDoubleClickAction(CPoint point);
    // The symbol a chart opens for the row: an option's underlying.
    static CString ChartSymbolOf(const CPosRow* row);

    // --- Hot keys (CRowHotKeys; PositionSummaryHotKeys.cpp): the special
    // actions, the selected position as an order's target.
    void ExecuteSpecialHotKey(const CHotKeyRow& row) override;
    void ExecuteHotKey(const CHotKeyRow* row) override;
    CString AlgoRefusal(char instrument) const override;
    CRowHotKeyStyle HotKeyStyle() const override;

    // --- Drags (CListRowDrags): the selected rows as the drag-and-drop
    // record's text (PositionSummaryDrag.cpp): per row with a quote record
    // its symbol key (tag 1), underlying or symbol (tag 2) and account (tag
    // 3, empty without a position).
    CString DragText() const override;

    // --- The header's mouse (PositionSummaryMouse.cpp): a right click
    // within 3 pixels shows the header menu, a right-button drag moves the
    // window. True when the command was such a report of the header
    // (wParam: its control id and the event, lParam: the point).
    bool RouteHeaderMouse(WPARAM wParam, LPARAM lParam);
    // A command of the view `view`: the header's mouse, then a hot key
    // (lParam 0). True when the normal routing is to follow; false when the
    // command is spent: a report of the header, or a hot key during whose
    // question the window closed (the view is gone then).
    bool RouteViewCommand(const CWnd& view, WPARAM wParam, LPARAM lParam);
    // 0x204 right down, 0x200 move, 0x8204 right up; header client
    // coordinates.
    void OnHeaderMouse(WORD event, CPoint point);
    void ShowHeaderMenu(CPoint screen);
    // Where the right button was last pressed on the header (header client
    // coordinates; x < 0: nowhere).
    CPoint HeaderClick{-1, -1};

protected:
    CHeaderFrameDrag m_headerDrag;

    // Sends a command to the view as its menu would.
    void SendViewCommand(UINT id);
};
