/*
 * Round-trips the quote messages and the quote item record through their encoders and decoders,
 * and checks the bytes against hand-written frames and damaged input. The Fill functions load a
 * message, the encode helpers turn it into bytes, and the Dump functions list its members by name
 * so that SameMembers can name a difference. Codec entries built from the same helpers are
 * registered during static initialisation, and the first test asserts that this succeeded. Two
 * tests run a table-driven encoder and a switch-based tick word builder beside the production ones
 * as references. Encoders may write to the message they encode, so a comparison dumps it after the
 * encode, not before.
 */
#include "FrontEnd/Messages/QuoteMsgs.h"

#include "MemberDump.h"
#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Helpers


// "1D 0C 01" -> the bytes.
std::string Unhex(const char* hex)
{
    // Each sscanf call skips blanks, reads at most two hex digits and stores in n how many
    // characters it used, which moves hex on. In "1D 0C 01" the first call uses 2 characters and
    // the next ones 3 each. %n does not count towards the result, so 1 means a byte was read; the
    // end of the text or a character that is not a hex digit ends the loop.
    std::string out;
    unsigned v;
    int n;
    while (std::sscanf(hex, " %2x%n", &v, &n) == 1) {
        out += static_cast<char>(v);
        hex += n;
    }
    return out;
}

// The pointer borrows the string's buffer: it holds only while that string lives unchanged. An end
// pointer must come from the same string, as in B(rec) + rec.size().
const BYTE* B(const std::string& s)
{
    return reinterpret_cast<const BYTE*>(s.data());
}

// Equality in these tests is equality of dumps, so a member that is not listed here can be lost in
// encoding without a test noticing. A new CQuoteItem member needs an entry here and a value in
// FillItem.
CMemberDump Dump(const CQuoteItem& q)
{
    CMemberDump d;
    d("Instrument", q.Instrument)("ExchangeId", q.ExchangeId)("PriceDisplay", q.PriceDisplay)("QuoteKind", q.QuoteKind)(
        "Sym", q.Sym)("Exchange", q.Exchange)("QuoteSource", q.QuoteSource)("LastMarket", q.LastMarket)(
        "LastPrice", q.LastPrice)("LastSize", q.LastSize)("LastTick", q.LastTick)("LastTime", q.LastTime)(
        "TradePosition", q.TradePosition)("BidMarket", q.BidMarket)("BidPrice", q.BidPrice)("BidSize", q.BidSize)(
        "BidTick", q.BidTick)("BidTime", q.BidTime)("AskMarket", q.AskMarket)("AskPrice", q.AskPrice)(
        "AskSize", q.AskSize)("AskTick", q.AskTick)("AskTime", q.AskTime)("Text1", q.Text1)("HighPrice", q.HighPrice)(
        "LowPrice", q.LowPrice)("OpenPrice", q.OpenPrice)("ClosePrice", q.ClosePrice)("CumVolume", q.CumVolume)(
        "ConditionDigit", q.ConditionDigit)("TradeCondition", q.TradeCondition)("StatusWord", q.StatusWord)(
        "StatusByte", q.StatusByte)("Text2", q.Text2)("High52Week", q.High52Week)("Low52Week", q.Low52Week)(
        "Price3", q.Price3)("SharesOutstanding", q.SharesOutstanding)("Int2", q.Int2)("OwnPrice", q.OwnPrice)(
        "OwnPriceDisplay", q.OwnPriceDisplay)("ExDivDate", q.ExDivDate)("DivFreq", q.DivFreq)("DivAmt", q.DivAmt)(
        "AvgVolume", q.AvgVolume)("Text3", q.Text3)("Valid1", q.Valid1)("Valid2", q.Valid2)("Valid3", q.Valid3)(
        "Country", q.Country)("Int4", q.Int4)("Int5", q.Int5)("TradedValue", q.TradedValue)(
        "ListingExch", q.ListingExch)("Value2", q.Value2)("Value3", q.Value3)("Value4", q.Value4)("Text5", q.Text5)(
        "Date2", q.Date2)("Value5", q.Value5)("Int6", q.Int6)("Text6", q.Text6)("Int7", q.Int7)("Value6", q.Value6)(
        "Value7", q.Value7)("Value8", q.Value8)("Value9", q.Value9)("Date3", q.Date3)("Date4", q.Date4)(
        "Date5", q.Date5)("Date6", q.Date6)("Value10", q.Value10)("Char2", q.Char2)("ExtLastPrice", q.ExtLastPrice)(
        "Int8", q.Int8)("Char3", q.Char3)("Small2", q.Small2)("Text4", q.Text4)("Char4", q.Char4)("Int9", q.Int9)(
        "Currency", q.Currency)("Text8", q.Text8)("Text9", q.Text9)("ListingExchText", q.ListingExchText)(
        "Text11", q.Text11)("Text12", q.Text12)("Text13", q.Text13)("Text14", q.Text14)("Int10", q.Int10)(
        "Int11", q.Int11)("Int12", q.Int12)("AltLastPrice", q.AltLastPrice)("Text15", q.Text15)("Int13", q.Int13)(
        "Text16", q.Text16)("RefPrice", q.RefPrice)("TickWord", q.TickWord);
    return d;
}

// Every member away from its default, in values its record form carries
// back exactly (prices at two decimals).
void FillItem(CQuoteItem& q, bool form2, int seed = 0)
{
    // The seed goes into the symbol, the exchange id and the last price, so items with different
    // seeds cannot be mistaken for each other: seed 1 gives "IBM1", 21 and 102.25.
    const CStringA n(std::to_string(seed).c_str());
    q.Instrument = 'O';
    q.ExchangeId = 20 + seed;
    q.PriceDisplay = 12;
    q.QuoteKind = 'S';
    q.Sym = "IBM" + n;
    q.Exchange = 'N';
    q.QuoteSource = 'Q';
    q.LastMarket = 'P';
    q.LastPrice = 101.25 + seed;
    q.LastSize = 300;
    q.LastTick = 'U';
    q.LastTime = "093005";
    q.TradePosition = 'A';
    q.BidMarket = 'Q';
    q.BidPrice = 101.2;
    q.BidSize = 500;
    q.BidTick = 'D';
    q.BidTime = "093004";
    q.AskMarket = 'Z';
    q.AskPrice = 101.3;
    q.AskSize = 0;
    q.AskTick = '*';
    q.AskTime = "093003";
    q.Text1 = "IBM CORP";
    q.HighPrice = 102.5;
    q.LowPrice = 99.75;
    q.OpenPrice = 100;
    q.ClosePrice = 100.5;
    q.CumVolume = 1234567;
    q.ConditionDigit = '5';
    q.TradeCondition = 'F';
    q.StatusWord = 0x1234;
    q.StatusByte = 0x56;
    q.Text2 = "T2";
    q.High52Week = 150.5;
    q.Low52Week = 80.25;
    q.Price3 = 1.5;
    q.SharesOutstanding = 900000;
    q.Int2 = 65000;
    q.OwnPrice = 3.25;
    q.OwnPriceDisplay = 12;
    q.ExDivDate = "20240115";
    q.DivFreq = 4;
    q.DivAmt = 0.55;
    q.AvgVolume = 4000;
    q.Text3 = "T3";
    q.Valid1 = 0x7F;
    q.Valid2 = 0xB9; // bit 0 travels as it is
    // Bit 1 is set only for form 2, the form for which RefPrice is filled below as well.
    q.Valid3 = form2 ? 0x07 : 0x05;
    q.Country = "CA";
    q.Int4 = 7;
    q.Int5 = -8;
    q.ListingExch = 'T';
    q.Value2 = 2.5;
    q.Value3 = 3.5;
    q.Value4 = 4.5;
    q.Text5 = "T5";
    q.Date2 = "20231231";
    q.Int6 = 66;
    q.Text6 = "T6";
    q.Int7 = -7777;
    q.Char2 = 'x';
    if (form2) {
        q.TradedValue = 1.5e8;
        q.Text8 = "T8";
        q.Text9 = "T9";
        q.Text12 = "T12";
        q.Text13 = "T13";
        q.Text14 = "T14";
        // Form 1 must stay within the 255 bytes its length byte can say.
        q.Value5 = 5.5;
        q.Value6 = 6.5;
        q.Value7 = 7.5;
        q.Value8 = 8.5;
        q.Value9 = 9.5;
        q.Date3 = "20240301";
        q.Date4 = "20240601";
        q.Date5 = "20240901";
        q.Date6 = "20241201";
        q.Value10 = 10.5;
    }
    q.ExtLastPrice = 101.5;
    q.Int8 = 88;
    q.Char3 = 'y';
    q.Small2 = 200;
    q.Text4 = "T4";
    q.Char4 = 'z';
    q.Int9 = 99;
    q.Currency = "CAD";
    q.ListingExchText = "NASDAQ";
    q.Text11 = "T11";
    q.Int10 = 10;
    q.Int11 = 11;
    q.Int12 = 12;
    q.AltLastPrice = 101.45;
    // Text15 and RefPrice do not survive form 1: its reader stops before them, so a filled value
    // would come back as the default and the comparison would fail.
    if (form2) {
        q.Text15 = "T15";
        q.Int13 = 13;
        q.Text16 = "T16";
        q.RefPrice = 100.75;
    }
}

// As with the item, only what is listed here is compared. Bitmap is not in the list, so
// EncodesAsTheTable compares it on its own.
CMemberDump Dump(const CQuoteMsg& m)
{
    CMemberDump d;
    d("ExchangeId", m.ExchangeId)("QuoteKind", m.QuoteKind)("Sym", m.Sym)("QuoteSource", m.QuoteSource)(
        "LastMarket", m.LastMarket)("LastPrice", m.LastPrice)("LastSize", m.LastSize)("LastTick", m.LastTick)(
        "TradePosition", m.TradePosition)("BidMarket", m.BidMarket)("BidPrice", m.BidPrice)("BidSize", m.BidSize)(
        "BidTick", m.BidTick)("AskMarket", m.AskMarket)("AskPrice", m.AskPrice)("AskSize", m.AskSize)(
        "AskTick", m.AskTick)("Text1", m.Text1)("HighPrice", m.HighPrice)("LowPrice", m.LowPrice)(
        "OpenPrice", m.OpenPrice)("CumVolume", m.CumVolume)("ConditionDigit", m.ConditionDigit)(
        "TradeCondition", m.TradeCondition)("UpdateTime", m.UpdateTime)("PriceDisplay", m.PriceDisplay)(
        "Country", m.Country)("Level", m.Level)("Int4", m.Int4)("Value2", m.Value2)("Value3", m.Value3)(
        "Value4", m.Value4)("Valid1", m.Valid1)("Valid2", m.Valid2)("ExtLastSize", m.ExtLastSize)(
        "TradedValue", m.TradedValue)("Int6", m.Int6)("Text6", m.Text6)("MsgIntB", m.MsgIntB)("Text4", m.Text4)(
        "Text11", m.Text11)("Text12", m.Text12)("Text13", m.Text13)("Text14", m.Text14)("Int10", m.Int10)(
        "AltLastPrice", m.AltLastPrice)("RefPrice", m.RefPrice)("TradeFlags", m.TradeFlags)("TickWord", m.TickWord);
    return d;
}

