// The binary field primitives of the protocol: stop-bit integers, length-
// prefixed and high-bit strings, packed times and dates, presence bitmaps and
// the little-endian fixed-width fields of packed records.
//
// CBinWriter writes either into a fixed buffer (a binary frame: at most 258
// bytes) or onto a growing string (packed records, which may run to several
// kilobytes). A write that does not fit a fixed buffer writes nothing and
// marks the writer failed; the frame is then refused.
//
// CBinReader reads from [pos, end) and never past `end`: a read that would
// run past it fails, leaves the cursor where it was and marks the reader
// failed. Every decoder of binary data works through one.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class CBinWriter {
public:
    CBinWriter(BYTE* buffer, std::size_t capacity) : m_fixed(buffer), m_capacity(capacity) {}
    explicit CBinWriter(std::string& grow) : m_grow(&grow), m_base(grow.size()) {}

    // Inline: the binary quote encoders write most of their bytes one at a
    // time.
    void PutByte(unsigned v)
    {
        if (m_ok) {
            if (!m_grow) {
                if (m_size < m_capacity) {
                    m_fixed[m_size++] = static_cast<BYTE>(v);
                    return;
                }
                m_ok = false; // full: the frame is refused
                return;
            }
            m_grow->push_back(static_cast<char>(v));
        }
    }
    // Signed 32-bit integer in 1 to 5 groups of 7 bits, most significant
    // first, bit 7 on the last byte; sign taken from bit 6 of the first.
    // Inline for a fixed buffer with room: the quote encoders write several
    // a frame.
    void PutInt(int v)
    {
        if (m_ok && !m_grow && m_capacity - m_size >= 5) {
            m_size += StopBitInt(m_fixed + m_size, v);
            return;
        }
        BYTE out[5];
        PutBytes(out, StopBitInt(out, v));
    }
    // The groups of PutInt at `out` (room for 5, of which the bytes past
    // the count may be written too); their count.
    static std::size_t StopBitInt(BYTE* out, int v)
    {
        if (v >= -64 && v <= 63) {
            out[0] = static_cast<BYTE>((v & 0x7F) | 0x80);
            return 1;
        }
        if (v >= -8192 && v <= 8191) {
            out[0] = static_cast<BYTE>((v >> 7) & 0x7F);
            out[1] = static_cast<BYTE>((v & 0x7F) | 0x80);
            return 2;
        }
        return StopBitIntLong(out, v);
    }
    // The bytes of PutTime at `out` (room for 3).
    static void TimeBytes(BYTE* out, std::string_view hhmmss)
    {
        if (hhmmss.size() >= 6) {
            // Six digits at once: each byte less '0' must be below 10.
            const std::uint64_t digits = LoadLittle(hhmmss.data(), 6) ^ 0x303030303030u;
            if (((digits + 0x767676767676u) | digits) & 0x808080808080u) {
                TimeBytesSlow(out, hhmmss);
                return;
            }
            const std::uint64_t pairs = (digits & 0x00FF00FF00FFu) * 10 + (digits >> 8 & 0x00FF00FF00FFu);
            out[0] = static_cast<BYTE>(pairs);
            out[1] = static_cast<BYTE>(pairs >> 16);
            out[2] = static_cast<BYTE>(pairs >> 32);
            return;
        }
        TimeBytesSlow(out, hhmmss);
    }
    // The bytes of PutHighBitString at `out` (room for s.size()); false, and
    // nothing to keep, when a character has bit 7 set.
    static bool HighBitBytes(BYTE* out, std::string_view s)
    {
        const std::size_t n = s.size();
        if (n == 0)
            return true;
        const char* p = s.data();
        std::uint64_t seen;
        if (n >= 8) {
            // Words of eight, the last one overlapping the one before.
            seen = 0;
            for (std::size_t i = 0;; i += 8) {
                const std::size_t at = i + 8 <= n ? i : n - 8;
                std::uint64_t word;
                std::memcpy(&word, p + at, 8);
                std::memcpy(out + at, &word, 8);
                seen |= word;
                if (at + 8 == n)
                    break;
            }
            seen &= 0x8080808080808080u;
        } else if (n >= 4) {
            std::uint32_t first, last; // overlapping for 4 to 7
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            std::memcpy(out, &first, 4);
            std::memcpy(out + n - 4, &last, 4);
            seen = (first | last) & 0x80808080u;
        } else {
            const BYTE a = static_cast<BYTE>(p[0]), b = static_cast<BYTE>(p[n / 2]), c = static_cast<BYTE>(p[n - 1]);
            out[0] = a;
            out[n / 2] = b;
            out[n - 1] = c;
            seen = (a | b | c) & 0x80u;
        }
        out[n - 1] |= 0x80;
        return seen == 0;
    }
    // The bytes of PutDouble at `out` (room for 8).
    static void DoubleBytes(BYTE* out, double v)
    {
        const auto u = std::bit_cast<std::uint64_t>(v);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &u, 8);
        } else {
            for (int i = 0; i < 8; ++i)
                out[i] = static_cast<BYTE>(u >> (8 * i));
        }
    }
    // 1-byte length and the characters; cut to 255 characters.
    void PutString(std::string_view s);
    // 4-byte little-endian length and the characters.
    void PutLongString(std::string_view s);
    // "HHMMSS" as three bytes; "YYYYMMDD" as four (each two digits one byte).
    void PutTime(std::string_view hhmmss);
    void PutDate(std::string_view yyyymmdd);
    // The characters with bit 7 set on the last one (nothing for "").
    void PutHighBitString(std::string_view s);
    void PutBytes(const void* p, std::size_t n)
    {
        if (m_ok && !m_grow && n <= m_capacity - m_size && n) {
            std::memcpy(m_fixed + m_size, p, n);
            m_size += n;
            return;
        }
        PutBytesSlow(p, n);
    }
    void PutUInt16(unsigned v);    // little-endian
    void PutUInt32(std::uint32_t v);
    void PutDouble(double v);      // the 8 bytes of the value, little-endian

    // A fixed buffer's next `n` bytes when they are free (else null, the
    // writer left as it is): a caller that knows the most it will write
    // writes there through a CBinRoom and then Advance()s by what it wrote.
    BYTE* Free(std::size_t n) { return m_ok && !m_grow && n <= m_capacity - m_size ? m_fixed + m_size : nullptr; }
    void Advance(std::size_t n) { m_size += n; }
    // The next `n` bytes, counted as written, for the caller to fill; null
    // (and the writer failed) when they do not fit.
    BYTE* Append(std::size_t n)
    {
        if (BYTE* at = Free(n)) {
            m_size += n;
            return at;
        }
        return AppendSlow(n);
    }

    // Bytes written since the writer started (a fixed buffer: from its start).
    std::size_t Size() const { return m_grow ? m_grow->size() - m_base : m_size; }
    bool Ok() const { return m_ok; }
    void Fail() { m_ok = false; }
    // Overwrites bytes already written (masks, lengths).
    void Patch(std::size_t offset, const void* p, std::size_t n)
    {
        if (!m_grow && offset <= m_size && n <= m_size - offset) {
            std::memcpy(m_fixed + offset, p, n);
            return;
        }
        PatchSlow(offset, p, n);
    }
    void PatchByte(std::size_t offset, unsigned v)
    {
        const BYTE b = static_cast<BYTE>(v);
        Patch(offset, &b, 1);
    }
    // Inserts `n` zero bytes at `offset`, moving what follows up (a bitmap
    // that needs more room than was reserved).
    void InsertZeros(std::size_t offset, std::size_t n);
    // The bytes written so far.
    const BYTE* Data() const;

