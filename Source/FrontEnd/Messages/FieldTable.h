// Field tables: one table per message or item class says, row by row, which
// tag travels, in which text form, when it is left out, how it is read back
// and which member holds it. One encoder (EncodeFields) and one decoder
// (DecodeFields) walk every table; only rules that no row can express stay in
// hand-written code, in a Custom row or in the class's QelEncode/QelDecode.
//
// A row names a member of the class the table belongs to:
//
//     const CFieldTable& CLogoutMsg::Fields()
//     {
//         static const CFieldTable table = {
//             FieldInt(MsgTags::LogoutReason, &CLogoutMsg::LogoutReason),
//             FieldString(MsgTags::Station, &CLogoutMsg::Station),
//         };
//         return table;
//     }
//
// Rows are written in wire order; the decoder accepts any order. Modifiers
// (.Default(3), .Always(), .Read(BoolRead::Exactly1), .Form(Precision::G15),
// ...) change one rule of a row. See docs/MESSAGES.md for the whole scheme.
#pragma once

#include "FrontEnd/Manager/protocol/Enums.h"
#include "Platform/Core/String.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class CBaseMsg;
class CFieldTable;
class CFieldWriter;
class CFieldCursor;

// ---------------------------------------------------------------------------
// Kinds, forms and rules

enum class FieldKind : std::uint8_t {
    String,     // "%d=%s~"
    Int,        // "%d=%d~" (32-bit signed)
    UInt,       // "%d=%u~" (32-bit unsigned, read back over the full range)
    Char,       // "%d=%c~", read back as the first character
    Bool,       // "%d=1~" / "%d=0~"
    Double,     // "%d=%.10lg~" of value + 1e-15 unless zero (other forms: Precision)
    IntList,    // one "%d=%d~" per element, in list order (repeated tag)
    StringList, // one "%d=%s~" per element
    Items,      // "25=n~", the item's fields, "26=n~" per item (n = its ListTypes value)
    Custom,     // hand-written encode and/or decode for this row
};

// Text forms of doubles. G* are "%.Nlg", F* are "%.Nlf".
enum class Precision : std::uint8_t { G10, G12, G15, F12, F4 };

// When a row is left out of the frame.
enum class Omit : std::uint8_t {
    WhenDefault,  // value equals the row's omitted value (zero, empty, false unless set)
    Never,        // always written (also an empty string: "563=~")
    WhenNegative, // below zero ("0 or more" is written)
    WhenNotPositive, // zero or below ("more than 0" is written)
};

// How a boolean is read back.
enum class BoolRead : std::uint8_t {
    AnyValue, // present = true, whatever the value ("240=0~" is true)
    Exactly1, // true only for the value "1" ("211=Y~" is false)
    First1,   // true when the first character is '1' ("543=1x~" is true)
};

// ---------------------------------------------------------------------------
// Owned item lists (list replies and lists inside items)