// A quote in values both forms carry back; the binary form also carries the
// members after Text6.
void FillQuote(CQuoteMsg& m, bool binary)
{
    m.ExchangeId = 9;
    m.QuoteKind = 'O';
    m.Sym = "IBM";
    m.QuoteSource = 'N';
    m.LastMarket = 'P';
    m.LastPrice = 101.25;
    m.LastSize = 100;
    m.LastTick = 'U';
    m.TradePosition = 'B';
    m.BidMarket = 'Q';
    m.BidPrice = 101.2;
    m.BidSize = 0;
    m.BidTick = 'D';
    m.AskMarket = 'Z';
    m.AskPrice = 101.3;
    m.AskSize = 700;
    m.AskTick = '*';
    m.Text1 = "IBM CORP";
    m.HighPrice = 102.5;
    m.LowPrice = 99.75;
    m.OpenPrice = 100;
    m.CumVolume = 1234567;
    m.ConditionDigit = '3';
    m.TradeCondition = 'F';
    m.UpdateTime = "093005";
    m.PriceDisplay = 12;
    m.Country = "CA";
    m.Level = 2;
    m.Int4 = 44;
    m.Value2 = 2.5;
    m.Value3 = 3.5;
    m.Value4 = 4.5;
    m.Valid1 = 0xFF;
    // The binary variant sets six validity bits, the text variant the low three. AltLastPrice and
    // RefPrice are likewise filled only for the binary variant.
    m.Valid2 = binary ? 0x3F : 0x07;
    m.ExtLastSize = 55;
    m.TradedValue = 1e6;
    m.Int6 = 66;
    m.Text6 = "T6";
    if (binary) {
        m.MsgIntB = 77;
        m.Text4 = "T4";
        m.Text11 = "T11";
        m.Text12 = "T12";
        m.Text13 = "T13";
        m.Text14 = "T14";
        m.Int10 = 10;
        m.AltLastPrice = 101.45;
        m.RefPrice = 100.75;
        m.TradeFlags = 0x03;
    }
}

// LastMarket, BidMarket, AskMarket and TradeCondition are strings in this message, while the same
// names in CQuoteMsg are single characters or a number.
CMemberDump Dump(const CQuote2Msg& m)
{
    CMemberDump d;
    d("ExchangeId", m.ExchangeId)("Instrument", m.Instrument)("Sym", m.Sym)("LastMarket", m.LastMarket)(
        "LastPrice", m.LastPrice)("LastSize", m.LastSize)("TradePosition", m.TradePosition)("BidMarket", m.BidMarket)(
        "BidPrice", m.BidPrice)("BidSize", m.BidSize)("AskMarket", m.AskMarket)("AskPrice", m.AskPrice)(
        "AskSize", m.AskSize)("Text1", m.Text1)("VolumeA", m.VolumeA)("VolumeB", m.VolumeB)(
        "TradedValue", m.TradedValue)("ConditionDigit", m.ConditionDigit)("TradeCondition", m.TradeCondition)(
        "UpdateTime", m.UpdateTime)("PriceDisplay", m.PriceDisplay)("Int4", m.Int4)("Int6", m.Int6)("Text6", m.Text6)(
        "MsgInt", m.MsgInt)("Text4", m.Text4)("Text11", m.Text11)("Text13", m.Text13)("Int10", m.Int10)(
        "AltLastPrice", m.AltLastPrice)("StatusWord", m.StatusWord)("StatusByte", m.StatusByte);
    return d;
}

void FillQuote2(CQuote2Msg& m)
{
    m.ExchangeId = 9;
    m.Instrument = 'O';
    m.Sym = "IBM";
    m.LastMarket = "P";
    m.LastPrice = 101.25;
    m.LastSize = 100;
    m.BidMarket = "Q";
    m.BidPrice = 101.2;
    m.BidSize = 0;
    m.AskMarket = "Z";
    m.AskPrice = 101.3;
    m.AskSize = 700;
    m.Text1 = "IBM CORP";
    m.VolumeA = 1234567;
    m.VolumeB = 7654321;
    m.TradedValue = 1e6;
    m.TradeCondition = "F@4";
    m.UpdateTime = "093005";
    m.PriceDisplay = 12;
    m.Int4 = 44;
    m.Int6 = 66;
    m.Text6 = "T6";
    m.MsgInt = -5;
    m.Text4 = "T4";
    m.Text11 = "T11";
    m.Text13 = "T13";
    m.Int10 = 10;
    m.AltLastPrice = 101.45;
    // The status bits decide which prices are sent, so they must match the prices filled above.
    // 0xC060 contains 0x4000, which sends the bid, and 0x0040, which sends the ask; 0x0A is 0x02
    // for the last price plus 0x08 for AltLastPrice. Without these bits the bid would stay behind
    // and the round trip would fail.
    m.StatusWord = 0xC060;
    m.StatusByte = 0x0A;
}

// The signature is the one a codec entry's encode member takes, so an instance can be assigned to
// it directly. The cast is unchecked: m must really be a T. QelEncode2 returns the frame's length,
// or 0 when it cannot write one; then frame becomes empty and the result is false.
template <class T> bool WriteBinary(CBaseMsg& m, CStringA& frame)
{
    BYTE buf[CBinCode::MaxFrame];
    const int n = static_cast<T&>(m).QelEncode2(buf);
    frame.Std().assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    return n > 0;
}

// EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. After a failed encode the caller gets an empty string and the test
// goes on, already marked as failed.
template <class T> std::string Binary(T& m)
{
    CStringA frame;
    EXPECT_TRUE(WriteBinary<T>(m, frame));
    return frame.Std();
}

// The encoder may complete the message on the way: a CQuoteMsg without an Object has one
// afterwards, which is why m is not const.
template <class T> std::string Text(T& m)
{
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    return frame.Std();
}

// The class fields of a text frame: what follows "12=1~".
std::string Body(const std::string& frame)
{
    // The 5 is the length of "12=1~". Reasons are written behind that marker too, so they would be
    // part of the result. A frame without the marker gives an empty string.
    const std::size_t at = frame.find("12=1~");
    return at == std::string::npos ? std::string() : frame.substr(at + 5);
}

// The presence bits of a binary frame's seven-bit bitmap.
CBinBits BitsOf(const std::string& frame)
{
    // Byte 3 holds the length of the base block, counting itself, so the class bitmap starts at 3
    // plus that value. In the frame "32 11 B9 02 80 68 00 20 00 80 ..." the block is the bytes 02
    // 80 and the bitmap starts at byte 5. The frame must have at least four bytes.
    const std::size_t at = 3 + static_cast<unsigned char>(frame[3]);
    CBinReader r(B(frame) + at, B(frame) + frame.size());
    BYTE map[7];
    int count = 0;
    EXPECT_TRUE(r.GetBitmap(map, 7, count));
    CBinBits bits;
    // Each bitmap byte carries seven bits, the highest first, so seven bytes give bits 0 to 48.
    // The limit keeps FromBitmap inside map should the count be larger.
    bits.FromBitmap(map, count < 7 ? count : 7);
    return bits;
}

// The last byte of a bitmap has its high bit set. The loop counts the bytes before it and the
// return adds that one: 68 00 20 00 80 has four bytes without the bit, so the result is 5. The
// size check ends the loop when no such byte comes.
int BitmapLength(const std::string& frame)
{
    const std::size_t at = 3 + static_cast<unsigned char>(frame[3]);
    int n = 0;
    while (at + static_cast<std::size_t>(n) < frame.size() && !(frame[at + static_cast<std::size_t>(n)] & 0x80))
        ++n;
    return n + 1;
}

// Items are compared in list order, so the same items in another order count as different. The
// comparison stops at the first item that differs and leaves its member in diff, which may be
// null.
bool SameItems(const CItemList<CQuoteItem>& a, const CItemList<CQuoteItem>& b, std::string* diff)
{
    if (a.GetCount() != b.GetCount()) {
        if (diff)
            *diff = "item counts differ";
        return false;
    }
    for (int i = 0; i < a.GetCount(); ++i)
        if (!SameMembers(Dump(*a.At(i)), Dump(*b.At(i)), diff))
            return false;
    return true;
}

// FillFields runs first because it may put any value into SpecialInst; the form bit is then forced
// to match the records while the other bits stay. If bit and records disagreed, the items would be
// filled for one form and written in the other.
void FillReply(CQuoteRplyMsg& m, bool form2)
{
    FillFields(m);
    if (form2)
        m.SpecialInst |= CQuoteRplyMsg::Form2Items;
    else
        m.SpecialInst &= ~CQuoteRplyMsg::Form2Items;
    for (int i = 0; i < 2; ++i) {
        // The item comes from new and goes to the reply's list; the tests do not delete it. Seeds
        // 0 and 1 make the two items differ, so a swapped or repeated record shows up.
        auto* item = new CQuoteItem;
        FillItem(*item, form2, i);
        m.AddQuoteItem(item);
    }
}

// The entry gives the shared codec tests what they need for one message type: make an empty one,
// build one from a received message, fill, compare and encode. The fill leaves out the binary-only
// members, which the text form would not bring back.
CMsgCodecEntry QuoteText()
{
    CMsgCodecEntry e;
    e.name = "CQuoteMsg";
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CQuoteMsg()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CQuoteMsg(r)); };
    e.fill = [](CBaseMsg& m) { FillQuote(static_cast<CQuoteMsg&>(m), false); };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        return SameMembers(Dump(static_cast<const CQuoteMsg&>(a)), Dump(static_cast<const CQuoteMsg&>(b)), diff);
    };
    e.encode = [](CBaseMsg& m, CStringA& f) { return m.QelEncode(f); };
    return e;
}

