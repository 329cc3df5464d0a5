/*
 * Encodes and decodes the quote messages and the request, reply and status messages around them.
 * CQuoteMsg has two frames, each with its own field table; Prepare() completes Object and tick
 * word before either is written, and RestoreFromObject() puts back what the binary frame left out
 * because the Object already says it. PutQuoteFields writes the rows of BinaryFields() by hand, so
 * the two must change together. CQuote2Msg uses one table for both directions. Request, reply and
 * status are tagged fields, and the reply ends in binary CQuoteItem records.
 */
#include "FrontEnd/Messages/QuoteMsgs.h"

#include "Platform/Core/ShortText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace {

// The Object's symbol (before the first "@", the whole Object without one)
// and the character behind the "@" (0 when there is none): what a binary
// quote need not repeat.
struct ObjectKey {
    // A view into the Object's own characters: the key must not be used after the Object is
    // changed or gone.
    std::string_view sym;
    char suffix = 0;
};

// Where the first '@' of a key is (npos: none). Keys are a few characters:
// four to eight are looked at as two words of four, which overlap below
// eight; a zero byte of a word ^ "@@@@" is an '@', and the lowest byte the
// test flags is the first.
inline std::size_t FindAt(std::string_view o)
{
    // "ABC@2" is found in the first word, at byte 3. For "ABCDE@2" the first word "ABCD" has none;
    // the second starts at 7 - 4 = 3 and reads "DE@2", with the '@' at its byte 2, so the result
    // is 5.
    const std::size_t n = o.size();
    // Below four characters a word would read past the end, and above eight two words would leave
    // a gap. That the lowest flagged byte is the first character holds on little-endian machines
    // only.
    if (n < 4 || n > 8 || std::endian::native != std::endian::little)
        return o.find('@');
    auto flags = [](const char* p) {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        const std::uint32_t x = word ^ 0x40404040u;
        // Sets the top bit of each zero byte of x. A borrow can flag a wrong byte only above a
        // true zero, so the lowest flag is exact.
        return (x - 0x01010101u) & ~x & 0x80808080u;
    };
    if (const std::uint32_t head = flags(o.data()))
        return static_cast<std::size_t>(std::countr_zero(head) / 8);
    // The overlapping characters were already found free of '@' in the first word, so the overlap
    // cannot produce an earlier hit.
    if (const std::uint32_t tail = flags(o.data() + n - 4))
        return n - 4 + static_cast<std::size_t>(std::countr_zero(tail) / 8);
    return std::string_view::npos;
}

// Inline: the binary encoder asks it for every quote.
inline ObjectKey KeyOf(const CStringA& object)
{
    const std::string_view o = object.Std();
    const std::size_t at = FindAt(o);
    // Without an "@" the Object carries no symbol: a receiver restores one
    // only from before an "@", so the message's own must travel.
    if (at == std::string_view::npos)
        return {std::string_view(), 0};
    // "ABC@*" gives the symbol "ABC" and the suffix '*'; "ABC@" gives "ABC" and 0.
    return {o.substr(0, at), at + 1 < o.size() ? o[at + 1] : '\0'};
}

using qel::SameText;

// Inline over a literal set: the binary encoder asks it for every quote.
constexpr bool OneOf(char c, const char* set)
{
    // A c of 0 matches nothing, so a key without a suffix never counts as one of the set.
    for (; c != 0 && *set; ++set)
        if (*set == c)
            return true;
    return false;
}

// The counted block of the validity bytes: 2, Valid1, Valid2.
template <class M> bool PutValidity(const M& m, CBinWriter& w, int&)
{
    const BYTE b[3] = {2, m.Valid1, m.Valid2};
    w.PutBytes(b, sizeof b);
    return true;
}

template <class M> bool GetValidity(M& m, CBinReader& r, int&)
{
    // Starts from the present values, so a byte that the block does not fill leaves its member as
    // it was.
    BYTE b[2] = {m.Valid1, m.Valid2};
    if (!GetCountedBlock(r, b, 2))
        return false;
    m.Valid1 = b[0];
    m.Valid2 = b[1];
    return true;
}

template <class M> bool PutTickWord(const M& m, CBinWriter& w, int&)
{
    w.PutUInt16(m.TickWord);
    return true;
}

