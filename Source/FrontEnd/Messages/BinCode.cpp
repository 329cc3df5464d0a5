/*
 * Turns integers, strings, times, dates and doubles into bytes and back, holding the longer paths
 * behind the inline functions of the header. On the writing side Room() decides whether bytes may
 * be added, and a failure sticks, so a caller can write a whole frame and test Ok() once at the
 * end. The reading side mirrors these formats, so a change to a Put function needs the same change
 * in its Get function.
 */
#include "FrontEnd/Messages/BinCode.h"

#include "FrontEnd/Messages/FieldTable.h"

#include <bit>
#include <cstring>

namespace {

// The decimal value of two characters of a time or date text (what atoi of
// the pair gives; a missing character counts as nothing).
unsigned Pair(std::string_view s, std::size_t at)
{
    if (at >= s.size())
        return 0;
    // A character below '0' wraps to a huge unsigned value, so one comparison with 10 rejects it
    // as well as letters. A missing second character is given 10 to force the slower parse, which
    // turns "7" into 7.
    const unsigned high = static_cast<unsigned char>(s[at]) - '0';
    const unsigned low = at + 1 < s.size() ? static_cast<unsigned char>(s[at + 1]) - '0' : 10;
    if (high < 10 && low < 10)
        return high * 10 + low; // two digits, as quote times are
    return static_cast<unsigned>(qel::fields::ParseInt(s.substr(at, 2))) & 0xFF;
}

// "%02d" of a byte at `out`: two digits, three from 100 on; returns the count.
std::size_t PutTwoDigits(char* out, unsigned v)
{
    // Three digits do occur, because a byte can hold up to 255: 7 gives "07" and 123 gives "123".
    std::size_t n = 0;
    if (v >= 100)
        out[n++] = static_cast<char>('0' + v / 100);
    out[n++] = static_cast<char>('0' + v / 10 % 10);
    out[n++] = static_cast<char>('0' + v % 10);
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// Writer

bool CBinWriter::Room(std::size_t n)
{
    if (!m_ok)
        return false;
    if (m_grow)
        return true;
    // Comparing with the space left avoids the overflow that m_size + n could have. It relies on
    // m_size never passing m_capacity, so callers of Advance() must stay within what Free()
    // granted.
    if (n > m_capacity - m_size) {
        m_ok = false;
        return false;
    }
    return true;
}

void CBinWriter::PutBytesSlow(const void* p, std::size_t n)
{
    if (!Room(n))
        return;
    if (m_grow) {
        m_grow->append(static_cast<const char*>(p), n);
    } else {
        // memcpy must not be given a null pointer even for zero bytes, and an empty string_view
        // may hold one.
        if (n)
            std::memcpy(m_fixed + m_size, p, n);
        m_size += n;
    }
}

// Values past two groups (StopBitInt writes those itself).
std::size_t CBinWriter::StopBitIntLong(BYTE* out, int v)
{
    // Three groups hold -2^20..2^20-1, four -2^27..2^27-1, five the rest
    // (the top group carries the sign bits above bit 31). The last three or
    // four groups are put together as one little-endian word and stored at
    // once: the room for 5 takes the byte a three-group word has spare.
    const auto u = static_cast<std::uint32_t>(v);
    auto store = [](BYTE* at, std::uint32_t word) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &word, 4);
        } else {
            for (int i = 0; i < 4; ++i)
                at[i] = static_cast<BYTE>(word >> (8 * i));
        }
    };
    // Adding 2^20 maps -2^20..2^20-1 onto 0..2^21-1, so one unsigned comparison tests both ends.
    // For 8192 the bytes are 00 40 80; without the leading 00, bit 6 of 40 would make the reader
    // take the number as negative.
    if (u + (1u << 20) < (1u << 21)) {
        store(out, (u >> 14 & 0x7F) | (u << 1 & 0x7F00) | (u << 16 & 0x7F0000) | 0x800000);
        return 3;
    }
    const std::uint32_t four = (u >> 21 & 0x7F) | (u >> 6 & 0x7F00) | (u << 9 & 0x7F0000) | (u << 24 & 0x7F000000) |
                               0x80000000u;
    if (u + (1u << 27) < (1u << 28)) {
        store(out, four);
        return 4;
    }
    out[0] = static_cast<BYTE>(v >> 28 & 0x7F);
    store(out + 1, four);
    return 5;
}

