#include "FrontEnd/Messages/FieldTable.h"

#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/Locale.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <iterator>
#include <utility>

namespace {

// Nesting of item lists inside items; tables nest only a level or two, so a
// deeper walk comes from a table that holds its own item type.
constexpr int MaxItemDepth = 8;

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// ---------------------------------------------------------------------------
// Numbers

namespace qel::fields {

namespace {

// The sign and the digits of a C integer text (white space first, digits up
// to the first other character); the magnitude stops growing past 2^33, far
// beyond every range it is cut to.
unsigned long long Magnitude(std::string_view v, bool& negative)
{
    std::size_t i = 0;
    while (i < v.size() && IsCSpace(v[i]))
        ++i;
    negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        negative = v[i++] == '-';
    unsigned long long acc = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        if (acc <= (1ULL << 33))
            acc = acc * 10 + static_cast<unsigned>(v[i] - '0');
    }
    return acc;
}

} // namespace

// The protocol's atoi and atof are the platform's locale-free ones.
int ParseInt(std::string_view v)
{
    return ::ParseInt(v);
}

unsigned ParseUInt(std::string_view v)
{
    bool negative;
    const unsigned long long acc = Magnitude(v, negative);
    if (acc > 0xFFFFFFFFULL)
        return 0xFFFFFFFFu;
    const unsigned u = static_cast<unsigned>(acc);
    return negative ? 0u - u : u;
}

double ParseDouble(std::string_view v)
{
    return ::ParseDouble(v);
}

std::uint32_t RoutingTagBit(int tag)
{
    // One bit each, in this order; a switch, as every routing field asks.
    switch (tag) {
    case MsgTags::Object: return 1u << 0;
    case MsgTags::SourceHostName: return 1u << 1;
    case MsgTags::SourceIp: return 1u << 2;
    case MsgTags::SourcePort: return 1u << 3;
    case MsgTags::SourceThreadId: return 1u << 4;
    case MsgTags::DestHostName: return 1u << 5;
    case MsgTags::DestIp: return 1u << 6;
    case MsgTags::DestPort: return 1u << 7;
    case MsgTags::DestThreadId: return 1u << 8;
    case MsgTags::EndOfRoutingInfo: return 1u << 9;
    case MsgTags::Compressed: return 1u << 10;
    case MsgTags::OrigBodyLen: return 1u << 11;
    case MsgTags::Binary: return 1u << 12;
    case MsgTags::Instrument: return 1u << 13;
    case MsgTags::DbsNo: return 1u << 14;
    case MsgTags::Encoding: return 1u << 15;
    case MsgTags::MsgVersion: return 1u << 16;
    case MsgTags::BaseFlags: return 1u << 17;
    default: return OtherTagsBit;
    }
}

void AppendInt(std::string& out, long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

namespace {

// "%.{digits}lg" of a value of 1e-4 to below 1e9, as printf writes it,
// without the full conversion: the value times the power of ten that leaves
// `digits` digits before the point, rounded to an integer, is the printed
// digits. 0 when that product falls on a half or the digits would round up
// to the next power of ten (the caller converts in full); else the
// characters written at `to`, at most digits + 6 ("-0.000" in front).
std::size_t ShortGeneral(char* to, double x, int digits)
{
    // Exact up to 1e22; the negative powers are the doubles nearest to
    // them, each above its power, so a value compares below one exactly
    // when it is below the power itself.
    static constexpr double Powers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                        1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19};
    constexpr int Zero = 4; // Powers[Zero + e] is 10^e
    const double a = x < 0 ? -x : x;
    // Below ten digits a value near 1e9 prints in the e form, and the
    // powers would not reach its scale: those go the full way.
    if (!(a >= 1e-4 && a < 1e9) || digits < 10 || digits > 15)
        return 0;
    // The decimal exponent e (10^e <= a < 10^(e+1)) from the binary one,
    // then set right by the powers.
    const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(a) >> 52) - 1023; // a is normal
    int e = (binary * 1233) >> 12; // floor(binary * log10(2)), near enough for these exponents
    if (e < -4)
        e = -4;
    if (e > 8)
        e = 8;
    if (a < Powers[Zero + e])
        --e;
    else if (e < 8 && a >= Powers[Zero + e + 1])
        ++e;
    if (e < -4 || a < Powers[Zero + e] || (e < 8 && a >= Powers[Zero + e + 1]))
        return 0;
    const int decimals = digits - 1 - e; // 1 to 18
    const double scaled = a * Powers[Zero + decimals]; // 10^(digits-1) <= scaled < 10^digits
    auto n = static_cast<std::uint64_t>(scaled);
    // The product is the double nearest the exact one, and every half
    // between two integers is a double below 2^50: the product lies on the
    // exact one's side of each half, or on the half itself. That case (a
    // tie, or near enough to one) goes to the full conversion.
    const double fraction = scaled - static_cast<double>(n); // exact
    if (fraction == 0.5)
        return 0;
    n += fraction > 0.5;
    const auto top = static_cast<std::uint64_t>(Powers[Zero + digits]);
    if (n >= top || n < top / 10)
        return 0;
    char text[24];
    std::to_chars(text, text + sizeof text, n); // exactly `digits` digits
    const int whole = e >= 0 ? e + 1 : 0;      // digits before the point
    int last = digits;
    while (last > whole && text[last - 1] == '0')
        --last;
    char* o = to;
    if (x < 0)
        *o++ = '-';
    if (whole > 0) {
        std::memcpy(o, text, static_cast<std::size_t>(whole));
        o += whole;
        if (last > whole) {
            *o++ = '.';
            std::memcpy(o, text + whole, static_cast<std::size_t>(last - whole));
            o += last - whole;
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int z = -1; z > e; --z)
            *o++ = '0';
        std::memcpy(o, text, static_cast<std::size_t>(last));
        o += last;
    }
    return static_cast<std::size_t>(o - to);
}

} // namespace

std::size_t FormatGeneral(char* to, std::size_t room, double v, int digits)
{
    if (room > static_cast<std::size_t>(digits) + 6)
        if (const std::size_t n = ShortGeneral(to, v, digits))
            return n;
    return FormatDouble(to, room, v, digits, 'g');
}

void AppendDouble(std::string& out, double v, Precision p)
{
    int digits = 10;
    char conversion = 'g';
    switch (p) {
    case Precision::G10: break;
    case Precision::G12: digits = 12; break;
    case Precision::G15: digits = 15; break;
    case Precision::F12: digits = 12; conversion = 'f'; break;
    case Precision::F4: digits = 4; conversion = 'f'; break;
    }
    // "%.12lf" of a large value runs to 309 digits before the point.
    char buf[400];
    const std::size_t n = conversion == 'g' ? FormatGeneral(buf, sizeof buf, v, digits)
                                            : FormatDouble(buf, v, digits, conversion);
    if (n == 0)
        out += '0';
    else
        out.append(buf, n);
}

} // namespace qel::fields

// ---------------------------------------------------------------------------
// Writer

using qel::fields::CTagEq;

void CFieldWriter::String(int tag, std::string_view v)
{
    String(CTagEq(tag), v);
}