template <class M> bool GetTickWord(M& m, CBinReader& r, int&)
{
    unsigned v;
    if (!r.GetUInt16(v))
        return false;
    m.TickWord = static_cast<WORD>(v);
    // Spreads the word over the five character members. Position code 0 leaves TradePosition as it
    // was, so what the message held before decoding matters.
    qel::quotes::ReadTickWord(m.TickWord, m.LastTick, m.BidTick, m.AskTick, m.TradePosition, m.ConditionDigit);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// CQuoteMsg

CQuoteMsg::CQuoteMsg(const CQuoteItem* item) : CBaseMsg(MsgTypes::QuoteMsg)
{
    // The item's validity bytes are not copied. The two classes place their bits differently:
    // AltLastValid and RefValid belong to Valid3 in the item but are tested in Valid2 here. Prices
    // travel only under these bits, so they have to be set on the message before it is encoded.
    // TickWord is not copied either; Prepare() builds it from the tick characters.
    Binary = true;
    if (!item)
        return;
    ExchangeId = item->ExchangeId;
    QuoteKind = item->QuoteKind;
    Sym = item->Sym;
    QuoteSource = item->QuoteSource;
    LastMarket = item->LastMarket;
    LastPrice = item->LastPrice;
    LastSize = item->LastSize;
    LastTick = item->LastTick;
    TradePosition = item->TradePosition;
    BidMarket = item->BidMarket;
    BidPrice = item->BidPrice;
    BidSize = item->BidSize;
    BidTick = item->BidTick;
    AskMarket = item->AskMarket;
    AskPrice = item->AskPrice;
    AskSize = item->AskSize;
    AskTick = item->AskTick;
    Text1 = item->Text1;
    HighPrice = item->HighPrice;
    LowPrice = item->LowPrice;
    OpenPrice = item->OpenPrice;
    CumVolume = item->CumVolume;
    ConditionDigit = item->ConditionDigit;
    TradeCondition = item->TradeCondition;
    PriceDisplay = item->PriceDisplay;
    Country = item->Country;
    Int4 = item->Int4;
    Value2 = item->Value2;
    Value3 = item->Value3;
    Value4 = item->Value4;
    TradedValue = item->TradedValue;
    Int6 = item->Int6;
    Text6 = item->Text6;
    Text4 = item->Text4;
    Text11 = item->Text11;
    Text12 = item->Text12;
    Text13 = item->Text13;
    Text14 = item->Text14;
    Int10 = item->Int10;
    AltLastPrice = item->AltLastPrice;
    RefPrice = item->RefPrice;
}

// Bit numbers belong to one table only: BidPrice is bit 9 here and bit 3 in BinaryFields(). The
// highest bit is 32, which needs a second mask and explains the 8 mask bytes passed by QelEncode
// and DecodeText.
const CBinFieldTable& CQuoteMsg::TextFields()
{
    using M = CQuoteMsg;
    using R = BinRows<CQuoteMsg>;
    // Bits 0-31 are mask 1, bit 32 is bit 0 of mask 2.
    static const CBinFieldTable table = {
        R::Field<&M::ExchangeId>(0, BinForm::Byte).Always(),
        R::Field<&M::PriceDisplay>(1, BinForm::Byte).OmitWhen(14),
        R::Field<&M::QuoteKind>(2, BinForm::Byte),
        R::Field<&M::Sym>(3, BinForm::ShortString),
        R::Field<&M::QuoteSource>(4, BinForm::Byte),
        R::Field<&M::LastMarket>(5, BinForm::Byte),
        R::Field<&M::LastPrice>(6, BinForm::Price).When(R::Any<&M::Valid1>(LastValid | ExtTradeValid)),
        R::Field<&M::LastSize>(7, BinForm::Int32).When(R::NonNegative()),
        R::Field<&M::BidMarket>(8, BinForm::Byte),
        R::Field<&M::BidPrice>(9, BinForm::Price).When(R::Any<&M::Valid1>(BidValid)),
        R::Field<&M::BidSize>(10, BinForm::Int32).When(R::NonNegative()),
        R::Field<&M::AskMarket>(11, BinForm::Byte),
        R::Field<&M::AskPrice>(12, BinForm::Price).When(R::Any<&M::Valid1>(AskValid)),
        R::Field<&M::AskSize>(13, BinForm::Int32).When(R::NonNegative()),
        R::Field<&M::Text1>(14, BinForm::ShortString),
        R::Field<&M::HighPrice>(15, BinForm::Price).When(R::Any<&M::Valid1>(HighValid)),
        R::Field<&M::LowPrice>(16, BinForm::Price).When(R::Any<&M::Valid1>(LowValid)),
        R::Field<&M::OpenPrice>(17, BinForm::Price).When(R::Any<&M::Valid1>(OpenValid)),
        R::Field<&M::CumVolume>(18, BinForm::Int32).When(R::NonNegative()),
        R::Field<&M::TradeCondition>(19, BinForm::UInt16),
        R::Field<&M::UpdateTime>(20, BinForm::Time),
        R::Custom(21, PutTickWord<M>, GetTickWord<M>),
        R::Custom(22, PutValidity<M>, GetValidity<M>),
        R::Field<&M::Country>(23, BinForm::ShortString).OmitString("US"),
        R::Field<&M::Level>(24, BinForm::UInt16),
        R::Field<&M::Int4>(25, BinForm::UInt16),
        R::Field<&M::ExtLastSize>(26, BinForm::Int32).When(R::NonNegative()),
        R::Field<&M::TradedValue>(27, BinForm::Double).When(R::Any<&M::Valid1>(TradedValueValid)),
        R::Field<&M::Value2>(28, BinForm::Double).When(R::Any<&M::Valid2>(Value2Valid)),
        R::Field<&M::Value3>(29, BinForm::Double).When(R::Any<&M::Valid2>(Value3Valid)),
        R::Field<&M::Value4>(30, BinForm::Double).When(R::Any<&M::Valid2>(Value4Valid)),
        R::Field<&M::Int6>(31, BinForm::Int32),
        R::Field<&M::Text6>(32, BinForm::HighBitString),
    };
    return table;
}

const CBinFieldTable& CQuoteMsg::BinaryFields()
{
    using M = CQuoteMsg;
    using R = BinRows<CQuoteMsg>;
    // The bitmap holds seven bits a byte, so bits 0 to 13, all that a plain bid or ask update
    // uses, take two bytes, and bits 0 to 20 take three. The highest bit, 42, lies in the seventh.
    // QelDecode2 walks this table while PutQuoteFields writes without it: a bit, form or condition
    // changed in one place alone makes the frame unreadable.
    static const CBinFieldTable table = {
        R::Field<&M::ExchangeId>(0, BinForm::Byte).Always(),
        R::Field<&M::PriceDisplay>(1, BinForm::Byte).OmitWhen(14),
        R::Field<&M::BidMarket>(2, BinForm::Byte),
        R::Field<&M::BidPrice>(3, BinForm::StopBitPrice).When(R::Any<&M::Valid1>(BidValid)),
        R::Field<&M::BidSize>(4, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&M::AskMarket>(5, BinForm::Byte),
        R::Field<&M::AskPrice>(6, BinForm::StopBitPrice).When(R::Any<&M::Valid1>(AskValid)),
        R::Field<&M::AskSize>(7, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&M::Text1>(8, BinForm::HighBitString),
        R::Custom(9, PutTickWord<M>, GetTickWord<M>),
        R::Custom(10, PutValidity<M>, GetValidity<M>),
        R::Field<&M::UpdateTime>(11, BinForm::Time),
        // What the Object says need not travel: the source behind its "@",
        // the kind its suffix implies, the symbol before the "@".
        R::Field<&M::QuoteSource>(12, BinForm::Byte).When(R::If(+[](const M& m) {
            // With the Object "ABC@*" a source of '*' stays home, and RestoreFromObject takes it
            // from behind the '@'.
            return m.QuoteSource != 0 && m.QuoteSource != KeyOf(m.Object).suffix;
        })),
        R::Field<&M::QuoteKind>(13, BinForm::Byte).When(R::If(+[](const M& m) {
            // 'S' is what RestoreFromObject sets for a missing kind when the suffix names no
            // other, so it need not be sent.
            return m.QuoteKind != 0 && m.QuoteKind != 'S' && !OneOf(KeyOf(m.Object).suffix, "2O^");
        })),
        R::Field<&M::LastMarket>(14, BinForm::Byte).When(R::If(+[](const M& m) {
            // The market of the last trade goes along only when the last price does.
            return m.LastMarket != 0 && (m.Valid1 & (LastValid | ExtTradeValid)) != 0;
        })),
        R::Field<&M::LastPrice>(15, BinForm::StopBitPrice).When(R::Any<&M::Valid1>(LastValid | ExtTradeValid)),
        R::Field<&M::LastSize>(16, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&M::CumVolume>(17, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&M::TradedValue>(18, BinForm::Double).When(R::Any<&M::Valid1>(TradedValueValid)),
        R::Field<&M::TradeCondition>(19, BinForm::StopBit),
        R::Field<&M::Sym>(20, BinForm::HighBitString).When(R::If(+[](const M& m) {
            // For an Object without '@' the key's symbol is empty, so a symbol that is set
            // travels.
            return m.Sym.Std() != KeyOf(m.Object).sym;
        })),
        R::Field<&M::HighPrice>(21, BinForm::StopBitPrice).When(R::Any<&M::Valid1>(HighValid)),
        R::Field<&M::LowPrice>(22, BinForm::StopBitPrice).When(R::Any<&M::Valid1>(LowValid)),
        R::Field<&M::Level>(23, BinForm::Byte).When(R::If(+[](const M& m) {
            // Level 1 is what RestoreFromObject assumes when neither the field nor the suffix says
            // otherwise.
            return m.Level != 0 && m.Level != 1 && !OneOf(KeyOf(m.Object).suffix, "&*2O^");
        })),
        R::Field<&M::Int4>(24, BinForm::StopBit),
        R::Field<&M::Value2>(25, BinForm::Double).When(R::Any<&M::Valid2>(Value2Valid)),
        R::Field<&M::Value3>(26, BinForm::Double).When(R::Any<&M::Valid2>(Value3Valid)),
        R::Field<&M::Value4>(27, BinForm::Double).When(R::Any<&M::Valid2>(Value4Valid)),
        R::Field<&M::ExtLastSize>(28, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&M::OpenPrice>(29, BinForm::StopBitPrice).When(R::Any<&M::Valid1>(OpenValid)),
        R::Field<&M::Int6>(30, BinForm::StopBit),
        R::Field<&M::Text6>(31, BinForm::HighBitString),
        R::Field<&M::Country>(32, BinForm::HighBitString).OmitString("US"),
        R::Field<&M::MsgIntB>(33, BinForm::StopBit),
        R::Field<&M::Text4>(34, BinForm::HighBitString),
        R::Field<&M::Text11>(35, BinForm::HighBitString),
        R::Field<&M::Text12>(36, BinForm::HighBitString),
        R::Field<&M::Text13>(37, BinForm::HighBitString),
        R::Field<&M::Text14>(38, BinForm::HighBitString),
        R::Field<&M::Int10>(39, BinForm::StopBit),
        R::Field<&M::TradeFlags>(40, BinForm::CountedByte).When(R::Any<&M::Valid2>(TradeFlagsValid)),
        R::Field<&M::AltLastPrice>(41, BinForm::StopBitPrice).When(R::Any<&M::Valid2>(AltLastValid)),
        R::Field<&M::RefPrice>(42, BinForm::StopBitPrice).When(R::Any<&M::Valid2>(RefValid)),
    };
    return table;
}

// Inline: every binary encode begins here.
inline void CQuoteMsg::Prepare()
{
    // Sym "ABC" with source '*' becomes "ABC@*", and with kind '2' or 'B' "ABC@2". Without a
    // source it is "ABC@": the bare '@' stays, because KeyOf finds a symbol only in front of one.
    // An Object already set is not touched.
    if (Object.IsEmpty()) {
        Object = Sym;
        if (QuoteKind == '2' || QuoteKind == 'B') {
            Object += "@2";
        } else {
            Object += '@';
            if (QuoteSource != 0)
                Object += QuoteSource;
        }
    }
    // The encoders write TickWord and not the characters, so it has to be rebuilt before each
    // encode. Bits without a character of their own are carried over from the old word.
    TickWord = qel::quotes::BuildTickWord(TickWord, LastTick, BidTick, AskTick, TradePosition, ConditionDigit);
}

bool CQuoteMsg::QelEncode(CStringA& frame)
{
    Prepare();
    // May lower PriceDisplay, and the member keeps the lower code afterwards. It has to come
    // before the encoding, which writes the code as a field and the prices in it.
    AdjustBinPriceCode(TextFields(), *this, PriceDisplay);
    return EncodeTailFrame(*this, TextFields(), PriceDisplay, frame, 8); // two 32-bit masks
}

bool CQuoteMsg::QelDecode(const char*)
{
    if (!RawMsg)
        return false;
    // The parameter is not used; the frame is the one RawMsg holds, and its first character tells
    // the binary form, '2', from the other.
    return RawMsg.Data()[0] == '2' ? QelDecode2() : DecodeText();
}

bool CQuoteMsg::DecodeText()
{
    return DecodeTailFrame(*this, TextFields(), PriceDisplay, 8);
}

namespace {

// A presence bit of a binary quote where its bitmap has it, the bitmap's
// bytes little-endian in a 64-bit word: bit i in byte i / 7 under the mask
// 0x40 >> i % 7.
constexpr std::uint64_t MapBit(int bit)
{
    // Bit 0 is 0x40 in byte 0. Bit 9 is byte 1 with mask 0x40 >> 2, which gives 0x1000. The mask
    // 0x80 is never used for a field: it is the stop bit that marks the last bitmap byte.
    return std::uint64_t{0x40u >> bit % 7} << (8 * (bit / 7));
}

// The fields of a binary quote frame in bit order, each one's presence bit
// noted as it is written, into a CBinWriter or, where the frame's most is
// known to fit, a CBinRoom. Failures stay in the writer: the caller looks
// once at the end.
template <class W> class CQuoteFieldWriter {
public:
    // The price code is copied here, so PriceDisplay must be final before the writer is made.
    CQuoteFieldWriter(W& w, int code) : m_w(w), m_code(code) {}
    void Byte(int bit, unsigned v)
    {
        // Integer members such as ExchangeId and Level are cut to their low byte.
        m_w.PutByte(v & 0xFF);
        Note(bit);
    }
    void Int(int bit, int v)
    {
        m_w.PutInt(v);
        Note(bit);
    }
    void Price(int bit, double v) { Int(bit, EncodePrice(v, m_code)); }
    void Double(int bit, double v)
    {
        m_w.PutDouble(v);
        Note(bit);
    }
    // An empty high-bit string has no byte to carry its end: never written.
    void Text(int bit, const CStringA& s)
    {
        if (s.IsEmpty())
            return;
        m_w.PutHighBitString(s.Std());
        Note(bit);
    }
    // Whoever writes through Out() has to call this as well; a field without its bit would shift
    // everything the reader takes after it.
    void Note(int bit) { m_map |= MapBit(bit); }
    W& Out() { return m_w; }
    // The bitmap of the bits noted, without its stop bit.
    std::uint64_t Map() const { return m_map; }

private:
    W& m_w;
    const int m_code;
    std::uint64_t m_map = 0;
};

// The lengths of the texts most quotes leave empty (Text6, Text4,
// Text11-Text14).
std::size_t RareTextBytes(const CQuoteMsg& m)
{
    // Strings have no negative size, so a sum of 0 means that all six are empty. PutQuoteFields
    // uses it as that test, and MostFieldBytes as a length.
    return m.Text6.Std().size() + m.Text4.Std().size() + m.Text11.Std().size() + m.Text12.Std().size() +
           m.Text13.Std().size() + m.Text14.Std().size();
}

// The most bytes the fields of a quote take: 8 bytes, 10 integers and 8
// prices of at most 5 bytes, 4 doubles, the tick word, the validity block,
// the time, the counted trade flags, and the strings.
std::size_t MostFieldBytes(const CQuoteMsg& m, std::size_t rareText)
{
    // The fixed part comes to 8 + 90 + 32 + 2 + 3 + 3 + 2 = 140 bytes. Five bytes suffice for an
    // integer because 32 bits in groups of seven need five groups. The fast path writes without
    // checks on the strength of this sum, so each new row must be added to it.
    const std::size_t text = m.Text1.Std().size() + m.Sym.Std().size() + m.Country.Std().size() + rareText;
    return 8 + 18 * 5 + 4 * 8 + 2 + 3 + 3 + 2 + text;
}

// Expects the message after Prepare(), with the key of its present Object and the sum from
// RareTextBytes. Fields must be written in ascending bit order, since the reader gets no
// positions, only the bits. Shared by the checked and the unchecked path of QelEncode2, so that
// both produce the same fields.
template <class W>
void PutQuoteFields(const CQuoteMsg& m, const ObjectKey& key, std::size_t rareText, CQuoteFieldWriter<W>& f)
{
    using M = CQuoteMsg;
    // Either bit lets the last price and its market travel.
    constexpr BYTE trade = M::LastValid | M::ExtTradeValid;
    W& w = f.Out();
    // Written without a condition, so presence bit 0 is set in each frame.
    f.Byte(0, static_cast<unsigned>(m.ExchangeId));
    if (m.PriceDisplay != 14)
        f.Byte(1, static_cast<unsigned>(m.PriceDisplay));
    if (m.BidMarket != 0)
        f.Byte(2, static_cast<unsigned char>(m.BidMarket));
    // The validity bit decides, not the value: a price of 0 or below travels if its bit is set.
    if ((m.Valid1 & M::BidValid) != 0)
        f.Price(3, m.BidPrice);
    // A size of 0 is a value and travels; -1, which Clear() sets, means none.
    if (m.BidSize >= 0)
        f.Int(4, m.BidSize);
    if (m.AskMarket != 0)
        f.Byte(5, static_cast<unsigned char>(m.AskMarket));
    if ((m.Valid1 & M::AskValid) != 0)
        f.Price(6, m.AskPrice);
    if (m.AskSize >= 0)
        f.Int(7, m.AskSize);
    f.Text(8, m.Text1);
    // Tick word and validity block are written for each quote. They go straight to the writer and
    // need their own Note calls.
    w.PutUInt16(m.TickWord);
    f.Note(9);
    // The count in front lets GetValidity read the two bytes as a counted block.
    const BYTE validity[3] = {2, m.Valid1, m.Valid2};
    w.PutBytes(validity, sizeof validity);
    f.Note(10);
    if (!m.UpdateTime.IsEmpty()) {
        w.PutTime(m.UpdateTime.Std());
        f.Note(11);
    }
    // What the Object says need not travel: the source behind its "@", the
    // kind its suffix implies, the symbol before the "@".
    if (m.QuoteSource != 0 && m.QuoteSource != key.suffix)
        f.Byte(12, static_cast<unsigned char>(m.QuoteSource));
    // The same test as in row 13 of BinaryFields(), with the key worked out once and not for each
    // condition.
    if (m.QuoteKind != 0 && m.QuoteKind != 'S' && !OneOf(key.suffix, "2O^"))
        f.Byte(13, static_cast<unsigned char>(m.QuoteKind));
    if (m.LastMarket != 0 && (m.Valid1 & trade) != 0)
        f.Byte(14, static_cast<unsigned char>(m.LastMarket));
    if ((m.Valid1 & trade) != 0)
        f.Price(15, m.LastPrice);
    if (m.LastSize >= 0)
        f.Int(16, m.LastSize);
    if (m.CumVolume >= 0)
        f.Int(17, m.CumVolume);
    if ((m.Valid1 & M::TradedValueValid) != 0)
        f.Double(18, m.TradedValue);
    if (m.TradeCondition != 0)
        f.Int(19, m.TradeCondition);
    // An empty symbol that differs from the key's still writes nothing, because Text() skips it;
    // the receiver then takes the symbol from the Object.
    if (!SameText(m.Sym.Std(), key.sym))
        f.Text(20, m.Sym);
    if ((m.Valid1 & M::HighValid) != 0)
        f.Price(21, m.HighPrice);
    if ((m.Valid1 & M::LowValid) != 0)
        f.Price(22, m.LowPrice);
    // Must match row 23 of BinaryFields(), including the set of suffixes.
    if (m.Level != 0 && m.Level != 1 && !OneOf(key.suffix, "&*2O^"))
        f.Byte(23, static_cast<unsigned>(m.Level));
    if (m.Int4 != 0)
        f.Int(24, m.Int4);
    if ((m.Valid2 & (M::Value2Valid | M::Value3Valid | M::Value4Valid)) != 0) {
        if ((m.Valid2 & M::Value2Valid) != 0)
            f.Double(25, m.Value2);
        if ((m.Valid2 & M::Value3Valid) != 0)
            f.Double(26, m.Value3);
        if ((m.Valid2 & M::Value4Valid) != 0)
            f.Double(27, m.Value4);
    }
    if (m.ExtLastSize >= 0)
        f.Int(28, m.ExtLastSize);
    if ((m.Valid1 & M::OpenValid) != 0)
        f.Price(29, m.OpenPrice);
    // Most quotes carry none of bits 30 to 39: one look for them all.
    const bool us = SameText(m.Country.Std(), "US");
    // The OR of the three integers is 0 only if each of them is 0. A new field among bits 30 to 39
    // has to join this test, or it would be dropped whenever the others are empty.
    if ((m.Int6 | m.MsgIntB | m.Int10) != 0 || rareText != 0 || !us) {
        if (m.Int6 != 0)
            f.Int(30, m.Int6);
        f.Text(31, m.Text6);
        if (!us)
            f.Text(32, m.Country);
        if (m.MsgIntB != 0)
            f.Int(33, m.MsgIntB);
        f.Text(34, m.Text4);
        f.Text(35, m.Text11);
        f.Text(36, m.Text12);
        f.Text(37, m.Text13);
        f.Text(38, m.Text14);
        if (m.Int10 != 0)
            f.Int(39, m.Int10);
    }
    // Leaves early for a quote with none of bits 40 to 42. A field with a higher bit would have to
    // be written before this return or be included in its test.
    if ((m.Valid2 & (M::TradeFlagsValid | M::AltLastValid | M::RefValid)) == 0)
        return;
    if ((m.Valid2 & M::TradeFlagsValid) != 0) {
        // A count of 1 and the byte, the layout that row 40 names CountedByte.
        const BYTE counted[2] = {1, m.TradeFlags};
        w.PutBytes(counted, sizeof counted);
        f.Note(40);
    }
    if ((m.Valid2 & M::AltLastValid) != 0)
        f.Price(41, m.AltLastPrice);
    if ((m.Valid2 & M::RefValid) != 0)
        f.Price(42, m.RefPrice);
}

} // namespace

// Every quote a client subscribed to is encoded on the hub's path, so the
// rows of BinaryFields() are written here in straight code, byte for byte as
// the table's encoder writes them; the decoder walks the table.
int CQuoteMsg::QelEncode2(void* buffer, int size)
{
    // Has to come first: it sets the Object, which the base part may write and from which the key
    // is taken below.
    Prepare();
    constexpr BYTE trade = LastValid | ExtTradeValid;
    // Decimal price codes are lowered until every price that travels fits:
    // until the largest fits, as whether a price fits grows with its size (a
    // NaN fits no code, as infinity fits none).
    if (PriceDisplay > 10) {
        // Stays -1 when no price travels, and then the code is left alone.
        double most = -1;
        auto travels = [&most](bool valid, double price) {
            if (valid) {
                // A comparison with NaN is false, so a NaN would slip past the maximum; as
                // infinity it counts as the largest. The sign is dropped, as only the magnitude
                // decides the fit.
                const double size = std::isnan(price) ? HUGE_VAL : std::fabs(price);
                most = size > most ? size : most;
            }
        };
        // These eight calls must name each price that PutQuoteFields writes under the same bits. A
        // price missing here could be encoded with a code in which it does not fit.
        travels((Valid1 & BidValid) != 0, BidPrice);
        travels((Valid1 & AskValid) != 0, AskPrice);
        travels((Valid1 & trade) != 0, LastPrice);
        travels((Valid1 & HighValid) != 0, HighPrice);
        travels((Valid1 & LowValid) != 0, LowPrice);
        travels((Valid1 & OpenValid) != 0, OpenPrice);
        travels((Valid2 & AltLastValid) != 0, AltLastPrice);
        travels((Valid2 & RefValid) != 0, RefPrice);
        if (most >= 0 && !FitsPriceDisplay(most, PriceDisplay))
            AdjustPriceDisplay(most, PriceDisplay);
    }
    // A bitmap of 2 bytes covers a bid or ask update, 3 a trade; anything
    // else reserves all 7. A bitmap that needs more moves the fields up.
    const int reserve = (Valid1 & (BidValid | AskValid)) ? 2 : (Valid1 & trade) ? 3 : 7;
    // Failure is reported as 0. Object, TickWord and PriceDisplay may already have changed by
    // then.
    if (buffer == nullptr || size <= 0)
        return 0;
    CBinWriter w(static_cast<BYTE*>(buffer), static_cast<std::size_t>(size));
    if (!CBaseMsg::QelEncode2(w))
        return 0;
    // Taken after Prepare(), as the Object may have been empty until then, and not changed
    // afterwards, as the key looks into it.
    const ObjectKey key = KeyOf(Object);
    const std::size_t rareText = RareTextBytes(*this);
    // A null result means less free space than the largest possible frame part, which sends the
    // quote down the checked path below. The whole Bitmap is counted, so there is also room to
    // move the fields up.
    if (BYTE* room = w.Free(sizeof Bitmap + MostFieldBytes(*this, rareText))) {
        // The frame's most fits: the fields go behind the reserve unchecked,
        // the bitmap is written once in front of them.
        CBinRoom out(room + reserve);
        CQuoteFieldWriter<CBinRoom> f(out, PriceDisplay);
        PutQuoteFields(*this, key, rareText, f);
        if (!out.Ok())
            return 0;
        const std::uint64_t map = f.Map(); // bits 0, 9 and 10 are always set
        // The highest set bit is h = 63 - countl_zero, and h / 8 + 1 bytes hold it, which is (71 -
        // countl_zero) / 8. With bit 9 as 0x1000, h is 12 and 20 / 8 gives 2. If a trade field
        // such as bit 15 comes along, h is 21 and 29 / 8 gives 3. The reserve is a minimum: unused
        // bytes stay in the frame as zeros.
        const int bytes = std::max(reserve, (71 - std::countl_zero(map)) / 8);
        const std::size_t fields = static_cast<std::size_t>(out.Pos() - (room + reserve));
        // A quote with bid and trade reserves 2 bytes but needs 3, so its fields move up by one.
        // Source and target overlap, hence memmove.
        if (bytes > reserve)
            std::memmove(room + bytes, room + reserve, fields);
        // The stop bit goes on the last byte actually sent: with two bytes it is 0x8000. The
        // reader finds the end of the bitmap and the start of the fields by it.
        const std::uint64_t stopped = map | std::uint64_t{0x80} << (8 * (bytes - 1));
        // The member keeps the bitmap of the frame just written. On a little-endian machine the
        // word already has its bytes in bitmap order; elsewhere they are taken out one by one.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(Bitmap, &stopped, sizeof Bitmap);
        } else {
            for (std::size_t i = 0; i < sizeof Bitmap; ++i)
                Bitmap[i] = static_cast<BYTE>(stopped >> (8 * i));
        }
        for (int i = 0; i < bytes; ++i)
            room[i] = Bitmap[i];
        // The bytes were put into the buffer behind the writer's back. It has to be told before
        // the frame is finished and its size is read.
        w.Advance(static_cast<std::size_t>(bytes) + fields);
        return QelFinalEncode2(w) ? static_cast<int>(w.Size()) : 0;
    }
    // A buffer that may be too small: every write checked.
    const std::size_t at = w.Size();
    // Placeholders for the bitmap, whose position is kept in `at`; it is filled in once the fields
    // are known.
    for (int i = 0; i < reserve; ++i)
        w.PutByte(0);
    CQuoteFieldWriter<CBinWriter> f(w, PriceDisplay);
    PutQuoteFields(*this, key, rareText, f);
    BYTE map[sizeof Bitmap];
    // Turns the 64-bit map into bitmap bytes, the lowest first, still without a stop bit.
    for (std::size_t i = 0; i < sizeof map; ++i)
        map[i] = static_cast<BYTE>(f.Map() >> (8 * i));
    CBinBits bits;
    bits.FromBitmap(map, static_cast<int>(sizeof map));
    // Gets the same reserve as the fast path, so that the frame does not depend on the size of the
    // buffer.
    return qel::binfields::FinishBitmapFrame(*this, w, at, reserve, bits, Bitmap, static_cast<int>(sizeof Bitmap));
}

bool CQuoteMsg::QelDecode2()
{
    // RestoreFromObject runs only after a successful decode, because it treats what is still empty
    // as left out by the sender.
    if (!DecodeBitmapFrame(*this, BinaryFields(), PriceDisplay, Bitmap, static_cast<int>(sizeof Bitmap)))
        return false;
    RestoreFromObject();
    return true;
}

bool CQuoteMsg::QelDecode2(const BYTE* frame, int length)
{
    // Both parts are reset first, so that a reused message shows defaults, and not the last
    // quote's values, for fields the frame lacks. The && order matters: MsgLen is taken from the
    // message after the frame's front has been read.
    CBaseMsg::Clear(true);
    Clear();
    if (!QelDecodeFrame2(frame, length) ||
        !DecodeBitmapFrame(*this, BinaryFields(), PriceDisplay, Bitmap, static_cast<int>(sizeof Bitmap), frame,
                           frame + MsgLen))
        return false;
    RestoreFromObject();
    return true;
}

// A member added to CQuoteMsgFields is reset here too (the reset test binds every
// member and stops building until it binds the new one as well).
void CQuoteMsg::Clear()
{
    // These are the values a reader sees for an absent field, so they have to agree with what the
    // encoders omit: code 14, the country "US", and sizes of -1, which fail the test for
    // non-negative.
    ExchangeId = 127;
    QuoteKind = 0;
    Sym.Empty();
    QuoteSource = 0;
    LastMarket = 0;
    LastPrice = -1.0;
    LastSize = -1;
    LastTick = '?';
    TradePosition = 0;
    BidMarket = 0;
    BidPrice = -1.0;
    BidSize = -1;
    BidTick = '?';
    AskMarket = 0;
    AskPrice = -1.0;
    AskSize = -1;
    AskTick = '?';
    Text1.Empty();
    HighPrice = -1.0;
    LowPrice = -1.0;
    OpenPrice = -1.0;
    CumVolume = -1;
    ConditionDigit = '0';
    TradeCondition = 0;
    UpdateTime.Empty();
    PriceDisplay = 14;
    // Usually the country is "US" already; comparing first spares the assignment.
    if (Country.Std() != std::string_view("US"))
        Country = "US";
    Level = 0;
    Int4 = 0;
    Value2 = 0;
    Value3 = 0;
    Value4 = 0;
    Valid1 = 0;
    Valid2 = 0;
    ExtLastSize = -1;
    TradedValue = 0;
    Int6 = 0;
    Text6.Empty();
    MsgIntB = 0;
    Text4.Empty();
    Text11.Empty();
    Text12.Empty();
    Text13.Empty();
    Text14.Empty();
    Int10 = 0;
    AltLastPrice = 0;
    RefPrice = 0;
    TradeFlags = 0;
    TickWord = 0;
    std::memset(Bitmap, 0, sizeof Bitmap);
}

// Fills in what the sender left to the Object, and only into members that are still empty or 0.
// "ABC@2" alone gives the symbol "ABC", source '2', kind '2' and level 2; "ABC@*" gives source
// '*', kind 'S' and level 1. The order counts: kind and level depend on the suffix found first.
void CQuoteMsg::RestoreFromObject()
{
    const std::string_view o = Object.Std();
    // When symbol and source both came with the frame, the search below is skipped and the
    // Object's last character serves as the suffix, as the '2' of "ABC@2" does.
    char suffix = o.empty() ? '\0' : o.back();
    if (Sym.IsEmpty() || QuoteSource == 0) {
        const std::size_t at = o.find('@');
        if (at != std::string_view::npos) {
            // A symbol that was sent because it differs from the Object's
            // stays; only a missing one is taken from the Object.
            if (Sym.IsEmpty())
                Sym = o.substr(0, at);
            if (at + 1 < o.size()) {
                suffix = o[at + 1];
                if (QuoteSource == 0)
                    QuoteSource = suffix;
            }
        }
    }
    // '^' stands for kind 'O' and, in the next step, for level 2, while 'O' gives the same kind
    // with level 1.
    if (QuoteKind == 0)
        QuoteKind = suffix == '2' ? '2' : (suffix == 'O' || suffix == '^') ? 'O' : 'S';
    if (Level == 0)
        Level = (suffix == '2' || suffix == '^') ? 2 : 1;
    if (Text4.IsEmpty())
        Text4 = Text1;
}

// ---------------------------------------------------------------------------
// CQuote2Msg

CQuote2Msg::CQuote2Msg(const CQuoteItem* item) : CBaseMsg(MsgTypes::Quote2Msg)
{
    Binary = true;
    if (!item)
        return;
    // Markets are strings in this message: a 0 character becomes an empty string and not a string
    // holding a zero byte.
    auto one = [](char c) { return c ? CStringA(c) : CStringA(); };
    // StatusWord and StatusByte have no source in the item and are not set here. The rows for the
    // bid, ask and alternative last price test them, so they must be set before encoding for these
    // prices to travel.
    ExchangeId = item->ExchangeId;
    Sym = item->Sym;
    LastMarket = one(item->LastMarket);
    LastPrice = item->LastPrice;
    LastSize = item->LastSize;
    TradePosition = item->TradePosition;
    BidMarket = one(item->BidMarket);
    BidPrice = item->BidPrice;
    BidSize = item->BidSize;
    AskMarket = one(item->AskMarket);
    AskPrice = item->AskPrice;
    AskSize = item->AskSize;
    Text1 = item->Text1;
    // The source decides which of the two volumes gets the item's single one; the other is not
    // set.
    if (item->QuoteSource == '*')
        VolumeA = item->CumVolume;
    else
        VolumeB = item->CumVolume;
    TradedValue = item->TradedValue;
    ConditionDigit = item->ConditionDigit;
    // Only the low byte counts, as a character: 0x46 becomes "F", and 0 an empty string.
    TradeCondition = one(static_cast<char>(item->TradeCondition & 0xFF));
    PriceDisplay = item->PriceDisplay;
    Int4 = item->Int4;
    Int6 = item->Int6;
    Text6 = item->Text6;
    Text4 = item->Text4;
    Text11 = item->Text11;
    Text13 = item->Text13;
    Int10 = item->Int10;
    AltLastPrice = item->AltLastPrice;
}

namespace {

using Q2 = CQuote2Msg;

bool PutStatus(const Q2& m, CBinWriter& w, int&)
{
    // Count 3, then word and byte, the same block as in the quote item.
    w.PutByte(3);
    w.PutUInt16(m.StatusWord);
    w.PutByte(m.StatusByte);
    return true;
}

bool GetStatus(Q2& m, CBinReader& r, int&)
{
    // Preset so that bytes the block does not fill leave the members as they were; the low byte of
    // the word comes first.
    BYTE b[3] = {static_cast<BYTE>(m.StatusWord), static_cast<BYTE>(m.StatusWord >> 8), m.StatusByte};
    if (!GetCountedBlock(r, b, 3))
        return false;
    m.StatusWord = static_cast<WORD>(b[0] | b[1] << 8);
    m.StatusByte = b[2];
    return true;
}

// A count of 1 to 4, then that many characters.
bool PutTradeCondition(const Q2& m, CBinWriter& w, int&)
{
    // Longer conditions are cut to four characters. A count of 0 does not occur, because the row
    // is sent only for a condition that is not empty.
    const std::size_t n = m.TradeCondition.Std().size() < 4 ? m.TradeCondition.Std().size() : 4;
    w.PutByte(static_cast<unsigned>(n));
    w.PutBytes(m.TradeCondition.GetString(), n);
    return true;
}

bool GetTradeCondition(Q2& m, CBinReader& r, int&)
{
    BYTE chars[4] = {};
    // Remembers where the count stands before the reader moves on: the character buffer alone
    // cannot tell how many were sent. The count is looked at only after the block was read, and it
    // is capped at the buffer's four.
    const BYTE* start = r.Pos();
    if (!GetCountedBlock(r, chars, 4))
        return false;
    const std::size_t n = start[0] < 4 ? start[0] : 4;
    m.TradeCondition.Std().assign(reinterpret_cast<const char*>(chars), n);
    return true;
}

} // namespace

const CBinFieldTable& CQuote2Msg::Fields()
{
    using R = BinRows<CQuote2Msg>;
    // Any() passes when at least one bit of the mask is set, so 0x4020 lets the bid price through
    // on either of its two bits, and 0x8040 the ask price likewise. PriceDisplay, bit 5, comes
    // ahead of the first price, bit 8.
    static const CBinFieldTable table = {
        R::Field<&Q2::ExchangeId>(0, BinForm::Byte).Always(),
        R::Field<&Q2::Sym>(1, BinForm::HighBitString),
        R::Field<&Q2::Instrument>(2, BinForm::Byte).OmitWhen('E'),
        R::Custom(3, PutStatus, GetStatus),
        R::Field<&Q2::UpdateTime>(4, BinForm::Time),
        R::Field<&Q2::PriceDisplay>(5, BinForm::Byte).OmitWhen(14),
        R::Field<&Q2::Text1>(6, BinForm::HighBitString),
        R::Field<&Q2::BidMarket>(7, BinForm::HighBitString),
        R::Field<&Q2::BidPrice>(8, BinForm::StopBitPrice).When(R::Any<&Q2::StatusWord>(0x4020)),
        R::Field<&Q2::BidSize>(9, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&Q2::AskMarket>(10, BinForm::HighBitString),
        R::Field<&Q2::AskPrice>(11, BinForm::StopBitPrice).When(R::Any<&Q2::StatusWord>(0x8040)),
        R::Field<&Q2::AskSize>(12, BinForm::StopBit).When(R::NonNegative()),
        R::Custom(13, PutTradeCondition, GetTradeCondition).When(R::If(+[](const Q2& m) {
            return !m.TradeCondition.IsEmpty();
        })),
        R::Field<&Q2::LastMarket>(14, BinForm::HighBitString),
        R::Field<&Q2::LastPrice>(15, BinForm::StopBitPrice).When(R::If(+[](const Q2& m) {
            // A last price other than 0 needs no flag; a 0 is sent only if one of these status
            // bits is set.
            return m.LastPrice != 0 || (m.StatusWord & 0x0301) != 0 || (m.StatusByte & 0x02) != 0;
        })),
        R::Field<&Q2::LastSize>(16, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&Q2::VolumeA>(17, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&Q2::VolumeB>(18, BinForm::StopBit).When(R::NonNegative()),
        R::Field<&Q2::TradedValue>(19, BinForm::Double).When(R::Positive()),
        R::Field<&Q2::Int4>(20, BinForm::StopBit),
        R::Field<&Q2::Text4>(21, BinForm::HighBitString),
        R::Field<&Q2::Int6>(22, BinForm::StopBit),
        R::Field<&Q2::Text6>(23, BinForm::HighBitString),
        R::Field<&Q2::MsgInt>(24, BinForm::StopBit),
        R::Field<&Q2::Int10>(25, BinForm::StopBit),
        R::Field<&Q2::Text11>(26, BinForm::HighBitString),
        R::Field<&Q2::Text13>(27, BinForm::HighBitString),
        R::Field<&Q2::AltLastPrice>(28, BinForm::StopBitPrice).When(R::Any<&Q2::StatusByte>(0x08)),
    };
    return table;
}

bool CQuote2Msg::QelEncode(CStringA& frame)
{
    // No row of Fields() takes part in this form; it consists of what the base class writes and
    // the closing step, which is skipped if the first fails.
    return CBaseMsg::QelEncode(frame) && QelFinalEncode(frame);
}

int CQuote2Msg::QelEncode2(void* buffer, int size)
{
    // As in CQuoteMsg the code must be settled before the first field goes out, and the member
    // keeps it if it was lowered.
    AdjustBinPriceCode(Fields(), *this, PriceDisplay);
    return EncodeBitmapFrame(*this, Fields(), PriceDisplay, buffer, size, BitmapBytes, Bitmap, BitmapBytes);
}

bool CQuote2Msg::QelDecode2()
{
    // Nothing has to be restored afterwards: no row of this message is left out on account of the
    // Object.
    return DecodeBitmapFrame(*this, Fields(), PriceDisplay, Bitmap, BitmapBytes);
}

bool CQuote2Msg::QelDecode2(const BYTE* frame, int length)
{
    // Resets the message before it is reused; the fields are decoded only once the frame's front
    // was accepted and MsgLen can be relied on for their end.
    CBaseMsg::Clear(true);
    Clear();
    return QelDecodeFrame2(frame, length) &&
           DecodeBitmapFrame(*this, Fields(), PriceDisplay, Bitmap, BitmapBytes, frame, frame + MsgLen);
}

// A member added to CQuote2MsgFields is reset here too (the reset test binds every
// member and stops building until it binds the new one as well).
void CQuote2Msg::Clear()
{
    // Sizes and volumes of -1 fail the table's test for non-negative, so a cleared message sends
    // none of them, while a 0 set later does travel.
    ExchangeId = 127;
    Instrument = 'E';
    Sym.Empty();
    LastMarket.Empty();
    LastPrice = -1.0;
    LastSize = -1;
    TradePosition = 0;
    BidMarket.Empty();
    BidPrice = -1.0;
    BidSize = -1;
    AskMarket.Empty();
    AskPrice = -1.0;
    AskSize = -1;
    Text1.Empty();
    VolumeA = -1;
    VolumeB = -1;
    TradedValue = 0;
    ConditionDigit = '0';
    TradeCondition.Empty();
    UpdateTime.Empty();
    PriceDisplay = 14;
    Int4 = 0;
    Int6 = 0;
    Text6.Empty();
    MsgInt = 0;
    Text4.Empty();
    Text11.Empty();
    Text13.Empty();
    Int10 = 0;
    AltLastPrice = 0;
    StatusWord = 0;
    StatusByte = 0;
    std::memset(Bitmap, 0, sizeof Bitmap);
}

// ---------------------------------------------------------------------------
// CQuoteRqstMsg

namespace {

// The symbol as a request sends it: with the suffix of the data asked for.
void RequestSymbol(const CQuoteRqstMsg& m, const CStringA& s, std::string& out)
{
    const std::string& sym = s.Std();
    const std::size_t at = sym.find('@');
    // Without an '@' the position is npos, and substr then yields the whole symbol.
    const std::string_view base = std::string_view(sym).substr(0, at);
    out.assign(base);
    // The order is the precedence: level 2 outranks the time and sales type, and both replace a
    // suffix the symbol already has. For "ABC@*" level 2 sends "ABC@2", or "ABC@^" with instrument
    // 'O', which in turn outranks SpecialInstR. Type 'T' at another level sends "ABC@t".
    if (m.Level == 2) {
        out += m.Instrument == 'O' ? "@^" : (m.SpecialInst & CQuoteRqstMsg::SpecialInstR) ? "@r" : "@2";
    } else if (m.TimeSalesType == 'L' || m.TimeSalesType == 'Q') {
        out += "@&";
    } else if (m.TimeSalesType == 'T') {
        out += "@t";
    } else if (at != std::string::npos) {
        // Nothing more specific was asked for, so the symbol's own suffix stays. Without one, the
        // market follows the '@': "ABC" with '*' gives "ABC@*", and with market 0 "ABC@".
        out = sym;
    } else {
        out += '@';
        if (m.Market != 0)
            out += m.Market;
    }
}

} // namespace

const CFieldTable& CQuoteRqstMsg::Fields()
{
    using M = CQuoteRqstMsg;
    // The symbol tag has two rows, one that writes and one that reads. Decoded symbols therefore
    // keep the suffix they came with, and sending them again runs them through RequestSymbol once
    // more.
    static const CFieldTable table = {
        FieldInt(MsgTags::RqstId, &M::RqstId),
        FieldChar(MsgTags::Market, &M::Market).Default('*').OmitWhen(0),
        FieldInt(MsgTags::Level, &M::Level).Default(1).Always(),
        FieldBool(MsgTags::Registering, &M::Registering).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::SnapQuote, &M::SnapQuote).Read(BoolRead::Exactly1),
        FieldChar(MsgTags::TimeSalesType, &M::TimeSalesType).Default('N'),
        FieldInt(MsgTags::RecordCnt, &M::RecordCnt),
        FieldInt(MsgTags::RqstFields, &M::RqstFields).Default(-1),
        FieldInt(MsgTags::FundamentalData, &M::FundamentalData),
        FieldString(MsgTags::Time, &M::Time),
        FieldChar(MsgTags::RqstType, &M::RqstType),
        FieldInt(MsgTags::SpecialInst, &M::SpecialInst),
        FieldInt(MsgTags::LongTime, &M::LongTime),
        FieldInt(MsgTags::Registration, &M::Registration).Default(2),
        FieldString(MsgTags::Id, &M::Id),
        // Written with the suffix of the data asked for; read as they come.
        FieldCustom<M>(MsgTags::Sym, {+[](const M& m, CFieldWriter& w) {
                                          // One buffer serves all symbols; RequestSymbol
                                          // overwrites it each time.
                                          std::string sym;
                                          for (const CStringA& s : m.Syms) {
                                              RequestSymbol(m, s, sym);
                                              w.String(MsgTags::Sym, sym);
                                          }
                                          return w.Ok();
                                      }}),
        FieldStringList(MsgTags::Sym, &M::Syms).DecodeOnly(),
    };
    return table;
}

void CQuoteRqstMsg::AddSym(const char* sym, const char* source)
{
    // A null symbol counts as an empty one.
    std::string s = sym ? sym : "";
    if (source && *source) {
        // Cuts at the first '@' so that the given source replaces an old suffix: "ABC@2" with "*"
        // becomes "ABC@*". Without an '@', find returns npos, the largest value, and min keeps the
        // full length. With no source the symbol is stored as given.
        s.resize(std::min(s.size(), s.find('@')));
        s += '@';
        s += source;
    }
    Syms.emplace_back(s);
}

CStringA CQuoteRqstMsg::GetFirstSym() const
{
    // The position belongs to the message and moves even though the method is const, so only one
    // walk over the symbols can be under way at a time.
    m_symPos = 0;
    return GetNextSym();
}

CStringA CQuoteRqstMsg::GetNextSym() const
{
    // An empty string marks the end, and further calls keep returning it.
    return m_symPos < Syms.size() ? Syms[m_symPos++] : CStringA();
}

// ---------------------------------------------------------------------------
// CQuoteRplyMsg

namespace {

using QR = CQuoteRplyMsg;

// "25=n~", then the n records back to back; nothing follows them.
bool PutQuoteItems(const QR& m, CFieldWriter& w)
{
    // The same bit steers GetQuoteItems, so it must be set before encoding and must travel with
    // the message.
    const bool form2 = (m.SpecialInst & QR::Form2Items) != 0;
    w.Int(MsgTags::BeginListItem, m.Items.GetCount());
    // Room for 256 bytes a record, an estimate that saves growing the output step by step; longer
    // records still fit.
    w.Reserve(256 * static_cast<std::size_t>(m.Items.GetCount()));
    for (const auto& item : m.Items) {
        // Encoding may change the item itself: its price code can drop, and its tick word is
        // rebuilt.
        const int n = form2 ? item->QelEncode2(w.Out()) : item->QelEncode(w.Out());
        if (n < 0 || (!form2 && n > 255))
            return false; // a form 1 record its length byte cannot step over
    }
    return true;
}

// The records right behind "25=n~", in the form SpecialInst (as read so far)
// names; reading ends with the last of them.
bool GetQuoteItems(QR& m, CFieldCursor& in)
{
    // The smallest record passed along is 15 - 4 = 11 bytes for form 2 and 14 - 4 = 10 for form 1.
    // The 4 is mask C, which a record may lack; the results equal the least length that
    // CQuoteItem's Decode accepts.
    if (m.SpecialInst & QR::Form2Items)
        return ReadRecordList(m.Items, in, CQuoteItem::Form2Header - 4, QR::MaxItems,
                              [](CQuoteItem& q, const BYTE* p, const BYTE* end) { return q.QelDecode2(p, end); });
    return ReadRecordList(m.Items, in, CQuoteItem::Form1Header - 4, QR::MaxItems,
                          [](CQuoteItem& q, const BYTE* p, const BYTE* end) { return q.QelDecode(p, end); });
}

} // namespace

const CFieldTable& CQuoteRplyMsg::Fields()
{
    // The list row has to stay last, as nothing may follow the binary records, and SpecialInst has
    // to stand before it, because its value selects the record form while reading.
    static const CFieldTable table = {
        FieldInt(MsgTags::RqstId, &QR::RqstId),
        FieldChar(MsgTags::Market, &QR::Market),
        FieldInt(MsgTags::Level, &QR::Level).Default(1).Always(),
        FieldBool(MsgTags::Registering, &QR::Registering).Read(BoolRead::Exactly1),
        FieldBool(MsgTags::SnapQuote, &QR::SnapQuote).Read(BoolRead::Exactly1),
        FieldChar(MsgTags::TimeSalesType, &QR::TimeSalesType).Default('N').OmitWhen(0),
        FieldInt(MsgTags::RecordCnt, &QR::RecordCnt),
        FieldString(MsgTags::Time, &QR::Time),
        FieldChar(MsgTags::RqstType, &QR::RqstType),
        FieldInt(MsgTags::RqstFields, &QR::RqstFields),
        FieldString(MsgTags::CompanyName, &QR::CompanyName),
        FieldInt(MsgTags::AvgVolume, &QR::AvgVolume),
        FieldString(MsgTags::Underlying, &QR::Underlying),
        FieldInt(MsgTags::SpecialInst, &QR::SpecialInst),
        FieldInt(MsgTags::Registration, &QR::Registration).Default(2),
        FieldInt(MsgTags::SharesPerContract, &QR::SharesPerContract),
        FieldInt(MsgTags::RegFlags, &QR::RegFlags),
        FieldCustom<QR>(MsgTags::BeginListItem,
                        {PutQuoteItems, GetQuoteItems, +[](QR& m) { m.Items.RemoveAll(); }}),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CQuoteStatusMsg

const CFieldTable& CQuoteStatusMsg::Fields()
{
    // Both rows are marked Always, so a source that is down is reported by a false that is sent
    // and not by a missing field.
    static const CFieldTable table = {
        FieldString(MsgTags::QuoteId, &CQuoteStatusMsg::QuoteId).Always(),
        FieldBool(MsgTags::IsQuoteUp, &CQuoteStatusMsg::IsQuoteUp).Always().Read(BoolRead::Exactly1),
    };
    return table;
}

