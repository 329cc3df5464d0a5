// Plain rows for the row tests: the fields the filters read, as members.
#pragma once

#include "FrontEnd/Manager/framework/FilterRows.h"

#include <map>

namespace filtertest {

// A key missing from the maps reads as empty text, 0 or false, so a test fills in just the columns
// its conditions look at.
struct AlRow : CAlFilterRow {
    std::map<int, CString> Texts;
    std::map<int, double> Numbers;
    // 0 stands for a row without a letter, and a test sets the ones its condition compares.
    TCHAR Type = 0, Class = 0, Origin = 0;
    // Enforcement() gives -1 until a test sets the side it reads.
    int ShortEnf = -1, LongEnf = -1;
    CString Sched;
    std::map<int, bool> Flags;
    CString Instrument;
    DWORD Word = 0;
    CString MaxLossAction, MinBalAction;

    // The count() check comes first because at() throws on a missing key, and operator[] would
    // insert one, which a const method cannot do.
    CString Text(int key) const override { return Texts.count(key) ? Texts.at(key) : CString(); }
    double Number(int key) const override { return Numbers.count(key) ? Numbers.at(key) : 0; }
    TCHAR TypeCode() const override { return Type; }
    TCHAR ClassCode() const override { return Class; }
    TCHAR OriginCode() const override { return Origin; }
    // Key 7 reads the short side and any other key reads the long side, so a wrong key gets
    // LongEnf instead of an error.
    int Enforcement(int key) const override { return key == 7 ? ShortEnf : LongEnf; }
    // Returns a reference to the member, so the row must outlive the use of the result. A
    // temporary could not be returned here.
    const CString& CommSched() const override { return Sched; }
    bool Flag(int key) const override { return Flags.count(key) && Flags.at(key); }
    CString InstrumentText() const override { return Instrument; }
    DWORD FlagWord() const override { return Word; }
    // Key 35 gives MaxLossAction. Whatever other key is passed gives MinBalAction.
    CString ActionText(int key) const override { return key == 35 ? MaxLossAction : MinBalAction; }
};

struct WvRow : CWvFilterRow {
    std::map<int, CString> Texts;
    std::map<int, double> Numbers;
    // Three states: -1 until SetVisible() is called, then 0 or 1. A test can so tell a hidden row
    // from one whose result was not written.
    int Visible = -1;
    CString Text(int key) const override { return Texts.count(key) ? Texts.at(key) : CString(); }
    double Number(int key) const override { return Numbers.count(key) ? Numbers.at(key) : 0; }
    void SetVisible(bool visible) override { Visible = visible; }
};

// By default the row has a position and details and is not exempt, so a test changes one flag to
// reach the special case it wants. Numbers start at 0 and texts empty.
struct GlobalPsRow : CGlobalPsFilterRow {
    bool Position = true, Exempt = false, Details = true;
    int Visible = -1;
    CString Acct, AliasText, Inst, Sym, Cur, Desc, Expiry, Under;
    double Qty = 0, Base = 0, Local = 0, PnlBase = 0, PnlLocal = 0, LastPrice = 0, StrikePrice = 0, Dtm = 0;
    TCHAR CallPut = 0;

    bool HasPosition() const override { return Position; }
    bool IsExempt() const override { return Exempt; }
    void SetVisible(bool visible) override { Visible = visible; }
    const CString& Account() const override { return Acct; }
    CString Alias() const override { return AliasText; }
    CString InstrumentText() const override { return Inst; }
    const CString& Symbol() const override { return Sym; }
    double Quantity() const override { return Qty; }
    const CString& Currency() const override { return Cur; }
    double BaseValue() const override { return Base; }
    double LocalValue() const override { return Local; }
    double DailyPnlBase() const override { return PnlBase; }
    double LocalDailyPnl() const override { return PnlLocal; }
    // Details changes this answer alone. The text and number getters still return their members
    // when it is false, so a difference in the result comes from the filter asking this question.
    bool HasDetails() const override { return Details; }
    const CString& Description() const override { return Desc; }
    double Last() const override { return LastPrice; }
    double Strike() const override { return StrikePrice; }
    CString Expiration() const override { return Expiry; }
    double DaysToMaturity() const override { return Dtm; }
    TCHAR PutCall() const override { return CallPut; }
    const CString& Underlying() const override { return Under; }
};

// Holds values alone: there is no Visible member here, unlike in the position and locate rows, so
// a test cannot read a stored result from it. An unset number cannot be told from a real 0.
struct ImbRow : CImbMonFilterRow {
    CString TimeText, Sym, Exch;
    double Cur = 0, Reg = 0, Clear = 0, Ref = 0, Paired = 0, Near = 0, Far = 0, Vol = 0, VolPct = 0;

    const CString& Time() const override { return TimeText; }
    const CString& Symbol() const override { return Sym; }
    const CString& Exchange() const override { return Exch; }
    double CurrentImbalance() const override { return Cur; }
    double RegulatoryImbalance() const override { return Reg; }
    double ClearingPrice() const override { return Clear; }
    double ReferencePrice() const override { return Ref; }
    double PairedQty() const override { return Paired; }
    double NearPrice() const override { return Near; }
    double FarPrice() const override { return Far; }
    double Volume() const override { return Vol; }
    double VolumePercent() const override { return VolPct; }
};

// Starts as a row with an order, no flag bits set and no result written yet.
struct LmRow : CLmFilterRow {
    bool Order = true;
    DWORD Flags2 = 0;
    int Visible = -1;
    CString Time, Status, Sym, Under, Acct, Dest, UserText;
    // Unlike the letters of the other rows, this one starts at 'E' and not at 0, so a test of
    // another instrument has to set it.
    TCHAR Instrument = L'E';
    double Rqst = 0, Offer = 0, OfferPx = 0, Total = 0, Avg = 0;

    bool HasOrder() const override { return Order; }
    DWORD OrderFlags2() const override { return Flags2; }
    void SetVisible(bool visible) override { Visible = visible; }
    const CString& TimeText() const override { return Time; }
    CString StatusText() const override { return Status; }
    const CString& Symbol() const override { return Sym; }
    TCHAR InstrumentLetter() const override { return Instrument; }
    const CString& Underlying() const override { return Under; }
    double RequestQty() const override { return Rqst; }
    double OfferQty() const override { return Offer; }
    double OfferPrice() const override { return OfferPx; }
    double TotalQty() const override { return Total; }
    double AvgPrice() const override { return Avg; }
    const CString& Account() const override { return Acct; }
    const CString& Destination() const override { return Dest; }
    const CString& User() const override { return UserText; }
};

} // namespace filtertest