// Starts from the text entry, because making, receiving and comparing are the same for both forms
// of the class. Only the name, the binary mark, the values and the encoder are replaced.
CMsgCodecEntry QuoteBinary()
{
    CMsgCodecEntry e = QuoteText();
    e.name = "CQuoteMsg binary";
    e.binary = true;
    e.fill = [](CBaseMsg& m) { FillQuote(static_cast<CQuoteMsg&>(m), true); };
    e.encode = WriteBinary<CQuoteMsg>;
    return e;
}

// There is no text entry for this message, since its text form holds only the routing part and its
// decoder refuses to read a quote from it.
CMsgCodecEntry Quote2()
{
    CMsgCodecEntry e;
    e.name = "CQuote2Msg";
    e.binary = true;
    e.make = [] { return std::unique_ptr<CBaseMsg>(new CQuote2Msg()); };
    e.fromReceived = [](CBaseMsg* r) { return std::unique_ptr<CBaseMsg>(new CQuote2Msg(r)); };
    e.fill = [](CBaseMsg& m) { FillQuote2(static_cast<CQuote2Msg&>(m)); };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        return SameMembers(Dump(static_cast<const CQuote2Msg&>(a)), Dump(static_cast<const CQuote2Msg&>(b)), diff);
    };
    e.encode = WriteBinary<CQuote2Msg>;
    return e;
}

// The table helper supplies the entry, and only the fill is replaced, to add the symbols after the
// table's fields. Without a suffix of their own the symbols would get one while encoding and so
// come back changed.
CMsgCodecEntry Request()
{
    CMsgCodecEntry e = TableCodec<CQuoteRqstMsg>("CQuoteRqstMsg", true);
    e.fill = [](CBaseMsg& m) {
        auto& r = static_cast<CQuoteRqstMsg&>(m);
        FillFields(r);
        r.Syms = {"IBM@N", "MSFT@Q"}; // symbols that hold "@" travel as they are
    };
    return e;
}

// The field table does not compare the items, so equality needs both checks: the fields first and
// then, if they match, the records. The fill captures form2 by value because it is called long
// after this function has returned.
CMsgCodecEntry Reply(bool form2)
{
    CMsgCodecEntry e = TableCodec<CQuoteRplyMsg>(form2 ? "CQuoteRplyMsg form 2" : "CQuoteRplyMsg", true);
    e.fill = [form2](CBaseMsg& m) { FillReply(static_cast<CQuoteRplyMsg&>(m), form2); };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        const auto& x = static_cast<const CQuoteRplyMsg&>(a);
        const auto& y = static_cast<const CQuoteRplyMsg&>(b);
        return FieldsEqual(CQuoteRplyMsg::Fields(), x, y, diff) && SameItems(x.Items, y.Items, diff);
    };
    return e;
}

// Registration is a side effect of initialising this constant. The && chain stops at the first
// entry that is refused, so the later ones would not be registered either; the assertion in the
// first test turns that into a failure.
const bool registered = RegisterMsgCodec(QuoteText()) && RegisterMsgCodec(QuoteBinary()) &&
                        RegisterMsgCodec(Quote2()) && RegisterMsgCodec(Request()) && RegisterMsgCodec(Reply(false)) &&
                        RegisterMsgCodec(Reply(true)) &&
                        RegisterMsgCodec(TableCodec<CQuoteStatusMsg>("CQuoteStatusMsg"));

// q is not const because encoding writes to it, for example a lowered price code. The returned
// length must be the number of bytes added to out. A form 1 record starts with a one-byte length
// that counts itself, hence the limit of 255; form 2 has two length bytes.
std::string Record(CQuoteItem& q, bool form2)
{
    std::string out;
    const int n = form2 ? q.QelEncode2(out) : q.QelEncode(out);
    EXPECT_EQ(n, static_cast<int>(out.size()));
    EXPECT_TRUE(form2 || n <= 255) << n;
    return out;
}

// The decoder gets a begin and an end pointer and returns the record's length, or -1 when it
// refuses the record. A caller that passes no len cannot see a refusal, so tests that care ask for
// it.
CQuoteItem Read(const std::string& rec, bool form2, int* len = nullptr)
{
    CQuoteItem q;
    const int n = form2 ? q.QelDecode2(B(rec), B(rec) + rec.size()) : q.QelDecode(B(rec), B(rec) + rec.size());
    if (len)
        *len = n;
    return q;
}

} // namespace

// ---------------------------------------------------------------------------
// CQuoteItem

TEST(QuoteItem, ClearedItemEncodesToTheKnownRecord)
{
    ASSERT_TRUE(registered);
    // The record reads as length 1D (29 bytes, itself included), 0C for twelve bytes of masks,
    // then masks A, B and C with the low byte first. A is 01 00 00 06, which is bits 0, 25 and 26;
    // B has bit 6 and C bit 1. The fields follow in that order: feed 7F, tick word 00 00, a status
    // block of 3 bytes, a validity block of 3 bytes and four zero bytes for C1. That makes 14 + 1
    // + 2 + 4 + 4 + 4 = 29.
    CQuoteItem q;
    EXPECT_EQ(HexOf(Record(q, false)), "1D 0C 01 00 00 06 40 00 00 00 02 00 00 00 7F 00 00 03 00 00 00 03 00 00 00 00 00 "
                                     "00 00");
    // Form 2: a two-byte length, the same masks and fields.
    EXPECT_EQ(HexOf(Record(q, true)).substr(0, 9), "1E 00 0C ");
}

// Runs the item through each form and back. The decoded length must equal the whole record, so
// trailing bytes left unread would be seen. Dump(q) is taken after Record, and so holds the tick
// word and price code as the encoder left them.
TEST(QuoteItem, BothFormsCarryEveryMember)
{
    for (bool form2 : {false, true}) {
        SCOPED_TRACE(form2 ? "form 2" : "form 1");
        CQuoteItem q;
        FillItem(q, form2);
        const std::string rec = Record(q, form2);
        int len = 0;
        const CQuoteItem back = Read(rec, form2, &len);
        EXPECT_EQ(len, static_cast<int>(rec.size()));
        std::string diff;
        EXPECT_TRUE(SameMembers(Dump(q), Dump(back), &diff)) << diff;
        // The copy constructors copy every member.
        EXPECT_TRUE(SameMembers(Dump(q), Dump(CQuoteItem(&back)), &diff)) << diff;
    }
}

TEST(QuoteItem, HandWrittenRecordDecodes)
{
    // A0 feed 20, A1 code 12, A3 "IBM", A7 last 101.25, A18 "X", A25 ticks
    // (last U, bid D, position B, condition 5), A26 status, B6 validity, C1.
    const std::string rec = Unhex("28 0C 8B 00 04 06 40 00 00 00 02 00 00 00 14 0C 03 49 42 4D 8D 27 00 00 01 58 4E 05 "
                                  "03 34 12 56 03 01 00 00 00 00 00 00");
    // Mask A is 8B 00 04 06, read as 0x0604008B: bits 0, 1, 3, 7, 18, 25 and 26. The lengths add
    // up to 14 for the head, then 1 + 1 + 4 + 4 + 2 + 2 + 4 for A, 4 for B6 and 4 for C1, which is
    // 40 or 0x28.
    int len = 0;
    const CQuoteItem q = Read(rec, false, &len);
    EXPECT_EQ(len, 0x28);
    EXPECT_EQ(q.ExchangeId, 20);
    EXPECT_EQ(q.PriceDisplay, 12);
    EXPECT_EQ(q.Sym, "IBM");
    // The price bytes 8D 27 00 00 are 0x278D, or 10125, and price code 12 reads them with two
    // decimals.
    EXPECT_DOUBLE_EQ(q.LastPrice, 101.25);
    EXPECT_EQ(q.Text1, "X");
    EXPECT_EQ(q.Text4, "X"); // an absent text 4 takes text 1
    // The tick word arrives as 4E 05. 0x4E is 01 00 11 10 in bit pairs from the top: position 1 is
    // 'B', ask 0 is '?', bid 3 is 'D' and last 2 is 'U'. The low three bits of 05 are the
    // condition digit.
    EXPECT_EQ(q.LastTick, 'U');
    EXPECT_EQ(q.BidTick, 'D');
    EXPECT_EQ(q.AskTick, '?');
    EXPECT_EQ(q.TradePosition, 'B');
    EXPECT_EQ(q.ConditionDigit, '5');
    // The status block is 03 34 12 56: a length of 3, the word with its low byte first, then the
    // single byte.
    EXPECT_EQ(q.StatusWord, 0x1234);
    EXPECT_EQ(q.StatusByte, 0x56);
    EXPECT_EQ(q.Valid1, 1);
    EXPECT_EQ(q.Country, "US"); // no B7
    // Mask bit A11 is not set, so the bid keeps the value of a new item, -1.
    EXPECT_DOUBLE_EQ(q.BidPrice, -1.0);
}

TEST(QuoteItem, PricesTravelByTheirValidityBits)
{
    CQuoteItem q;
    q.BidPrice = 10; // a value, but no bit: not written
    q.Valid1 = CQuoteItem::LastValid;
    q.LastPrice = -1.0; // a bit, so written although -1
    const std::string rec = Record(q, false);
    // In form 1, byte 0 is the length, byte 1 the size of the mask area, and mask A starts at byte
    // 2. A7 is therefore the top bit of rec[2], and A11 is bit 3 of rec[3]. In form 2 the second
    // length byte moves all of this up by one.
    EXPECT_EQ(rec[2] & 0x80, 0x80);  // A7
    EXPECT_EQ(rec[3] & 0x08, 0);     // A11
    const CQuoteItem back = Read(rec, false);
    EXPECT_DOUBLE_EQ(back.LastPrice, -1.0);
    EXPECT_DOUBLE_EQ(back.BidPrice, -1.0);
}

