// The level 1 quote record of one symbol, as quote servers send it in quote
// replies and as the programs keep it in their caches. It never travels as
// tag=value fields: it is a self-delimiting binary record with three 32-bit
// presence masks (A, B, C), in two forms:
//
//   form 1: length (1 byte, the low 8 bits), mask area length 12, masks, fields
//   form 2: length (2 bytes), mask area length 12, masks, fields; adds C19-C22
//
// A form 1 record longer than 255 bytes cannot be stepped over by its length
// byte; a sender whose records may grow that long uses form 2.
#pragma once

#include "FrontEnd/Messages/BinFields.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <string>

class CQuoteItem {
public:
    // Validity bits of Valid1 (which prices hold a value).
    static constexpr BYTE LastValid = 0x01;
    static constexpr BYTE BidValid = 0x02;
    static constexpr BYTE AskValid = 0x04;
    static constexpr BYTE OpenValid = 0x08;
    static constexpr BYTE HighValid = 0x10;
    static constexpr BYTE LowValid = 0x20;
    static constexpr BYTE CloseValid = 0x40;
    // Valid2
    static constexpr BYTE Value2Valid = 0x08;
    static constexpr BYTE Value3Valid = 0x10;
    static constexpr BYTE Value4Valid = 0x20;
    static constexpr BYTE ExtLastValid = 0x80;
    // Valid3
    static constexpr BYTE AltLastValid = 0x01;
    static constexpr BYTE RefValid = 0x02;

    // Bytes in front of the fields: length, mask area length, three masks.
    static constexpr int Form1Header = 1 + 1 + 12;
    static constexpr int Form2Header = 2 + 1 + 12;

    CQuoteItem() = default; // the members' initializers are the defaults Clear sets
    explicit CQuoteItem(const CQuoteItem* other)
    {
        if (other)
            *this = *other;
    }
    CQuoteItem(const CQuoteItem&) = default;
    CQuoteItem(CQuoteItem&&) = default;
    CQuoteItem& operator=(const CQuoteItem&) = default;
    CQuoteItem& operator=(CQuoteItem&&) = default;
    virtual ~CQuoteItem() = default;

    void Clear() { *this = CQuoteItem(); }

    // Appends a form 1 (QelEncode) or form 2 (QelEncode2) record and returns
    // its whole length (form 1: also above 255, which its length byte cannot
    // hold). Encoding lowers PriceDisplay where a price would not fit 32 bits
    // and rebuilds TickWord from the tick characters.
    int QelEncode(CStringA& out) { return Encode(out.Std(), false); }
    int QelEncode(std::string& out) { return Encode(out, false); }
    int QelEncode2(CStringA& out) { return Encode(out.Std(), true); }
    int QelEncode2(std::string& out) { return Encode(out, true); }
    // Reads the record at `p` (bytes up to `end` at most) and returns its
    // length field (form 1: 0..255), by which the caller steps to the next
    // record; -1 when the record is malformed, shorter than its header or
    // runs past `end` (members read before keep their values).
    int QelDecode(const BYTE* p, const BYTE* end) { return Decode(p, end, false); }
    int QelDecode2(const BYTE* p, const BYTE* end) { return Decode(p, end, true); }

    static const CBinFieldTable& Fields();

    char Instrument = 'E';
    int ExchangeId = 127; // the quote feed number; 127 names no particular feed
    int PriceDisplay = 14;
    char QuoteKind = 0;   // 'S', 'O', '2' or 'B'
    CStringA Sym;
    char Exchange = 0;    // a symbol whose code is not 'T' counts as exchange-listed
    char QuoteSource = 0; // the character after '@' in a quote key
    char LastMarket = 0;
    double LastPrice = -1.0;
    int LastSize = -1;
    char LastTick = '?';      // '?', '*', 'U', 'D'; '+' and '-' are accepted on encode
    CStringA LastTime;        // "HHMMSS"
    char TradePosition = 0;   // 'A', 'B', 'X' or 0
    char BidMarket = 0;
    double BidPrice = -1.0;
    int BidSize = -1;
    char BidTick = '?';
    CStringA BidTime;
    char AskMarket = 0;
    double AskPrice = -1.0;
    int AskSize = -1;
    char AskTick = '?';
    CStringA AskTime;
    CStringA Text1;           // also what an empty Text4 takes
    double HighPrice = -1.0;
    double LowPrice = -1.0;
    double OpenPrice = -1.0;
    double ClosePrice = -1.0; // the previous close
    int CumVolume = -1;
    char ConditionDigit = '0'; // '0' to '7'
    int TradeCondition = 0;    // a character code such as 'F' or 'N'; 16 bits on the wire
    WORD StatusWord = 0;
    BYTE StatusByte = 0;
    CStringA Text2;
    double High52Week = 0;
    double Low52Week = 0;
    double Price3 = 0;
    int SharesOutstanding = 0; // in thousands
    int Int2 = 0;              // 16 bits on the wire
    double OwnPrice = 0;       // a price with its own display code
    int OwnPriceDisplay = 13;
    CStringA ExDivDate;        // "YYYYMMDD"
    int DivFreq = 0;           // payments a year; one byte on the wire
    double DivAmt = 0;
    int AvgVolume = 0;         // in thousands
    CStringA Text3;
    BYTE Valid1 = 0;
    BYTE Valid2 = 0;
    BYTE Valid3 = 0;
    CStringA Country = "US";
    int Int4 = 0; // 16 bits on the wire
    int Int5 = 0;
    double TradedValue = 0;
    char ListingExch = 0;
    double Value2 = 0;
    double Value3 = 0;
    double Value4 = 0;
    CStringA Text5;
    CStringA Date2;
    double Value5 = 0;
    int Int6 = 0;
    CStringA Text6;
    int Int7 = 0; // stop-bit form
    double Value6 = 0;
    double Value7 = 0;
    double Value8 = 0;
    double Value9 = 0;
    CStringA Date3;
    CStringA Date4;
    CStringA Date5;
    CStringA Date6;
    double Value10 = 0;
    char Char2 = 0;
    double ExtLastPrice = 0; // Valid2 bit 7
    int Int8 = 0;
    char Char3 = 0;
    int Small2 = 0; // 8 bits on the wire
    CStringA Text4;
    char Char4 = 0;
    int Int9 = 0;
    CStringA Currency; // empty: the default currency
    CStringA Text8;
    CStringA Text9;
    CStringA ListingExchText; // shown instead of ListingExch unless empty or "*"
    CStringA Text11;
    CStringA Text12;
    CStringA Text13;
    CStringA Text14;
    int Int10 = 0;
    int Int11 = 0;
    int Int12 = 0;
    double AltLastPrice = 0; // Valid3 bit 0
    // Form 2 only
    CStringA Text15;
    int Int13 = 0;
    CStringA Text16;
    double RefPrice = 0; // today's close; Valid3 bit 1
    // Two bits each for the last, bid and ask tick and the last trade
    // position, the condition digit in the low three bits of the high byte;
    // the other high bits travel as they are.
    WORD TickWord = 0;

private:
    int Encode(std::string& out, bool form2);
    int Decode(const BYTE* p, const BYTE* end, bool form2);
};

// The tick word shared by the quote item and the level 1 quote: builds it
// from the characters (a character it does not know leaves its two bits) and
// sets the characters from it.
namespace qel::quotes {
WORD BuildTickWord(WORD word, char last, char bid, char ask, char position, char condition);
void ReadTickWord(WORD word, char& last, char& bid, char& ask, char& position, char& condition);
} // namespace qel::quotes
