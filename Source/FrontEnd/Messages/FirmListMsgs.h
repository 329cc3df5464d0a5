// Firm-level lists: hard-to-borrow lists and their entries, the risers and
// fallers (market movers, one packed record per symbol) and the firm's
// interest-rate table.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/BinFields.h"

#include <string>
#include <vector>

// Far more than any list holds, and few enough that a forged frame cannot
// make the receiver allocate without bound.
namespace qel::firmlists {
constexpr int MaxListNames = 1 << 16;
constexpr int MaxRnfItems = 1 << 16;
constexpr int MaxInterestRateItems = 1 << 16;
// The body of the interest rate list, in the reply and in the maintenance
// request alike.
inline constexpr CBodyOptions InterestRateListCodec = qel::codec::AdminCompressibleItems(32);
} // namespace qel::firmlists

// ---------------------------------------------------------------------------
// Hard-to-borrow lists. Action: 'L' the list names, 'R' reload a list, 'I'
// insert, 'C' change and 'D' delete a symbol's entry.

class CHtbMaintRqstMsg : public CTableMsg<CHtbMaintRqstMsg, MsgTypes::HtbMaintRqstMsg> {
public:
    CHtbMaintRqstMsg() { Clear(); }
    explicit CHtbMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CHtbMaintRqstMsg(const CHtbMaintRqstMsg&) = default;
    CHtbMaintRqstMsg& operator=(const CHtbMaintRqstMsg&) = default;

    static const CFieldTable& Fields();

    char Action = 0;
    CStringA Station;
    CStringA ListName;
    CStringA Sym;
    int PosLmt = 0;
    CStringA LocateBroker;
};

class CHtbMaintRplyMsg : public CTableMsg<CHtbMaintRplyMsg, MsgTypes::HtbMaintRplyMsg> {
public:
    CHtbMaintRplyMsg() { Clear(); }
    explicit CHtbMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CHtbMaintRplyMsg(const CHtbMaintRplyMsg&) = delete;
    CHtbMaintRplyMsg& operator=(const CHtbMaintRplyMsg&) = delete;

    static const CFieldTable& Fields();

    char Action = 0;
    int Result = 0;
    CStringA Text;
    CStringA Sym;
    int PosLmt = 0;
    CStringA LocateBroker;
    std::vector<CStringA> ListNames;
};

// ---------------------------------------------------------------------------
// Risers and fallers