TEST(QuoteItem, TicksAndPositionsInTheTickWord)
{
    // Each row gives the characters set before encoding and those expected after decoding. An
    // unknown tick such as 'q' leaves its two bits alone; they are 0 in a new item, and 0 decodes
    // as '?'. An unknown position has no such rule and becomes 0.
    struct Case {
        const char* what;
        char last, bid, ask, position;
        char wantLast, wantBid, wantAsk, wantPosition;
    };
    const Case cases[] = {
        {"plus and minus travel as U and D", '+', '-', 'U', 'X', 'U', 'D', 'U', 'X'},
        {"asterisk and question mark", '*', '?', 'D', 'A', '*', '?', 'D', 'A'},
        {"an unknown tick leaves its bits, an unknown position is none", 'q', 'U', '*', 'Z', '?', 'U', '*', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteItem q;
        q.LastTick = c.last;
        q.BidTick = c.bid;
        q.AskTick = c.ask;
        q.TradePosition = c.position;
        q.ConditionDigit = '7';
        const CQuoteItem back = Read(Record(q, false), false);
        EXPECT_EQ(back.LastTick, c.wantLast);
        EXPECT_EQ(back.BidTick, c.wantBid);
        EXPECT_EQ(back.AskTick, c.wantAsk);
        EXPECT_EQ(back.TradePosition, c.wantPosition);
        EXPECT_EQ(back.ConditionDigit, '7');
    }
    // Position code 0 leaves the decoded item's position as it was; the high
    // bits of the tick word travel as they are.
    CQuoteItem q;
    // 0xF800 is the top five bits of the word. The codes for ticks, position and condition use the
    // other eleven, so building the word must keep these five.
    q.TickWord = 0xF800;
    const std::string rec = Record(q, false);
    CQuoteItem into;
    into.TradePosition = 'B';
    into.QelDecode(B(rec), B(rec) + rec.size());
    EXPECT_EQ(into.TradePosition, 'B');
    EXPECT_EQ(into.TickWord, 0xF800);
}

// The tick word as it was built before its codes came from tables: one
// switch per character.
WORD TickWordBySwitch(WORD word, char last, char bid, char ask, char position, char condition)
{
    // The word's low byte holds four two-bit codes, from the bottom last, bid, ask and position.
    // It starts from the old bits because an unrecognised tick character must leave its pair as it
    // was.
    unsigned low = word & 0xFFu;
    const char ticks[3] = {last, bid, ask};
    for (int i = 0; i < 3; ++i) {
        int code = -1;
        switch (ticks[i]) {
        case '?': code = 0; break;
        case '*': code = 1; break;
        case 'U': case '+': code = 2; break;
        case 'D': case '-': code = 3; break;
        default: break;
        }
        // A known code clears its pair before it is put in, or old bits would mix with it. For
        // last 'U', bid 'D', ask '?', position 'B' and condition '5' the low byte is 2 + 3 * 4 + 0
        // + 1 * 64 = 0x4E, and the word 0x054E.
        if (code >= 0)
            low = (low & ~(3u << (2 * i))) | static_cast<unsigned>(code) << (2 * i);
    }
    const unsigned pos = position == 'B' ? 1 : position == 'A' ? 2 : position == 'X' ? 3 : 0;
    // Unlike the ticks, the position is replaced in every case: a character other than 'B', 'A' or
    // 'X' writes 0 over the old bits.
    low = (low & 0x3Fu) | pos << 6;
    // The high byte keeps its top five bits and takes the low three of the condition character:
    // '5' is 0x35 and gives 5, while '9' is 0x39 and gives 1.
    const unsigned high = ((word >> 8) & 0xF8u) | (static_cast<unsigned char>(condition) & 7u);
    return static_cast<WORD>(low | high << 8);
}

TEST(QuoteItem, TickWordOfEveryCharacter)
{
    // Each character in each place, over words whose old bits differ.
    for (const WORD word : {WORD{0}, WORD{0xFFFF}, WORD{0xA5C3}}) {
        // Going to 255 includes the characters that are negative where char is signed, which a
        // table lookup must index as unsigned. Each of the five rows below puts the character in
        // another argument, which makes 3 * 256 * 5 comparisons.
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            SCOPED_TRACE(testing::Message() << "word " << word << " character " << c);
            const char args[5][5] = {{ch, '?', 'U', 'X', '3'}, {'D', ch, '*', 'B', '0'}, {'+', '-', ch, 0, '9'},
                                     {'?', '*', 'D', ch, '1'}, {'U', 'q', '?', 'A', ch}};
            for (const auto& a : args)
                ASSERT_EQ(qel::quotes::BuildTickWord(word, a[0], a[1], a[2], a[3], a[4]),
                          TickWordBySwitch(word, a[0], a[1], a[2], a[3], a[4]));
        }
    }
}

TEST(QuoteItem, Form2CarriesWhatForm1Cannot)
{
    // Text15 and RefPrice are set on one item and sent through both forms. Form 1 gives back an
    // empty text and a price of 0 although the validity bit for the price is set.
    CQuoteItem q;
    q.Text15 = "ZZ";
    q.Valid3 = CQuoteItem::RefValid;
    q.RefPrice = 5.5;
    const CQuoteItem one = Read(Record(q, false), false);
    EXPECT_TRUE(one.Text15.IsEmpty());
    EXPECT_DOUBLE_EQ(one.RefPrice, 0);
    const CQuoteItem two = Read(Record(q, true), true);
    EXPECT_EQ(two.Text15, "ZZ");
    EXPECT_DOUBLE_EQ(two.RefPrice, 5.5);

    // A form 1 reader looks at C0 to C18 only, whatever mask C says.
    const std::string body = "0C 01 00 00 06 40 00 00 00 02 00 08 00 7F 00 00 03 00 00 00 03 00 00 00 00 00 00 00 02 5A 5A";
    // Mask C in the body is 02 00 08 00, bits 1 and 19, and field C19 is the trailing 02 5A 5A,
    // "ZZ". The body has 31 bytes, so the length is 32 (20) with one length byte and 33 (21 00)
    // with two. The form 1 reader still returns 0x20: it goes by the length byte, not by the last
    // field it understood, so the next record in a list is found.
    const std::string rec1 = Unhex(("20 " + body).c_str());
    int len = 0;
    const CQuoteItem r1 = Read(rec1, false, &len);
    EXPECT_EQ(len, 0x20);
    EXPECT_TRUE(r1.Text15.IsEmpty());
    const CQuoteItem r2 = Read(Unhex(("21 00 " + body).c_str()), true);
    EXPECT_EQ(r2.Text15, "ZZ");
}

TEST(QuoteItem, EncodingLowersThePriceCodeToFit)
{
    CQuoteItem q;
    q.PriceDisplay = 19;
    q.Valid1 = CQuoteItem::LastValid;
    q.LastPrice = 5000;
    q.Price3 = 3e9; // encoded with the code, but never lowers it
    // The encoder lowers the code from 19 to 15 so that 5000 fits, and stores the 15 in q itself.
    // Code that encodes an item and then shows its prices therefore sees the lowered code.
    const std::string rec = Record(q, false);
    EXPECT_EQ(q.PriceDisplay, 15);
    const CQuoteItem back = Read(rec, false);
    EXPECT_EQ(back.PriceDisplay, 15); // A1 carries the lowered code
    EXPECT_DOUBLE_EQ(back.LastPrice, 5000);
}

TEST(QuoteItem, MalformedRecordsFailWithoutReadingPast)
{
    CQuoteItem cleared;
    // The cleared item's record of 29 bytes is damaged in one place per case. Its masks end at
    // byte 14, so 9 bytes cut into them; with the length set to 28, the four bytes of C1, at 25 to
    // 28, run one past the record; and a mask area of 60 bytes would put the first field at byte
    // 62.
    const std::string good = Record(cleared, false);
    struct Case {
        const char* what;
        std::string rec;
        std::size_t have; // bytes the reader may see
    };
    std::string shortLen = good;
    shortLen[0] = 5;
    std::string cutField = good;
    cutField[0] = static_cast<char>(good.size() - 1); // C1 runs past the record
    std::string bigMasks = good;
    bigMasks[1] = 60; // the fields would start past the record
    const Case cases[] = {
        {"fewer bytes than the masks", good, 9},
        {"length shorter than the header", shortLen, shortLen.size()},
        {"length past the end", good, good.size() - 1},
        {"a field past the record", cutField, cutField.size()},
        {"mask area past the record", bigMasks, bigMasks.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteItem q;
        // The end pointer marks what the reader may touch, whatever the record's own length says.
        EXPECT_EQ(q.QelDecode(B(c.rec), B(c.rec) + c.have), -1);
    }
    CQuoteItem q;
    EXPECT_EQ(q.QelDecode(nullptr, nullptr), -1);
}

// ---------------------------------------------------------------------------
// CQuoteMsg

TEST(QuoteMsg, TextFrameOfASmallQuote)
{
    CQuoteMsg m;
    m.ExchangeId = 5;
    m.Sym = "AB";
    m.QuoteSource = 'N';
    m.Valid1 = CQuoteMsg::LastValid;
    m.LastPrice = 10.5;
    const std::string frame = Text(m);
    EXPECT_EQ(m.Object, "AB@N");
    // The number in field 1 counts the bytes behind the first two fields: 40 characters of text
    // plus a 23-byte tail, less the 16 of "1=000047~2=0013~", gives 47. The Object "AB@N" was made
    // by the encoder from the symbol and the source.
    EXPECT_EQ(frame.substr(0, 40), "1=000047~2=0013~273=1~3=AB@N~690=1~12=1~");
    // The tail starts with 08, the size of two four-byte masks; 59 00 60 00 sets bits 0, 3, 4, 6,
    // 21 and 22. Then come feed 05, "AB" behind its length, 'N', the price 28 9A 01 00, which is
    // 105000 or 10.5 at four decimals, an empty tick word and a two-byte validity block with
    // Valid1 = 1.
    EXPECT_EQ(HexOf(frame.substr(40)), "08 59 00 60 00 00 00 00 00 05 02 41 42 4E 28 9A 01 00 00 00 02 01 00");
}

TEST(QuoteMsg, TextDecoderReadsAHandWrittenTail)
{
    // Mask area length 4: no mask 2; 1.19, 1.24 and 1.25 read unsigned.
    CBinBits bits;
    for (int b : {0, 19, 21, 22, 24, 25})
        bits.Set(b);
    std::string tail = "\x04";
    for (int k = 0; k < 4; ++k)
        tail += static_cast<char>(bits.Word(0) >> (8 * k));
    // The bytes follow the order of the mask bits: 07 is the feed, FF FF the trade condition, 4E
    // 05 the tick word. The validity block says 5 bytes, of which 10 and 20 are used and 99 98 97
    // skipped; if they were not skipped, the level FE FF and the final 02 00 would be read from
    // the wrong place.
    tail += Unhex("07 FF FF 4E 05 05 10 20 99 98 97 FE FF 02 00");
    auto m = Receive<CQuoteMsg>(TextFrame(MsgTypes::QuoteMsg, "3=X~12=1~" + tail));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ExchangeId, 7);
    EXPECT_EQ(m->TradeCondition, 65535);
    EXPECT_EQ(m->LastTick, 'U');
    EXPECT_EQ(m->BidTick, 'D');
    EXPECT_EQ(m->TradePosition, 'B');
    EXPECT_EQ(m->ConditionDigit, '5');
    EXPECT_EQ(m->Valid1, 0x10); // at most two bytes of the block
    EXPECT_EQ(m->Valid2, 0x20);
    EXPECT_EQ(m->Level, 65534);
    EXPECT_EQ(m->Int4, 2);
    EXPECT_TRUE(m->Sym.IsEmpty()); // the text decoder restores nothing from the Object
    EXPECT_EQ(m->QuoteKind, 0);
}

