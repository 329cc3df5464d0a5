// Exchange alert lists: the request for the current alerts of a market and
// the reply that lists them as CMdx2Item records. Both carry packed binary
// bodies behind the text routing part instead of tag=value fields: a bitmap
// length byte, a bitmap of which parts follow, then the parts.
//
// One class serves every market: the request is sent with MsgType 91, 165,
// 179, 188 or 191, and the replies of types 92, 166, 180, 189 and 192 are
// read with the same reply class.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/BinFields.h"
#include "FrontEnd/Messages/BinRecord.h"

#include <string>
#include <vector>

// One exchange alert. On the wire a packed record (BinRecord.h: 2-byte
// length, 4-byte mask) whose prices are EncodePrice integers of the record's
// own PriceDisplay. The numbers and prices that travel when "0 or more" are
// left out by setting them negative.
class CMdx2Item {
public:
    CMdx2Item() = default; // the members' initializers are the defaults Clear sets
    CMdx2Item(const CMdx2Item&) = default;
    CMdx2Item& operator=(const CMdx2Item&) = default;
    virtual ~CMdx2Item() = default;

    static const CBinFieldTable& Fields();
    void Clear() { *this = CMdx2Item(); }
    // Appends the record; its length, or -1 with nothing appended when it
    // would be longer than 65535 bytes.
    int QelEncode(std::string& out) const;
    int QelEncode(CStringA& out) const { return QelEncode(out.Std()); }
    // Reads the record at `p` (never past `end`): the value of its length
    // field, by which the caller steps on, or -1 when it is malformed or
    // runs past `end`.
    int QelDecode(const BYTE* p, const BYTE* end);

    int PriceDisplay = 14;     // one byte on the wire
    int Number1 = 0;
    CStringA Sym;
    CStringA FinancialStatus;  // a character a status: '1' bankrupt, '2' pending delisting, '3' both
    CStringA CorporateActions; // a character an action: 'A' ex-dividend ... 'E' ex-interest
    int StatusCode = 0;        // 2 halt, 4 no open, 5 price indication, ... 17 ready to trade, 500-503 auctions
    char HaltReason = 0;
    char DueToRelated = 0;     // 'Y': halted because of a related security
    double HighPrice = 0;      // of an indication
    int Number2 = 0;
    double LowPrice = 0;
    int Number3 = 0;
    int BuyVolume = 0;         // imbalance volumes
    int SellVolume = 0;
    CStringA TransactionTime;  // "HHMMSS"
    char InViewOfCommon = 0;   // 'Y': halted in view of the common stock
    int Adjustment = 0;        // of an earlier alert: 1 cancel, 2 error, 3 correction
    CStringA Time2;            // "HHMMSS"
    CStringA Text;             // at most 255 characters travel
    char ImbalanceSide = 0;    // 'B', 'S', 'N', 'O'
    char CrossType = 0;        // 'O' opening, 'C' closing, 'H' IPO or halt
    double Price3 = 0;
    double Price4 = 0;
    int Number4 = 0;
    double Price5 = 0;
    double Price6 = 0;
    int Number5 = 0;
    // First byte: bits 0-1 market-on-close imbalance (1 buy, 2 sell, 3 none),
    // bits 2-4 trading state (1 opening delay, 2 halt, 3 resume, 4 no open or
    // no resume, 5 quotes only), bit 5 indication; second byte: bits 4-5
    // information imbalance (1 buy, 2 sell, 3 none).
    WORD FlagBits = 0;
};