namespace {

// Copies n bytes without a call for the short texts fields are made of
// (tags, numbers, most values): two overlapping moves of the widest size
// that fits.
inline void CopyShort(char* to, const char* from, std::size_t n)
{
    if (n >= 8) {
        if (n > 16) {
            std::memcpy(to, from, n);
            return;
        }
        std::uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// One field put together in place (`to`, the writer's room for it), or in a
// buffer of its own and then appended at once.
class CFieldText {
public:
    static constexpr std::size_t Room = 96;
    CFieldText(std::string_view tagEq, char* to) : m_base(to ? to : m_own), m_len(tagEq.size())
    {
        CopyShort(m_base, tagEq.data(), m_len);
    }
    void Add(std::string_view v)
    {
        CopyShort(m_base + m_len, v.data(), v.size());
        m_len += v.size();
    }
    void Add(char c) { m_base[m_len++] = c; }
    // Room for a number: its end is given back through Added.
    char* At() { return m_base + m_len; }
    char* Limit() { return m_base + Room - 1; }
    void Added(char* end) { m_len = static_cast<std::size_t>(end - m_base); }
    bool InPlace() const { return m_base != m_own; }
    const char* Text() const { return m_base; }
    std::size_t Length() const { return m_len; }

private:
    char m_own[Room];
    char* m_base;
    std::size_t m_len;
};

// Room for "tag=" (at most 16 characters) and "~" around a value.
constexpr std::size_t FieldFrame = 17;

} // namespace

char* CFieldWriter::Open(std::size_t n)
{
    // A room of a few fields at a time: what it is filled with before the
    // fields go in costs by its size.
    constexpr std::size_t Chunk = 512;
    Close();
    const std::size_t written = m_out.size();
    const std::size_t room = n > Chunk ? n : Chunk;
    if (m_out.capacity() - written < room)
        m_out.reserve(written + room);
    m_out.resize(written + room);
    m_at = m_out.data() + written;
    m_end = m_at + room;
    return m_at;
}

template <class Text> void CFieldWriter::Put(const Text& f)
{
    if (f.InPlace()) {
        m_at += f.Length();
        return;
    }
    Close();
    m_out.append(f.Text(), f.Length());
}

namespace {

// A value of 1 to 16 characters as two overlapping words (the first and
// last eight bytes; four and four, or three single bytes padded with a
// harmless one, for a shorter value), loaded once both to test and to copy.
struct ShortWords {
    std::uint64_t a;
    std::uint64_t b;
};

inline ShortWords WordsOf(const char* p, std::size_t n)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    std::uint64_t a;
    std::uint64_t b;
    if (n >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t x, y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        a = b = x | (static_cast<std::uint64_t>(y) << 32);
    } else {
        a = b = (ones * 'A' & ~0xFFFFFFULL) | static_cast<unsigned char>(p[0])
                | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8)
                | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
    }
    return {a, b};
}

// The byte test of FindValueEnd (ValueEndBits) over both words.
inline bool SafeWords(const ShortWords& w)
{
    return (qel::fields::ValueEndBits(w.a) | qel::fields::ValueEndBits(w.b)) == 0;
}

// The n characters WordsOf loaded, stored at `to` as CopyShort would.
inline void PutWords(char* to, std::size_t n, const ShortWords& w)
{
    if (n >= 8) {
        std::memcpy(to, &w.a, 8);
        std::memcpy(to + n - 8, &w.b, 8);
    } else if (n >= 4) {
        const auto x = static_cast<std::uint32_t>(w.a);
        const auto y = static_cast<std::uint32_t>(w.a >> 32);
        std::memcpy(to, &x, 4);
        std::memcpy(to + n - 4, &y, 4);
    } else {
        to[0] = static_cast<char>(w.a);
        to[n / 2] = static_cast<char>(w.a >> 8);
        to[n - 1] = static_cast<char>(w.a >> 16);
    }
}

// IsSafeValue without a loop for the short values most fields hold.
inline bool SafeValue(std::string_view v)
{
    if constexpr (std::endian::native != std::endian::little)
        return qel::fields::IsSafeValue(v);
    if (v.size() > 16)
        return qel::fields::IsSafeValue(v);
    return v.empty() || SafeWords(WordsOf(v.data(), v.size()));
}

// A value copied to `to` when it is safe (SafeValue), its bytes read once for
// both; false, with `to` left to be written over, when it is not.
inline bool CopySafeValue(char* to, std::string_view v)
{
    const std::size_t n = v.size();
    if (std::endian::native != std::endian::little || n > 16) {
        if (!qel::fields::IsSafeValue(v))
            return false;
        CopyShort(to, v.data(), n);
        return true;
    }
    if (n == 0)
        return true;
    const ShortWords w = WordsOf(v.data(), n);
    if (!SafeWords(w))
        return false;
    PutWords(to, n, w);
    return true;
}

} // namespace

void CFieldWriter::String(std::string_view tagEq, std::string_view v)
{
    if (!SafeValue(v)) {
        m_ok = false;
        return;
    }
    if (tagEq.size() + v.size() + 1 <= CFieldText::Room) {
        CFieldText f(tagEq, Room(tagEq.size() + v.size() + 1));
        f.Add(v);
        f.Add('~');
        Put(f);
        return;
    }
    Close();
    m_out.append(tagEq);
    m_out.append(v);
    m_out += '~';
}

void CFieldWriter::Literal(std::string_view text)
{
    if (char* to = Room(text.size())) {
        CopyShort(to, text.data(), text.size());
        m_at += text.size();
        return;
    }
    Close();
    m_out.append(text);
}

void CFieldWriter::Int(int tag, long long v)
{
    Int(CTagEq(tag), v);
}

void CFieldWriter::Int(std::string_view tagEq, long long v)
{
    // A 64-bit number takes at most 20 characters.
    static_assert(FieldFrame + 20 <= CFieldText::Room);
    if (tagEq.size() > 16) {
        Close();
        m_out.append(tagEq);
        qel::fields::AppendInt(m_out, v);
        m_out += '~';
        return;
    }
    CFieldText f(tagEq, Room(CFieldText::Room));
    // Most numbers fit 32 bits, whose digits come quicker than a 64-bit number's.
    if (v >= INT_MIN && v <= INT_MAX)
        f.Added(std::to_chars(f.At(), f.Limit(), static_cast<int>(v)).ptr);
    else
        f.Added(std::to_chars(f.At(), f.Limit(), v).ptr);
    f.Add('~');
    Put(f);
}

void CFieldWriter::UInt(int tag, unsigned long long v)
{
    UInt(CTagEq(tag), v);
}

void CFieldWriter::UInt(std::string_view tagEq, unsigned long long v)
{
    Int(tagEq, static_cast<long long>(v & 0xFFFFFFFFULL));
}

void CFieldWriter::Char(int tag, char c)
{
    Char(CTagEq(tag), c);
}

void CFieldWriter::Char(std::string_view tagEq, char c)
{
    if (c == '~' || c == '\0') {
        m_ok = false;
        return;
    }
    if (tagEq.size() > 16) {
        Close();
        m_out.append(tagEq);
        m_out += c;
        m_out += '~';
        return;
    }
    CFieldText f(tagEq, Room(tagEq.size() + 2));
    f.Add(c);
    f.Add('~');
    Put(f);
}

