// CRowHotKeys: the order hot keys of the list windows without an order
// form (the position windows, the options risk window, the stock watch). A key acts on the
// one selected row: the hot key table's two ranges, the special actions of
// the window, the destination and its smart swipe lists, and the orders a
// row builds for the row's symbol, account and position, checked and
// submitted once per repeat.
//
// The window names its frame, its caption, how it finds the selected row
// again (a submit's boxes let rows change or go) and where it differs from
// the others (`CRowHotKeyStyle`, `AlgoRefusal`). An order hot key works on
// a copy of its table row: forcing the repeat count, the currency or the
// trimmed symbol never changes the program's table.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <cstdint>
#include <functional>

class CBaseFrame;
class CHotKeyRow;
class COrderMsg;
class CQuoteInfo;
class CWnd;

// The selected row as an order hot key sees it.
struct CHotKeyTarget {
    const CQuoteInfo* Quote = nullptr; // null: no quote data for the row
    // The order's symbol; a hot key's own symbol must match it. Empty: the
    // row names none and any symbol passes.
    CString Symbol;
    // The row holds a position (or a risk item) of `Account`, whose net
    // quantity `Position` the quantities follow; without one the account
    // stays empty and the position 0.
    bool HasAccount = false;
    CString Account;
    int Position = 0;
    // Without an account of its own: the hot key's account ("Current"
    // refused without the ticket option, "Default" resolved), whose
    // position in the symbol the quantities follow.
    bool AccountFromHotKey = false;
};

// Where the windows' hot key orders differ.
struct CRowHotKeyStyle {
    const char* Tracking = "";
    // "Default" prices of an option from the options settings (else the
    // equity ones for every instrument).
    bool OptionDefaultPrices = true;
    // A future's default quantity from the futures settings.
    bool FutureDefaultQty = true;
    // The confirmation shows an option's description: its company name, or
    // with `BuiltDescription` the quote's built description.
    bool ConfirmWithDescription = false;
    bool BuiltDescription = false;
    // An empty destination or time in force of the hot key stands for
    // "Default" (else it goes into the order as it is).
    bool EmptyMeansDefault = false;
    // The default account may come from a position in the symbol while
    // AcctByPos is below 2 (else only while it is 0 or 1).
    bool PositionAccountBelowTwo = false;
    // A repeat count of 0 or less sends one order (else none).
    bool SendsOnceWithoutRepeat = true;
    // A destination naming a multi-destination list sends one order per
    // non-empty entry (an empty one takes no place of the limit); else the
    // smart swipe lists are looked in, where an empty entry takes a place.
    bool MultiDestinationLists = false;
    // The Level 1 window a failed order opens with hot keys to ticket comes
    // without the companion windows it brings when opened on its own.
    bool LevelOneAlone = false;
    // With hot keys to ticket, a "Default" price whose default is off is
    // left for the ticket like a "Current" value (else it is refused as
    // always, the order handed to the refusal).
    bool DefaultPriceWaivedByTicket = true;
};

class CRowHotKeys {
public:
    virtual ~CRowHotKeys() = default;

    // --- What each window names.
    virtual CBaseFrame* CommandFrame() const = 0;
    virtual CWnd* GetDialogOwner() = 0;
    // The caption of the refusals.
    virtual CString WindowCaption() const = 0;
    // The account of a position in the symbol (empty for none).
    virtual CString PositionAccountOf(const CString& symbol) const = 0;
    // A hot key row of the window-command kind.
    virtual void ExecuteSpecialHotKey(const CHotKeyRow& row) = 0;
    // An order hot key of the load-and-go range.
    virtual void ExecuteHotKey(const CHotKeyRow* row) = 0;
    // The text an algo hot key is refused with (caption "Invalid Hotkey")
    // for a row of `instrument`; empty when it may go.
    virtual CString AlgoRefusal(char instrument) const = 0;
    virtual CRowHotKeyStyle HotKeyStyle() const = 0;
    // Shows a box of the hot keys (the button pressed); by default the
    // application's box owned by `GetDialogOwner()`.
    virtual int ShowHotKeyBox(const CString& text, const CString& caption, UINT type);

    // The selected row found again: false when there is none (any more).
    using TargetLookup = std::function<bool(CHotKeyTarget&)>;

    // A command of the table's ranges: the load range runs only the
    // special actions, the load-and-go range every row. False for any
    // other id.
    bool OnHotKeyCommand(int id);
    // The row's destination, then one order series per entry of its smart
    // swipe list (while the window stays open), else one.
    void SendHotKeyToDestinations(CHotKeyRow& row, const TargetLookup& find);
    CString GetHotKeyDest(const CHotKeyRow& row, const CQuoteInfo* selected) const;
    CString GetDefaultDest(const CQuoteInfo& quote) const;
    CString GetDefaultCloseDest(const CQuoteInfo& quote) const;
    // The orders of the row's repeats for the target; false when a check or
    // an answer stopped the series.
    bool SendHotKeyOrder(CHotKeyRow& row, const TargetLookup& find, const CString& destOverride);
    bool ValidateHotKeyOrder(COrderMsg& order);
    // Always false: with LevelOne an equity order opens a Level I window,
    // else the text is shown.
    bool ReportHotKeyError(const CString& text, const COrderMsg* order);
    CString GetDefaultTif(const CString& dest, TCHAR instrument) const;
    CString GetDefaultAccount(const CString& dest, const CString& symbol, TCHAR instrument) const;
    int GetDefaultQuantity(const CString& side, const CString& symbol, int position, TCHAR instrument) const;
    std::uint16_t LastHotKeyId() const { return m_lastHotKeyId; }

    std::uint16_t m_lastHotKeyId = 0;
};
