// Level 1 quote messages and the quote requests, replies and status.
//
// CQuoteMsg (type 13) has a text frame (routing part, then a binary tail of
// fixed-width fields behind two 32-bit masks) and a binary frame (stop-bit
// fields behind a bitmap of up to seven bytes, with the symbol, quote source,
// kind and level left to the Object; the symbol only when the Object names
// it before an "@"). CQuote2Msg (type 185) travels only as a
// binary frame. CQuoteRqstMsg asks for quotes, CQuoteRplyMsg answers with
// packed CQuoteItem records behind "25=n~", CQuoteStatusMsg says whether a
// quote source is up.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/BinFields.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

// The members of a level 1 quote; Clear puts back these initializers.
struct CQuoteMsgFields {
    // First the members every trade or quote update is read by (feed,
    // symbol, source, validity, last, sizes, time), side by side on the
    // fewest cache lines; where a member sits is not seen on the wire.
    int ExchangeId = 127; // the quote feed number
    char QuoteKind = 0;   // 'S', 'O', '2' or 'B'
    char QuoteSource = 0;
    // Which values travel. Valid1: 0x01 last, 0x02 bid, 0x04 ask, 0x08 open,
    // 0x10 high, 0x20 low, 0x40 an extended-hours trade (the last price
    // travels too), 0x80 TradedValue. Valid2: 0x01-0x04 Value2-Value4, 0x08
    // TradeFlags, 0x10 AltLastPrice, 0x20 RefPrice.
    BYTE Valid1 = 0;
    char LastTick = '?';
    CStringA Sym;
    double LastPrice = -1.0;
    int LastSize = -1;
    int BidSize = -1;
    int AskSize = -1;
    int ExtLastSize = -1; // negative when absent
    CStringA UpdateTime;  // the quote time, "HHMMSS"
    double BidPrice = -1.0;
    double AskPrice = -1.0;
    char LastMarket = 0;
    char TradePosition = 0;
    char BidMarket = 0;
    char BidTick = '?';
    char AskMarket = 0;
    char AskTick = '?';
    char ConditionDigit = '0';
    BYTE Valid2 = 0;
    CStringA Text1;
    double HighPrice = -1.0;
    double LowPrice = -1.0;
    double OpenPrice = -1.0;
    int CumVolume = -1;
    int TradeCondition = 0;
    int PriceDisplay = 14;
    CStringA Country = "US";
    int Level = 0; // 1 or 2
    int Int4 = 0;
    double Value2 = 0;
    double Value3 = 0;
    double Value4 = 0;
    double TradedValue = 0;
    int Int6 = 0;
    CStringA Text6;
    int MsgIntB = 0;
    // Only the binary frame carries these.
    CStringA Text4; // an empty one takes Text1 on binary decode
    CStringA Text11;
    CStringA Text12;
    CStringA Text13;
    CStringA Text14;
    int Int10 = 0;
    double AltLastPrice = 0;
    double RefPrice = 0;  // today's close
    BYTE TradeFlags = 0;  // 0x01 AltLastPrice is the display last, 0x02 a round-lot trade
    WORD TickWord = 0;    // rebuilt from the tick characters by every encode
    BYTE Bitmap[7] = {};  // the presence bitmap of the last binary encode or decode
};

class CQuoteMsg : public CBaseMsg, public CQuoteMsgFields {
public:
    static constexpr BYTE LastValid = 0x01;
    static constexpr BYTE BidValid = 0x02;
    static constexpr BYTE AskValid = 0x04;
    static constexpr BYTE OpenValid = 0x08;
    static constexpr BYTE HighValid = 0x10;
    static constexpr BYTE LowValid = 0x20;
    static constexpr BYTE ExtTradeValid = 0x40;
    static constexpr BYTE TradedValueValid = 0x80;
    static constexpr BYTE Value2Valid = 0x01;
    static constexpr BYTE Value3Valid = 0x02;
    static constexpr BYTE Value4Valid = 0x04;
    static constexpr BYTE TradeFlagsValid = 0x08;
    static constexpr BYTE AltLastValid = 0x10;
    static constexpr BYTE RefValid = 0x20;