void CFieldWriter::Double(int tag, double v, Precision p, bool epsilon)
{
    Double(CTagEq(tag), v, p, epsilon);
}

void CFieldWriter::Double(std::string_view tagEq, double v, Precision p, bool epsilon)
{
    const double x = epsilon && v != 0 ? v + 0.000000000000001 : v;
    // "%.15lg" and the other g forms take at most 24 characters; the f forms
    // of a large value far more, written as they always were.
    if (tagEq.size() <= 16 && (p == Precision::G10 || p == Precision::G12 || p == Precision::G15)) {
        CFieldText f(tagEq, Room(CFieldText::Room));
        const int digits = p == Precision::G10 ? 10 : p == Precision::G12 ? 12 : 15;
        const std::size_t n = qel::fields::FormatGeneral(f.At(), static_cast<std::size_t>(f.Limit() - f.At()), x, digits);
        if (n == 0)
            f.Add('0');
        else
            f.Added(f.At() + n);
        f.Add('~');
        Put(f);
        return;
    }
    Close();
    m_out.append(tagEq);
    qel::fields::AppendDouble(m_out, x, p);
    m_out += '~';
}

// ---------------------------------------------------------------------------
// Cursor

namespace {

// One "tag=value~" field at p (see CFieldCursor::Parse); inline, as the
// cursor calls it once a field.
inline int ParseField(const char* p, const char* end, int limit, int& tag, std::string_view& value, bool allowEmpty)
{
    if (!p || p >= end || *p == '\0')
        return 0;
    const char* q = p;
    int t = 0;
    int digits = 0;
    while (q < end && *q != '=') {
        const char c = *q;
        if (c < '0' || c > '9' || ++digits > 6)
            return -1;
        t = t * 10 + (c - '0');
        ++q;
    }
    if (q >= end || digits == 0)
        return -1;
    const char* v = ++q;
    // The "~" must come within limit + 1 characters: a longer value, or the
    // end of the text first, is malformed; so is a zero byte before it.
    const std::size_t room = static_cast<std::size_t>(end - v);
    const std::size_t scan = room < static_cast<std::size_t>(limit) + 1 ? room : static_cast<std::size_t>(limit) + 1;
    const char* stop = v + scan;
    const char* tilde = qel::fields::FindValueEnd(v, stop);
    if (tilde == stop || *tilde != '~' || (tilde == v && !allowEmpty))
        return -1;
    tag = t;
    value = std::string_view(v, static_cast<std::size_t>(tilde - v));
    return static_cast<int>(tilde + 1 - p);
}

} // namespace

int CFieldCursor::Parse(const char* p, const char* end, int limit, int& tag, std::string_view& value,
                        bool allowEmpty)
{
    return ParseField(p, end, limit, tag, value, allowEmpty);
}

int CFieldCursor::Next()
{
    return Step();
}

inline int CFieldCursor::Step()
{
    if (m_stopped)
        return 0;
    for (;;) {
        const int n = ParseField(m_pos, m_end, m_limit, m_tag, m_value, m_skipEmpty);
        if (n <= 0)
            return n;
        m_pos += n;
        if (!m_value.empty())
            return 1;
    }
}

// ---------------------------------------------------------------------------
// Table

CFieldTable::CFieldTable(std::initializer_list<CFieldDef> rows) : m_rows(rows)
{
    Build();
}

CFieldTable::CFieldTable(std::vector<CFieldDef> rows) : m_rows(std::move(rows))
{
    Build();
}

void CFieldTable::Build()
{
    int maxTag = 0;
    for (const CFieldDef& d : m_rows) {
        if (!m_classId)
            m_classId = d.classId;
        if (d.classId != m_classId)
            throw std::logic_error("field table mixes rows of different classes");
        if (d.kind == FieldKind::Items) {
            m_items = true;
            m_unbracketed |= !d.bracketed;
            if (d.bracketed && !IsBeginTag(d.beginTag))
                m_beginTags.push_back(d.beginTag);
            continue;
        }
        if (d.decode && d.tag > maxTag)
            maxTag = d.tag;
    }
    if (maxTag > 65535)
        throw std::logic_error("field table tag out of range");
    for (int t : m_beginTags)
        if (t > maxTag && t <= 65535)
            maxTag = t;
    for (CFieldDef& d : m_rows) {
        char* p = d.tagText;
        const auto r = std::to_chars(p, p + sizeof d.tagText - 1, d.tag);
        if (r.ec != std::errc())
            throw std::logic_error("field table tag out of range");
        *r.ptr = '=';
        d.tagTextLen = static_cast<std::uint8_t>(r.ptr + 1 - p);
    }
    if (m_rows.size() > 65535)
        throw std::logic_error("field table too long");
    m_decodeOps.assign(static_cast<std::size_t>(maxTag) + 1, DecodeOp{0, 0, DecodeForm::Row});
    for (int t : m_beginTags)
        if (t >= 0 && t <= maxTag)
            m_decodeOps[static_cast<std::size_t>(t)].begin = true;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CFieldDef& d = m_rows[i];
        if (d.kind == FieldKind::Items || !d.decode || d.tag <= 0)
            continue;
        DecodeOp& op = m_decodeOps[static_cast<std::size_t>(d.tag)];
        if (op.row)
            throw std::logic_error("field table reads a tag twice");
        op.row = static_cast<std::uint16_t>(i + 1);
        if (d.offset >= 0) {
            using qel::fields::Storage;
            if (d.kind == FieldKind::String && d.storage == Storage::String)
                op.form = DecodeForm::String;
            else if (d.kind == FieldKind::Int && (d.storage == Storage::I32 || d.storage == Storage::U32))
                op.form = DecodeForm::Int32;
            else if (d.kind == FieldKind::Char && (d.storage == Storage::U8 || d.storage == Storage::I8))
                op.form = DecodeForm::Char8;
            if (op.form != DecodeForm::Row)
                op.offset = d.offset;
        }
    }
    m_routingTagsRead = m_unbracketed ? ~0u : qel::fields::OtherTagsBit;
    for (const CFieldDef& d : m_rows) {
        const int tag = d.kind == FieldKind::Items ? d.beginTag : d.tag;
        if (d.decode && tag > 0)
            m_routingTagsRead |= qel::fields::RoutingTagBit(tag) & ~qel::fields::OtherTagsBit;
    }
    m_readsHeaderTags = Find(MsgTags::MsgBodyLen) || Find(MsgTags::MsgType) || IsBeginTag(MsgTags::MsgBodyLen)
                        || IsBeginTag(MsgTags::MsgType) || m_unbracketed;
    BuildPrograms();
}

