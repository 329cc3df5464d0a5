// The rows the five row filters test, as their views give them: each view
// implements its filter's row interface over its own row records. Texts
// that a row holds come as references, valid for the call.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// An account of the account list (CAcctListView).
class CAlFilterRow {
public:
    virtual ~CAlFilterRow() = default;
    // The account's text of a text column, as the view shows it; for 22
    // (Attributes), 38 (Status), 45 (OATS Type) and 51 (Mode) the texts the
    // view forms for the account.
    virtual CString Text(int key) const = 0;
    // The account's figure of a number column (integer limits widened).
    virtual double Number(int key) const = 0;
    virtual TCHAR TypeCode() const = 0;
    virtual TCHAR ClassCode() const = 0;
    virtual TCHAR OriginCode() const = 0;
    // The short (key 7) or long (key 19) sale enforcement mode, 0 to 3.
    virtual int Enforcement(int key) const = 0;
    virtual const CString& CommSched() const = 0;
    // The account's flag of ECNF (12), COP (13) or HTBX (16).
    virtual bool Flag(int key) const = 0;
    // The instrument text of the account's instrument code.
    virtual CString InstrumentText() const = 0;
    virtual DWORD FlagWord() const = 0;
    // The view's action text of the max-loss (key 35) or min-balance
    // (key 37) action code.
    virtual CString ActionText(int key) const = 0;
};

// One account's summary row of the main window's account view
// (CDravonView): every column's text or figure as the view forms it.
class CWvFilterRow {
public:
    virtual ~CWvFilterRow() = default;
    virtual CString Text(int key) const = 0;   // 0, 1, 2, 32, 34, 45
    virtual double Number(int key) const = 0;  // every other key
    virtual void SetVisible(bool visible) = 0;
};

// A row of the options risk view (COptionsRiskView): an underlying and
// an account with their figures, by column id 2 to 12.
class COrFilterRow {
public:
    virtual ~COrFilterRow() = default;
    virtual bool HasItem() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual const CString& Underlying() const = 0;
    virtual const CString& Account() const = 0;
    virtual double Number(int column) = 0;
};

// A master group row of the group risk view (CGroupRiskView): the group's
// name (column 0) and its figures by column id 1 to 21.
class CGrFilterRow {
public:
    virtual ~CGrFilterRow() = default;
    virtual bool HasGroup() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual CString Name() const = 0;
    virtual double Number(int column) const = 0;
};

// A position row of the global position view (CGlobalPsView).
class CGlobalPsFilterRow {
public:
    virtual ~CGlobalPsFilterRow() = default;
    virtual bool HasPosition() const = 0;
    virtual bool IsExempt() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual const CString& Account() const = 0;
    virtual CString Alias() const = 0;
    virtual CString InstrumentText() const = 0;
    virtual const CString& Symbol() const = 0;
    virtual double Quantity() const = 0;
    virtual const CString& Currency() const = 0;
    virtual double BaseValue() const = 0;
    virtual double LocalValue() const = 0;
    virtual double DailyPnlBase() const = 0;
    virtual double LocalDailyPnl() const = 0;
    // The instrument details of the symbol; the accessors below are read
    // only when the row has them.
    virtual bool HasDetails() const = 0;
    virtual const CString& Description() const = 0;
    virtual double Last() const = 0;
    virtual double Strike() const = 0;
    virtual CString Expiration() const = 0; // YYYYMMDD
    virtual double DaysToMaturity() const = 0;
    virtual TCHAR PutCall() const = 0;
    virtual const CString& Underlying() const = 0;
};

// An imbalance row of the imbalance monitor's grid (CImbMonView).
class CImbMonFilterRow {
public:
    virtual ~CImbMonFilterRow() = default;
    virtual const CString& Time() const = 0; // HHMMSS
    virtual const CString& Symbol() const = 0;
    virtual const CString& Exchange() const = 0;
    virtual double CurrentImbalance() const = 0;    // signed
    virtual double RegulatoryImbalance() const = 0; // signed
    virtual double ClearingPrice() const = 0;
    virtual double ReferencePrice() const = 0;
    virtual double PairedQty() const = 0;
    virtual double NearPrice() const = 0;
    virtual double FarPrice() const = 0;
    virtual double Volume() const = 0;
    virtual double VolumePercent() const = 0;
};

// A locate row of the locate monitor (CLocateView), holding an order.
class CLmFilterRow {
public:
    virtual ~CLmFilterRow() = default;
    virtual bool HasOrder() const = 0;
    virtual DWORD OrderFlags2() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual const CString& TimeText() const = 0; // YYYYMMDDHHMMSS
    virtual CString StatusText() const = 0;
    virtual const CString& Symbol() const = 0;
    virtual TCHAR InstrumentLetter() const = 0;
    virtual const CString& Underlying() const = 0;
    virtual double RequestQty() const = 0;
    virtual double OfferQty() const = 0;
    virtual double OfferPrice() const = 0;
    virtual double TotalQty() const = 0;
    virtual double AvgPrice() const = 0;
    virtual const CString& Account() const = 0;
    virtual const CString& Destination() const = 0;
    virtual const CString& User() const = 0;
};

// A row of the position summary (CPositionSummaryView): a position, a
// spread or a spread's member. Keys are column ids (0 to 89).
class CPsFilterRow {
public:
    virtual ~CPsFilterRow() = default;
    // The row shows a position record.
    virtual bool HasItem() const = 0;
    // Spread members, which the filter never hides.
    virtual bool IsExempt() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The text of a text or list column as the filter compares it.
    virtual CString Text(int key) const = 0;
    // The number of a number column, unscaled.
    virtual double Number(int key) const = 0;
    // The station holds the back-office group right (rights bit 24), which
    // the Group, Locate Bkr and BO Group conditions need.
    virtual bool HasBoGroupRight() const = 0;
};