// A list of owned items with the cursor that GetFirst/GetNext walk. The
// message's accessors (AddLogItem, GetFirstLogItem, ...) forward to it.
template <class Item> class CItemList {
public:
    CItemList() = default;
    CItemList(const CItemList&) = delete;
    CItemList& operator=(const CItemList&) = delete;
    CItemList(CItemList&&) noexcept = default;
    CItemList& operator=(CItemList&&) noexcept = default;

    // Takes ownership; a null pointer is ignored.
    void Add(Item* item)
    {
        if (item)
            m_items.emplace_back(item);
    }
    Item* GetFirst() const
    {
        m_cursor = 0;
        return GetNext();
    }
    Item* GetNext() const { return m_cursor < m_items.size() ? m_items[m_cursor++].get() : nullptr; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    Item* At(int i) const { return m_items[static_cast<std::size_t>(i)].get(); }
    // Deletes every item.
    void RemoveAll()
    {
        m_items.clear();
        m_cursor = 0;
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Takes ownership and puts the item first; a null pointer is ignored.
    void AddFront(Item* item)
    {
        if (item)
            m_items.emplace(m_items.begin(), item);
    }
    // Empties the list without deleting the items: for lists that lend
    // records owned elsewhere, or hand theirs to another owner.
    void ReleaseAll()
    {
        for (auto& item : m_items)
            static_cast<void>(item.release());
        m_items.clear();
        m_cursor = 0;
    }

private:
    std::vector<std::unique_ptr<Item>> m_items;
    mutable std::size_t m_cursor = 0;
};

// ---------------------------------------------------------------------------
// Rows

namespace qel::fields {

// The most entries a list row (Items, IntList, StringList) reads when the row
// sets no MaxItems: far beyond any real list, yet a compressed body that
// inflates to 32 MB of tiny items cannot make the receiver allocate millions.
constexpr int DefaultMaxItems = 250000;

// One identity per class, so a table can check that it is used on objects of
// the class its rows were written for.
template <class C> inline const char ClassId = 0;

// A member pointer kept as bytes: rows of every class share one row type.
struct MemberBits {
    alignas(std::max_align_t) unsigned char bytes[16];
};

template <class M> MemberBits PackMember(M m)
{
    static_assert(sizeof(M) <= sizeof(MemberBits::bytes) && std::is_trivially_copyable_v<M>);
    MemberBits b{};
    std::memcpy(b.bytes, &m, sizeof m);
    return b;
}

template <class M> M UnpackMember(const MemberBits& b)
{
    M m;
    std::memcpy(&m, b.bytes, sizeof m);
    return m;
}

// How a scalar or string member is stored, so that the codec reads and writes
// it at its offset in the object without a call per row.
enum class Storage : std::uint8_t { None, I8, U8, I16, U16, I32, U32, I64, U64, Bool, F32, F64, String };

template <class T> constexpr Storage StorageOf()
{
    if constexpr (std::is_enum_v<T>)
        return StorageOf<std::underlying_type_t<T>>();
    else if constexpr (std::is_same_v<T, bool>)
        return Storage::Bool;
    else if constexpr (std::is_same_v<T, char>)
        return Storage::U8; // '\xE9' is 233, not negative, as the codec has always read a character
    else if constexpr (std::is_floating_point_v<T>)
        return sizeof(T) == 4 ? Storage::F32 : Storage::F64;
    else if constexpr (std::is_integral_v<T>) {
        constexpr bool s = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1)
            return s ? Storage::I8 : Storage::U8;
        else if constexpr (sizeof(T) == 2)
            return s ? Storage::I16 : Storage::U16;
        else if constexpr (sizeof(T) == 4)
            return s ? Storage::I32 : Storage::U32;
        else
            return s ? Storage::I64 : Storage::U64;
    } else if constexpr (std::is_same_v<T, CStringA>)
        return Storage::String;
    else
        return Storage::None;
}

// The byte offset of a data member in C. A pointer to a data member holds
// exactly that under the Itanium C++ ABI that GCC and Clang follow; members of
// a base reach C's rows converted to C's member pointers (OwnMember), which
// adds the base's offset.
template <class C, class T> std::int32_t OffsetOf(T C::*m)
{
    static_assert(sizeof m == sizeof(std::ptrdiff_t), "a data member pointer is the member's offset");
    std::ptrdiff_t o;
    std::memcpy(&o, &m, sizeof o);
    return static_cast<std::int32_t>(o);
}

// Stores `v` at `p` as static_cast to a member of storage `s` would; false
// for a storage that is not a number (the caller goes through the accessor).
inline bool StoreIntAt(Storage s, void* p, long long v)
{
    switch (s) {
    case Storage::I8:
    case Storage::U8: { const auto b = static_cast<std::uint8_t>(v); std::memcpy(p, &b, 1); return true; }
    case Storage::Bool: { const bool b = v != 0; std::memcpy(p, &b, 1); return true; }
    case Storage::I16:
    case Storage::U16: { const auto b = static_cast<std::uint16_t>(v); std::memcpy(p, &b, 2); return true; }
    case Storage::I32:
    case Storage::U32: { const auto b = static_cast<std::uint32_t>(v); std::memcpy(p, &b, 4); return true; }
    case Storage::I64:
    case Storage::U64: { const auto b = static_cast<std::uint64_t>(v); std::memcpy(p, &b, 8); return true; }
    default: return false;
    }
}

inline bool StoreDoubleAt(Storage s, void* p, double v)
{
    if (s == Storage::F64) {
        std::memcpy(p, &v, 8);
        return true;
    }
    if (s == Storage::F32) {
        const float f = static_cast<float>(v);
        std::memcpy(p, &f, 4);
        return true;
    }
    return false;
}

// Type-erased access to one member; which entries are set depends on the kind.
struct Access {
    long long (*getInt)(const MemberBits&, const void* obj) = nullptr;
    void (*setInt)(const MemberBits&, void* obj, long long v) = nullptr;
    double (*getDouble)(const MemberBits&, const void* obj) = nullptr;
    void (*setDouble)(const MemberBits&, void* obj, double v) = nullptr;
    CStringA* (*str)(const MemberBits&, void* obj) = nullptr;
    // Lists (IntList, StringList, Items)
    int (*count)(const MemberBits&, const void* obj) = nullptr;
    long long (*intAt)(const MemberBits&, const void* obj, int i) = nullptr;
    const CStringA* (*strAt)(const MemberBits&, const void* obj, int i) = nullptr;
    const void* (*itemAt)(const MemberBits&, const void* obj, int i) = nullptr;
    void (*pushInt)(const MemberBits&, void* obj, long long v) = nullptr;
    void (*pushStr)(const MemberBits&, void* obj, std::string_view v) = nullptr;
    void* (*newItem)() = nullptr;                                   // a default item
    void (*deleteItem)(void* item) = nullptr;
    void (*pushItem)(const MemberBits&, void* obj, void* item) = nullptr; // takes ownership
    void (*clearList)(const MemberBits&, void* obj) = nullptr;
    const CFieldTable& (*itemTable)() = nullptr;
};

} // namespace qel::fields

// Hand-written parts of a table. `Encode` writes whatever the row stands for
// (any number of fields, or raw bytes) and returns false to refuse the frame.
// `Decode` is called when the row's tag is read: the cursor holds the field
// (Tag(), Value()) and stands behind it, so the hook may also read raw bytes
// that follow (binary records) and move the cursor, or end the walk with
// Stop(). It returns false when the frame is malformed. `Reset` restores the
// row's members for Clear.
template <class C> struct CustomHooks {
    bool (*Encode)(const C& self, CFieldWriter& out) = nullptr;
    bool (*Decode)(C& self, CFieldCursor& in) = nullptr;
    void (*Reset)(C& self) = nullptr;
};

class CFieldDef {
public:
    // Rules (what the modifiers below change)
    int tag = 0;
    FieldKind kind = FieldKind::String;
    Omit omit = Omit::WhenDefault;
    Precision precision = Precision::G10;
    bool epsilon = true;          // doubles: add 1e-15 to a non-zero value before formatting
    BoolRead boolRead = BoolRead::AnyValue;
    bool encode = true;           // false: read, never written
    bool decode = true;           // false: written, never read back (the tag is skipped)
    bool bracketed = true;        // Items: "25=n~"/"26=n~" around each item
    bool exactListType = false;   // Items: only "25=n~" with this list's n starts an item
    int listType = 0;             // Items: the ListTypes value in 25/26
    int maxItems = 0;             // Items, IntList, StringList: more entries fail the decode (0: DefaultMaxItems)
    int beginTag = MsgTags::BeginListItem; // Items: the field in front of each item ("25=n~")
    int endTag = MsgTags::EndListItem;     // ... and behind it ("26=n~")
    bool omitZeroToo = false;     // left out when zero or empty as well as when equal to the omitted value
    bool signedText = false;      // UInt: written "%d", the signed number of the same 32 bits
    long long initInt = 0;        // Int/UInt/Char/Bool: value Clear sets
    long long omitInt = 0;        // ... value left out of the frame
    double initDouble = 0;
    double omitDouble = 0;
    const char* initString = nullptr; // String: value Clear sets (null = empty)
    const char* omitString = nullptr; // ... value left out (null = empty)

    // "tag=" as text, made once when the table is built.
    char tagText[8] = {};
    std::uint8_t tagTextLen = 0;

    // Access to the member, and the class the row belongs to
    const char* classId = nullptr;
    // Scalars and strings: where the member lives (offset -1: only `access` reaches it).
    std::int32_t offset = -1;
    std::uint32_t classSize = 0; // sizeof the class the row belongs to
    qel::fields::Storage storage = qel::fields::Storage::None;
    qel::fields::MemberBits member{};
    qel::fields::Access access{};

    // Custom rows: hooks kept type-erased with their trampolines.
    void (*customRaw[3])() = {nullptr, nullptr, nullptr};
    bool (*customEncode)(const CFieldDef&, const void* obj, CFieldWriter& out) = nullptr;
    bool (*customDecode)(const CFieldDef&, void* obj, CFieldCursor& in) = nullptr;
    void (*customReset)(const CFieldDef&, void* obj) = nullptr;

    // Row modifiers
    // Clear sets `v` and a field equal to `v` is not sent (Status 3, Registration 2, 'N').
    CFieldDef Default(long long v) const { CFieldDef d = *this; d.initInt = d.omitInt = v; return d; }
    CFieldDef DefaultDouble(double v) const { CFieldDef d = *this; d.initDouble = d.omitDouble = v; return d; }
    CFieldDef DefaultString(const char* v) const { CFieldDef d = *this; d.initString = d.omitString = v; return d; }
    // Only the omitted value (a default '*' that is still written: OmitWhen(0) after Default('*')).
    CFieldDef OmitWhen(long long v) const { CFieldDef d = *this; d.omitInt = v; d.omit = Omit::WhenDefault; return d; }
    CFieldDef OmitWhenDouble(double v) const { CFieldDef d = *this; d.omitDouble = v; d.omit = Omit::WhenDefault; return d; }
    CFieldDef Always() const { CFieldDef d = *this; d.omit = Omit::Never; return d; }
    CFieldDef OmitNegative() const { CFieldDef d = *this; d.omit = Omit::WhenNegative; return d; }
    // Left out when 0 or negative (sizes sent only when positive); a negative
    // value received is kept as it stands.
    CFieldDef OmitNotPositive() const { CFieldDef d = *this; d.omit = Omit::WhenNotPositive; return d; }
    CFieldDef Form(Precision p) const { CFieldDef d = *this; d.precision = p; return d; }
    CFieldDef NoEpsilon() const { CFieldDef d = *this; d.epsilon = false; return d; }
    CFieldDef Read(BoolRead r) const { CFieldDef d = *this; d.boolRead = r; return d; }
    CFieldDef EncodeOnly() const { CFieldDef d = *this; d.decode = false; return d; }
    CFieldDef DecodeOnly() const { CFieldDef d = *this; d.encode = false; return d; }
    // Items: no 25/26 brackets; an item starts at its table's first tag and the
    // other item tags go to the latest item (ignored before the first).
    CFieldDef Unbracketed() const { CFieldDef d = *this; d.bracketed = false; return d; }
    // Items: a "25=n~" whose n is not this list's type is skipped like an unknown tag.
    CFieldDef ExactListType() const { CFieldDef d = *this; d.exactListType = true; return d; }
    // Items (and IntList, StringList): a frame that holds more than `n`
    // entries of this list fails to decode, rather than making the receiver
    // allocate them all. A row without it takes qel::fields::DefaultMaxItems;
    // a list that may really hold more says so here.
    CFieldDef MaxItems(int n) const { CFieldDef d = *this; d.maxItems = n; return d; }
    // Items: framed by "begin=n~" and "end=n~" instead of 25 and 26 (second
    // lists of a message: 656/657); an item of this list ends at `end` or 26.
    CFieldDef Brackets(int begin, int end) const
    {
        CFieldDef d = *this;
        d.tag = d.beginTag = begin;
        d.endTag = end;
        return d;
    }
    // Left out also when zero or empty, besides the default: an Instrument
    // of default 'E' that is not sent as 'E' nor as nothing, a currency "USD"
    // not sent as "USD" nor empty.
    CFieldDef AlsoOmitZero() const { CFieldDef d = *this; d.omitZeroToo = true; return d; }
    // UInt: written "%d" (0xFFFFFFFF as "-1") where the wire has signed text
    // for an unsigned word; read over the full range either way, so bit 31
    // survives "-1" and "4294967295" alike.
    CFieldDef SignedText() const { CFieldDef d = *this; d.signedText = true; return d; }
};

class CFieldTable {
public:
    CFieldTable(std::initializer_list<CFieldDef> rows);
    // Rows put together in steps (classes that share runs of rows through a
    // template over the class).
    explicit CFieldTable(std::vector<CFieldDef> rows);

    const std::vector<CFieldDef>& Rows() const { return m_rows; }
    // The decodable row of a tag, or null.
    const CFieldDef* Find(int tag) const
    {
        const DecodeOp* op = FindOp(tag);
        return op ? &m_rows[op->row - 1u] : nullptr;
    }
    // How a tag's field is read: the row that reads it and, for the common
    // forms the decoder stores in place, the member's offset and form; null
    // when no row reads the tag.
    enum class DecodeForm : std::uint8_t {
        Row,    // by the row's own rules
        String, // a CStringA member, assigned the value
        Int32,  // an Int row over a 32-bit member
        Char8,  // a Char row over a one-byte member: the first character
    };
    struct DecodeOp {
        std::int32_t offset;
        std::uint16_t row; // row + 1; 0: no row
        DecodeForm form;
        bool begin = false; // the tag opens an item (IsBeginTag)
    };
    // The entry of a tag (a row or not), null for a tag beyond every row's
    // and every list's: the walk asks it once a field.
    const DecodeOp* EntryOf(int tag) const
    {
        return static_cast<unsigned>(tag) < m_decodeOps.size() ? &m_decodeOps[static_cast<unsigned>(tag)] : nullptr;
    }
    const DecodeOp* FindOp(int tag) const
    {
        return static_cast<unsigned>(tag) < m_decodeOps.size() && m_decodeOps[static_cast<unsigned>(tag)].row
                   ? &m_decodeOps[static_cast<unsigned>(tag)]
                   : nullptr;
    }
    const char* ClassId() const { return m_classId; }
    // The rows the encoder writes (EncodeOnly rows included, DecodeOnly left out), in wire order.
    const std::vector<std::uint16_t>& EncodeRows() const { return m_encodeRows; }
    // Every row's member to its default: the scalars at once from an image of
    // their defaults, then strings, lists and custom resets in row order.
    void Reset(void* obj) const;
    bool HasUnbracketedItems() const { return m_unbracketed; }
    // Whether a row could read the header's fields (1 and 2): one reads
    // their tags, a list starts at them, or an unbracketed list could take
    // any tag.
    bool ReadsHeaderTags() const { return m_readsHeaderTags; }
    // The routing part's tags a row reads (RoutingTagBit), OtherTagsBit
    // always; every bit when an unbracketed list could take any tag.
    std::uint32_t RoutingTagsRead() const { return m_routingTagsRead; }
    bool HasItems() const { return m_items; }
    // Whether `tag` opens an item of one of the bracketed lists (25 unless a
    // list has other brackets).
    bool IsBeginTag(int tag) const
    {
        for (int t : m_beginTags)
            if (t == tag)
                return true;
        return false;
    }

private:
    void Build();
    void BuildPrograms();

    // A stretch of adjacent scalar members, reset by one copy from m_image.
    struct ResetRun {
        std::int32_t offset;
        std::int32_t length;
    };

public:
    // What the encoder tests of a writable row before it looks at the row:
    // the member's bytes against the value left out (scalars), an empty
    // string, or nothing (the row's own rules decide). A row whose test says
    // "left out" costs one load and one compare.
    //
    // Scalars: the eight bytes at `offset` (a window inside the object that
    // holds the member) masked to the member's bytes equal `omitted`. A row
    // the test cannot decide has mask 0: it is always visited, and nothing
    // of the object is read for it.
    struct EncodeStep {
        std::int32_t offset;
        std::uint16_t row;
        bool emptyString; // instead: a string left out when empty
        std::uint64_t mask;
        std::uint64_t omitted;
    };
    const std::vector<EncodeStep>& EncodeSteps() const { return m_encodeSteps; }
    // What writing a row takes once its probe has said "written", beside
    // the probes in wire order: the member, its kind, storage and form and
    // its "tag=" text, so that the encoder reads nothing else of the row.
    // `direct` false: the probe does not decide the row, whose own rules
    // are then followed.
    // `form`: how a direct row of the common kinds is written straight into
    // the writer's room (a string, a 32-bit number, a one-byte character or
    // flag), Other for the rest.
    enum class DirectForm : std::uint8_t { Other, String, Int32, UInt32, Char8, Bool8 };
    struct EncodeOp {
        std::int32_t offset;
        FieldKind kind;
        qel::fields::Storage storage;
        Precision precision;
        bool epsilon;
        bool signedText;
        bool direct;
        std::uint8_t tagLen;
        DirectForm form;
        char tag[8]; // "tag=", padded with zero bytes
    };
    const std::vector<EncodeOp>& EncodeOps() const { return m_encodeOps; }
    // Every step is a word compare (no string asked, and a row without a
    // probe reads a harmless word at offset 0 under mask 0): the encoder then
    // tests them without a branch.
    bool WordProbes() const { return m_wordProbes; }
    // The same probes as zero tests, the common case (most rows are left
    // out when zero): the eight bytes at `offset` under `mask` are 0 exactly
    // when the row is left out. A step with another test (an omitted value
    // that is not zero bits, no probe) has mask 0 here and is listed in
    // ProbeFixups, whose own steps decide it. Only with WordProbes().
    struct ZeroProbe {
        std::int64_t offset;
        std::uint64_t mask;
    };
    // One per step, and on to a multiple of 16 with probes of mask 0.
    const std::vector<ZeroProbe>& ZeroProbes() const { return m_zeroProbes; }
    const std::vector<std::uint16_t>& ProbeFixups() const { return m_probeFixups; }

private:
    std::vector<CFieldDef> m_rows;
    std::vector<DecodeOp> m_decodeOps; // by tag
    std::vector<std::uint16_t> m_encodeRows;
    std::vector<EncodeStep> m_encodeSteps; // one per row of m_encodeRows, in wire order
    std::vector<EncodeOp> m_encodeOps;     // the same rows' writing
    std::vector<ZeroProbe> m_zeroProbes;      // one per step (ZeroProbes)
    std::vector<std::uint16_t> m_probeFixups; // steps not decided by their code, ascending
    std::vector<ResetRun> m_resetRuns;
    std::vector<unsigned char> m_image;       // default bytes of the scalar members, at their offsets
    std::vector<std::int32_t> m_emptyStrings; // offsets of the strings Clear empties
    std::vector<std::uint16_t> m_resetOthers; // rows neither the image nor m_emptyStrings cover
    std::vector<int> m_beginTags;       // begin tags of the bracketed lists
    const char* m_classId = nullptr;
    bool m_wordProbes = false;
    bool m_unbracketed = false;
    bool m_readsHeaderTags = false;
    bool m_items = false;
    std::uint32_t m_routingTagsRead = 0;
};

namespace qel::fields {
// "tag=" of a tag given as a number; constant where the tag is, so a codec
// written by hand can keep its tags' texts ready.
class CTagEq {
public:
    constexpr explicit CTagEq(int tag)
    {
        char digits[12] = {};
        int n = 0;
        long long v = tag < 0 ? -static_cast<long long>(tag) : tag;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (tag < 0)
            m_text[m_len++] = '-';
        while (n > 0)
            m_text[m_len++] = digits[--n];
        m_text[m_len++] = '=';
    }
    constexpr operator std::string_view() const { return {m_text, m_len}; }

private:
    char m_text[16] = {};
    std::size_t m_len = 0;
};
} // namespace qel::fields

// ---------------------------------------------------------------------------
// Writer and cursor: the two ends the codecs (and custom hooks) work with

namespace qel::fields {
struct DirectWrite; // the table encoder's own writing of its common rows (FieldTable.cpp)
}

// Appends fields to a string in the forms of the text protocol. A value that
// would change what the frame says (a string or character holding "~" or a
// zero byte) is refused: nothing is written and Ok() turns false for good, so
// the caller fails the encode.
class CFieldWriter {
public:
    explicit CFieldWriter(std::string& out) : m_out(out) {}
    ~CFieldWriter() { Settle(); }
    CFieldWriter(const CFieldWriter&) = delete;
    CFieldWriter& operator=(const CFieldWriter&) = delete;

    // The fields that follow are written in place into the string's spare
    // capacity (made part of it for the time being), each with no call to
    // append; a field that does not fit, and Out(), Raw() and Reserve(),
    // settle the string to what was written and go on appending. Settle()
    // (or the writer's end) leaves the string holding exactly the fields.
    void InPlace() { m_inPlace = true; }
    void Settle()
    {
        Close();
        m_inPlace = false;
    }

    void String(int tag, std::string_view v);       // also an empty value ("563=~")
    void Int(int tag, long long v);                 // "%d=%d~"
    void UInt(int tag, unsigned long long v);       // "%d=%u~"
    void Char(int tag, char c);                     // "%d=%c~"
    void Double(int tag, double v, Precision p = Precision::G10, bool epsilon = true);
    // The same with the "tag=" text ready (the table's rows carry it).
    void String(std::string_view tagEq, std::string_view v);
    void Int(std::string_view tagEq, long long v);
    void UInt(std::string_view tagEq, unsigned long long v);
    void Char(std::string_view tagEq, char c);
    void Double(std::string_view tagEq, double v, Precision p, bool epsilon);
    // Ready field text ("12=1~"), in place like the fields.
    void Literal(std::string_view text);
    // What was written so far: the string's length once settled.
    std::size_t Length() const { return m_at ? static_cast<std::size_t>(m_at - m_out.data()) : m_out.size(); }
    void Raw(std::string_view bytes) // binary tails, ready text
    {
        Settle();
        m_out.append(bytes);
    }
    void Reserve(std::size_t more)
    {
        Settle();
        m_out.reserve(m_out.size() + more);
    }

    bool Ok() const { return m_ok; }
    void Fail() { m_ok = false; }
    std::string& Out()
    {
        Settle();
        return m_out;
    }

private:
    friend struct qel::fields::DirectWrite;

    // Where `n` more characters go in place, or null (appended instead).
    char* Room(std::size_t n)
    {
        if (static_cast<std::size_t>(m_end - m_at) >= n)
            return m_at;
        return m_inPlace ? Open(n) : nullptr;
    }
    // The string made to hold what was written, and a room of at least `n`
    // characters opened behind it.
    char* Open(std::size_t n);
    void Close()
    {
        if (m_at) {
            m_out.resize(static_cast<std::size_t>(m_at - m_out.data()));
            m_at = m_end = nullptr;
        }
    }
    // The text `f` put together, written in place or appended.
    template <class Text> void Put(const Text& f);

    std::string& m_out;
    char* m_at = nullptr;  // in place: the end of what was written
    char* m_end = nullptr; // ... and of the room
    bool m_inPlace = false;
    bool m_ok = true;
};

// Walks the fields of a text span in place (no copy, no allocation): Next()
// reads one "tag=value~" field. The span ends at `end` or at the first zero
// byte, whichever comes first.
class CFieldCursor {
public:
    CFieldCursor(const char* begin, const char* end, int valueLimit = 1024)
        : m_pos(begin), m_end(end), m_limit(valueLimit)
    {
    }

    // 1: a field was read; 0: end of the text; -1: malformed field (the
    // cursor stays on it). After Stop() it returns 0.
    int Next();
    // The same, inlined into the codec's own walk over a table (FieldTable.cpp).
    int Step();
    // A field with an empty value ("563=~") is stepped over instead of being
    // malformed: classes whose peers send such fields (the quote status id).
    void SkipEmptyValues(bool skip = true) { m_skipEmpty = skip; }
    int Tag() const { return m_tag; }
    std::string_view Value() const { return m_value; }
    const char* Pos() const { return m_pos; }
    const char* End() const { return m_end; }
    void SetPos(const char* p) { m_pos = p < m_pos ? m_pos : (p > m_end ? m_end : p); }
    void Stop() { m_stopped = true; }
    int ValueLimit() const { return m_limit; }
    int Depth() const { return m_depth; }
    void Enter() { ++m_depth; }
    void Leave() { --m_depth; }
    // A custom row of an item says that the field just read closes the item
    // (as 26 does); the item's walk ends there. Outside an item it is ignored.
    void EndItem() { m_itemEnded = true; }
    bool TakeItemEnd()
    {
        const bool ended = m_itemEnded;
        m_itemEnded = false;
        return ended;
    }

    // Reads one field at `p` (through its "~"): characters consumed, 0 at the
    // end, -1 malformed. An empty value is malformed unless `allowEmpty`.
    static int Parse(const char* p, const char* end, int limit, int& tag, std::string_view& value,
                     bool allowEmpty = false);

private:
    const char* m_pos;
    const char* m_end;
    int m_limit;
    int m_tag = 0;
    std::string_view m_value;
    bool m_stopped = false;
    bool m_itemEnded = false;
    bool m_skipEmpty = false;
    int m_depth = 0;
};

// ---------------------------------------------------------------------------
// Number conversions: locale-free, the same in every thread. ParseInt,
// ParseDouble and AppendDouble are the platform's (Platform/Core/Locale.h)
// under the names the codecs use.

namespace qel::fields {
// atoi: leading white space, a sign, digits up to the first other character;
// no digits gives 0; out-of-range values saturate.
int ParseInt(std::string_view v);
// strtoul: the full unsigned range; a minus sign negates modulo 2^32.
unsigned ParseUInt(std::string_view v);
// atof: leading white space, decimal or "0x" hexadecimal, "inf", "nan"; stops
// at the first character that does not belong; nothing readable gives 0.
double ParseDouble(std::string_view v);
// Appends the text printf would write for "%.10lg" (and the other forms) in
// the "C" locale.
void AppendDouble(std::string& out, double v, Precision p);
// FormatDouble's "%.{digits}lg" of `v` into `to` (`room` characters; a
// zero byte may follow the text): the common value without the full
// conversion. The length written, 0 when nothing was.
std::size_t FormatGeneral(char* to, std::size_t room, double v, int digits);
void AppendInt(std::string& out, long long v);
// Whether a string can travel as a field value ("~" and zero bytes cannot).
// The first "~" or zero byte in [p, stop), else stop: sixteen bytes a step
// where the vector compares are there (most values end within the first, so
// the step's branch is rarely mispredicted), then eight bytes a step (a byte
// test over a word finds the lowest such byte exactly). Both end a value: the
// reader looks for them in every field, the writer refuses them.
// The high bit of each byte of a little-endian word that is "~" or zero,
// exact for the lowest such byte (higher bits may be set beside it).
inline std::uint64_t ValueEndBits(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t t = x ^ (ones * '~');
    return ((x - ones) & ~x & highs) | ((t - ones) & ~t & highs);
}

inline const char* FindValueEnd(const char* p, const char* stop)
{
#if defined(__SSE2__)
    const __m128i tilde = _mm_set1_epi8('~');
    const __m128i zero = _mm_setzero_si128();
    while (stop - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned hit = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, tilde), _mm_cmpeq_epi8(x, zero))));
        if (hit)
            return p + std::countr_zero(hit);
        p += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        while (stop - p >= 8) {
            std::uint64_t x;
            std::memcpy(&x, p, 8);
            const std::uint64_t hit = ValueEndBits(x);
            if (hit)
                return p + (std::countr_zero(hit) >> 3);
            p += 8;
        }
    }
    while (p < stop && *p != '~' && *p != '\0')
        ++p;
    return p;
}