// One symbol's movement: a record with its own 16-bit length and a 32-bit
// presence mask; prices in the reply's price display type.
class CRnfItem {
public:
    CRnfItem() = default;
    CRnfItem(const CRnfItem&) = default;
    explicit CRnfItem(const CRnfItem* other)
    {
        if (other)
            *this = *other;
    }
    CRnfItem& operator=(const CRnfItem&) = default;
    CRnfItem& operator=(const CRnfItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CRnfItem() = default;

    static const CBinFieldTable& Fields();
    void Clear() { *this = CRnfItem(); }
    // Appends the record; its length, or -1 with nothing appended.
    int QelEncode(std::string& out, int priceDisplay) const;
    int QelEncode(CStringA& out, int priceDisplay) const { return QelEncode(out.Std(), priceDisplay); }
    // Reads the record at `p` (never at or past `end`): its length, by which
    // the caller steps on, or -1 when it is malformed or runs past `end`.
    int QelDecode(const BYTE* p, const BYTE* end, int priceDisplay);

    CStringA Sym;        // at most 255 characters travel, as for every text here
    int Code = 126;
    double Change = 0;
    double PctChange = 0;
    double Last = 0;
    double Close = 0;
    double Open = 0;
    double TodayClose = 0;
    double Bid = 0;
    double Ask = 0;
    int Vol = 0;
    CStringA Primary;
    int PrevVol = 0;
    int AvgVol30 = 0;
    int ExtSessionVol = 0;
    double LowPrice = 0;
    double HighPrice = 0;
    int TradeCnt = 0;
    CStringA Text2;
    int Int1 = 0;
    int Int2 = 0;
    int Int3 = 0;
    double Price1 = 0;
    double Price2 = 0;
    double Price3 = 0;
    int Int4 = 0;
    int Int5 = 0;
    int Int6 = 0;
    int Int7 = 0;
};

class CRnfRqstMsg : public CTableMsg<CRnfRqstMsg, MsgTypes::RnfRqstMsg> {
public:
    CRnfRqstMsg()
    {
        Clear();
        Object = "-RNF-";
    }
    explicit CRnfRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CRnfRqstMsg(const CRnfRqstMsg&) = default;
    CRnfRqstMsg& operator=(const CRnfRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes "-RNF-"

    CStringA Sym;
};

// "25=n~" and the n records close the body; the records are priced in the
// PriceDisplay read before them.
class CRnfRplyMsg : public CTableMsg<CRnfRplyMsg, MsgTypes::RnfRplyMsg, qel::codec::AdminCompressible> {
public:
    CRnfRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CRnfRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CRnfRplyMsg(const CRnfRplyMsg&) = delete;
    CRnfRplyMsg& operator=(const CRnfRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddRnfItem(CRnfItem* item) { RnfItems.Add(item); } // takes ownership
    int GetRnfItemCount() const { return RnfItems.GetCount(); }
    // One cursor for both directions: GetNext returns the item at the cursor
    // and moves it on, GetPrev returns it and moves it back.
    CRnfItem* GetFirstRnfItem() const
    {
        m_cursor = 0;
        return GetNextRnfItem();
    }
    CRnfItem* GetNextRnfItem() const { return InRange() ? RnfItems.At(m_cursor++) : nullptr; }
    CRnfItem* GetLastRnfItem() const
    {
        m_cursor = RnfItems.GetCount() - 1;
        return GetPrevRnfItem();
    }
    CRnfItem* GetPrevRnfItem() const { return InRange() ? RnfItems.At(m_cursor--) : nullptr; }

    CStringA Sym;
    int PriceDisplay = 14;
    CItemList<CRnfItem> RnfItems;

private:
    bool InRange() const { return m_cursor >= 0 && m_cursor < RnfItems.GetCount(); }
    mutable int m_cursor = 0;
};

// ---------------------------------------------------------------------------
// Interest rates

class CInterestRateItem : public CTableItem<CInterestRateItem, 64> {
public:
    CInterestRateItem() { Clear(); }
    CInterestRateItem(const CInterestRateItem&) = default;
    CInterestRateItem& operator=(const CInterestRateItem&) = default;

    static const CFieldTable& Fields();

    CStringA Date;
    double Rate = 0; // "%.4lf", as stored
};

class CInterestRateRqstMsg : public CBaseMsg {
public:
    CInterestRateRqstMsg() : CBaseMsg(MsgTypes::InterestRateRqstMsg) {}
    explicit CInterestRateRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CInterestRateRqstMsg(const CInterestRateRqstMsg&) = default;
    CInterestRateRqstMsg& operator=(const CInterestRateRqstMsg&) = default;
    ~CInterestRateRqstMsg() override = default;

    // No body; an empty Object becomes "-INTEREST-RATE-".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override; // reads nothing (false without a frame)
};

class CInterestRateRplyMsg : public CTableMsg<CInterestRateRplyMsg, MsgTypes::InterestRateRplyMsg,
                                              qel::firmlists::InterestRateListCodec> {
public:
    CInterestRateRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CInterestRateRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CInterestRateRplyMsg(const CInterestRateRplyMsg&) = delete;
    CInterestRateRplyMsg& operator=(const CInterestRateRplyMsg&) = delete;

    static const CFieldTable& Fields();

    CItemList<CInterestRateItem> InterestRateItems;
};

// The whole table, changed.
class CInterestRateMaintRqstMsg : public CTableMsg<CInterestRateMaintRqstMsg, MsgTypes::InterestRateMaintRqstMsg,
                                                   qel::firmlists::InterestRateListCodec> {
public:
    CInterestRateMaintRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CInterestRateMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CInterestRateMaintRqstMsg(const CInterestRateMaintRqstMsg&) = delete;
    CInterestRateMaintRqstMsg& operator=(const CInterestRateMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes "-INTEREST-RATE-"

    CItemList<CInterestRateItem> InterestRateItems;
};

class CInterestRateMaintRplyMsg : public CTableMsg<CInterestRateMaintRplyMsg, MsgTypes::InterestRateMaintRplyMsg> {
public:
    CInterestRateMaintRplyMsg() { Clear(); }
    explicit CInterestRateMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CInterestRateMaintRplyMsg(const CInterestRateMaintRplyMsg&) = default;
    CInterestRateMaintRplyMsg& operator=(const CInterestRateMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    int Result = 0;
};