TEST(QuoteMsg, ReasonsInFrontOfTheTailAreRead)
{
    // The base writes the reasons behind "12=1~", where the tail begins.
    CQuoteMsg m;
    m.Sym = "AB";
    m.QuoteSource = 'N';
    m.Valid1 = CQuoteMsg::LastValid;
    m.LastPrice = 10.5;
    m.AddReason(MsgReasons::Create);
    m.AddRejectReason(static_cast<MsgRejectReasons>(2));
    const std::string frame = Text(m);
    // The decoder has to take 27= and 28= as ordinary fields before it starts on the tail. If it
    // began right behind "12=1~", it would read the character '2' as the size of the mask area.
    ASSERT_NE(frame.find("12=1~27=3~28=2~"), std::string::npos);
    auto back = Receive<CQuoteMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsReason(MsgReasons::Create));
    EXPECT_EQ(back->RejectReasons.size(), 1u);
    EXPECT_EQ(back->Sym, "AB");
    EXPECT_DOUBLE_EQ(back->LastPrice, 10.5);
}

TEST(QuoteMsg, ExtendedTradeBitSendsTheLastPrice)
{
    // Only the extended trade bit is set, not LastValid. Either of them must send LastPrice, which
    // is bit 15 of the binary bitmap.
    CQuoteMsg m;
    m.Sym = "AB";
    m.Valid1 = CQuoteMsg::ExtTradeValid;
    m.LastPrice = 12.5;
    auto text = Receive<CQuoteMsg>(Text(m));
    ASSERT_TRUE(text);
    EXPECT_DOUBLE_EQ(text->LastPrice, 12.5);
    const std::string bin = Binary(m);
    EXPECT_TRUE(BitsOf(bin).Test(15));
    auto back = Receive<CQuoteMsg>(bin);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->LastPrice, 12.5);
}

TEST(QuoteMsg, BinaryFormLeavesTheKeyToTheObject)
{
    // The binary form leaves out the symbol (bit 20) and the source (bit 12) when the Object
    // already says them. For kind 'B' the encoder makes "ABC@2"; the receiver takes the symbol
    // from before the "@" and '2' as both kind and source, so the 'B' is not restored. The level
    // comes from the suffix too: 2 behind "2" and "^", 1 in the other rows.
    struct Case {
        const char* what;
        char kind;
        char source;
        int level;
        const char* object; // preset Object, or null to let the encoder make it
        const char* wantObject;
        char wantKind, wantSource;
        int wantLevel;
    };
    const Case cases[] = {
        {"source N", 0, 'N', 0, nullptr, "ABC@N", 'S', 'N', 1},
        {"kind 2: the source follows the suffix", '2', 0, 2, nullptr, "ABC@2", '2', '2', 2},
        {"kind B keys as 2, and comes back as 2", 'B', 0, 2, nullptr, "ABC@2", '2', '2', 2},
        {"level 2 under suffix * is not sent", 'S', '*', 2, nullptr, "ABC@*", 'S', '*', 1},
        {"option suffix", 0, 0, 0, "ABC@O", "ABC@O", 'O', 'O', 1},
        {"level 2 under suffix ^", 0, 0, 0, "ABC@^", "ABC@^", 'O', '^', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteMsg m;
        m.Sym = "ABC";
        m.QuoteKind = c.kind;
        m.QuoteSource = c.source;
        m.Level = c.level;
        // A preset Object is kept as it is; the encoder makes one only when it is empty.
        if (c.object)
            m.Object = c.object;
        const std::string frame = Binary(m);
        EXPECT_EQ(m.Object, c.wantObject);
        const CBinBits bits = BitsOf(frame);
        EXPECT_FALSE(bits.Test(20)) << "symbol";
        EXPECT_FALSE(bits.Test(12)) << "source";
        auto back = Receive<CQuoteMsg>(frame);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Sym, "ABC");
        EXPECT_EQ(back->QuoteKind, c.wantKind);
        EXPECT_EQ(back->QuoteSource, c.wantSource);
        EXPECT_EQ(back->Level, c.wantLevel);
    }
    // A symbol that differs from the Object's travels and stays.
    CQuoteMsg other;
    other.Sym = "XYZ";
    other.Object = "ABC@N";
    const std::string frame = Binary(other);
    EXPECT_TRUE(BitsOf(frame).Test(20));
    auto back = Receive<CQuoteMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Sym, "XYZ");
    EXPECT_EQ(back->QuoteSource, 'N');
}

TEST(QuoteMsg, TheSymbolIsWhatPrecedesTheObjectsFirstAt)
{
    // Keys of every length around the four and eight characters the key is
    // searched in, with the "@" at each place, one "@" after another, none.
    struct Case {
        const char* object;
        const char* sym; // before the first "@" (none: the Object names none)
        char source;     // behind it
    };
    const Case cases[] = {
        {"A@N", "A", 'N'},          {"AB@N", "AB", 'N'},         {"ABC@", "ABC", 0},
        {"ABCD@N", "ABCD", 'N'},    {"ABCDE@N", "ABCDE", 'N'},   {"ABCDEF@", "ABCDEF", 0},
        {"@ABCDEFG", "", 'A'},      {"AB@C@D", "AB", 'C'},       {"ABCDE@F@", "ABCDE", 'F'},
        {"ABCDEFGH", nullptr, 0},   {"ABCDEFGHI@N", "ABCDEFGHI", 'N'}, {"ABCD", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        for (const bool same : {true, false}) {
            CQuoteMsg m;
            m.Object = c.object;
            // Without an "@", "same" is a symbol equal to the whole Object.
            const CStringA sym(c.sym != nullptr ? c.sym : c.object);
            m.Sym = same ? sym : sym + "Z";
            // The source is the single character behind the first "@", so "ABCDE@F@" gives 'F' and
            // "ABC@" gives 0. Since the message has the same source as its Object, it must not be
            // sent on its own.
            m.QuoteSource = c.source;
            const std::string frame = Binary(m);
            const CBinBits bits = BitsOf(frame);
            EXPECT_EQ(bits.Test(20), !same || c.sym == nullptr)
                << "the symbol travels when it differs or the Object names none";
            EXPECT_FALSE(bits.Test(12)) << "the source behind the first @ is the Object's";
            auto back = Receive<CQuoteMsg>(frame);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->Sym, m.Sym);
        }
    }
}

TEST(QuoteMsg, BitmapRoomFollowsTheUpdate)
{
    CQuoteMsg bid;
    bid.Object = "ABC@N";
    bid.Valid1 = CQuoteMsg::BidValid;
    bid.BidPrice = 10;
    bid.BidSize = 5;
    // The encoder sets aside room for the bitmap before it knows the last bit: 2 bytes when a bid
    // or ask is valid, 3 for a trade, otherwise 7. Two bytes hold bits 0 to 13; a trade needs the
    // third because LastPrice is bit 15.
    EXPECT_EQ(BitmapLength(Binary(bid)), 2);

    CQuoteMsg trade;
    trade.Object = "ABC@N";
    trade.Valid1 = CQuoteMsg::LastValid;
    trade.LastPrice = 10;
    EXPECT_EQ(BitmapLength(Binary(trade)), 3);

    // Text11 is bit 35, in bitmap byte 5: the fields move up by 4 bytes.
    bid.Text11 = "MOVED";
    // Bit 35 divided by seven bits a byte is byte 5, so the bitmap needs 6 bytes where 2 were set
    // aside. The fields already written must move without losing anything, which the price and
    // size below show.
    const std::string moved = Binary(bid);
    EXPECT_EQ(BitmapLength(moved), 6);
    auto back = Receive<CQuoteMsg>(moved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Text11, "MOVED");
    EXPECT_DOUBLE_EQ(back->BidPrice, 10);
    EXPECT_EQ(back->BidSize, 5);
    EXPECT_EQ(back->Text4, ""); // no text 1 to take either

    CQuoteMsg none;
    none.Object = "ABC@N";
    // With no validity bit the room is the full seven bytes, and it is not cut down although few
    // bits are set.
    EXPECT_EQ(BitmapLength(Binary(none)), 7);
}

// The members of the base part a received binary quote holds.
CMemberDump DumpBase(const CBaseMsg& m)
{
    // The reasons are compared by number only, not by value.
    CMemberDump d;
    d("MsgLen", m.MsgLen)("MsgBodyLen", m.MsgBodyLen)("MsgType", m.MsgType)("Object", m.Object)(
        "Instrument", m.Instrument)("Encoding", m.Encoding)("BodyOffset", m.BodyOffset)("BaseBlockLen", m.BaseBlockLen)(
        "PresenceBits", m.PresenceBits)("Binary", m.Binary)("Reasons", m.Reasons.size());
    return d;
}

TEST(QuoteMsg, InPlaceDecodeReadsWhatAReceivedQuoteReads)
{
    // One message takes every frame, as a quote stream's would: nothing of
    // a quote may survive into the next.
    CQuoteMsg full;
    FillQuote(full, true);
    CQuoteMsg bid;
    bid.Object = "XYZ@2";
    bid.Instrument = 'O';
    bid.Valid1 = CQuoteMsg::BidValid;
    bid.BidPrice = 10;
    bid.BidSize = 5;
    CQuoteMsg none;
    // The order matters: a nearly empty quote follows a full one, so a member the decoder forgets
    // to reset shows up as a difference from the freshly received message. The last frame checks
    // that a full quote still reads correctly afterwards.
    const std::string frames[] = {Binary(full), Binary(bid), Binary(none), Binary(full)};
    CQuoteMsg in;
    // A reason and a host name are planted before the first decode. The frames carry neither, so
    // both must be gone after it.
    in.AddReason(MsgReasons::Create);
    in.SourceHostName = "stale";
    for (const std::string& frame : frames) {
        auto received = Receive<CQuoteMsg>(frame);
        ASSERT_TRUE(received);
        ASSERT_TRUE(in.QelDecode2(B(frame), static_cast<int>(frame.size())));
        std::string diff;
        EXPECT_TRUE(SameMembers(Dump(*received), Dump(in), &diff)) << diff;
        EXPECT_TRUE(SameMembers(DumpBase(*received), DumpBase(in), &diff)) << diff;
        EXPECT_TRUE(in.SourceHostName.IsEmpty());
        EXPECT_TRUE(in.RawMsg.IsEmpty()); // the bytes stay the caller's
    }

    // Bytes behind the frame's own length are not read.
    std::string longer = Binary(bid) + "\x7F\x7F";
    ASSERT_TRUE(in.QelDecode2(B(longer), static_cast<int>(longer.size())));
    EXPECT_EQ(in.MsgLen, static_cast<int>(longer.size()) - 2);
}