// A bit for each tag a routing part holds (the routing fields and those of
// the base: DbsNo, Encoding, MsgVersion, BaseFlags), OtherTagsBit for any
// other (reasons among them); and the longest value the routing reader
// accepts.
constexpr std::uint32_t OtherTagsBit = 1u << 31;
std::uint32_t RoutingTagBit(int tag);
constexpr int RoutingValueLimit = 1024;

inline bool IsSafeValue(std::string_view v)
{
    return FindValueEnd(v.data(), v.data() + v.size()) == v.data() + v.size();
}
} // namespace qel::fields

// ---------------------------------------------------------------------------
// The codec over a table. `obj` is the object the table's rows were written
// for; the typed wrappers below check that.

namespace qel::fields {
bool EncodeRows(const CFieldTable& table, const void* obj, CFieldWriter& out, int itemReserve);
// Message scope: unclaimed tags go to `common` (QelDecodeCommonInfo), the walk
// ends at the end of the text. Item scope (`common` null): unclaimed tags are
// ignored and the first 26 field ends the item.
bool DecodeRows(const CFieldTable& table, void* obj, CFieldCursor& in, CBaseMsg* common);
void ResetRows(const CFieldTable& table, void* obj);
bool RowsEqual(const CFieldTable& table, const void* a, const void* b, std::string* firstDifference);
[[noreturn]] void WrongClass(const CFieldTable& table);
} // namespace qel::fields