    CQuoteMsg() : CBaseMsg(MsgTypes::QuoteMsg) { Binary = true; }
    explicit CQuoteMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    // Takes the item's quote; the members the item has no counterpart for
    // keep their defaults (Level 0, the validity bytes 0 for the caller).
    explicit CQuoteMsg(const CQuoteItem* item);
    CQuoteMsg(const CQuoteMsg&) = default;
    CQuoteMsg& operator=(const CQuoteMsg&) = default;
    ~CQuoteMsg() override = default;

    // The members back to their initializers one by one: strings are emptied
    // and keep their buffers, so a message decoded into again and again
    // allocates nothing here.
    void Clear();

    // Text frame with the binary tail. An empty Object is first set from the
    // symbol: Sym@2 for the kinds '2' and 'B', else Sym@ and the quote source.
    bool QelEncode(CStringA& frame) override;
    // A binary frame (first byte '2') goes to QelDecode2.
    bool QelDecode(const char* text = nullptr) override;
    // The binary frame into `buffer` (at least 258 bytes); its length, or 0
    // when it does not fit a binary frame.
    using CBaseMsg::QelEncode2;
    int QelEncode2(void* buffer, int size = CBinCode::MaxFrame);
    // Reads the binary frame of RawMsg and restores from the Object what the
    // sender left out: symbol, quote source, kind and level.
    bool QelDecode2();
    // Reads a whole binary frame straight from the received bytes, which the
    // message does not keep (RawMsg is emptied): every member is reset first,
    // so one message can take frame after frame of a quote stream.
    bool QelDecode2(const BYTE* frame, int length);
    bool QelEncodeText(CStringA&) { return true; }

    static const CBinFieldTable& TextFields();
    static const CBinFieldTable& BinaryFields();

private:
    void Prepare();
    bool DecodeText();
    void RestoreFromObject();
};

// The members of a CQuote2Msg; Clear puts back these initializers.
struct CQuote2MsgFields {
    int ExchangeId = 127;
    char Instrument = 'E'; // the quote's own, not the routing part's
    CStringA Sym;
    CStringA LastMarket;
    double LastPrice = -1.0;
    int LastSize = -1;
    char TradePosition = 0; // not sent
    CStringA BidMarket;
    double BidPrice = -1.0;
    int BidSize = -1;
    CStringA AskMarket;
    double AskPrice = -1.0;
    int AskSize = -1;
    CStringA Text1;
    int VolumeA = -1; // the volume of a quote source '*'
    int VolumeB = -1; // the volume of any other source
    double TradedValue = 0;
    char ConditionDigit = '0'; // not sent
    CStringA TradeCondition;   // up to four characters
    CStringA UpdateTime;
    int PriceDisplay = 14;
    int Int4 = 0;
    int Int6 = 0;
    CStringA Text6;
    int MsgInt = 0;
    CStringA Text4;
    CStringA Text11;
    CStringA Text13;
    int Int10 = 0;
    double AltLastPrice = 0;
    // Say which prices travel: the bid with 0x4000 or 0x0020 of the word, the
    // ask with 0x8000 or 0x0040, the last (also when not 0) with 0x0300 or
    // 0x0001 of the word or 0x02 of the byte, AltLastPrice with 0x08 of the byte.
    WORD StatusWord = 0;
    BYTE StatusByte = 0;
    BYTE Bitmap[5] = {};
};

class CQuote2Msg : public CBaseMsg, public CQuote2MsgFields {
public:
    static constexpr int BitmapBytes = 5;

    CQuote2Msg() : CBaseMsg(MsgTypes::Quote2Msg) { Binary = true; }
    explicit CQuote2Msg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    explicit CQuote2Msg(const CQuoteItem* item);
    CQuote2Msg(const CQuote2Msg&) = default;
    CQuote2Msg& operator=(const CQuote2Msg&) = default;
    ~CQuote2Msg() override = default;

    using CQuote2MsgFields::Instrument;
    // As CQuoteMsg's.
    void Clear();

    // The header and routing part only: the quote itself travels binary.
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override { return QelDecode2(); }
    using CBaseMsg::QelEncode2;
    int QelEncode2(void* buffer, int size = CBinCode::MaxFrame);
    bool QelDecode2();
    // As CQuoteMsg's: the frame read in place into a message used again.
    bool QelDecode2(const BYTE* frame, int length);

    static const CBinFieldTable& Fields();
};