namespace {

using qel::fields::Storage;

int WidthOf(Storage s)
{
    switch (s) {
    case Storage::I8:
    case Storage::U8:
    case Storage::Bool: return 1;
    case Storage::I16:
    case Storage::U16: return 2;
    case Storage::I32:
    case Storage::U32:
    case Storage::F32: return 4;
    case Storage::I64:
    case Storage::U64:
    case Storage::F64: return 8;
    case Storage::None:
    case Storage::String: return 0;
    }
    return 0;
}

// The member's value as the row's accessors give it: integers widened (a
// character as 0..255), booleans 0 or 1.
// A scalar member's value at `p` as a number, by its storage; false for a
// storage that is not a number.
inline bool LoadIntAt(Storage s, const char* p, long long& value)
{
    switch (s) {
    case Storage::I8: { std::int8_t v; std::memcpy(&v, p, 1); value = v; return true; }
    case Storage::U8: { std::uint8_t v; std::memcpy(&v, p, 1); value = v; return true; }
    case Storage::Bool: { bool v; std::memcpy(&v, p, 1); value = v ? 1 : 0; return true; }
    case Storage::I16: { std::int16_t v; std::memcpy(&v, p, 2); value = v; return true; }
    case Storage::U16: { std::uint16_t v; std::memcpy(&v, p, 2); value = v; return true; }
    case Storage::I32: { std::int32_t v; std::memcpy(&v, p, 4); value = v; return true; }
    case Storage::U32: { std::uint32_t v; std::memcpy(&v, p, 4); value = v; return true; }
    case Storage::I64: { std::int64_t v; std::memcpy(&v, p, 8); value = v; return true; }
    case Storage::U64: { std::uint64_t v; std::memcpy(&v, p, 8); value = static_cast<long long>(v); return true; }
    default: return false;
    }
}

long long LoadInt(const CFieldDef& d, const void* obj)
{
    long long value;
    if (LoadIntAt(d.storage, static_cast<const char*>(obj) + d.offset, value))
        return value;
    return d.access.getInt(d.member, obj);
}

void StoreInt(const CFieldDef& d, void* obj, long long v)
{
    if (!qel::fields::StoreIntAt(d.storage, static_cast<char*>(obj) + d.offset, v))
        d.access.setInt(d.member, obj, v);
}

double LoadDouble(const CFieldDef& d, const void* obj)
{
    const char* p = static_cast<const char*>(obj) + d.offset;
    if (d.storage == Storage::F64) {
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }
    if (d.storage == Storage::F32) {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    return d.access.getDouble(d.member, obj);
}

void StoreDouble(const CFieldDef& d, void* obj, double v)
{
    if (!qel::fields::StoreDoubleAt(d.storage, static_cast<char*>(obj) + d.offset, v))
        d.access.setDouble(d.member, obj, v);
}

CStringA& StringOf(const CFieldDef& d, void* obj)
{
    if (d.storage == Storage::String)
        return *reinterpret_cast<CStringA*>(static_cast<char*>(obj) + d.offset);
    return *d.access.str(d.member, obj);
}

bool IsScalarKind(FieldKind k)
{
    return k == FieldKind::Int || k == FieldKind::UInt || k == FieldKind::Char || k == FieldKind::Bool ||
           k == FieldKind::Double;
}

} // namespace

namespace {

// Where in a CStringA its length is kept as a size_t of its own, found by
// looking at strings of known lengths; -1 when no such word is found.
int LengthWordOffset()
{
    static const int at = [] {
        static_assert(sizeof(std::size_t) == 8);
        const CStringA a("abcde"), b("abcdefghijklmnopqrstuvwxyz0123456789"), e;
        for (std::size_t o = 0; o + 8 <= sizeof(CStringA); o += alignof(std::size_t)) {
            std::size_t x, y, z;
            std::memcpy(&x, reinterpret_cast<const char*>(&a) + o, 8);
            std::memcpy(&y, reinterpret_cast<const char*>(&b) + o, 8);
            std::memcpy(&z, reinterpret_cast<const char*>(&e) + o, 8);
            if (x == 5 && y == 36 && z == 0)
                return static_cast<int>(o);
        }
        return -1;
    }();
    return at;
}

// The probe of a row: only rules that are "left out when equal to one
// value" get one; the others (Always, OmitNegative, AlsoOmitZero, lists,
// items, custom rows) go to the row every time.
CFieldTable::EncodeStep StepOf(const CFieldDef& d, std::uint16_t row)
{
    static_assert(std::endian::native == std::endian::little, "probes read members as little-endian words");
    CFieldTable::EncodeStep step{0, row, false, 0, 1};
    if (d.offset < 0 || d.omit != Omit::WhenDefault || d.omitZeroToo)
        return step;
    unsigned char bytes[8] = {};
    std::uint64_t mask = 0;
    switch (d.kind) {
    case FieldKind::String:
        if (d.storage == Storage::String && !d.omitString) {
            // Empty is a length of 0: a word of the string, where the
            // library keeps it; else the string is asked.
            if (const int at = LengthWordOffset(); at >= 0) {
                step.offset = d.offset + at;
                step.mask = ~0ULL;
                step.omitted = 0;
            } else {
                step.offset = d.offset;
                step.emptyString = true;
                step.mask = ~0ULL;
            }
        }
        return step;
    case FieldKind::Int:
    case FieldKind::UInt:
    case FieldKind::Char:
    case FieldKind::Bool: {
        const int width = WidthOf(d.storage);
        // The member's bytes equal those of the omitted value exactly when
        // the value read from them does: an integer or bool holds each value
        // in one pattern. A value the member cannot hold is never omitted,
        // so such a row keeps the full test.
        if (width == 0 || !qel::fields::StoreIntAt(d.storage, bytes, d.omitInt))
            return step;
        CFieldDef probe = d;
        probe.offset = 0;
        const long long want = d.kind == FieldKind::Bool ? (d.omitInt ? 1 : 0) : d.omitInt;
        if (LoadInt(probe, bytes) != want || (d.kind == FieldKind::Bool && d.omitInt != 0 && d.omitInt != 1))
            return step;
        mask = width == 8 ? ~0ULL : (1ULL << (8 * width)) - 1;
        break;
    }
    case FieldKind::Double:
        if (d.storage != Storage::F64 || std::isnan(d.omitDouble))
            return step;
        std::memcpy(bytes, &d.omitDouble, 8);
        // == of doubles: 0 and -0 are both left out, the sign bit aside.
        mask = d.omitDouble == 0 ? 0x7FFFFFFFFFFFFFFFULL : ~0ULL;
        if (d.omitDouble == 0)
            std::memset(bytes, 0, 8);
        break;
    default: return step;
    }
    if (d.classSize < 8)
        return step;
    // An eight-byte window inside the object that holds the member.
    const std::uint32_t start = static_cast<std::uint32_t>(d.offset) + 8 <= d.classSize
                                    ? static_cast<std::uint32_t>(d.offset)
                                    : d.classSize - 8;
    const unsigned shift = 8 * (static_cast<std::uint32_t>(d.offset) - start);
    std::uint64_t omitted;
    std::memcpy(&omitted, bytes, 8);
    step.offset = static_cast<std::int32_t>(start);
    step.mask = mask << shift;
    step.omitted = (omitted & mask) << shift;
    return step;
}

// A row whose probe decides it (left out exactly when the member holds the
// omitted value) is written from its op; the others follow their rules.
CFieldTable::EncodeOp OpOf(const CFieldDef& d, const CFieldTable::EncodeStep& step)
{
    CFieldTable::EncodeOp op{};
    op.offset = d.offset;
    op.kind = d.kind;
    op.storage = d.storage;
    op.precision = d.precision;
    op.epsilon = d.epsilon;
    op.signedText = d.signedText;
    op.tagLen = d.tagTextLen;
    static_assert(sizeof op.tag == sizeof d.tagText);
    std::memcpy(op.tag, d.tagText, sizeof op.tag);
    const bool decided = step.mask != 0 && !step.emptyString && d.offset >= 0;
    switch (d.kind) {
    case FieldKind::String: op.direct = decided && d.storage == Storage::String; break;
    case FieldKind::Int:
    case FieldKind::UInt:
    case FieldKind::Char:
    case FieldKind::Bool: op.direct = decided && WidthOf(d.storage) > 0; break;
    case FieldKind::Double: op.direct = decided && (d.storage == Storage::F64 || d.storage == Storage::F32); break;
    default: op.direct = false; break;
    }
    using Form = CFieldTable::DirectForm;
    const bool word = d.storage == Storage::I32 || d.storage == Storage::U32;
    const bool byte = d.storage == Storage::I8 || d.storage == Storage::U8;
    op.form = !op.direct                                                           ? Form::Other
              : d.kind == FieldKind::String                                        ? Form::String
              : (d.kind == FieldKind::Int || (d.kind == FieldKind::UInt && d.signedText)) && word ? Form::Int32
              : d.kind == FieldKind::UInt && word                                  ? Form::UInt32
              : d.kind == FieldKind::Char && byte                                  ? Form::Char8
              : d.kind == FieldKind::Bool && d.storage == Storage::Bool            ? Form::Bool8
                                                                                   : Form::Other;
    return op;
}

} // namespace

void CFieldTable::BuildPrograms()
{
    m_wordProbes = true;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].encode) {
            m_encodeRows.push_back(static_cast<std::uint16_t>(i));
            m_encodeSteps.push_back(StepOf(m_rows[i], static_cast<std::uint16_t>(i)));
            m_encodeOps.push_back(OpOf(m_rows[i], m_encodeSteps.back()));
            m_wordProbes = m_wordProbes && !m_encodeSteps.back().emptyString && m_rows[i].classSize >= 8;
        }
    // A step whose omitted value is zero bits is a zero test; any other is
    // a fixup, whose zero test reads the word at offset 0 under mask 0.
    for (std::size_t k = 0; k < m_encodeSteps.size(); ++k) {
        const EncodeStep& step = m_encodeSteps[k];
        const bool zero = step.mask != 0 && step.omitted == 0 && !step.emptyString;
        m_zeroProbes.push_back(zero ? ZeroProbe{step.offset, step.mask} : ZeroProbe{0, 0});
        if (!zero)
            m_probeFixups.push_back(static_cast<std::uint16_t>(k));
    }
    // On to a multiple of 16 with probes that always say "left out": the
    // encoder tests more than 48 in four runs of 16.
    while (m_zeroProbes.size() % 16 != 0)
        m_zeroProbes.push_back(ZeroProbe{0, 0});

    // The image holds each scalar's default at its offset, later rows over
    // earlier ones as the row-by-row reset left them; adjacent members make
    // one run.
    std::vector<bool> covered;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CFieldDef& d = m_rows[i];
        const int width = WidthOf(d.storage);
        if (d.kind == FieldKind::String && d.storage == Storage::String && !d.initString) {
            m_emptyStrings.push_back(d.offset);
            continue;
        }
        if (!IsScalarKind(d.kind) || d.offset < 0 || width == 0) {
            m_resetOthers.push_back(static_cast<std::uint16_t>(i));
            continue;
        }
        const std::size_t end = static_cast<std::size_t>(d.offset) + static_cast<std::size_t>(width);
        if (m_image.size() < end) {
            m_image.resize(end, 0);
            covered.resize(end, false);
        }
        if (d.kind == FieldKind::Double)
            StoreDouble(d, m_image.data(), d.initDouble);
        else
            StoreInt(d, m_image.data(), d.initInt);
        for (std::size_t b = static_cast<std::size_t>(d.offset); b < end; ++b)
            covered[b] = true;
    }
    for (std::size_t b = 0; b < covered.size();) {
        if (!covered[b]) {
            ++b;
            continue;
        }
        const std::size_t start = b;
        while (b < covered.size() && covered[b])
            ++b;
        m_resetRuns.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(b - start)});
    }
}