// Appends the fields of `obj` in table order; items are written with their
// brackets, each first reserving `itemReserve` characters. False when a value
// was refused.
template <class C> bool EncodeFields(const CFieldTable& table, const C& obj, CFieldWriter& out, int itemReserve = 0)
{
    if (table.ClassId() != &qel::fields::ClassId<C>)
        qel::fields::WrongClass(table);
    return qel::fields::EncodeRows(table, &obj, out, itemReserve);
}

template <class C> bool DecodeFields(const CFieldTable& table, C& obj, CFieldCursor& in, CBaseMsg* common)
{
    if (table.ClassId() != &qel::fields::ClassId<C>)
        qel::fields::WrongClass(table);
    return qel::fields::DecodeRows(table, &obj, in, common);
}

// Every row's member to its default; item lists emptied (items deleted).
template <class C> void ResetFields(const CFieldTable& table, C& obj)
{
    if (table.ClassId() != &qel::fields::ClassId<C>)
        qel::fields::WrongClass(table);
    qel::fields::ResetRows(table, &obj);
}

// Whether every decodable row (items included, recursively) holds the same
// value in both objects; the first difference is described for test output.
template <class C> bool FieldsEqual(const CFieldTable& table, const C& a, const C& b, std::string* diff = nullptr)
{
    if (table.ClassId() != &qel::fields::ClassId<C>)
        qel::fields::WrongClass(table);
    return qel::fields::RowsEqual(table, &a, &b, diff);
}