TEST(QuoteMsg, InPlaceDecodeRefusesDamagedFrames)
{
    CQuoteMsg m;
    FillQuote(m, true);
    const std::string good = Binary(m);
    std::string blockPastFrame = good;
    // The base block starts at byte 3, so a length equal to the whole frame always ends past it.
    blockPastFrame[3] = static_cast<char>(good.size());
    std::string noStopBit = good;
    noStopBit[4] = 0x40; // the base bitmap never ends within the block
    std::string cut = good.substr(0, good.size() - 3);
    // Byte 1 is the body length, which leaves out the three header bytes. It is adjusted so that
    // the frame passes the length check and only its last field is too short, which tests the
    // later check.
    cut[1] = static_cast<char>(cut.size() - 3); // a whole frame whose last field runs past it
    std::string text = Text(m);
    const struct {
        const char* what;
        std::string frame;
        int length;
    } cases[] = {
        {"shorter than its header says", good, static_cast<int>(good.size()) - 1},
        {"a header alone", good, 2},
        {"base block past the frame", blockPastFrame, static_cast<int>(blockPastFrame.size())},
        {"base bitmap without its last byte", noStopBit, static_cast<int>(noStopBit.size())},
        {"a text frame", text, static_cast<int>(text.size())},
        {"the fields cut short", cut, static_cast<int>(cut.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteMsg in;
        EXPECT_FALSE(in.QelDecode2(B(c.frame), c.length));
    }
    CQuoteMsg in;
    EXPECT_FALSE(in.QelDecode2(nullptr, 0));
}

TEST(QuoteMsg, InPlaceDecodeOfDamagedFramesAgreesWithTheReceivedDecode)
{
    // Every byte of a full quote's frame damaged in a few ways: the in-place
    // decode fails exactly when the received one does, and reads the same.
    CQuoteMsg m;
    FillQuote(m, true);
    const std::string good = Binary(m);
    CQuoteMsg in;
    for (std::size_t i = 0; i < good.size(); ++i) {
        // Four fixed values and the byte with its high bit flipped. That bit ends a bitmap or a
        // seven-bit number, so flipping it moves the boundaries of everything behind it.
        for (int v : {0x00, 0x7F, 0x80, 0xFF, static_cast<unsigned char>(good[i]) ^ 0x80}) {
            std::string frame = good;
            frame[i] = static_cast<char>(v);
            SCOPED_TRACE(testing::Message() << "byte " << i << " = " << v);
            const auto received = Receive<CQuoteMsg>(frame);
            // The same message takes all frames, including those after a refused one, so what a
            // failed decode leaves behind must not reach the next good one. Receive returns null
            // where the decode fails.
            const bool ok = in.QelDecode2(B(frame), static_cast<int>(frame.size()));
            ASSERT_EQ(ok, received != nullptr);
            std::string diff;
            if (ok) {
                EXPECT_TRUE(SameMembers(Dump(*received), Dump(in), &diff)) << diff;
            }
        }
    }
}

TEST(Quote2Msg, InPlaceDecodeReadsWhatAReceivedQuoteReads)
{
    CQuote2Msg full;
    FillQuote2(full);
    CQuote2Msg empty;
    CQuote2Msg in;
    // The full message comes first, so its values are still in place when the empty one is
    // decoded.
    for (const std::string& frame : {Binary(full), Binary(empty)}) {
        auto received = Receive<CQuote2Msg>(frame);
        ASSERT_TRUE(received);
        ASSERT_TRUE(in.QelDecode2(B(frame), static_cast<int>(frame.size())));
        std::string diff;
        EXPECT_TRUE(SameMembers(Dump(*received), Dump(in), &diff)) << diff;
        EXPECT_TRUE(SameMembers(DumpBase(*received), DumpBase(in), &diff)) << diff;
    }
}

TEST(QuoteMsg, BinaryFrameLimits)
{
    CQuoteMsg m;
    m.Object = "ABC@N";
    // The body length has to fit the single byte 1 of the frame. 250 characters plus the other
    // fields pass 255, and the encoder returns 0 rather than a cut frame. The same message encodes
    // again once the text is short, so a refusal does not spoil it.
    m.Text1 = CStringA('x', 250);
    BYTE buf[CBinCode::MaxFrame];
    EXPECT_EQ(m.QelEncode2(buf), 0); // the body would pass 255 bytes
    m.Text1 = "short";
    EXPECT_EQ(m.QelEncode2(buf, 10), 0); // the buffer is too small
    EXPECT_GT(m.QelEncode2(buf), 0);
}

// What the binary frame of a quote was before its encoder was written out
// by hand: the walk of BinaryFields().
int TableEncode2(CQuoteMsg& m, BYTE* buffer, int size)
{
    // The Object comes first because the symbol, source, kind and level are left out of the frame
    // according to what it says. Kinds '2' and 'B' both give "@2"; otherwise the source follows
    // the "@", or nothing when it is 0.
    if (m.Object.IsEmpty()) {
        m.Object = m.Sym;
        if (m.QuoteKind == '2' || m.QuoteKind == 'B') {
            m.Object += "@2";
        } else {
            m.Object += '@';
            if (m.QuoteSource != 0)
                m.Object += m.QuoteSource;
        }
    }
    // The tick word and the price code are both settled in m before the fields are walked, as the
    // walk reads them from there: ticks changed after this point would not be sent.
    m.TickWord = qel::quotes::BuildTickWord(m.TickWord, m.LastTick, m.BidTick, m.AskTick, m.TradePosition,
                                            m.ConditionDigit);
    AdjustBinPriceCode(CQuoteMsg::BinaryFields(), m, m.PriceDisplay);
    const BYTE valid = m.Valid1;
    // A valid bid or ask wins over a trade, so an update with both gets 2 bytes although LastPrice
    // needs a third; the fields are then moved up.
    const int reserve = (valid & (CQuoteMsg::BidValid | CQuoteMsg::AskValid)) ? 2
                        : (valid & (CQuoteMsg::LastValid | CQuoteMsg::ExtTradeValid)) ? 3
                                                                                       : 7;
    return EncodeBitmapFrame(m, CQuoteMsg::BinaryFields(), m.PriceDisplay, buffer, size, reserve, m.Bitmap,
                             static_cast<int>(sizeof m.Bitmap));
}

// Encodes copies of `m` by hand and by the table into `size` bytes: the two
// must agree in length, bytes and every member after. The length written.
int EncodesAsTheTable(const CQuoteMsg& m, int size)
{
    // Each encoder gets its own copy because both write to the message. Otherwise the second would
    // start from an Object and a price code the first had already set.
    CQuoteMsg byTable = m;
    CQuoteMsg direct = m;
    // The extra byte keeps data() a usable pointer when size is 0. The encoders are told the real
    // size, not the larger one.
    std::vector<BYTE> want(static_cast<std::size_t>(size) + 1);
    std::vector<BYTE> got(static_cast<std::size_t>(size) + 1);
    const int wantLength = TableEncode2(byTable, want.data(), size);
    const int gotLength = direct.QelEncode2(got.data(), size);
    EXPECT_EQ(gotLength, wantLength);
    // With different lengths the bytes are bound to differ, so the function stops at the more
    // telling failure. Two lengths of 0 go on: a refused encode must also leave the same members.
    if (gotLength != wantLength)
        return gotLength;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got.data()), static_cast<std::size_t>(gotLength)),
              std::string(reinterpret_cast<char*>(want.data()), static_cast<std::size_t>(wantLength)));
    std::string diff;
    EXPECT_TRUE(SameMembers(Dump(byTable), Dump(direct), &diff)) << diff;
    EXPECT_TRUE(SameMembers(DumpBase(byTable), DumpBase(direct), &diff)) << diff;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(byTable.Bitmap), sizeof byTable.Bitmap),
              std::string(reinterpret_cast<char*>(direct.Bitmap), sizeof direct.Bitmap));
    return gotLength;
}