private:
    bool Room(std::size_t n);
    void PutBytesSlow(const void* p, std::size_t n);
    BYTE* AppendSlow(std::size_t n);
    static void TimeBytesSlow(BYTE* out, std::string_view hhmmss);
    static std::size_t StopBitIntLong(BYTE* out, int v);
    // The first `n` bytes at `p` (at most 8) as a little-endian number.
    static std::uint64_t LoadLittle(const void* p, std::size_t n)
    {
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p, n);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                v |= std::uint64_t{static_cast<const BYTE*>(p)[i]} << (8 * i);
        }
        return v;
    }
    void PatchSlow(std::size_t offset, const void* p, std::size_t n);
    BYTE* m_fixed = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;        // fixed buffer
    std::string* m_grow = nullptr;
    std::size_t m_base = 0;        // growing string: where this writer began
    bool m_ok = true;
};

// CBinWriter's forms written at a cursor into bytes the caller has made sure
// are there (a frame whose most is known): no bounds check per field. A
// high-bit string with a character that has bit 7 set is not written and
// marks the cursor failed, as it marks a CBinWriter.
class CBinRoom {
public:
    explicit CBinRoom(BYTE* at) : m_at(at) {}
    void PutByte(unsigned v) { *m_at++ = static_cast<BYTE>(v); }
    void PutInt(int v) { m_at += CBinWriter::StopBitInt(m_at, v); }
    void PutUInt16(unsigned v)
    {
        m_at[0] = static_cast<BYTE>(v);
        m_at[1] = static_cast<BYTE>(v >> 8);
        m_at += 2;
    }
    void PutDouble(double v)
    {
        CBinWriter::DoubleBytes(m_at, v);
        m_at += 8;
    }
    void PutBytes(const void* p, std::size_t n)
    {
        std::memcpy(m_at, p, n);
        m_at += n;
    }
    void PutTime(std::string_view hhmmss)
    {
        CBinWriter::TimeBytes(m_at, hhmmss);
        m_at += 3;
    }
    void PutHighBitString(std::string_view s)
    {
        if (CBinWriter::HighBitBytes(m_at, s))
            m_at += s.size();
        else
            m_ok = false;
    }
    BYTE* Pos() const { return m_at; }
    bool Ok() const { return m_ok; }

private:
    BYTE* m_at;
    bool m_ok = true;
};