// Item classes: append the item's fields (no brackets) and return the count
// of characters appended, -1 when a value was refused; decode from `p` up to
// and including the closing 26 field and return the characters consumed, -1
// after a malformed field.
template <class C> int EncodeItem(const CFieldTable& table, const C& item, std::string& out, int reserve = 512)
{
    const std::size_t before = out.size();
    out.reserve(before + static_cast<std::size_t>(reserve));
    CFieldWriter w(out);
    if (!EncodeFields(table, item, w, 0)) {
        out.resize(before);
        return -1;
    }
    return static_cast<int>(out.size() - before);
}

template <class C> int DecodeItem(const CFieldTable& table, C& item, const char* p, const char* end, int limit = 1024)
{
    if (!p)
        return -1;
    if (!end)
        end = p + std::strlen(p);
    CFieldCursor in(p, end, limit);
    if (!DecodeFields(table, item, in, nullptr))
        return -1;
    return static_cast<int>(in.Pos() - p);
}

// Items that know no closing field: the item's fields to the end of the
// text, a 26 read past like any tag the item does not know. Characters
// consumed, -1 after a malformed field.
template <class C>
int DecodeItemToEnd(const CFieldTable& table, C& item, const char* p, const char* end, int limit = 1024)
{
    if (!p)
        return -1;
    if (!end)
        end = p + std::strlen(p);
    CFieldCursor in(p, end, limit);
    for (;;) {
        const char* before = in.Pos();
        if (!DecodeFields(table, item, in, nullptr))
            return -1;
        if (in.Pos() == before || in.Tag() != MsgTags::EndListItem)
            return static_cast<int>(in.Pos() - p);
    }
}