// Asks a quote server for the quotes of one or many symbols. A field with an
// empty value is skipped, not malformed.
class CQuoteRqstMsg : public CTableMsg<CQuoteRqstMsg, MsgTypes::QuoteRqstMsg,
                                       CBodyOptions{.compressible = true, .skipEmptyValues = true}> {
public:
    // SpecialInst bit that asks a level 2 request for "@r" symbols.
    static constexpr int SpecialInstR = 4;

    CQuoteRqstMsg()
    {
        Clear();
        Object = "-QUOTES-";
    }
    explicit CQuoteRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CQuoteRqstMsg(const CQuoteRqstMsg&) = default;
    CQuoteRqstMsg& operator=(const CQuoteRqstMsg&) = default;

    static const CFieldTable& Fields();
    void Clear()
    {
        CTableMsg::Clear();
        m_symPos = 0;
    }

    // With a source: the symbol up to its first "@", then "@" and the
    // source; without one the symbol as it is.
    void AddSym(const char* sym, const char* source);
    // The symbols one by one; an empty string after the last.
    CStringA GetFirstSym() const;
    CStringA GetNextSym() const;
    int GetSymCount() const { return static_cast<int>(Syms.size()); }
    void RemoveAllSyms()
    {
        Syms.clear();
        m_symPos = 0;
    }

    int RqstId = 0;
    char Market = '*'; // appended to bare symbols
    int Level = 1;
    bool Registering = false;
    bool SnapQuote = false;
    char TimeSalesType = 'N';
    int RecordCnt = 0;
    int RqstFields = -1;
    int FundamentalData = 0;
    CStringA Time;
    char RqstType = 0;
    int SpecialInst = 0;
    int LongTime = 0;
    int Registration = 2;
    CStringA Id;
    // One tag 29 field each, as added; the encoder gives each the suffix of
    // the data asked for, the decoder keeps them as they arrive.
    std::vector<CStringA> Syms;

private:
    mutable std::size_t m_symPos = 0;
};

// A quote server's answer: summary fields and the quote records.
class CQuoteRplyMsg : public CTableMsg<CQuoteRplyMsg, MsgTypes::QuoteRplyMsg, qel::codec::Compressible> {
public:
    // SpecialInst bit: the items travel in form 2.
    static constexpr int Form2Items = 0x200;
    // Records are refused beyond this many per reply (an item takes over a
    // kilobyte, and a compressed body may inflate to 32 MB of tiny records).
    static constexpr int MaxItems = 50000;

    CQuoteRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CQuoteRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CQuoteRplyMsg(const CQuoteRplyMsg&) = delete;
    CQuoteRplyMsg& operator=(const CQuoteRplyMsg&) = delete;

    // QelEncode is false also when a form 1 record would be longer than its
    // length byte can say (255 bytes): form 2 is for such items.
    static const CFieldTable& Fields();

    void AddQuoteItem(CQuoteItem* item) { Items.Add(item); } // takes ownership
    int GetQuoteItemCount() const { return Items.GetCount(); }
    CQuoteItem* GetFirstQuoteItem() const { return Items.GetFirst(); }
    CQuoteItem* GetNextQuoteItem() const { return Items.GetNext(); }

    int RqstId = 0;
    char Market = 0;
    int Level = 1;
    bool Registering = false;
    bool SnapQuote = false;
    char TimeSalesType = 'N';
    int RecordCnt = 0;
    CStringA Time;
    char RqstType = 0;
    int RqstFields = 0;
    CStringA CompanyName;
    int AvgVolume = 0;
    CStringA Underlying;
    int SpecialInst = 0;
    int Registration = 2;
    int SharesPerContract = 0;
    int RegFlags = 0;
    CItemList<CQuoteItem> Items;
};

// Whether a quote source is up. An empty id travels as "563=~": the decoder
// steps over it (the id stays empty) rather than refusing the frame its own
// encoder writes.
class CQuoteStatusMsg : public CTableMsg<CQuoteStatusMsg, MsgTypes::QuoteStatusMsg,
                                         CBodyOptions{.skipEmptyValues = true}> {
public:
    CQuoteStatusMsg() { Clear(); }
    explicit CQuoteStatusMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CQuoteStatusMsg(const CQuoteStatusMsg&) = default;
    CQuoteStatusMsg& operator=(const CQuoteStatusMsg&) = default;

    static const CFieldTable& Fields();

    CStringA QuoteId; // always sent, also empty ("563=~", which no reader takes back)
    bool IsQuoteUp = false;
};