void CBinWriter::PutString(std::string_view s)
{
    const std::size_t n = s.size() > 255 ? 255 : s.size();
    if (!Room(1 + n))
        return; // all or nothing
    PutByte(static_cast<unsigned>(n));
    PutBytes(s.data(), n);
}

void CBinWriter::PutLongString(std::string_view s)
{
    if (!Room(4 + s.size()))
        return;
    PutUInt32(static_cast<std::uint32_t>(s.size()));
    PutBytes(s.data(), s.size());
}

void CBinWriter::PutTime(std::string_view t)
{
    BYTE b[3];
    TimeBytes(b, t);
    PutBytes(b, 3);
}

void CBinWriter::TimeBytesSlow(BYTE* out, std::string_view t)
{
    // Text that is short or not all digits still yields three bytes: "0930" gives 9, 30, 0, and
    // empty text reads back as "000000".
    out[0] = static_cast<BYTE>(Pair(t, 0));
    out[1] = static_cast<BYTE>(Pair(t, 2));
    out[2] = static_cast<BYTE>(Pair(t, 4));
}

void CBinWriter::PutDate(std::string_view d)
{
    const BYTE b[4] = {static_cast<BYTE>(Pair(d, 0)), static_cast<BYTE>(Pair(d, 2)), static_cast<BYTE>(Pair(d, 4)),
                       static_cast<BYTE>(Pair(d, 6))};
    PutBytes(b, 4);
}

void CBinWriter::PutHighBitString(std::string_view s)
{
    // An empty string has no character to carry the end mark, so the reader must learn of its
    // absence in some other way, or it would take the following field as the text.
    if (s.empty())
        return;
    // The bytes may be copied before a bad character is noticed; m_size then stays put, so they
    // are not counted as written.
    if (BYTE* at = Free(s.size())) {
        if (HighBitBytes(at, s))
            m_size += s.size();
        else
            m_ok = false;
        return;
    }
    // A character with bit 7 set would end the string early on the far side.
    for (char c : s)
        if (static_cast<unsigned char>(c) & 0x80) {
            m_ok = false;
            return;
        }
    if (!Room(s.size()))
        return;
    PutBytes(s.data(), s.size() - 1);
    PutByte(static_cast<unsigned char>(s.back()) | 0x80u);
}

void CBinWriter::PutUInt16(unsigned v)
{
    const BYTE b[2] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)};
    PutBytes(b, 2);
}

void CBinWriter::PutUInt32(std::uint32_t v)
{
    const BYTE b[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                       static_cast<BYTE>(v >> 24)};
    PutBytes(b, 4);
}

void CBinWriter::PutDouble(double v)
{
    BYTE b[8];
    DoubleBytes(b, v);
    PutBytes(b, 8);
}

BYTE* CBinWriter::AppendSlow(std::size_t n)
{
    if (!Room(n) || !m_grow)
        return nullptr; // a fixed buffer without room: Room() failed the writer
    m_grow->append(n, '\0');
    // The pointer leads into the string's own storage, so it must be filled before anything else
    // is written.
    return reinterpret_cast<BYTE*>(m_grow->data() + m_grow->size() - n);
}

const BYTE* CBinWriter::Data() const
{
    return m_grow ? reinterpret_cast<const BYTE*>(m_grow->data() + m_base) : m_fixed;
}

void CBinWriter::PatchSlow(std::size_t offset, const void* p, std::size_t n)
{
    // Testing offset first keeps Size() - offset from wrapping. Offsets count from where this
    // writer began: with 10 bytes already in the string, offset 2 is index 12.
    if (offset > Size() || n > Size() - offset) {
        m_ok = false;
        return;
    }
    if (m_grow)
        std::memcpy(m_grow->data() + m_base + offset, p, n);
    else
        std::memcpy(m_fixed + offset, p, n);
}