// ---------------------------------------------------------------------------
// Row builders. `m` names a member of the class the table is for (declare the
// row with the class's own name: &CLoginMsg::Pid).

namespace qel::fields {

template <class T> constexpr bool IsIntLike = std::is_integral_v<T> || std::is_enum_v<T>;

template <class C, class T> long long GetInt(const MemberBits& b, const void* o)
{
    const T& v = static_cast<const C*>(o)->*UnpackMember<T C::*>(b);
    if constexpr (std::is_enum_v<T>)
        return static_cast<long long>(static_cast<std::underlying_type_t<T>>(v));
    else if constexpr (std::is_same_v<T, char>)
        return static_cast<long long>(static_cast<unsigned char>(v)); // '\xE9' is not negative
    else
        return static_cast<long long>(v);
}
template <class C, class T> void SetInt(const MemberBits& b, void* o, long long v)
{
    static_cast<C*>(o)->*UnpackMember<T C::*>(b) = static_cast<T>(v);
}
template <class C, class T> double GetDouble(const MemberBits& b, const void* o)
{
    return static_cast<double>(static_cast<const C*>(o)->*UnpackMember<T C::*>(b));
}
template <class C, class T> void SetDouble(const MemberBits& b, void* o, double v)
{
    static_cast<C*>(o)->*UnpackMember<T C::*>(b) = static_cast<T>(v);
}
template <class C> CStringA* GetStr(const MemberBits& b, void* o)
{
    return &(static_cast<C*>(o)->*UnpackMember<CStringA C::*>(b));
}

// What every row over a member starts with: its tag, kind, class and member.
template <class C, class M> CFieldDef MemberRow(int tag, FieldKind kind, M C::*m)
{
    CFieldDef d;
    d.tag = tag;
    d.kind = kind;
    d.classId = &ClassId<C>;
    d.classSize = sizeof(C);
    d.member = PackMember(m);
    if constexpr (StorageOf<M>() != Storage::None) {
        d.offset = OffsetOf(m);
        d.storage = StorageOf<M>();
    }
    return d;
}

template <class C, class T> CFieldDef Scalar(int tag, FieldKind kind, T C::*m)
{
    static_assert(IsIntLike<T>, "an integer, character, boolean or enum member");
    CFieldDef d = MemberRow(tag, kind, m);
    d.access.getInt = &GetInt<C, T>;
    d.access.setInt = &SetInt<C, T>;
    return d;
}

template <class C, class T> int VecCount(const MemberBits& b, const void* o)
{
    return static_cast<int>((static_cast<const C*>(o)->*UnpackMember<std::vector<T> C::*>(b)).size());
}
template <class C, class T> void VecClear(const MemberBits& b, void* o)
{
    (static_cast<C*>(o)->*UnpackMember<std::vector<T> C::*>(b)).clear();
}
template <class C, class T> long long VecIntAt(const MemberBits& b, const void* o, int i)
{
    const T v = (static_cast<const C*>(o)->*UnpackMember<std::vector<T> C::*>(b))[static_cast<std::size_t>(i)];
    if constexpr (std::is_enum_v<T>)
        return static_cast<long long>(static_cast<std::underlying_type_t<T>>(v));
    else
        return static_cast<long long>(v);
}
template <class C, class T> void VecPushInt(const MemberBits& b, void* o, long long v)
{
    (static_cast<C*>(o)->*UnpackMember<std::vector<T> C::*>(b)).push_back(static_cast<T>(v));
}
template <class C> const CStringA* VecStrAt(const MemberBits& b, const void* o, int i)
{
    return &(static_cast<const C*>(o)->*UnpackMember<std::vector<CStringA> C::*>(b))[static_cast<std::size_t>(i)];
}
template <class C> void VecPushStr(const MemberBits& b, void* o, std::string_view v)
{
    (static_cast<C*>(o)->*UnpackMember<std::vector<CStringA> C::*>(b)).emplace_back(v);
}

template <class C, class Item> int ItemsCount(const MemberBits& b, const void* o)
{
    return (static_cast<const C*>(o)->*UnpackMember<CItemList<Item> C::*>(b)).GetCount();
}
template <class C, class Item> const void* ItemsAt(const MemberBits& b, const void* o, int i)
{
    return (static_cast<const C*>(o)->*UnpackMember<CItemList<Item> C::*>(b)).At(i);
}
template <class C, class Item> void ItemsPush(const MemberBits& b, void* o, void* item)
{
    (static_cast<C*>(o)->*UnpackMember<CItemList<Item> C::*>(b)).Add(static_cast<Item*>(item));
}
template <class C, class Item> void ItemsClear(const MemberBits& b, void* o)
{
    (static_cast<C*>(o)->*UnpackMember<CItemList<Item> C::*>(b)).RemoveAll();
}
template <class Item> void* NewItem() { return new Item(); }
template <class Item> void DeleteItem(void* p) { delete static_cast<Item*>(p); }
template <class Item> const CFieldTable& ItemTable() { return Item::Fields(); }

template <class C> bool CustomEncodeTrampoline(const CFieldDef& d, const void* o, CFieldWriter& w)
{
    auto fn = reinterpret_cast<bool (*)(const C&, CFieldWriter&)>(d.customRaw[0]);
    return fn ? fn(*static_cast<const C*>(o), w) : true;
}
template <class C> bool CustomDecodeTrampoline(const CFieldDef& d, void* o, CFieldCursor& in)
{
    auto fn = reinterpret_cast<bool (*)(C&, CFieldCursor&)>(d.customRaw[1]);
    return fn ? fn(*static_cast<C*>(o), in) : true;
}
template <class C> void CustomResetTrampoline(const CFieldDef& d, void* o)
{
    auto fn = reinterpret_cast<void (*)(C&)>(d.customRaw[2]);
    if (fn)
        fn(*static_cast<C*>(o));
}

} // namespace qel::fields