// The rows of bits 0 to 17 of an exchange alert, which CMdx2Item and the
// alert message (AlertMsg.h) share: M has the members of those names. The
// high and low prices travel by the rules `high` and `low`; the rows `more`
// (bits 18 upwards) follow. Prices use the code that bit 0 reads, so the
// codecs pass M's PriceDisplay as the price code.
template <class M, class... More> CBinFieldTable ExchAlertFields(CBinCondition high, CBinCondition low, More... more)
{
    using R = BinRows<M>;
    return {
        R::template Field<&M::PriceDisplay>(0, BinForm::Byte).OmitWhen(14),
        R::template Field<&M::Number1>(1, BinForm::Int32),
        R::template Field<&M::Sym>(2, BinForm::ShortString),
        LongStringField<M, &M::FinancialStatus>(3),
        LongStringField<M, &M::CorporateActions>(4),
        R::template Field<&M::StatusCode>(5, BinForm::Int32),
        R::template Field<&M::HaltReason>(6, BinForm::Byte),
        R::template Field<&M::DueToRelated>(7, BinForm::Byte),
        R::template Field<&M::HighPrice>(8, BinForm::Price).When(high),
        R::template Field<&M::Number2>(9, BinForm::Int32).When(R::NonNegative()),
        R::template Field<&M::LowPrice>(10, BinForm::Price).When(low),
        R::template Field<&M::Number3>(11, BinForm::Int32).When(R::NonNegative()),
        R::template Field<&M::BuyVolume>(12, BinForm::Int32).When(R::NonNegative()),
        R::template Field<&M::SellVolume>(13, BinForm::Int32).When(R::NonNegative()),
        R::template Field<&M::TransactionTime>(14, BinForm::Time),
        R::template Field<&M::InViewOfCommon>(15, BinForm::Byte),
        R::template Field<&M::Adjustment>(16, BinForm::Int32).When(R::NonNegative()),
        R::template Field<&M::Time2>(17, BinForm::Time),
        more...,
    };
}

class CMdxListRqst2Msg : public CBaseMsg {
public:
    CMdxListRqst2Msg() : CBaseMsg(MsgTypes::MdxListRqst2Msg)
    {
        Clear();
        Object = "-ALERT-";
        Binary = true;
    }
    explicit CMdxListRqst2Msg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CMdxListRqst2Msg(const CMdxListRqst2Msg&) = default;
    CMdxListRqst2Msg& operator=(const CMdxListRqst2Msg&) = default;
    ~CMdxListRqst2Msg() override = default;

    // The parts of the body, bit 0x01 upwards of its bitmap.
    static const CBinFieldTable& Fields();
    void Clear()
    {
        TextList.clear();
        Flag = false;
        Value2 = 2;
        Value1 = 0;
    }
    // False also when the text list holds more than 65535 entries.
    bool QelEncode(CStringA& frame) override;
    // False when a part runs past the end of the frame.
    bool QelDecode(const char* text = nullptr) override;

    std::vector<CStringA> TextList; // each at most 255 characters
    bool Flag = false;
    BYTE Value2 = 2;
    BYTE Value1 = 0;
};

class CMdxListRply2Msg : public CBaseMsg {
public:
    CMdxListRply2Msg() : CBaseMsg(MsgTypes::MdxListRply2Msg)
    {
        Clear();
        Compressed = true;
    }
    explicit CMdxListRply2Msg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
        Binary = true;
    }
    CMdxListRply2Msg(const CMdxListRply2Msg&) = delete;
    CMdxListRply2Msg& operator=(const CMdxListRply2Msg&) = delete;
    ~CMdxListRply2Msg() override = default;

    // The parts of the body, bit 0x01 upwards of its bitmap.
    static const CBinFieldTable& Fields();
    void Clear()
    {
        Text.Empty();
        Value2 = 127;
        Value1 = 0;
        Items.RemoveAll();
    }
    // False when a record would be longer than 65535 bytes.
    bool QelEncode(CStringA& frame) override;
    // False when the body does not inflate, or a count, record or part runs
    // past its end; the records read before stay in Items.
    bool QelDecode(const char* text = nullptr) override;

    CStringA Text;     // at most 255 characters travel
    int Value2 = 127;  // one byte on the wire
    BYTE Value1 = 0;
    CItemList<CMdx2Item> Items; // used directly, in list order
};