namespace {

// A run of the image copied over the object. Most runs are one member or a
// few: those of 4 to 32 bytes go as two words that overlap, not as a call.
inline void CopyRun(char* to, const char* from, std::size_t n)
{
    const auto pair = [&](auto word) {
        constexpr std::size_t w = sizeof word;
        decltype(word) head, tail;
        std::memcpy(&head, from, w);
        std::memcpy(&tail, from + n - w, w);
        std::memcpy(to, &head, w);
        std::memcpy(to + n - w, &tail, w);
    };
    struct Wide {
        std::uint64_t lo, hi;
    };
    if (n >= 8 && n <= 16)
        pair(std::uint64_t{});
    else if (n >= 4 && n < 8)
        pair(std::uint32_t{});
    else if (n > 16 && n <= 32)
        pair(Wide{});
    else
        std::memcpy(to, from, n);
}

} // namespace

void CFieldTable::Reset(void* obj) const
{
    char* base = static_cast<char*>(obj);
    const char* image = reinterpret_cast<const char*>(m_image.data());
    for (const ResetRun& r : m_resetRuns)
        CopyRun(base + r.offset, image + r.offset, static_cast<std::size_t>(r.length));
    for (std::int32_t offset : m_emptyStrings)
        reinterpret_cast<CStringA*>(base + offset)->Empty();
    for (std::uint16_t i : m_resetOthers) {
        const CFieldDef& d = m_rows[i];
        switch (d.kind) {
        case FieldKind::String:
            if (d.initString)
                StringOf(d, obj) = d.initString;
            else
                StringOf(d, obj).Empty();
            break;
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Char:
        case FieldKind::Bool: d.access.setInt(d.member, obj, d.initInt); break;
        case FieldKind::Double: d.access.setDouble(d.member, obj, d.initDouble); break;
        case FieldKind::IntList:
        case FieldKind::StringList:
        case FieldKind::Items: d.access.clearList(d.member, obj); break;
        case FieldKind::Custom:
            if (d.customReset)
                d.customReset(d, obj);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Codec

namespace qel::fields {

void WrongClass(const CFieldTable&)
{
    throw std::logic_error("field table used on an object of another class");
}

namespace {

bool Omitted(const CFieldDef& d, long long v)
{
    if (d.omitZeroToo && v == 0 && d.omit != Omit::Never)
        return true;
    switch (d.omit) {
    case Omit::WhenDefault: return v == d.omitInt;
    case Omit::Never: return false;
    case Omit::WhenNegative: return v < 0;
    case Omit::WhenNotPositive: return v <= 0;
    }
    return false;
}

bool EncodeItems(const CFieldDef& d, const void* obj, CFieldWriter& w, int itemReserve)
{
    const int n = d.access.count(d.member, obj);
    if (n <= 0)
        return w.Ok(); // an empty list (most are) does not ask for its items' table
    if (itemReserve > 0)
        w.Reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(itemReserve));
    const CFieldTable& items = d.access.itemTable();
    for (int i = 0; i < n; ++i) {
        if (d.bracketed)
            w.Int(d.beginTag, d.listType);
        if (!EncodeRows(items, d.access.itemAt(d.member, obj, i), w, 0))
            return false;
        if (d.bracketed)
            w.Int(d.endTag, d.listType);
    }
    return w.Ok();
}

} // namespace

namespace {

// One writable row by its own rules; false when a value was refused.
bool EncodeRow(const CFieldDef& d, const void* obj, CFieldWriter& w, int itemReserve)
{
    void* mobj = const_cast<void*>(obj); // the string accessor is shared with the decoder
    const std::string_view tagEq(d.tagText, d.tagTextLen);
    switch (d.kind) {
    case FieldKind::String: {
        const CStringA& s = StringOf(d, mobj);
        if (d.omit != Omit::Never &&
            (s.Std() == (d.omitString ? d.omitString : "") || (d.omitZeroToo && s.IsEmpty())))
            break;
        w.String(tagEq, s.Std());
        break;
    }
    case FieldKind::Int: {
        const long long v = LoadInt(d, obj);
        if (!Omitted(d, v))
            w.Int(tagEq, static_cast<int>(v));
        break;
    }
    case FieldKind::UInt: {
        const long long v = LoadInt(d, obj);
        if (Omitted(d, v))
            break;
        if (d.signedText)
            w.Int(tagEq, static_cast<int>(static_cast<unsigned>(v)));
        else
            w.UInt(tagEq, static_cast<unsigned>(v));
        break;
    }
    case FieldKind::Char: {
        const long long v = LoadInt(d, obj);
        if (!Omitted(d, v))
            w.Char(tagEq, static_cast<char>(v));
        break;
    }
    case FieldKind::Bool: {
        const long long v = LoadInt(d, obj) ? 1 : 0;
        if (!Omitted(d, v))
            w.Char(tagEq, v ? '1' : '0');
        break;
    }
    case FieldKind::Double: {
        const double v = LoadDouble(d, obj);
        const bool omitted = d.omit == Omit::WhenDefault       ? v == d.omitDouble || (d.omitZeroToo && v == 0)
                             : d.omit == Omit::WhenNegative    ? v < 0 || (d.omitZeroToo && v == 0)
                             : d.omit == Omit::WhenNotPositive ? v <= 0
                                                               : false;
        if (!omitted)
            w.Double(tagEq, v, d.precision, d.epsilon);
        break;
    }
    case FieldKind::IntList: {
        const int n = d.access.count(d.member, obj);
        for (int i = 0; i < n; ++i)
            w.Int(tagEq, static_cast<int>(d.access.intAt(d.member, obj, i)));
        break;
    }
    case FieldKind::StringList: {
        const int n = d.access.count(d.member, obj);
        for (int i = 0; i < n; ++i) {
            const CStringA& s = *d.access.strAt(d.member, obj, i);
            if (d.omit == Omit::Never || !s.IsEmpty())
                w.String(tagEq, s.Std());
        }
        break;
    }
    case FieldKind::Items:
        if (!EncodeItems(d, obj, w, itemReserve))
            return false;
        break;
    case FieldKind::Custom:
        if (d.customEncode && !d.customEncode(d, obj, w))
            w.Fail();
        break;
    }
    return w.Ok();
}

} // namespace

// A row of the common forms written straight into the writer's room, as
// WriteDirect would write it: false when it is not written here (no room in
// place, a long string or a value the writer refuses), and WriteDirect then
// writes it.
struct DirectWrite {
    // The most a row written here takes: the tag's eight characters, a
    // value of up to 55 and "~".
    static constexpr std::ptrdiff_t Most = 64;

    static bool Try(const CFieldTable::EncodeOp& op, const char* p, CFieldWriter& w)
    {
        using Form = CFieldTable::DirectForm;
        char* at = w.m_at;
        if (w.m_end - at < Most) // also when nothing is in place (both null)
            return false;
        std::memcpy(at, op.tag, 8);
        char* v = at + op.tagLen;
        switch (op.form) {
        case Form::String: {
            const std::string& s = reinterpret_cast<const CStringA*>(p)->Std();
            const std::size_t n = s.size();
            if (n > static_cast<std::size_t>(Most) - 9 || !CopySafeValue(v, s))
                return false;
            v += n;
            break;
        }
        case Form::Int32: {
            std::int32_t x;
            std::memcpy(&x, p, 4);
            v = std::to_chars(v, v + 11, x).ptr;
            break;
        }
        case Form::UInt32: {
            std::uint32_t x;
            std::memcpy(&x, p, 4);
            v = std::to_chars(v, v + 10, x).ptr;
            break;
        }
        case Form::Char8:
            if (*p == '~' || *p == '\0')
                return false;
            *v++ = *p;
            break;
        case Form::Bool8: *v++ = *p ? '1' : '0'; break;
        case Form::Other: return false;
        }
        *v++ = '~';
        w.m_at = v;
        return true;
    }
};

namespace {

// A row its probe has said is written (EncodeOp::direct), as EncodeRow
// would write it; the writer's calls are made inline.
[[gnu::flatten]] bool WriteDirect(const CFieldTable::EncodeOp& op, const char* base, CFieldWriter& w)
{
    const std::string_view tagEq(op.tag, op.tagLen);
    const char* p = base + op.offset;
    switch (op.kind) {
    case FieldKind::String: w.String(tagEq, reinterpret_cast<const CStringA*>(p)->Std()); break;
    case FieldKind::Double: {
        double v;
        if (op.storage == Storage::F64) {
            std::memcpy(&v, p, 8);
        } else {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
        }
        w.Double(tagEq, v, op.precision, op.epsilon);
        break;
    }
    default: {
        long long v = 0;
        LoadIntAt(op.storage, p, v);
        if (op.kind == FieldKind::Int)
            w.Int(tagEq, static_cast<int>(v));
        else if (op.kind == FieldKind::UInt && op.signedText)
            w.Int(tagEq, static_cast<int>(static_cast<unsigned>(v)));
        else if (op.kind == FieldKind::UInt)
            w.UInt(tagEq, static_cast<unsigned>(v));
        else if (op.kind == FieldKind::Char)
            w.Char(tagEq, static_cast<char>(v));
        else
            w.Char(tagEq, v ? '1' : '0');
        break;
    }
    }
    return w.Ok();
}

} // namespace

bool EncodeRows(const CFieldTable& table, const void* obj, CFieldWriter& w, int itemReserve)
{
    const char* base = static_cast<const char*>(obj);
    const CFieldDef* rows = table.Rows().data();
    const std::vector<CFieldTable::EncodeStep>& steps = table.EncodeSteps();
    const CFieldTable::EncodeOp* ops = table.EncodeOps().data();
    const CFieldTable::ZeroProbe* zeroProbes = table.ZeroProbes().data();
    const std::uint16_t* fixup = table.ProbeFixups().data();
    const std::uint16_t* fixupEnd = fixup + table.ProbeFixups().size();
    // Sixty-four probes at a time make a word of the rows to write, without a
    // branch per row; then only those rows are visited, in wire order.
    for (std::size_t first = 0; first < steps.size(); first += 64) {
        const std::size_t n = steps.size() - first < 64 ? steps.size() - first : 64;
        std::uint64_t write = 0;
        if (table.WordProbes()) {
            // Last row first, each bit shifted in below the ones before: a
            // shift by one a row, not by a count: the probe's offset and
            // mask and the member's word loaded, and three operations.
            const CFieldTable::ZeroProbe* probe = zeroProbes + first;
            const auto shiftIn = [base](std::uint64_t& bits, const CFieldTable::ZeroProbe& z) {
                std::uint64_t v;
                std::memcpy(&v, base + z.offset, 8);
                v &= z.mask;
#if defined(__x86_64__) && defined(__GNUC__)
                // The carry of 0 - v is the bit (v is not zero), added in
                // below the others: two operations.
                asm("neg %[v]\n\tadc %[bits], %[bits]" : [bits] "+r"(bits), [v] "+r"(v) : : "cc");
#else
                bits = (bits << 1) | static_cast<std::uint64_t>(v != 0);
#endif
            };
            if (n > 48) {
                // Four runs of sixteen probes side by side (the probes run on
                // to a multiple of 16, the last ones always "left out"): each
                // run's bits come in one after the other, the runs' at once,
                // so that no bit waits for the 63 before it.
                std::uint64_t runs[4] = {0, 0, 0, 0};
                for (std::size_t k = 16; k > 0; --k) {
                    shiftIn(runs[0], probe[k - 1]);
                    shiftIn(runs[1], probe[16 + k - 1]);
                    shiftIn(runs[2], probe[32 + k - 1]);
                    shiftIn(runs[3], probe[48 + k - 1]);
                }
                write = runs[0] | runs[1] << 16 | runs[2] << 32 | runs[3] << 48;
            } else {
                std::size_t k = n;
                for (; k % 4 != 0; --k)
                    shiftIn(write, probe[k - 1]);
                for (; k > 0; k -= 4) {
                    shiftIn(write, probe[k - 1]);
                    shiftIn(write, probe[k - 2]);
                    shiftIn(write, probe[k - 3]);
                    shiftIn(write, probe[k - 4]);
                }
            }
            // The rows a zero test does not decide.
            for (; fixup != fixupEnd && *fixup < first + n; ++fixup) {
                const CFieldTable::EncodeStep& s = steps[*fixup];
                std::uint64_t v;
                std::memcpy(&v, base + s.offset, 8);
                const std::uint64_t bit = std::uint64_t{1} << (*fixup - first);
                write = (v & s.mask) != s.omitted ? write | bit : write & ~bit;
            }
        }
        for (std::size_t k = 0; k < n && !table.WordProbes(); ++k) {
            const CFieldTable::EncodeStep& step = steps[first + k];
            bool omitted;
            if (step.mask == 0) {
                omitted = false; // no probe: the row decides (nothing is read, the class may be tiny)
            } else if (step.emptyString) {
                omitted = reinterpret_cast<const CStringA*>(base + step.offset)->IsEmpty();
            } else {
                std::uint64_t v;
                std::memcpy(&v, base + step.offset, 8);
                omitted = (v & step.mask) == step.omitted;
            }
            write |= static_cast<std::uint64_t>(!omitted) << k;
        }
        for (; write != 0; write &= write - 1) {
            const std::size_t k = first + static_cast<std::size_t>(std::countr_zero(write));
            const CFieldTable::EncodeOp& op = ops[k];
            if (op.direct ? !DirectWrite::Try(op, base + op.offset, w) && !WriteDirect(op, base, w)
                          : !EncodeRow(rows[steps[k].row], obj, w, itemReserve))
                return false;
        }
    }
    return w.Ok();
}

namespace {

bool ReadBool(const CFieldDef& d, std::string_view v)
{
    switch (d.boolRead) {
    case BoolRead::AnyValue: return true;
    case BoolRead::Exactly1: return v == "1";
    case BoolRead::First1: return !v.empty() && v[0] == '1';
    }
    return true;
}

// Whether a list row holds as many entries as it may read.
bool Full(const CFieldDef& list, const void* obj)
{
    const int most = list.maxItems > 0 ? list.maxItems : DefaultMaxItems;
    return list.access.count(list.member, obj) >= most;
}

// Sets the member of one row from the field the cursor has just read.
// atoi of the common integer field, a plain run of one to nine digits,
// without the call; false for any other text.
inline bool PlainDigits(std::string_view v, int& value)
{
    if (v.empty() || v.size() > 9)
        return false;
    int x = 0;
    for (const char c : v) {
        const unsigned digit = static_cast<unsigned>(c) - '0';
        if (digit > 9)
            return false;
        x = x * 10 + static_cast<int>(digit);
    }
    value = x;
    return true;
}

// A 32-bit or one-byte member stored in place, else through StoreInt.
inline void StoreNumber(const CFieldDef& d, void* obj, int v)
{
    char* p = static_cast<char*>(obj) + d.offset;
    if (d.storage == Storage::I32 || d.storage == Storage::U32)
        std::memcpy(p, &v, 4);
    else if (d.storage == Storage::U8 || d.storage == Storage::I8)
        *p = static_cast<char>(v);
    else
        StoreInt(d, obj, v);
}

bool Apply(const CFieldDef& d, void* obj, CFieldCursor& in)
{
    const std::string_view v = in.Value();
    switch (d.kind) {
    case FieldKind::String: StringOf(d, obj).Std().assign(v.data(), v.size()); return true;
    case FieldKind::Int: {
        int x;
        if (!PlainDigits(v, x))
            x = ParseInt(v);
        StoreNumber(d, obj, x);
        return true;
    }
    case FieldKind::UInt: StoreInt(d, obj, ParseUInt(v)); return true;
    case FieldKind::Char: StoreNumber(d, obj, static_cast<unsigned char>(v[0])); return true;
    case FieldKind::Bool: StoreInt(d, obj, ReadBool(d, v) ? 1 : 0); return true;
    case FieldKind::Double: StoreDouble(d, obj, ParseDouble(v)); return true;
    case FieldKind::IntList:
        if (Full(d, obj))
            return false;
        d.access.pushInt(d.member, obj, ParseInt(v));
        return true;
    case FieldKind::StringList:
        if (Full(d, obj))
            return false;
        d.access.pushStr(d.member, obj, v);
        return true;
    case FieldKind::Custom: return d.customDecode ? d.customDecode(d, obj, in) : true;
    case FieldKind::Items: return true;
    }
    return true;
}

// The bracketed list a "25=n~" (or another begin tag) starts: the list of
// type n, else the first list that takes any type; null when the field
// starts no item here.
const CFieldDef* ListFor(const CFieldTable& table, int beginTag, int listType)
{
    const CFieldDef* any = nullptr;
    for (const CFieldDef& d : table.Rows()) {
        if (d.kind != FieldKind::Items || !d.bracketed || !d.decode || d.beginTag != beginTag)
            continue;
        if (d.listType == listType)
            return &d;
        if (!any && !d.exactListType)
            any = &d;
    }
    return any;
}


int FirstTag(const CFieldTable& table)
{
    for (const CFieldDef& d : table.Rows())
        if (d.decode && d.tag > 0 && d.kind != FieldKind::Items)
            return d.tag;
    return -1;
}

// `endTag`: the field that closes an item of the list being read, besides 26.
bool DecodeRowsUntil(const CFieldTable& table, void* obj, CFieldCursor& in, CBaseMsg* common, int endTag)
{
    const bool item = common == nullptr;
    if (in.Depth() > MaxItemDepth)
        return false;
    void* latest = nullptr; // the latest item of an unbracketed list
    for (;;) {
        const int r = in.Step();
        if (r == 0)
            return true; // end of the text (an item without its 26 ends here too)
        if (r < 0)
            return false;
        const int tag = in.Tag();
        if (item && (tag == MsgTags::EndListItem || tag == endTag))
            return true;
        // The tag's entry says at once whether it opens an item and which
        // row reads it; a tag beyond the entries is asked of the lists.
        const CFieldTable::DecodeOp* entry = table.EntryOf(tag);
        if (entry ? entry->begin : table.HasItems() && table.IsBeginTag(tag)) {
            if (const CFieldDef* list = ListFor(table, tag, ParseInt(in.Value()))) {
                if (Full(*list, obj))
                    return false;
                void* child = list->access.newItem();
                in.Enter();
                const bool ok = DecodeRowsUntil(list->access.itemTable(), child, in, nullptr, list->endTag);
                in.Leave();
                if (!ok) {
                    list->access.deleteItem(child);
                    if (common != nullptr)
                        common->ItemDecodeFailed = true;
                    return false;
                }
                list->access.pushItem(list->member, obj, child);
                continue;
            }
        }
        if (const CFieldTable::DecodeOp* op = entry && entry->row ? entry : nullptr) {
            // The common forms in place, as Apply would store them (none of
            // them ends an item); the others by their row.
            char* at = static_cast<char*>(obj) + op->offset;
            const std::string_view v = in.Value();
            switch (op->form) {
            case CFieldTable::DecodeForm::String: {
                // Emptied and appended to: a value that fits is copied with no
                // overlap test, as a received value never lies in the member.
                std::string& s = reinterpret_cast<CStringA*>(at)->Std();
                s.clear();
                s.append(v.data(), v.size());
                continue;
            }
            case CFieldTable::DecodeForm::Int32: {
                int x;
                if (!PlainDigits(v, x))
                    x = ParseInt(v);
                std::memcpy(at, &x, 4);
                continue;
            }
            case CFieldTable::DecodeForm::Char8: *at = v[0]; continue;
            case CFieldTable::DecodeForm::Row: break;
            }
            if (!Apply(table.Rows()[op->row - 1u], obj, in))
                return false;
            if (in.TakeItemEnd() && item)
                return true;
            continue;
        }
        bool claimed = false;
        if (table.HasUnbracketedItems()) {
            for (const CFieldDef& list : table.Rows()) {
                if (list.kind != FieldKind::Items || list.bracketed || !list.decode)
                    continue;
                const CFieldTable& items = list.access.itemTable();
                const CFieldDef* d = items.Find(tag);
                if (!d)
                    continue;
                claimed = true;
                if (tag == FirstTag(items)) {
                    if (Full(list, obj))
                        return false;
                    latest = list.access.newItem();
                    list.access.pushItem(list.member, obj, latest);
                }
                if (latest && !Apply(*d, latest, in))
                    return false;
                in.TakeItemEnd(); // unbracketed items end where the next begins
                break;
            }
        }
        if (!claimed && common)
            common->QelDecodeCommonInfo(tag, in.Value());
    }
}

} // namespace

bool EndItemDecode(const CFieldDef&, void*, CFieldCursor& in)
{
    in.EndItem();
    return true;
}

bool DecodeRows(const CFieldTable& table, void* obj, CFieldCursor& in, CBaseMsg* common)
{
    return DecodeRowsUntil(table, obj, in, common, MsgTags::EndListItem);
}

void ResetRows(const CFieldTable& table, void* obj)
{
    table.Reset(obj);
}

namespace {

std::string Describe(const CFieldDef& d)
{
    return std::string(MsgTagToString(d.tag)) + " (" + std::to_string(d.tag) + ")";
}

std::string WireText(const CFieldDef& d, double v)
{
    std::string s;
    AppendDouble(s, d.epsilon && v != 0 ? v + 0.000000000000001 : v, d.precision);
    return s;
}

} // namespace

bool RowsEqual(const CFieldTable& table, const void* a, const void* b, std::string* diff)
{
    auto differ = [&](const CFieldDef& d, const std::string& what) {
        if (diff)
            *diff = Describe(d) + ": " + what;
        return false;
    };
    void* ma = const_cast<void*>(a);
    void* mb = const_cast<void*>(b);
    for (const CFieldDef& d : table.Rows()) {
        if (!d.decode)
            continue;
        switch (d.kind) {
        case FieldKind::String: {
            const CStringA& x = *d.access.str(d.member, ma);
            const CStringA& y = *d.access.str(d.member, mb);
            if (x != y)
                return differ(d, "\"" + x.Std() + "\" vs \"" + y.Std() + "\"");
            break;
        }
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Char:
        case FieldKind::Bool: {
            const long long x = d.access.getInt(d.member, a);
            const long long y = d.access.getInt(d.member, b);
            if (x != y)
                return differ(d, std::to_string(x) + " vs " + std::to_string(y));
            break;
        }
        case FieldKind::Double: {
            // Equal as far as the wire can tell: the same text in the row's
            // form, or one is what the other's text reads back as (the
            // 1e-15 added on the way may show in fifteen digits).
            const double va = d.access.getDouble(d.member, a);
            const double vb = d.access.getDouble(d.member, b);
            const std::string x = WireText(d, va);
            const std::string y = WireText(d, vb);
            const bool same = x == y || ParseDouble(x) == vb || ParseDouble(y) == va ||
                              (std::isnan(va) && std::isnan(vb));
            if (!same)
                return differ(d, x + " vs " + y);
            break;
        }
        case FieldKind::IntList: {
            const int n = d.access.count(d.member, a);
            if (n != d.access.count(d.member, b))
                return differ(d, "element counts differ");
            for (int i = 0; i < n; ++i)
                if (d.access.intAt(d.member, a, i) != d.access.intAt(d.member, b, i))
                    return differ(d, "element " + std::to_string(i) + " differs");
            break;
        }
        case FieldKind::StringList: {
            const int n = d.access.count(d.member, a);
            if (n != d.access.count(d.member, b))
                return differ(d, "element counts differ");
            for (int i = 0; i < n; ++i)
                if (*d.access.strAt(d.member, a, i) != *d.access.strAt(d.member, b, i))
                    return differ(d, "element " + std::to_string(i) + " differs");
            break;
        }
        case FieldKind::Items: {
            const int n = d.access.count(d.member, a);
            if (n != d.access.count(d.member, b))
                return differ(d, "item counts differ: " + std::to_string(n) + " vs " +
                                     std::to_string(d.access.count(d.member, b)));
            for (int i = 0; i < n; ++i) {
                std::string inner;
                if (!RowsEqual(d.access.itemTable(), d.access.itemAt(d.member, a, i),
                               d.access.itemAt(d.member, b, i), &inner))
                    return differ(d, "item " + std::to_string(i) + ": " + inner);
            }
            break;
        }
        case FieldKind::Custom: break; // compared by the class's own tests
        }
    }
    return true;
}

} // namespace qel::fields