// A member that C takes from a group of members it derives from (a struct
// that several classes hold alike), as a member of C itself: a row must name
// a member of its table's class. For a member of C's own it changes nothing.
//     FieldInt(MsgTags::Qty, OwnMember<C>(&C::Qty))
template <class C, class B, class T> constexpr T C::*OwnMember(T B::*m)
{
    return m;
}

// "%d=%s~", left out when empty.
template <class C> CFieldDef FieldString(int tag, CStringA C::*m)
{
    CFieldDef d = qel::fields::MemberRow(tag, FieldKind::String, m);
    d.access.str = &qel::fields::GetStr<C>;
    return d;
}

// "%d=%d~", left out when zero; read with atoi.
template <class C, class T> CFieldDef FieldInt(int tag, T C::*m)
{
    return qel::fields::Scalar(tag, FieldKind::Int, m);
}

// "%d=%u~", left out when zero; read over the full unsigned range.
template <class C, class T> CFieldDef FieldUInt(int tag, T C::*m)
{
    return qel::fields::Scalar(tag, FieldKind::UInt, m);
}

// "%d=%c~", left out when the zero character; read as the first character.
template <class C, class T> CFieldDef FieldChar(int tag, T C::*m)
{
    return qel::fields::Scalar(tag, FieldKind::Char, m);
}

