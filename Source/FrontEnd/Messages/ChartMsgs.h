// Chart messages: the request for the price history of one symbol and the
// reply that carries its bars as packed records behind a count field.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <string>

class CBinFieldTable;

// One bar of a chart reply. On the wire a packed record (BinRecord.h)
// with a 2-byte mask: prices as EncodePrice integers of the reply's
// PriceDisplay, the date and time as digit pairs.
class CChartItem {
public:
    // A record holds at least its length and its mask's length.
    static constexpr int LeastBytes = 2;
    // The most bars one reply may announce: far beyond any real chart; a
    // frame announcing more fails rather than making the receiver allocate.
    static constexpr int MaxPerReply = 1 << 20;

    CChartItem() = default;
    CChartItem(const CChartItem&) = default;
    explicit CChartItem(const CChartItem* other)
    {
        if (other)
            *this = *other;
    }
    CChartItem& operator=(const CChartItem&) = default;
    CChartItem& operator=(const CChartItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CChartItem() = default;

    // The record's fields, by mask bit.
    static const CBinFieldTable& Fields();
    void Clear() { *this = CChartItem(); }
    // Appends the record; its length, or -1 (nothing appended) when it would
    // be longer than 255 bytes.
    int QelEncode(std::string& out, int priceDisplay) const;
    int QelEncode(CStringA& out, int priceDisplay) const { return QelEncode(out.Std(), priceDisplay); }
    // Reads the record at `p` (never past `end`): the value of its length
    // byte, by which the caller advances, or -1 when the record is malformed
    // or runs past `end`.
    int QelDecode(const BYTE* p, const BYTE* end, int priceDisplay);

    double HighPrice = 0;
    double LowPrice = 0;
    double OpenPrice = 0;
    double ClosePrice = 0;
    int Volume = 0;
    // Digits; a text of 4 or of 12 travels whole ("0930", "202401150930").
    CStringA DateTime;
    int Extra = 0;          // carried unchanged
    CStringA ExtraText;     // carried unchanged, at most 255 characters
};

class CChartRqstMsg : public CTableMsg<CChartRqstMsg, MsgTypes::ChartRqstMsg> {
public:
    CChartRqstMsg()
    {
        Clear();
        Object = "-CHARTS-";
    }
    explicit CChartRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CChartRqstMsg(const CChartRqstMsg&) = default;
    CChartRqstMsg& operator=(const CChartRqstMsg&) = default;

    // QelEncode is false (nothing to send) also when the symbol holds no "@"
    // and Exch is 0: the exchange is part of the symbol field.
    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Sym;
    char Exch = 0;
    int RqstFields = 0;
    int Duration = 0;
    CStringA StartTime;
    CStringA EndTime;
    int Granularity = 0;
    int Interval = 0;
    int MinItems = 100;
    char RqstType = 0;
    int RecordId = 0;
    int Flags = 0;
    CStringA Id;
};

class CChartRplyMsg : public CTableMsg<CChartRplyMsg, MsgTypes::ChartRplyMsg, qel::codec::Compressible> {
public:
    CChartRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CChartRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CChartRplyMsg(const CChartRplyMsg&) = delete;
    CChartRplyMsg& operator=(const CChartRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddChartItem(CChartItem* item) { Items.Add(item); }
    int GetChartItemCount() const { return Items.GetCount(); }
    // One cursor serves both directions: GetNext returns the item at the
    // cursor and moves it on, GetPrev returns it and moves it back.
    CChartItem* GetFirstChartItem() const
    {
        m_cursor = 0;
        return GetNextChartItem();
    }
    CChartItem* GetNextChartItem() const { return InRange() ? Items.At(m_cursor++) : nullptr; }
    CChartItem* GetLastChartItem() const
    {
        m_cursor = Items.GetCount() - 1;
        return GetPrevChartItem();
    }
    CChartItem* GetPrevChartItem() const { return InRange() ? Items.At(m_cursor--) : nullptr; }

    int QuoteEntitlement0 = 127;
    CStringA Sym;
    char Exch = 0;
    int RqstFields = 0;
    int Duration = 0;
    CStringA StartTime;
    CStringA EndTime;
    int Granularity = 0;
    int Interval = 0;
    int MinItems = 100;
    char RqstType = 0;
    int RecordId = 0;
    CStringA Time;
    int PriceDisplay = 14;  // of the bars' prices; travels before them
    int Flags = 0;
    CItemList<CChartItem> Items;

private:
    bool InRange() const { return m_cursor >= 0 && m_cursor < Items.GetCount(); }
    mutable int m_cursor = 0;
};