void CBinWriter::InsertZeros(std::size_t offset, std::size_t n)
{
    if (offset > Size() || !Room(n)) {
        m_ok = false;
        return;
    }
    if (m_grow) {
        m_grow->insert(m_base + offset, n, '\0');
    } else {
        // The ranges can overlap, hence memmove. With 10 bytes, offset 3 and n 2, bytes 3 to 9
        // move to 5 to 11 and 3 to 4 become zero. Offsets a caller noted behind the insertion are
        // then too low by n.
        std::memmove(m_fixed + offset + n, m_fixed + offset, m_size - offset);
        std::memset(m_fixed + offset, 0, n);
        m_size += n;
    }
}

// ---------------------------------------------------------------------------
// Reader

bool CBinReader::GetString(CStringA& s)
{
    const BYTE* start = m_pos;
    BYTE n;
    return GetByte(n) && TakeString(s, n, start);
}

bool CBinReader::GetLongString(CStringA& s)
{
    const BYTE* start = m_pos;
    std::uint32_t n;
    return GetUInt32(n) && TakeString(s, n, start);
}

bool CBinReader::TakeString(CStringA& s, std::size_t n, const BYTE* start)
{
    // Checked before the assignment, so a huge length in the data allocates nothing.
    if (Left() < n) {
        m_pos = start; // the length is not consumed either
        return Fail();
    }
    s.Std().assign(reinterpret_cast<const char*>(m_pos), n);
    m_pos += n;
    return true;
}

bool CBinReader::GetDigitPairs(CStringA& s, std::size_t pairs)
{
    BYTE b[4];
    if (pairs > sizeof b || !GetBytes(b, pairs))
        return Fail();
    // Room for the longest case, four bytes of three digits each.
    char text[12];
    std::size_t n = 0;
    for (std::size_t i = 0; i < pairs; ++i)
        n += PutTwoDigits(text + n, b[i]);
    s.Std().assign(text, n);
    return true;
}

bool CBinReader::GetTime(CStringA& s)
{
    return GetDigitPairs(s, 3);
}

bool CBinReader::GetDate(CStringA& s)
{
    return GetDigitPairs(s, 4);
}

bool CBinReader::GetHighBitString(CStringA& s)
{
    if (!m_ok)
        return false;
    const BYTE* p = m_pos;
    while (p < m_end && !(*p & 0x80))
        ++p;
    if (p >= m_end)
        return Fail();
    s.Std().assign(reinterpret_cast<const char*>(m_pos), static_cast<std::size_t>(p + 1 - m_pos));
    s.Std().back() = static_cast<char>(*p & 0x7F);
    m_pos = p + 1;
    return true;
}

bool CBinReader::GetBitmap(BYTE* out, int keep, int& count)
{
    if (!m_ok)
        return false;
    const BYTE* p = m_pos;
    while (p < m_end && !(*p & 0x80))
        ++p;
    if (p >= m_end)
        return Fail();
    const int n = static_cast<int>(p + 1 - m_pos);
    // Unlike GetHighBitString, this leaves bit 7 set in the last byte. With three bytes read and
    // keep 2, the third is dropped, yet count is 3 and the cursor passes all three.
    for (int i = 0; i < keep; ++i)
        out[i] = i < n ? m_pos[i] : 0;
    count = n;
    m_pos = p + 1;
    return true;
}

bool CBinReader::GetDouble(double& v)
{
    BYTE b[8];
    if (!GetBytes(b, 8))
        return false;
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    std::memcpy(&v, &u, 8);
    return true;
}

bool CBinReader::Skip(std::size_t n)
{
    if (!m_ok || Left() < n)
        return Fail();
    m_pos += n;
    return true;
}

// ---------------------------------------------------------------------------

int CBinCode::IntSize(int v)
{
    // The limits must match those of PutInt. One group has six value bits and a sign bit, so 63
    // fits, while 64 would read back as -64 and takes two; each further group adds seven bits.
    if (v >= -64 && v <= 63)
        return 1;
    if (v >= -8192 && v <= 8191)
        return 2;
    if (v >= -1048576 && v <= 1048575)
        return 3;
    if (v >= -134217728 && v <= 134217727)
        return 4;
    return 5;
}
