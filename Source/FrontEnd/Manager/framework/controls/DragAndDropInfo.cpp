/*
 * Turns rows of symbol, account, text and quantity into one string of "tag=value~" fields and
 * back. The rows live in four parallel lists; a symbol field starts a row and the fields after it
 * belong to that row. DecodeFixString appends to the lists and resets nothing, so an object in use
 * needs Clear before it. Decoding checks little beyond the field syntax: a malformed quantity only
 * sets m_badQty, and IsLoadable afterwards judges symbols, quantities and the number of rows.
 */
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"

#include "FrontEnd/Manager/framework/controls/FieldParse.h"

#include <climits>
#include <cwctype>

namespace {

enum Tag { TagSym = 1, TagAcct = 2, TagExtra = 3, TagQty = 4 };

constexpr int MaxSymbolLength = 30;
constexpr long long MaxQty = 999999999;

void AppendField(CString& text, int tag, const CString& value)
{
    // The tag is written as a single digit, so it must be 0 to 9: tag 1 with "ABC" gives "1=ABC~".
    // The value is not escaped and must hold no "~".
    text.AppendChar(static_cast<wchar_t>(L'0' + tag));
    text.AppendChar(L'=');
    text += value;
    text.AppendChar(L'~');
}

// A quantity field's value: optional sign and digits only, without
// overflow; false for anything else.
bool ReadQty(const CString& value, int& qty)
{
    int i = 0;
    const bool negative = value[0] == L'-';
    if (value[0] == L'-' || value[0] == L'+')
        ++i;
    // A sign alone is no quantity.
    if (i == value.GetLength())
        return false;
    long long magnitude = 0;
    for (; i < value.GetLength(); ++i) {
        const wchar_t c = value[i];
        if (c < L'0' || c > L'9')
            return false;
        magnitude = magnitude * 10 + (c - L'0');
        // Tested after each digit, so the long long cannot overflow however long the text is.
        // "2147483647" passes; "2147483648" fails, with a minus too.
        if (magnitude > INT_MAX)
            return false;
    }
    qty = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// The characters of an empty field "tag=~" at `text` (its tag in `tag`), 0
// when the text does not begin with one.
int EmptyFieldLength(const wchar_t* text, int& tag)
{
    int digits = 0;
    tag = 0;
    while (text[digits] >= L'0' && text[digits] <= L'9') {
        // A seventh digit ends the attempt, which keeps the tag within an int.
        if (digits == 6)
            return 0;
        tag = tag * 10 + (text[digits] - L'0');
        ++digits;
    }
    // "3=~" gives tag 3 and length 3. The character after "=" is read only once "=" is found, so
    // the test does not run past the terminator.
    return digits > 0 && text[digits] == L'=' && text[digits + 1] == L'~' ? digits + 2 : 0;
}

} // namespace

void CDragAndDropInfo::Clear()
{
    m_ExtraList.RemoveAll();
    m_SymList.RemoveAll();
    m_AcctList.RemoveAll();
    m_QtyList.RemoveAll();
    m_badQty = false;
    m_firstSym.Empty();
    m_firstAcct.Empty();
    m_sawSym = m_sawAcct = false;
}

CString CDragAndDropInfo::IncodeFixString() const
{
    CString text;
    POSITION acct = m_AcctList.GetHeadPosition();
    POSITION extra = m_ExtraList.GetHeadPosition();
    POSITION qty = m_QtyList.GetHeadPosition();
    // The symbols set the number of rows. A shorter list just runs out, so symbols A and B with
    // the one account X give "1=A~2=X~1=B~"; entries beyond the last symbol are not written.
    for (POSITION sym = m_SymList.GetHeadPosition(); sym != nullptr;) {
        AppendField(text, TagSym, m_SymList.GetNext(sym));
        if (acct != nullptr)
            AppendField(text, TagAcct, m_AcctList.GetNext(acct));
        if (extra != nullptr)
            AppendField(text, TagExtra, m_ExtraList.GetNext(extra));
        if (qty != nullptr) {
            CString number;
            number.Format(L"%d", m_QtyList.GetNext(qty));
            AppendField(text, TagQty, number);
        }
    }
    return text;
}

bool CDragAndDropInfo::DecodeFixString(const CString& text)
{
    const wchar_t* position = text.GetString();
    int tag = 0;
    CString value;
    // Set from an empty symbol field until the next symbol: that row's
    // fields are skipped, so that the rows after it keep their own
    // accounts, texts and quantities.
    bool skippingRow = false;
    for (;;) {
        int used = QelGuiFieldParse(position, tag, value);
        if (used == 0)
            return true;
        // A negative result gets a second try as an empty field. If that fails too, decoding stops
        // with false, and the rows read so far stay in the lists.
        if (used < 0) {
            used = EmptyFieldLength(position, tag);
            if (used == 0)
                return false;
            value.Empty();
        }
        position += used;
        // Recorded before any row is skipped, and the flags mark a field as seen even when it is
        // empty. "1=~2=X~1=B~" thus leaves m_firstSym empty and m_firstAcct "X", while the lists
        // hold only B.
        if (tag == TagSym && !m_sawSym) {
            m_sawSym = true;
            m_firstSym = value;
        } else if (tag == TagAcct && !m_sawAcct) {
            m_sawAcct = true;
            m_firstAcct = value;
        }
        if (tag == TagSym)
            skippingRow = value.IsEmpty();
        if (skippingRow)
            continue;
        switch (tag) {
        case TagSym: m_SymList.AddTail(value); break;
        case TagAcct: m_AcctList.AddTail(value); break;
        case TagExtra: m_ExtraList.AddTail(value); break;
        case TagQty: {
            int qty = 0;
            // An empty quantity counts as 0 and is no error. A malformed one is also added as 0,
            // since ReadQty sets qty only on success, so the list keeps its place for the row
            // while m_badQty records the fault.
            if (!value.IsEmpty() && !ReadQty(value, qty))
                m_badQty = true;
            m_QtyList.AddTail(qty);
            break;
        }
        default: break;
        }
    }
}

bool CDragAndDropInfo::IsSymbolForm(const CString& symbol)
{
    if (symbol.IsEmpty() || symbol.GetLength() > MaxSymbolLength)
        return false;
    for (int i = 0; i < symbol.GetLength(); ++i) {
        const wchar_t c = symbol[i];
        // Refuses blanks and control characters, and "~" because it would end the field early in
        // the encoded string.
        if (c <= L' ' || c == L'~' || c == 0x7f)
            return false;
    }
    return true;
}

bool CDragAndDropInfo::IsLoadable() const
{
    if (m_SymList.IsEmpty() || m_SymList.GetCount() > MaxDropRows || m_badQty)
        return false;
    for (POSITION pos = m_SymList.GetHeadPosition(); pos != nullptr;)
        if (!IsSymbolForm(m_SymList.GetNext(pos)))
            return false;
    for (POSITION pos = m_QtyList.GetHeadPosition(); pos != nullptr;) {
        const int qty = m_QtyList.GetNext(pos);
        // ReadQty lets a minus and anything up to INT_MAX through, so the range is tested here: 0
        // passes, -5 and 1000000000 do not.
        if (qty < 0 || qty > MaxQty)
            return false;
    }
    return true;
}

CString CDragAndDropInfo::FirstSymbolOrAccount() const
{
    // Uses the first fields as they came, including those of a skipped row.
    return m_firstSym.IsEmpty() ? m_firstAcct : m_firstSym;
}

CString CDragAndDropInfo::FirstTextOrSymbol() const
{
    CString symbol;
    // The head of the text list counts whichever row it came from: "1=A~1=B~3=T~" gives "T". An
    // empty text falls back to the first symbol kept, and with neither the result is empty.
    if (!m_ExtraList.IsEmpty())
        symbol = m_ExtraList.GetHead();
    if (symbol.IsEmpty() && !m_SymList.IsEmpty())
        symbol = m_SymList.GetHead();
    return symbol;
}