TEST(QuoteMsg, BinaryEncoderWritesWhatTheTableDescribes)
{
    // Quotes drawn from values at each field's edges: omitted defaults,
    // negative sizes, prices that lower the code, keys that imply the
    // source, kind or level, strings that do not fit or cannot travel.
    std::mt19937 random(23);
    // Returns one of its arguments at random. They are taken by value, so string literals of
    // different lengths all become const char* and share a common type. Repeating a value makes it
    // more likely: "" is two of the six texts below.
    auto pick = [&](auto... values) {
        using T = std::common_type_t<decltype(values)...>;
        const T pool[] = {static_cast<T>(values)...};
        return pool[random() % sizeof...(values)];
    };
    auto text = [&] { return CStringA(pick("", "", "A", "NYSE", "\xC4t", "x")); };
    int written = 0;
    for (int i = 0; i < 20000; ++i) {
        CQuoteMsg m;
        m.Object = pick("", "MSFT@N", "MSFT@*", "MSFT@2", "MSFT@O", "MSFT@^", "MSFT@&", "MSFT@t", "MSFT", "IBM@",
                        "@N");
        m.Sym = pick("MSFT", "", "IBM", "BRK.B");
        m.Instrument = pick('E', 'O', 'F');
        m.ExchangeId = pick(0, 3, 127, 300, -1);
        m.PriceDisplay = pick(14, 14, 12, 18, 8, 0);
        m.QuoteSource = pick('\0', 'N', '*', 'O', '2', '\xE9');
        m.QuoteKind = pick('\0', 'S', 'O', '2', 'B');
        m.Level = pick(0, 1, 2, 3);
        m.Valid1 = static_cast<BYTE>(random());
        m.Valid2 = static_cast<BYTE>(random() & 0x3F);
        for (double* price : {&m.LastPrice, &m.BidPrice, &m.AskPrice, &m.HighPrice, &m.LowPrice, &m.OpenPrice,
                              &m.AltLastPrice, &m.RefPrice})
            *price = pick(-1.0, 0.0, 415.37, 0.0001, 123456789.5, -2.25);
        // 63 is the largest value a signed seven-bit group can hold and 64 the first that needs a
        // second one; the largest int and the negatives cover the far ends.
        for (int* size : {&m.LastSize, &m.BidSize, &m.AskSize, &m.CumVolume, &m.ExtLastSize})
            *size = pick(-1, 0, 63, 64, 100000, 2147483647, -70000);
        for (int* number : {&m.TradeCondition, &m.Int4, &m.Int6, &m.MsgIntB, &m.Int10})
            *number = pick(0, 0, 1, -1, 9000);
        for (char* c : {&m.LastMarket, &m.BidMarket, &m.AskMarket})
            *c = pick('\0', 'Q', '\xFF');
        for (char* tick : {&m.LastTick, &m.BidTick, &m.AskTick})
            *tick = pick('?', 'U', 'D', '+');
        m.TradePosition = pick('\0', 'X', 'B');
        m.ConditionDigit = pick('0', '5');
        for (CStringA* s : {&m.Text1, &m.Text6, &m.Text4, &m.Text11, &m.Text12, &m.Text13, &m.Text14})
            *s = text();
        if (random() % 50 == 0)
            m.Text1 = CStringA('y', 240); // the body passes 255 bytes
        m.Country = pick("US", "", "CA");
        m.UpdateTime = pick("", "093105", "9", "235959");
        m.TradedValue = pick(0.0, 1e9);
        m.Value2 = 1.5;
        m.Value3 = -2;
        m.Value4 = 3e-9;
        m.TradeFlags = static_cast<BYTE>(random());
        // Two draws in five give the full frame size. 40 and 12 bytes are enough for some quotes
        // or none, and 0 leaves no room at all, so the overflow paths run often.
        const int room = pick(CBinCode::MaxFrame, CBinCode::MaxFrame, 40, 12, 0);

        SCOPED_TRACE(testing::Message() << "quote " << i);
        // The draw above stays the same for the direct and the table encoder; the return after a
        // failure keeps one difference from being reported thousands of times.
        const int gotLength = EncodesAsTheTable(m, room);
        if (HasFailure())
            return;
        written += gotLength > 0;
    }
    // The draw reaches both outcomes often.
    EXPECT_GT(written, 2000);
    EXPECT_LT(written, 18000);
}

TEST(QuoteMsg, BinaryEncoderAtEveryBufferLength)
{
    // The encoder writes unchecked where the frame's most fits and checks
    // every write where it may not: each length from none to past a frame
    // must end as the table's encoder ends, with a frame, an overflow or a
    // body over 255 bytes.
    struct Case {
        const char* what;
        BYTE valid1, valid2;
        int body; // Text1 grown until the body has this many bytes (0: as it is)
    };
    const Case cases[] = {
        {"a trade within its reserve", CQuoteMsg::LastValid, 0, 0},
        {"a bid whose bitmap outgrows its reserve", CQuoteMsg::BidValid | CQuoteMsg::HighValid, CQuoteMsg::RefValid, 0},
        {"a body of 255 bytes", 0, CQuoteMsg::RefValid, 255},
        {"a body of 256 bytes", 0, CQuoteMsg::RefValid, 256},
    };
    constexpr int room = 600; // past the most a 256-byte body can take: the unchecked writer too
    for (const Case& c : cases) {
        CQuoteMsg m;
        m.Object = "MSFT@N";
        m.Sym = "MSFT";
        m.Valid1 = c.valid1;
        m.Valid2 = c.valid2;
        m.LastPrice = 415.37;
        m.BidPrice = 415.3;
        m.HighPrice = 420;
        m.RefPrice = 410.5;
        m.LastSize = 100;
        m.UpdateTime = "093105";
        m.Text1 = "x";
        // The text is sized by measuring: encode once with a one-character Text1, subtract the 3
        // header bytes, and add the missing number of characters. If the body came to 40, a target
        // of 255 would need 1 + 255 - 40 = 216 characters, since each further one adds one byte.
        if (c.body > 0) {
            BYTE probe[room];
            CQuoteMsg sized = m;
            const int body = sized.QelEncode2(probe, room) - 3;
            ASSERT_GT(body, 0);
            m.Text1 = CStringA('x', 1 + c.body - body);
        }
        // Each length is tried in turn because the encoder changes its way of writing at some
        // length in between, and an error there would show only next to that point.
        for (int size = 0; size <= room; ++size) {
            SCOPED_TRACE(testing::Message() << c.what << ", a buffer of " << size);
            const int gotLength = EncodesAsTheTable(m, size);
            if (HasFailure())
                return;
            if (size == room) {
                // With ample room only the body limit can refuse the frame: 255 passes and 256
                // does not. The cases with body 0 are small and must be written.
                EXPECT_EQ(gotLength > 0, c.body <= 255);
            }
        }
    }
}

TEST(QuoteMsg, FromAQuoteItem)
{
    CQuoteItem q;
    FillItem(q, true);
    // The item is filled for form 2 so that the traded value, Text14 and RefPrice hold something
    // to copy.
    const CQuoteMsg m(&q);
    EXPECT_EQ(m.MsgType, MsgTypes::QuoteMsg);
    EXPECT_TRUE(m.Binary);
    EXPECT_EQ(m.Sym, q.Sym);
    EXPECT_EQ(m.ExchangeId, q.ExchangeId);
    EXPECT_DOUBLE_EQ(m.LastPrice, q.LastPrice);
    EXPECT_EQ(m.TradePosition, 'A');
    EXPECT_EQ(m.Country, "CA");
    EXPECT_DOUBLE_EQ(m.TradedValue, q.TradedValue);
    EXPECT_DOUBLE_EQ(m.AltLastPrice, q.AltLastPrice);
    EXPECT_DOUBLE_EQ(m.RefPrice, q.RefPrice);
    EXPECT_EQ(m.Text14, q.Text14);
    EXPECT_EQ(m.Level, 0);
    // The item's Valid1 is 0x7F, but the message starts with 0, just as its level, update time and
    // extended size stay at their defaults. A caller has to set the validity bits before encoding,
    // or the binary form sends none of the prices they guard.
    EXPECT_EQ(m.Valid1, 0);
    EXPECT_TRUE(m.UpdateTime.IsEmpty());
    EXPECT_EQ(m.ExtLastSize, -1);
}

// ---------------------------------------------------------------------------
// CQuote2Msg