// "%d=1~" when true (the same text as "%d=%c~" of '1' or "%d=%d~" of 1), left
// out when false; read true whatever the value unless .Read() says otherwise.
// .Default(true): written only when false, as "%d=0~". .Always(): "1" or "0".
template <class C> CFieldDef FieldBool(int tag, bool C::*m)
{
    return qel::fields::Scalar(tag, FieldKind::Bool, m);
}

// "%d=%.10lg~" of the value plus 1e-15 unless zero, left out when zero; read
// with atof. .Form(Precision::G15) and .NoEpsilon() give the other forms.
template <class C, class T> CFieldDef FieldDouble(int tag, T C::*m)
{
    static_assert(std::is_floating_point_v<T>);
    CFieldDef d = qel::fields::MemberRow(tag, FieldKind::Double, m);
    d.access.getDouble = &qel::fields::GetDouble<C, T>;
    d.access.setDouble = &qel::fields::SetDouble<C, T>;
    return d;
}

// One "%d=%d~" per element (reasons of a leg: 27 repeated); each field read
// appends to the list.
template <class C, class T> CFieldDef FieldIntList(int tag, std::vector<T> C::*m)
{
    static_assert(qel::fields::IsIntLike<T>);
    CFieldDef d = qel::fields::MemberRow(tag, FieldKind::IntList, m);
    d.access.count = &qel::fields::VecCount<C, T>;
    d.access.intAt = &qel::fields::VecIntAt<C, T>;
    d.access.pushInt = &qel::fields::VecPushInt<C, T>;
    d.access.clearList = &qel::fields::VecClear<C, T>;
    return d;
}

// One "%d=%s~" per element.
template <class C> CFieldDef FieldStringList(int tag, std::vector<CStringA> C::*m)
{
    CFieldDef d = qel::fields::MemberRow(tag, FieldKind::StringList, m);
    d.access.count = &qel::fields::VecCount<C, CStringA>;
    d.access.strAt = &qel::fields::VecStrAt<C>;
    d.access.pushStr = &qel::fields::VecPushStr<C>;
    d.access.clearList = &qel::fields::VecClear<C, CStringA>;
    return d;
}

// A list of owned items, each written "25=n~", its fields, "26=n~" (n =
// `listType`). On decode a 25 field (of any value, unless .ExactListType())
// creates an Item, which reads its own table up to the closing 26. `Item`
// has a default constructor and `static const CFieldTable& Fields()`.
template <class C, class Item> CFieldDef FieldItems(int listType, CItemList<Item> C::*m)
{
    CFieldDef d = qel::fields::MemberRow(MsgTags::BeginListItem, FieldKind::Items, m);
    d.listType = listType;
    d.access.count = &qel::fields::ItemsCount<C, Item>;
    d.access.itemAt = &qel::fields::ItemsAt<C, Item>;
    d.access.pushItem = &qel::fields::ItemsPush<C, Item>;
    d.access.clearList = &qel::fields::ItemsClear<C, Item>;
    d.access.newItem = &qel::fields::NewItem<Item>;
    d.access.deleteItem = &qel::fields::DeleteItem<Item>;
    d.access.itemTable = &qel::fields::ItemTable<Item>;
    return d;
}

// Hand-written code for one tag (or, with tag 0, for a place in the field
// order that reads nothing). Any hook may be null.
template <class C> CFieldDef FieldCustom(int tag, CustomHooks<C> hooks);

namespace qel::fields {
bool EndItemDecode(const CFieldDef&, void*, CFieldCursor& in);
}

// A further field that closes the item, as 26 does (records that end at
// either of two markers, 26 or 657); it is consumed with the item. Not written.
template <class C> CFieldDef FieldItemEnd(int tag)
{
    CFieldDef d;
    d.tag = tag;
    d.kind = FieldKind::Custom;
    d.classId = &qel::fields::ClassId<C>;
    d.customDecode = &qel::fields::EndItemDecode;
    d.encode = false;
    d.decode = tag > 0;
    return d;
}

template <class C> CFieldDef FieldCustom(int tag, CustomHooks<C> hooks)
{
    CFieldDef d;
    d.tag = tag;
    d.kind = FieldKind::Custom;
    d.classId = &qel::fields::ClassId<C>;
    d.customRaw[0] = reinterpret_cast<void (*)()>(hooks.Encode);
    d.customRaw[1] = reinterpret_cast<void (*)()>(hooks.Decode);
    d.customRaw[2] = reinterpret_cast<void (*)()>(hooks.Reset);
    d.customEncode = hooks.Encode ? &qel::fields::CustomEncodeTrampoline<C> : nullptr;
    d.customDecode = hooks.Decode ? &qel::fields::CustomDecodeTrampoline<C> : nullptr;
    d.customReset = hooks.Reset ? &qel::fields::CustomResetTrampoline<C> : nullptr;
    d.encode = hooks.Encode != nullptr;
    d.decode = hooks.Decode != nullptr && tag > 0;
    return d;
}

// The row builders bound to one class, for runs of rows over members the
// class takes from the groups it derives from: the class is named once,
//     using R = OwnRows<C>;
//     R::Int(MsgTags::Qty, &C::Qty),     // FieldInt(MsgTags::Qty, OwnMember<C>(&C::Qty))
// and every member reaches its row as a member of C.
template <class C> struct OwnRows {
    template <class B, class T> static CFieldDef String(int tag, T B::*m) { return FieldString(tag, OwnMember<C>(m)); }
    template <class B, class T> static CFieldDef Int(int tag, T B::*m) { return FieldInt(tag, OwnMember<C>(m)); }
    template <class B, class T> static CFieldDef UInt(int tag, T B::*m) { return FieldUInt(tag, OwnMember<C>(m)); }
    template <class B, class T> static CFieldDef Char(int tag, T B::*m) { return FieldChar(tag, OwnMember<C>(m)); }
    template <class B, class T> static CFieldDef Bool(int tag, T B::*m) { return FieldBool(tag, OwnMember<C>(m)); }
    template <class B, class T> static CFieldDef Double(int tag, T B::*m) { return FieldDouble(tag, OwnMember<C>(m)); }
};