class CBinReader {
public:
    CBinReader(const BYTE* pos, const BYTE* end) : m_pos(pos), m_end(end < pos ? pos : end) {}

    bool GetByte(BYTE& v);
    bool GetInt(int& v);
    bool GetString(CStringA& s);
    bool GetLongString(CStringA& s);
    // Read back as "%02d%02d%02d" and "%02d%02d%02d%02d".
    bool GetTime(CStringA& s);
    bool GetDate(CStringA& s);
    // `pairs` bytes (at most 4), each read back as "%02d".
    bool GetDigitPairs(CStringA& s, std::size_t pairs);
    // Bytes up to and including the first with bit 7 set, that bit cleared.
    bool GetHighBitString(CStringA& s);
    // Bytes up to and including the first with bit 7 set, keeping at most the
    // first `keep` of them in `out` (the rest of `out` zeroed); `count` gets
    // the number of bytes read.
    bool GetBitmap(BYTE* out, int keep, int& count);
    bool GetBytes(void* out, std::size_t n);
    bool GetUInt16(unsigned& v);
    bool GetUInt32(std::uint32_t& v);
    bool GetDouble(double& v);
    bool Skip(std::size_t n);

    const BYTE* Pos() const { return m_pos; }
    const BYTE* End() const { return m_end; }
    std::size_t Left() const { return static_cast<std::size_t>(m_end - m_pos); }
    bool Ok() const { return m_ok; }

private:
    bool Fail()
    {
        m_ok = false;
        return false;
    }
    // The `n` characters at the cursor, behind a length read from `start`.
    bool TakeString(CStringA& s, std::size_t n, const BYTE* start);
    const BYTE* m_pos;
    const BYTE* m_end;
    bool m_ok = true;
};

// The reads every field of a binary body takes, inline for the decoders.
inline bool CBinReader::GetByte(BYTE& v)
{
    if (!m_ok || m_pos >= m_end)
        return Fail();
    v = *m_pos++;
    return true;
}

inline bool CBinReader::GetInt(int& v)
{
    if (!m_ok)
        return false;
    const BYTE* p = m_pos;
    std::uint32_t acc = 0;
    for (int i = 0; i < 5; ++i) {
        if (p >= m_end)
            return Fail();
        const BYTE b = *p++;
        if (i == 0 && (b & 0x40))
            acc = 0xFFFFFFFFu; // negative: sign-extend from bit 6 of the first byte
        acc = (acc << 7) | (b & 0x7Fu);
        if (b & 0x80) {
            v = static_cast<int>(acc);
            m_pos = p;
            return true;
        }
    }
    return Fail(); // no stop bit within five bytes
}

inline bool CBinReader::GetBytes(void* out, std::size_t n)
{
    if (!m_ok || Left() < n)
        return Fail();
    if (n)
        std::memcpy(out, m_pos, n);
    m_pos += n;
    return true;
}

inline bool CBinReader::GetUInt16(unsigned& v)
{
    BYTE b[2];
    if (!GetBytes(b, 2))
        return false;
    v = static_cast<unsigned>(b[0]) | static_cast<unsigned>(b[1]) << 8;
    return true;
}

inline bool CBinReader::GetUInt32(std::uint32_t& v)
{
    BYTE b[4];
    if (!GetBytes(b, 4))
        return false;
    v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
}

// Stateless helpers of the binary form.
class CBinCode {
public:
    virtual ~CBinCode() = default;
    // Bytes PutInt writes: 1 for -64..63, 2 for -8192..8191, 3, 4, else 5.
    static int IntSize(int v);
    // Largest binary frame: 3 header bytes and a body of at most 255.
    static constexpr int MaxFrame = 258;
};