TEST(Quote2Msg, DefaultFrameAndPresenceRules)
{
    // In the frame below 32 is the binary marker byte, 11 the 17 bytes of body and B9 the type.
    // The bitmap 68 00 20 00 80 has bits 0, 1, 3 and 15: feed 7F, "AB" as 41 C2 with the high bit
    // ending it, the status block 03 00 00 00, and the price 7F 31 F0. Its seven-bit groups form
    // -10000, which is -1 at four decimals.
    CQuote2Msg m;
    m.Sym = "AB";
    // Feed, symbol, status block; the last price -1 is not 0, so it travels.
    EXPECT_EQ(HexOf(Binary(m)), "32 11 B9 02 80 68 00 20 00 80 7F 41 C2 03 00 00 00 7F 31 F0");

    struct Case {
        const char* what;
        void (*set)(CQuote2Msg&);
        int bit;
        bool sent;
    };
    const Case cases[] = {
        {"last price 0 without status bits", [](CQuote2Msg& q) { q.LastPrice = 0; }, 15, false},
        {"last price 0 with status byte bit 1", [](CQuote2Msg& q) { q.LastPrice = 0; q.StatusByte = 0x02; }, 15, true},
        {"last price 0 with word bit 8", [](CQuote2Msg& q) { q.LastPrice = 0; q.StatusWord = 0x0100; }, 15, true},
        {"bid without its bits", [](CQuote2Msg& q) { q.BidPrice = 10; }, 8, false},
        {"bid with word byte 2 bit 6", [](CQuote2Msg& q) { q.BidPrice = 10; q.StatusWord = 0x4000; }, 8, true},
        {"ask with word byte 1 bit 6", [](CQuote2Msg& q) { q.AskPrice = 10; q.StatusWord = 0x0040; }, 11, true},
        {"value 1 only when positive", [](CQuote2Msg& q) { q.TradedValue = -5; }, 19, false},
        {"price 6 with status byte bit 3", [](CQuote2Msg& q) { q.AltLastPrice = 1; q.StatusByte = 0x08; }, 28, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a new message whose status word and byte are 0, so the row's own
        // bits alone decide. The bitmap has 5 bytes in each case, whichever bits are set.
        CQuote2Msg q;
        c.set(q);
        const std::string frame = Binary(q);
        EXPECT_EQ(BitsOf(frame).Test(c.bit), c.sent);
        EXPECT_EQ(BitmapLength(frame), 5);
    }
}

TEST(Quote2Msg, FromAQuoteItemByQuoteSource)
{
    for (char source : {'*', 'N'}) {
        SCOPED_TRACE(source);
        CQuoteItem q;
        FillItem(q, false);
        q.QuoteSource = source;
        // The item's quote source decides which of bits 17 and 18 is sent, and one of them always
        // stays clear. The market and condition characters become one-character strings here.
        CQuote2Msg m(&q);
        EXPECT_EQ(m.LastMarket, "P");
        EXPECT_EQ(m.TradeCondition, "F");
        EXPECT_EQ(m.StatusWord, 0); // left for the caller
        const CBinBits bits = BitsOf(Binary(m));
        EXPECT_EQ(bits.Test(17), source == '*');
        EXPECT_EQ(bits.Test(18), source != '*');
    }
}

TEST(Quote2Msg, TextFormIsTheRoutingPartOnly)
{
    CQuote2Msg m;
    m.Object = "AB";
    m.Sym = "AB";
    EXPECT_EQ(Text(m), "1=000022~2=0185~273=1~3=AB~690=1~12=1~");
    // The received message is kept in a variable because the quote is built from a pointer to it.
    auto received = ReceiveFrame(Text(m));
    ASSERT_TRUE(received);
    CQuote2Msg back(received.get());
    EXPECT_FALSE(back.QelDecode()); // a text frame holds no quote
}

// ---------------------------------------------------------------------------
// CQuoteRqstMsg

TEST(QuoteRqstMsg, SymbolsGetTheSuffixOfTheDataAskedFor)
{
    // The suffix follows from the data asked for. A level 2 or time and sales request replaces the
    // symbol's own suffix, so "ABC@N" becomes "ABC@2" or "ABC@t"; a plain level 1 request only
    // adds the market character where there is no "@" yet.
    struct Case {
        const char* what;
        void (*set)(CQuoteRqstMsg&);
        const char* sym;
        const char* want; // the class fields
    };
    const Case cases[] = {
        {"defaults", [](CQuoteRqstMsg&) {}, "ABC", "199=*~140=1~29=ABC@*~"},
        {"market N", [](CQuoteRqstMsg& m) { m.Market = 'N'; }, "ABC", "199=N~140=1~29=ABC@N~"},
        {"a symbol with @ is sent unchanged", [](CQuoteRqstMsg&) {}, "ABC@Q", "199=*~140=1~29=ABC@Q~"},
        {"level 2", [](CQuoteRqstMsg& m) { m.Level = 2; }, "ABC@N", "199=*~140=2~29=ABC@2~"},
        {"level 2 option", [](CQuoteRqstMsg& m) { m.Level = 2; m.Instrument = 'O'; }, "ABC@N",
         "199=*~140=2~29=ABC@^~"},
        {"level 2 with special instruction 4", [](CQuoteRqstMsg& m) { m.Level = 2; m.SpecialInst = 4; }, "ABC",
         "199=*~140=2~336=4~29=ABC@r~"},
        {"time and sales T", [](CQuoteRqstMsg& m) { m.TimeSalesType = 'T'; }, "ABC@N", "199=*~140=1~148=T~29=ABC@t~"},
        {"time and sales L", [](CQuoteRqstMsg& m) { m.TimeSalesType = 'L'; }, "ABC", "199=*~140=1~148=L~29=ABC@&~"},
        {"time and sales Q", [](CQuoteRqstMsg& m) { m.TimeSalesType = 'Q'; }, "ABC", "199=*~140=1~148=Q~29=ABC@&~"},
        {"no market character", [](CQuoteRqstMsg& m) { m.Market = 0; }, "ABC", "140=1~29=ABC@~"},
        {"flags and the rest", [](CQuoteRqstMsg& m) { m.Registering = true; m.SnapQuote = true; m.RqstFields = 0; },
         "ABC@N", "199=*~140=1~19=1~52=1~216=0~29=ABC@N~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteRqstMsg m;
        c.set(m);
        m.AddSym(c.sym, "");
        const std::string frame = Text(m);
        EXPECT_EQ(Body(frame), c.want);
        EXPECT_NE(frame.find("3=-QUOTES-~"), std::string::npos);
        // The receiver keeps the symbols as they arrive.
        auto back = Receive<CQuoteRqstMsg>(frame);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->GetSymCount(), 1);
        const std::string want = c.want;
        // The symbol field is last in each expected text, so everything from "29=" on is the one
        // symbol as it was sent. The receiver must not apply the suffix rules a second time.
        EXPECT_EQ("29=" + back->GetFirstSym().Std() + "~", want.substr(want.find("29=")));
    }
}

TEST(QuoteRqstMsg, FieldsWithEmptyValuesAreSkipped)
{
    auto back = Receive<CQuoteRqstMsg>(
        TextFrame(MsgTypes::QuoteRqstMsg, "3=-QUOTES-~12=1~29=~140=~199=N~29=ABC@N~234=~"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetSymCount(), 1) << "an empty symbol is no symbol";
    EXPECT_EQ(back->GetFirstSym(), "ABC@N");
    EXPECT_EQ(back->Level, 1) << "an empty level leaves the default";
    EXPECT_EQ(back->Market, 'N');
    EXPECT_EQ(back->Id, "");
    // A malformed field is still malformed.
    EXPECT_FALSE(Receive<CQuoteRqstMsg>(TextFrame(MsgTypes::QuoteRqstMsg, "12=1~29=~=x~")));
}

TEST(QuoteRqstMsg, SymbolList)
{
    CQuoteRqstMsg m;
    // A suffix passed to AddSym replaces one the symbol has, so "ABC@Q" with "N" becomes "ABC@N",
    // while a null suffix leaves "DEF@T" alone. GetFirstSym starts the walk over, and GetNextSym
    // gives an empty string at the end.
    m.AddSym("ABC@Q", "N");
    m.AddSym("XYZ", "2");
    m.AddSym("DEF@T", nullptr);
    EXPECT_EQ(m.GetFirstSym(), "ABC@N");
    EXPECT_EQ(m.GetNextSym(), "XYZ@2");
    EXPECT_EQ(m.GetNextSym(), "DEF@T");
    EXPECT_EQ(m.GetNextSym(), "");
    EXPECT_EQ(m.GetFirstSym(), "ABC@N");
    m.RemoveAllSyms();
    EXPECT_EQ(m.GetSymCount(), 0);
    EXPECT_EQ(m.Level, 1);
    EXPECT_EQ(m.Object, "-QUOTES-");
    // A received request keeps its own Object.
    CQuoteRqstMsg r;
    r.Object = "-OTHER-";
    auto back = Receive<CQuoteRqstMsg>(Text(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Object, "-OTHER-");
}

// ---------------------------------------------------------------------------
// CQuoteRplyMsg

TEST(QuoteRplyMsg, EmptyReplyStillCountsItsItems)
{
    CQuoteRplyMsg m;
    EXPECT_TRUE(m.Compressed);
    // Body looks for a plain "12=1~", so the compression that is on by default is switched off
    // first. The count is written even when it is 0.
    m.Compressed = false;
    EXPECT_EQ(Body(Text(m)), "140=1~148=N~25=0~");
}

TEST(QuoteRplyMsg, SpecialInstructionChoosesTheRecordForm)
{
    for (bool form2 : {false, true}) {
        SCOPED_TRACE(form2 ? "form 2" : "form 1");
        // The reader learns the record form from field 336, where 512 means form 2, and so needs
        // it before field 25 brings the records. Read in the wrong form, the second length byte
        // would be taken for the size of the masks.
        CQuoteItem copy;
        FillItem(copy, form2);
        const std::string rec = Record(copy, form2);
        // A peer that writes 336 before 25, as the encoder does.
        const std::string frame =
            TextFrame(MsgTypes::QuoteRplyMsg, std::string("12=1~140=1~") + (form2 ? "336=512~" : "") + "25=1~" + rec);
        auto back = Receive<CQuoteRplyMsg>(frame);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->GetQuoteItemCount(), 1);
        std::string diff;
        EXPECT_TRUE(SameMembers(Dump(copy), Dump(*back->GetFirstQuoteItem()), &diff)) << diff;
        EXPECT_EQ(back->GetNextQuoteItem(), nullptr);
    }
}

TEST(QuoteRplyMsg, DamagedItemListsFail)
{
    CQuoteItem a, b;
    FillItem(a, false, 0);
    FillItem(b, false, 1);
    const std::string ra = Record(a, false);
    const std::string rb = Record(b, false);
    struct Case {
        const char* what;
        std::string body;
        int items; // decoded before the failure
    };
    // Items decoded before the damage stay in the message, so a caller must go by the result and
    // not by the count. A count of 1000 is refused before the first record, though that one is
    // whole. The short record is built with an explicit length because its zero bytes would end a
    // C string.
    const Case cases[] = {
        {"second record cut short", "25=2~" + ra + rb.substr(0, rb.size() / 2), 1},
        {"more records than the body can hold", "25=1000~" + ra, 0},
        {"a record shorter than its header", "25=1~" + std::string("\x05\x0c\x00\x00\x00\x00\x00\x00\x00\x00", 10), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string frame = TextFrame(MsgTypes::QuoteRplyMsg, "12=1~" + c.body);
        auto received = ReceiveFrame(frame.data(), static_cast<int>(frame.size()));
        ASSERT_TRUE(received);
        CQuoteRplyMsg m(received.get());
        EXPECT_FALSE(m.QelDecode());
        EXPECT_EQ(m.GetQuoteItemCount(), c.items);
    }
    // Nothing but the count is read after the last record.
    auto m = Receive<CQuoteRplyMsg>(TextFrame(MsgTypes::QuoteRplyMsg, "12=1~25=1~" + ra + "140=7~"));
    ASSERT_TRUE(m);
    // The 140=7 behind the last record is ignored, so the level keeps its default of 1.
    EXPECT_EQ(m->Level, 1);
}

TEST(QuoteRplyMsg, Form1RecordsThatOutgrowTheirLengthByteAreRefused)
{
    CQuoteRplyMsg m;
    m.Compressed = false;
    auto* item = new CQuoteItem;
    // Two texts of 200 characters take the record past the 255 its form 1 length byte can say. The
    // whole encode then fails and leaves the frame empty, rather than dropping the item.
    item->Text1 = CStringA('a', 200);
    item->Text2 = CStringA('b', 200);
    m.AddQuoteItem(item);
    CStringA frame;
    EXPECT_FALSE(m.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());
    // The same item now goes out with a two-byte length; switching the form is all it takes.
    m.SpecialInst = CQuoteRplyMsg::Form2Items; // form 2 carries it
    ASSERT_TRUE(m.QelEncode(frame));
    auto back = Receive<CQuoteRplyMsg>(frame.Std());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFirstQuoteItem()->Text2, CStringA('b', 200));
}

// ---------------------------------------------------------------------------
// CQuoteStatusMsg

TEST(QuoteStatusMsg, AlwaysWritesBothFields)
{
    CQuoteStatusMsg m;
    EXPECT_EQ(Body(Text(m)), "563=~53=0~");
    m.QuoteId = "Q1";
    m.IsQuoteUp = true;
    EXPECT_EQ(Body(Text(m)), "563=Q1~53=1~");
    struct Case {
        const char* value;
        bool up;
    };
    // Only the exact value "1" means up. "11" shows that the whole value is compared and not just
    // its first character.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"Y", false}, Case{"11", false}}) {
        SCOPED_TRACE(c.value);
        auto back = Receive<CQuoteStatusMsg>(TextFrame(MsgTypes::QuoteStatusMsg, std::string("12=1~563=Q~53=") + c.value + "~"));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->IsQuoteUp, c.up);
    }
}

TEST(QuoteStatusMsg, AnEmptyIdReadsBack)
{
    CQuoteStatusMsg m;
    m.IsQuoteUp = true;
    auto back = Receive<CQuoteStatusMsg>(Text(m));
    ASSERT_TRUE(back) << "the frame with \"563=~\" that the encoder writes";
    EXPECT_EQ(back->QuoteId, "");
    EXPECT_TRUE(back->IsQuoteUp);
}
