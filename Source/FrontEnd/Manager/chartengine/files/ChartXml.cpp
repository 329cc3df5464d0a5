/*
 * Keeps an XML document as one string with a table of elements that hold offsets into it, and
 * stores a chart in that form. Parsing fills the table from a text, while adding elements inserts
 * into the string and shifts the offsets behind the insertion. A cursor, made of a current element
 * and a current child, serves both writing and reading, and searches move only forward from the
 * current child. The chart reader must therefore ask for children in the order the chart writer
 * adds them. Loading parses the whole file before it resets the chart, then goes over the panels
 * three times: to create, to size and to fill them.
 */
#include "FrontEnd/Manager/chartengine/files/ChartXml.h"

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"
#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

namespace {

const wchar_t* const kRootName = L"PriceChart-Chart";
// Put in front of the text when it is saved and not kept in m_strDoc, so element offsets do not
// count it. On loading, ParseElement skips it like any other tag starting with an exclamation
// mark.
const wchar_t* const kDeclaration = L"<!DOCTYPE chart PUBLIC \"-//Qel//DTD Price Chart 1.0//EN\"\r\n"
                                    L"\"http://www.qel.invalid/dtd/pricechart.dtd\">\r\n";

// XML has no form for a NUL, and the reader would stop at one: a value
// holding one is refused when it is added.
const wchar_t* const kNulInValue = L"The value of %s holds a NUL character, which XML cannot carry";

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }
// wcschr also finds the terminating zero of its string, so a zero character has to be ruled out
// separately.
bool IsDelimiter(wchar_t c) { return wcschr(L"<>=\\/?!", c) != nullptr && c != 0; }

} // namespace

// Entry 0 stands for the document above the root, which lets index 0 mean "no element" everywhere
// else.
CXML::CXML() { m_aPos.resize(8); }

// Growing may move the table, so a reference into m_aPos taken before this call must not be used
// after it. The added 1 makes even a very small table grow.
int CXML::NewElem()
{
    if (m_iPosFree >= static_cast<int>(m_aPos.size()))
        m_aPos.resize(m_aPos.size() + m_aPos.size() / 2 + 1);
    m_aPos[static_cast<size_t>(m_iPosFree)] = ElemPos{};
    return m_iPosFree++;
}

// Returns false in every case, so a caller can report and fail in one statement. In ParseElement
// the "? 0 : -1" after it thus gives -1.
bool CXML::Fail(const CString& text, const CString& name)
{
    m_strError = text;
    m_strError.Replace(L"%s", name);
    return false;
}

// Yields a quoted string with its quotes, a single delimiter, or a run up to the next space or
// delimiter, and leaves pos behind it. The text Value JDate="1.5"> gives Value, JDate, =, "1.5"
// and >. At the end of the text it returns false and leaves start and length as they were.
bool CXML::NextToken(int& pos, int* start, int* length) const
{
    const int n = m_strDoc.GetLength();
    while (pos < n && IsSpace(m_strDoc[pos]))
        ++pos;
    if (pos >= n)
        return false;
    *start = pos;
    const wchar_t c = m_strDoc[pos];
    if (c == L'"') {
        const int close = m_strDoc.Find(L'"', pos + 1);
        // A quote without a partner takes the rest of the text as its token.
        pos = close < 0 ? n : close + 1;
    } else if (IsDelimiter(c)) {
        ++pos;
    } else {
        while (pos < n && !IsSpace(m_strDoc[pos]) && !IsDelimiter(m_strDoc[pos]))
            ++pos;
    }
    *length = pos - *start;
    return true;
}

// The name is read from the document each time, so the table has no copy to keep in step with the
// text. Index 0 or less gives an empty name.
CString CXML::ElemName(int i) const
{
    if (i <= 0)
        return CString();
    int pos = m_aPos[static_cast<size_t>(i)].nStartL + 1, start = 0, length = 0;
    return NextToken(pos, &start, &length) ? m_strDoc.Mid(start, length) : CString();
}

// Parses the next element and, by recursion, all it holds. It returns the index of the element, 0
// when it meets an end tag, which belongs to the caller, or -1 after an error. On success pos is
// at the next opening bracket or the end of the text.
int CXML::ParseElement(int parent, int& pos, int depth)
{
    // Each level of nesting is one level of recursion, so this limit also bounds the use of the
    // stack.
    if (depth > kMaxDepth)
        return Fail(L"Elements nested too deeply", CString()) ? 0 : -1;
    for (;;) {
        const int lt = m_strDoc.Find(L'<', pos);
        if (lt < 0) {
            // Running out of tags inside an element means its end tag is missing; at the top it
            // means there is no element at all.
            if (parent != 0)
                return Fail(L"End tag of %s element not found", ElemName(parent)) ? 0 : -1;
            return Fail(L"Element tag not found", CString()) ? 0 : -1;
        }
        int p = lt + 1, ts = 0, tl = 0;
        if (!NextToken(p, &ts, &tl))
            return Fail(L"Abrupt end within tag", CString()) ? 0 : -1;
        const wchar_t c = m_strDoc[ts];
        if (c == L'"')
            return Fail(L"Tag starts with quote", CString()) ? 0 : -1;
        if (c == L'?' || c == L'!') {
            // The closing mark depends on the opening one, so that a > inside a comment or a CDATA
            // section does not end it too early.
            const wchar_t* end = L">";
            if (c == L'?')
                end = L"?>";
            else if (p < m_strDoc.GetLength() && m_strDoc[p] == L'[')
                end = L"]]>";
            else if (p < m_strDoc.GetLength() && m_strDoc[p] == L'-')
                end = L"-->";
            const int e = m_strDoc.Find(end, p);
            if (e < 0)
                return Fail(L"End of tag not found", CString()) ? 0 : -1;
            pos = e + static_cast<int>(wcslen(end));
            continue;
        }
        if (c == L'/') {
            // The end tag is left unread: the caller compares its name with that of the open
            // element.
            pos = lt;
            return 0;
        }
        const CString name = m_strDoc.Mid(ts, tl);
        const int idx = NewElem();
        // The table is indexed afresh for each access, because the recursion below can move it.
        m_aPos[static_cast<size_t>(idx)].nStartL = lt;
        m_aPos[static_cast<size_t>(idx)].iElemParent = parent;
        // The first > ends the start tag. EscapeText writes that character as an entity, so a
        // JDate value written here cannot hold one.
        const int gt = m_strDoc.Find(L'>', p);
        if (gt < 0)
            return Fail(L"End of tag not found", name) ? 0 : -1;
        m_aPos[static_cast<size_t>(idx)].nStartR = gt;
        // These values are for an empty element, where nStartR equals nEndR and nEndL is the
        // slash; other methods use that equality to recognise one. For <A/> at 0 they are nStartL
        // 0, nEndL 2 and nStartR = nEndR = 3.
        int endL = gt - 1, endR = gt;
        if (m_strDoc[gt - 1] != L'/') {
            int cur = gt + 1, prev = 0;
            for (;;) {
                const int child = ParseElement(idx, cur, depth + 1);
                if (child < 0)
                    return -1;
                if (child == 0)
                    break;
                // The first child hangs on the parent and each further one on its predecessor,
                // which keeps document order.
                if (prev == 0)
                    m_aPos[static_cast<size_t>(idx)].iElemChild = child;
                else
                    m_aPos[static_cast<size_t>(prev)].iElemNext = child;
                prev = child;
            }
            int q = cur + 1;
            if (!NextToken(q, &ts, &tl) || m_strDoc[ts] != L'/')
                return Fail(L"Expecting end tag of element %s", name) ? 0 : -1;
            if (!NextToken(q, &ts, &tl) || m_strDoc.Mid(ts, tl) != name)
                return Fail(L"End tag does not correspond to %s", name) ? 0 : -1;
            const int close = m_strDoc.Find(L'>', q);
            if (close < 0)
                return Fail(L"End tag not completed for element %s", name) ? 0 : -1;
            // For an element with content, nEndL is the opening bracket of the end tag and nEndR
            // its closing one: <A>x</A> at 0 gives nStartR 2, nEndL 4 and nEndR 7.
            endL = cur;
            endR = close;
        }
        ElemPos& e = m_aPos[static_cast<size_t>(idx)];
        e.nEndL = endL;
        e.nEndR = endR;
        // White space after the element counts as part of it, so nNext is where a following
        // sibling starts or would be inserted.
        const int next = m_strDoc.Find(L'<', endR + 1);
        e.nNext = next < 0 ? m_strDoc.GetLength() : next;
        pos = e.nNext;
        return idx;
    }
}

bool CXML::SetText(const CString& text)
{
    m_strDoc = text;
    m_strError.Empty();
    m_Parsed = false;
    // One entry per 64 characters is a first size that NewElem enlarges when needed. Capping the
    // length keeps a text that is about to be refused from claiming a huge table.
    m_aPos.assign(static_cast<size_t>(std::min(text.GetLength(), kMaxDocument) / 64 + 8), ElemPos{});
    m_iPosFree = 1;
    Rewind();
    if (text.IsEmpty())
        return false;
    int root = -1;
    if (text.GetLength() > kMaxDocument) {
        Fail(L"Document too large", CString());
    } else {
        int pos = 0;
        root = ParseElement(0, pos, 1);
    }
    if (root <= 0) {
        // A text whose first tag is an end tag makes ParseElement return 0 without a message, so
        // one is supplied here.
        if (m_strError.IsEmpty())
            m_strError = L"Element tag not found";
        // Drops the elements of a half-read text, so that searches find nothing after a failure.
        m_aPos.assign(8, ElemPos{});
        m_iPosFree = 1;
        return false;
    }
    // Parsing ends with the first complete element; whatever follows the root is not looked at.
    m_aPos[0].iElemChild = root;
    m_Parsed = true;
    return true;
}

// Puts the cursor above the root. The next FindChild steps onto the root by itself and searches
// its children.
void CXML::Rewind()
{
    m_iPos = 0;
    m_iPosChild = 0;
    m_nDepth = 0;
}

// Moves all offsets of an element and its descendants. An explicit stack replaces recursion, and
// the siblings of the element itself are left to the caller.
void CXML::ShiftSubtree(int node, int len)
{
    std::vector<int> stack{node};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        ElemPos& e = m_aPos[static_cast<size_t>(i)];
        e.nStartL += len;
        e.nStartR += len;
        e.nEndL += len;
        e.nEndR += len;
        e.nNext += len;
        for (int c = e.iElemChild; c != 0; c = m_aPos[static_cast<size_t>(c)].iElemNext)
            stack.push_back(c);
    }
}

// Corrects the table after len characters went in at the offset at. Siblings behind the insertion
// move as a whole, level by level up to the root, while the element and its ancestors move just
// those offsets at or behind it. Inserting 10 at 50 turns an ancestor's 20, 25 and 50 into 20, 25
// and 60. Appending at the end is cheap, as no following siblings exist.
void CXML::ShiftFrom(int node, int following, int at, int len)
{
    int n = node, f = following;
    for (;;) {
        for (int s = f; s != 0; s = m_aPos[static_cast<size_t>(s)].iElemNext)
            ShiftSubtree(s, len);
        if (n == 0)
            break;
        ElemPos& e = m_aPos[static_cast<size_t>(n)];
        for (int* o : {&e.nStartL, &e.nStartR, &e.nEndL, &e.nEndR, &e.nNext}) {
            if (*o >= at)
                *o += len;
        }
        f = e.iElemNext;
        n = e.iElemParent;
    }
}

// Starts a new document, and does so only while there is no root. The name has 16 characters, so
// nEndL is 17, nStartR and nEndR are 18, and nNext is 21 after the line end.
bool CXML::AddRoot()
{
    if (m_aPos[0].iElemChild != 0)
        return false;
    const CString name(kRootName);
    m_strDoc = L"<" + name + L"/>\r\n";
    const int idx = NewElem();
    ElemPos& e = m_aPos[static_cast<size_t>(idx)];
    e.nStartL = 0;
    e.nEndL = 1 + name.GetLength();
    e.nStartR = e.nEndR = e.nEndL + 1;
    e.nNext = m_strDoc.GetLength();
    m_aPos[0].iElemChild = idx;
    m_iPos = idx;
    m_iPosChild = 0;
    m_nDepth = 0;
    m_Parsed = true;
    return true;
}

// Adds an element behind the current child, or behind the last one when none is current, and makes
// it the current child. Calls in a row therefore keep their order, and EnterChild goes into the
// element just added. Without a current element, or with a NUL in the value, nothing is added.
bool CXML::AddChild(const CString& name, const CString& value)
{
    if (m_iPos == 0)
        return false;
    if (value.Find(L'\0') >= 0)
        return Fail(kNulInValue, name);
    const int parent = m_iPos;
    const CString line = value.IsEmpty() ? L"<" + name + L"/>\r\n"
                                         : L"<" + name + L">" + EscapeText(value, false) + L"</" + name + L">\r\n";
    int after = m_iPosChild;
    if (after == 0) {
        for (int c = m_aPos[static_cast<size_t>(parent)].iElemChild; c != 0; c = m_aPos[static_cast<size_t>(c)].iElemNext)
            after = c;
    }
    int at = 0;
    const ElemPos p = m_aPos[static_cast<size_t>(parent)];
    if (p.nStartR == p.nEndR) {
        // An empty parent gets its start and end tags.
        const CString parentName = ElemName(parent);
        // The slash becomes the closing bracket of the start tag, and the old closing bracket ends
        // the new end tag. Adding an empty A to <P/> at 0 has slash 2 and a line of 6 characters:
        // the child starts at 5 and the end tag of P at 11.
        const int slash = p.nEndL;
        m_strDoc.SetAt(slash, L'>');
        const CString inserted = L"\r\n" + line + L"</" + parentName;
        m_strDoc.Insert(slash + 1, inserted);
        ShiftFrom(parent, 0, slash + 1, inserted.GetLength());
        ElemPos& e = m_aPos[static_cast<size_t>(parent)];
        e.nStartR = slash;
        e.nEndL = slash + 3 + line.GetLength();
        at = slash + 3;
    } else {
        // The offset is read before anything is inserted. With no child present, the new line goes
        // right in front of the end tag of the parent.
        at = after != 0 ? m_aPos[static_cast<size_t>(after)].nNext : p.nEndL;
        m_strDoc.Insert(at, line);
        const int following = after != 0 ? m_aPos[static_cast<size_t>(after)].iElemNext : p.iElemChild;
        ShiftFrom(parent, following, at, line.GetLength());
    }
    // The entry is created after ShiftFrom has run, so its own offsets, set below for the changed
    // text, are not shifted as well.
    const int idx = NewElem();
    ElemPos& e = m_aPos[static_cast<size_t>(idx)];
    e.nStartL = at;
    if (value.IsEmpty()) {
        e.nEndL = at + 1 + name.GetLength();
        e.nStartR = e.nEndR = e.nEndL + 1;
    } else {
        e.nStartR = at + 1 + name.GetLength();
        // The 7 are the brackets, the slash and the line end, so the term in parentheses is the
        // escaped length of the value. Key with the value A makes a line of 14, thus a length of
        // 1, nEndL at + 6 and nEndR at + 11.
        e.nEndL = e.nStartR + 1 + (line.GetLength() - 2 * name.GetLength() - 7);
        e.nEndR = e.nEndL + 2 + name.GetLength();
    }
    e.nNext = at + line.GetLength();
    e.iElemParent = parent;
    if (after != 0) {
        e.iElemNext = m_aPos[static_cast<size_t>(after)].iElemNext;
        m_aPos[static_cast<size_t>(after)].iElemNext = idx;
    } else {
        e.iElemNext = m_aPos[static_cast<size_t>(parent)].iElemChild;
        m_aPos[static_cast<size_t>(parent)].iElemChild = idx;
    }
    m_iPosChild = idx;
    return true;
}

bool CXML::EnterChild()
{
    // With no current child the first one is entered. From above the root that is the root itself.
    int child = m_iPosChild;
    if (child == 0)
        child = m_aPos[static_cast<size_t>(m_iPos)].iElemChild;
    if (child == 0)
        return false;
    m_iPos = child;
    m_iPosChild = 0;
    ++m_nDepth;
    return true;
}

bool CXML::Leave()
{
    if (m_nDepth <= 0)
        return false;
    // The element left becomes the current child, so the next search or addition continues behind
    // it.
    m_iPosChild = m_iPos;
    m_iPos = m_aPos[static_cast<size_t>(m_iPos)].iElemParent;
    --m_nDepth;
    return true;
}

// Looks forward from behind the current child and does not wrap round. A miss leaves the cursor
// where it was, so asking for an absent name costs nothing, but a child that was passed is found
// again only after the cursor is reset. An empty name matches the next child whatever it is
// called.
bool CXML::FindChild(const CString& name)
{
    if (m_iPos == 0)
        m_iPos = m_aPos[0].iElemChild;
    if (m_iPos == 0)
        return false;
    const ElemPos& current = m_aPos[static_cast<size_t>(m_iPos)];
    if (current.nStartR == current.nEndR)
        return false;
    int s = m_iPosChild != 0 ? m_aPos[static_cast<size_t>(m_iPosChild)].iElemNext : current.iElemChild;
    for (; s != 0; s = m_aPos[static_cast<size_t>(s)].iElemNext) {
        if (name.IsEmpty() || ElemName(s) == name) {
            m_iPosChild = s;
            return true;
        }
    }
    return false;
}

CString CXML::ChildName() const { return ElemName(m_iPosChild); }

// Gives text just for an element without child elements; one with children, or an empty one, gives
// an empty string.
CString CXML::ElemText(int i) const
{
    if (i <= 0)
        return CString();
    const ElemPos& e = m_aPos[static_cast<size_t>(i)];
    if (e.iElemChild != 0 || e.nStartR == e.nEndR)
        return CString();
    const CString content = m_strDoc.Mid(e.nStartR + 1, e.nEndL - e.nStartR - 1);
    int k = 0;
    // Leading white space is skipped only to detect a CDATA section, whose content is returned
    // without unescaping. Ordinary text keeps its white space.
    while (k < content.GetLength() && IsSpace(content[k]))
        ++k;
    if (content.Mid(k, 9) == L"<![CDATA[") {
        const int close = content.Find(L"]]>", k + 9);
        if (close >= 0)
            return content.Mid(k + 9, close - k - 9);
    }
    return UnescapeText(content);
}

CString CXML::ChildText() const { return ElemText(m_iPosChild); }

// Adds the attribute to the start tag of the current child, which after AddChild is the element
// just written.
bool CXML::SetChildJDate(const CString& value)
{
    const int i = m_iPosChild;
    if (i == 0)
        return false;
    if (value.Find(L'\0') >= 0)
        return Fail(kNulInValue, L"JDate");
    const CString inserted = L" JDate=\"" + EscapeText(value, true) + L"\"";
    const ElemPos& e = m_aPos[static_cast<size_t>(i)];
    // The attribute goes in front of the slash of an empty element, otherwise in front of the
    // bracket that ends the start tag.
    const int at = e.nStartR == e.nEndR ? e.nEndL : e.nStartR;
    m_strDoc.Insert(at, inserted);
    // The children of the element lie behind its start tag, so they are passed as the part to move
    // as a whole.
    ShiftFrom(i, e.iElemChild, at, inserted.GetLength());
    return true;
}

CString CXML::ChildJDate() const
{
    const int i = m_iPosChild;
    if (i == 0)
        return CString();
    int pos = m_aPos[static_cast<size_t>(i)].nStartL + 1, start = 0, length = 0;
    std::vector<CString> tokens;
    // Only the start tag is split up. A quoted value is one token, so a slash or bracket inside it
    // does not stop the loop.
    while (NextToken(pos, &start, &length)) {
        const CString token = m_strDoc.Mid(start, length);
        if (token == L"/" || token == L">")
            break;
        tokens.push_back(token);
    }
    for (size_t k = 0; k + 2 < tokens.size(); ++k) {
        const CString& v = tokens[k + 2];
        // The name, the equals sign and a quoted value must follow one another; the quotes are cut
        // off before the entities are resolved.
        if (tokens[k] == L"JDate" && tokens[k + 1] == L"=" && v.GetLength() >= 2 && v[0] == L'"')
            return UnescapeText(v.Mid(1, v.GetLength() - 2));
    }
    return CString();
}

CString CXML::EscapeText(const CString& text, bool attribute)
{
    // Each source character is handled once, so the ampersand of an entity just written is not
    // escaped again: a<b&c becomes a&lt;b&amp;c. Quotes matter only inside an attribute, where
    // they could end the value.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L'<')
            out += L"&lt;";
        else if (c == L'&')
            out += L"&amp;";
        else if (c == L'>')
            out += L"&gt;";
        else if (attribute && c == L'\'')
            out += L"&apos;";
        else if (attribute && c == L'"')
            out += L"&quot;";
        else
            out += c;
    }
    return out;
}

CString CXML::UnescapeText(const CString& text)
{
    if (text.Find(L'&') < 0)
        return text;
    static const struct {
        const wchar_t* entity;
        wchar_t c;
    } kEntities[] = {{L"&lt;", L'<'}, {L"&amp;", L'&'}, {L"&gt;", L'>'}, {L"&apos;", L'\''}, {L"&quot;", L'"'}};
    CString out;
    // One pass that goes on behind each replacement, so &amp;lt; becomes &lt; and not a bracket.
    // Entities outside the table, numeric ones included, stay as they are.
    for (int i = 0; i < text.GetLength();) {
        bool done = false;
        if (text[i] == L'&') {
            for (const auto& e : kEntities) {
                const int n = static_cast<int>(wcslen(e.entity));
                if (text.Mid(i, n) == e.entity) {
                    out += e.c;
                    i += n;
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            out += text[i++];
    }
    return out;
}

// Returns 1 only when the file could not be read. A text that does not parse still gives 0, so
// callers must ask Parsed() as well.
int CXML::LoadFromFile(const CString& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, static_cast<std::size_t>(kMaxDocument)))
        return 1;
    // A UTF-8 byte order mark is skipped, as it is no part of the document.
    size_t from = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const CString text = qel::Utf8ToWide(bytes.data() + from, bytes.size() - from);
    CString crlf;
    crlf.Preallocate(text.GetLength() + text.GetLength() / 16 + 16);
    for (int i = 0; i < text.GetLength(); ++i) {
        // A lone line feed gets a carriage return in front, the line end AddChild writes, also
        // within values that span lines. SetText then applies its limit to the lengthened text.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            crlf += L'\r';
        crlf += text[i];
    }
    SetText(crlf);
    return 0;
}

// Returns 0 for success and 1 for failure, the reverse of a bool. The declaration goes into a
// separate string, so m_strDoc and the offsets stay valid for further changes.
int CXML::SaveToFile(const CString& path) const
{
    const CString whole = CString(kDeclaration) + m_strDoc;
    const std::string bytes = qel::WideToUtf8(whole.GetString(), static_cast<std::size_t>(whole.GetLength()));
    return WriteWholeFile(path, bytes.data(), bytes.size()) ? 0 : 1;
}

// ------------------------------------------------------------ the chart form

namespace {

// These names are what the files hold, so changing one makes saved series of that type read as
// lines.
const struct {
    int code;
    const wchar_t* name;
} kSeriesTypes[] = {{497, L"Indicator"}, {498, L"P&F"}, {499, L"Renko"}, {500, L"Stock"}, {501, L"Candle"},
    {502, L"Line"}, {503, L"Bar"}, {506, L"StockHLC"}};
// The position in this array is the style number, so the order must not change.
const wchar_t* const kLineStyles[4] = {L"Solid", L"Dash", L"Dot", L"Dash-Dot"};

// Ints are written as their 32-bit signed value, so a colour of -1 ("use the
// control's colour") is stored as -1, not as 4294967295.
CString IntText(int v)
{
    CString s;
    s.Format(L"%d", v);
    return s;
}

CString ColourText(COLORREF c) { return IntText(static_cast<int>(static_cast<LONG>(c))); }

CString RealText(double v)
{
    CString s;
    // Six decimals are kept, so 1.23456789 is stored as 1.234568; an infinity or NaN is stored as
    // zero.
    s.Format(L"%f", std::isfinite(v) ? v : 0.0);
    return s;
}

CString BoolText(bool v) { return v ? CString(L"True") : CString(L"False"); }

CString SeriesTypeText(int code)
{
    for (const auto& t : kSeriesTypes) {
        if (t.code == code)
            return t.name;
    }
    // A code outside the table is written as a line, matching SeriesTypeOf, which reads an unknown
    // name as a line.
    return L"Line";
}

int SeriesTypeOf(const CString& name)
{
    for (const auto& t : kSeriesTypes) {
        if (name == t.name)
            return t.code;
    }
    return kSeriesLine;
}

CString LineStyleText(int style) { return kLineStyles[style >= 0 && style < 4 ? style : 0]; }

int LineStyleOf(const CString& name)
{
    for (int i = 0; i < 4; ++i) {
        if (name == kLineStyles[i])
            return i;
    }
    return 0;
}

// The reader: each child looked up forward from the previous one; a child
// that is missing gives the default, not the previous child's text.
class ChildReader {
public:
    // The reader shares the cursor of xml: its look-ups and direct calls on the document move the
    // same position.
    explicit ChildReader(CXML& xml) : m_xml(xml) {}
    CString Text(const wchar_t* name, const CString& fallback = CString())
    {
        return m_xml.FindChild(name) ? m_xml.ChildText() : fallback;
    }
    int Int(const wchar_t* name, int fallback = 0)
    {
        if (!m_xml.FindChild(name))
            return fallback;
        // The fallback is for a missing child alone. Text without a leading number gives 0, and a
        // number too large for an int is held at the nearest limit.
        const long long v = std::wcstoll(m_xml.ChildText().GetString(), nullptr, 10);
        return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
    }
    // A colour is a 32-bit value; files written earlier hold the unsigned
    // form (4294967295 for -1), which maps back to the same bits.
    COLORREF Colour(const wchar_t* name, COLORREF fallback = 0)
    {
        if (!m_xml.FindChild(name))
            return fallback;
        const long long v = std::wcstoll(m_xml.ChildText().GetString(), nullptr, 10);
        if (v < -2147483647LL - 1 || v > 4294967295LL)
            return 0;
        return static_cast<COLORREF>(static_cast<std::uint32_t>(v));
    }
    double Real(const wchar_t* name, double fallback = 0)
    {
        if (!m_xml.FindChild(name))
            return fallback;
        // Text that reads as infinity or NaN gives the fallback; text without a number gives 0.
        const double v = std::wcstod(m_xml.ChildText().GetString(), nullptr);
        return std::isfinite(v) ? v : fallback;
    }
    bool Bool(const wchar_t* name, bool fallback = false)
    {
        // Exactly "True" counts as true. Any other text, "true" or "1" included, is false.
        return m_xml.FindChild(name) ? m_xml.ChildText() == L"True" : fallback;
    }
    // The texts of the "Value" children of the child of that name.
    std::vector<CString> Values(const wchar_t* name)
    {
        std::vector<CString> out;
        if (!m_xml.FindChild(name) || !m_xml.EnterChild())
            return out;
        while (m_xml.FindChild(L"Value"))
            out.push_back(m_xml.ChildText());
        // Leaves the list current, so the next look-up goes on behind it.
        m_xml.Leave();
        return out;
    }

private:
    CXML& m_xml;
};

// A pixel or record position as a whole number (truncated; 0 for a value
// that is not a number).
int PositionOf(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -2e9, 2e9)) : 0; }

// Writes one series into the current element. The order of the children must match the order in
// which ReadSeries asks for them.
void WriteSeries(CXML& xml, const CSeries& s)
{
    xml.AddChild(L"Series");
    xml.EnterChild();
    xml.AddChild(L"Name", s.name);
    xml.AddChild(L"Title", s.title);
    xml.AddChild(L"SeriesType", SeriesTypeText(s.seriesType));
    xml.AddChild(L"IndicatorType", IntText(s.indicatorType));
    xml.AddChild(L"Link", s.ownerName);
    xml.AddChild(L"UserParams", BoolText(s.paramsConfirmed));
    xml.AddChild(L"LineStyle", LineStyleText(s.lineStyle));
    xml.AddChild(L"LineWeight", IntText(s.lineWidth));
    xml.AddChild(L"LineColor", ColourText(s.lineColor));
    xml.AddChild(L"UpColor", ColourText(s.upColor));
    xml.AddChild(L"DownColor", ColourText(s.downColor));
    xml.AddChild(L"Selected", BoolText(s.selected));
    xml.AddChild(L"ShareScale", BoolText(s.shareScale));
    if (s.seriesType == kSeriesIndicator) {
        // The number of texts sets the length of all three lists; a shorter value or kind list is
        // filled up with 0, so position i means the same parameter in each.
        const size_t n = s.paramTexts.size();
        xml.AddChild(L"Indicator");
        xml.EnterChild();
        xml.AddChild(L"ParamCount", IntText(static_cast<int>(n)));
        xml.AddChild(L"ParamStr");
        xml.EnterChild();
        for (size_t i = 0; i < n; ++i)
            xml.AddChild(L"Value", s.paramTexts[i]);
        xml.Leave();
        xml.AddChild(L"ParamDbl");
        xml.EnterChild();
        for (size_t i = 0; i < n; ++i)
            xml.AddChild(L"Value", RealText(i < s.paramValues.size() ? s.paramValues[i] : 0));
        xml.Leave();
        xml.AddChild(L"ParamInt");
        xml.EnterChild();
        for (size_t i = 0; i < n; ++i)
            xml.AddChild(L"Value", IntText(i < s.paramKindList.size() ? s.paramKindList[i] : 0));
        xml.Leave();
        // The Leave before this one closed ParamInt; this one closes Indicator, so that Data
        // becomes a child of Series.
        xml.Leave();
    }
    xml.AddChild(L"Data");
    xml.EnterChild();
    for (const ChartRecord& r : s.records) {
        xml.AddChild(L"Value", RealText(r.value));
        // Must directly follow its AddChild, since the date goes onto the current child.
        xml.SetChildJDate(RealText(r.jdate));
    }
    xml.Leave();
    xml.Leave();
}

// Expects the cursor inside a Series element and leaves it there, also when the series is refused;
// the caller does the leaving.
void ReadSeries(CXML& xml, CPriceChartCtrl& c, int k)
{
    ChildReader in(xml);
    const CString name = in.Text(L"Name");
    const CString title = in.Text(L"Title");
    const int type = SeriesTypeOf(in.Text(L"SeriesType"));
    // The default -1 keeps a missing type apart from indicator type 0.
    const int indicatorType = in.Int(L"IndicatorType", -1);
    const CString link = in.Text(L"Link");
    const bool userParams = in.Bool(L"UserParams");
    CChartPanel* p = c.m_Panels[static_cast<size_t>(k)];
    // Success is judged by the list growing, and the new series is then taken from its end.
    const size_t before = p->seriesList.size();
    if (type == kSeriesIndicator)
        c.AddIndicator(indicatorType, name, k, false);
    else
        c.CreateSeriesInPanel(k, type, name, false);
    if (p->seriesList.size() <= before)
        return; // refused (the control said why)
    CSeries* s = p->seriesList.back();
    s->title = title;
    s->ownerName = link;
    s->paramsConfirmed = userParams;
    s->lineStyle = LineStyleOf(in.Text(L"LineStyle"));
    // The limits keep a damaged file from setting a negative or huge pen width.
    s->lineWidth = std::clamp(in.Int(L"LineWeight", 1), 0, 64);
    s->lineColor = in.Colour(L"LineColor");
    // A file without this entry gives -1, the value for the control's own colour, rather than
    // black.
    s->upColor = in.Colour(L"UpColor", static_cast<COLORREF>(-1));
    s->downColor = in.Colour(L"DownColor", static_cast<COLORREF>(-1));
    s->selected = in.Bool(L"Selected");
    s->shareScale = in.Bool(L"ShareScale", true);
    if (type == kSeriesIndicator && xml.FindChild(L"Indicator") && xml.EnterChild()) {
        // The count is held between 0 and 10 and sizes all three lists. Extra entries in the file
        // are ignored and missing ones keep the default: a count of 3 with two texts leaves the
        // third text empty.
        const int n = std::clamp(in.Int(L"ParamCount"), 0, 10);
        const std::vector<CString> texts = in.Values(L"ParamStr");
        const std::vector<CString> reals = in.Values(L"ParamDbl");
        const std::vector<CString> ints = in.Values(L"ParamInt");
        s->paramTexts.assign(static_cast<size_t>(n), CString());
        s->paramValues.assign(static_cast<size_t>(n), 0.0);
        s->paramKindList.assign(static_cast<size_t>(n), 0);
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            if (i < texts.size())
                s->paramTexts[i] = texts[i];
            if (i < reals.size()) {
                const double v = std::wcstod(reals[i].GetString(), nullptr);
                s->paramValues[i] = std::isfinite(v) ? v : 0;
            }
            if (i < ints.size())
                s->paramKindList[i] = static_cast<int16_t>(std::wcstol(ints[i].GetString(), nullptr, 10));
        }
        xml.Leave();
    }
    if (xml.FindChild(L"Data") && xml.EnterChild()) {
        while (xml.FindChild(L"Value")) {
            const double value = std::wcstod(xml.ChildText().GetString(), nullptr);
            const double jdate = std::wcstod(xml.ChildJDate().GetString(), nullptr);
            // The date comes first in the record, although the file has the value as text and the
            // date as attribute.
            s->records.push_back(ChartRecord{jdate, value});
        }
        // The records were added directly to the list, so the series is marked as changed from its
        // first record and the change of count is made known by hand.
        s->changedFrom = 0;
        CSeries::NoteCountChange();
        xml.Leave();
    }
}

} // namespace

// Builds the whole document in memory and writes it at the end. Returns 1 when the file was
// written, otherwise -1.
int SaveChartXml(CPriceChartCtrl* control, const CString& path)
{
    CPriceChartCtrl& c = *control;
    CXML xml;
    xml.AddRoot();
    xml.AddChild(L"Workspace");
    xml.EnterChild();
    xml.AddChild(L"Symbol", c.m_Symbol);
    xml.AddChild(L"BackColor", ColourText(c.m_BackColor));
    xml.AddChild(L"ForeColor", ColourText(c.m_AxisColor));
    xml.AddChild(L"GridColor", ColourText(c.m_GridColor));
    xml.AddChild(L"UpColor", ColourText(c.m_UpColor));
    xml.AddChild(L"DownColor", ColourText(c.m_DownColor));
    xml.AddChild(L"InfoPanelColor", ColourText(c.m_ValueBoxColor));
    xml.AddChild(L"DisplayTitles", BoolText(c.m_DisplayTitles != 0));
    xml.AddChild(L"HorizontalSeparators", BoolText(c.m_SectionSeparators != 0));
    xml.AddChild(L"ThreeDStyle", BoolText(c.m_ThreeDStyle));
    xml.AddChild(L"StartX", IntText(c.m_FirstVisible));
    xml.AddChild(L"EndX", IntText(c.m_LastVisible));
    // Scale type 2 is stored as Linear and any other as Semi-Log, which loading turns into 1.
    xml.AddChild(L"ScalingType", c.m_ScaleType == 2 ? L"Linear" : L"Semi-Log");
    xml.AddChild(L"PriceStyle", IntText(c.m_PriceStyle));
    // The Y grid is the horizontal lines and the X grid the vertical ones; loading makes the same
    // crossing.
    xml.AddChild(L"ShowYGrid", BoolText(c.m_ShowHorzGrid));
    xml.AddChild(L"ShowXGrid", BoolText(c.m_ShowVertGrid));
    xml.AddChild(L"YGridAlignment", c.m_ScaleAlignment == 2 ? L"Right" : L"Left");
    xml.AddChild(L"RealTimeXLabels", BoolText(c.m_RealTimeXLabels));
    xml.Leave();
    const double height = c.m_PanelsHeight;
    for (CChartPanel* p : c.m_Panels) {
        if (!p->inUse)
            continue;
        xml.AddChild(L"Panel");
        xml.EnterChild();
        // Edges are stored as fractions of the height of all panels, so they fit a chart of
        // another size: a top at 150 of 600 is 0.250000. A chart without height stores 0.
        xml.AddChild(L"Y1", RealText(height > 0 ? p->top / height : 0));
        xml.AddChild(L"Y2", RealText(height > 0 ? p->bottom / height : 0));
        for (const CSeries* s : p->seriesList)
            WriteSeries(xml, *s);
        for (const CTextArea* t : p->textAreas) {
            if (t->watermark)
                continue;
            xml.AddChild(L"Text");
            xml.EnterChild();
            xml.AddChild(L"Key", t->name);
            xml.AddChild(L"Text", t->text);
            xml.AddChild(L"FontColor", ColourText(t->color));
            xml.AddChild(L"FontSize", IntText(t->fontSize));
            xml.AddChild(L"StartX", IntText(PositionOf(t->startX)));
            xml.AddChild(L"StartY", IntText(PositionOf(t->startY)));
            xml.AddChild(L"X1", IntText(PositionOf(t->startRecord)));
            xml.AddChild(L"Y1", RealText(t->startValue));
            xml.AddChild(L"X2", IntText(PositionOf(t->endRecord)));
            xml.AddChild(L"Y2", RealText(t->endValue));
            xml.AddChild(L"Selectable", BoolText(t->selectable));
            xml.AddChild(L"Selected", BoolText(t->selected));
            xml.Leave();
        }
        for (const CCO* o : p->objects) {
            // An object that is no CSymbolObject is written with an empty type, from which loading
            // creates a plain CCO.
            const auto* symbol = dynamic_cast<const CSymbolObject*>(o);
            xml.AddChild(L"Object");
            xml.EnterChild();
            xml.AddChild(L"ObjectType", symbol != nullptr ? symbol->typeName : CString());
            xml.AddChild(L"Key", o->name);
            xml.AddChild(L"FileName", symbol != nullptr ? symbol->fileName : CString());
            xml.AddChild(L"Text", o->text);
            // Fixed values for the colours and the line; loading does not read these four entries.
            xml.AddChild(L"BackColor", IntText(0));
            xml.AddChild(L"ForeColor", IntText(0));
            xml.AddChild(L"LineStyle", LineStyleText(0));
            xml.AddChild(L"LineWeight", IntText(1));
            xml.AddChild(L"X1", IntText(PositionOf(o->recIndex1)));
            xml.AddChild(L"Y1", RealText(o->value1));
            xml.AddChild(L"X2", IntText(PositionOf(o->recIndex2)));
            xml.AddChild(L"Y2", RealText(o->value2));
            xml.AddChild(L"Selectable", BoolText(o->selectable));
            xml.AddChild(L"Selected", BoolText(o->selected));
            xml.AddChild(L"Visible", BoolText(true));
            xml.AddChild(L"zOrder", IntText(o->layer));
            xml.Leave();
        }
        for (const auto& l : p->lineStudies) {
            xml.AddChild(L"Drawing");
            xml.EnterChild();
            xml.AddChild(L"ObjectType", LineStudyTypeName(l->typeCode));
            xml.AddChild(L"Key", l->name);
            xml.AddChild(L"LineStyle", LineStyleText(l->penStyle));
            xml.AddChild(L"LineWeight", IntText(l->penWidth));
            xml.AddChild(L"LineColor", ColourText(l->color));
            xml.AddChild(L"X1", IntText(PositionOf(l->recIndex1)));
            xml.AddChild(L"Y1", RealText(l->value1));
            xml.AddChild(L"X2", IntText(PositionOf(l->recIndex2)));
            xml.AddChild(L"Y2", RealText(l->value2));
            xml.AddChild(L"Selectable", BoolText(l->selectable));
            xml.AddChild(L"Selected", BoolText(l->selected));
            xml.AddChild(L"zOrder", IntText(l->layer));
            xml.Leave();
        }
        // Written even when the panel has no lines; it then stays an empty element.
        xml.AddChild(L"HorizontalLines");
        xml.EnterChild();
        for (const ChartHorizontalLine& h : p->horizontalLines)
            xml.AddChild(L"HorzLine", RealText(h.value));
        xml.Leave();
        xml.Leave();
    }
    // The results of the many AddChild calls are not tested one by one, because a refused value
    // leaves its message here. One such value stops the save before the file is touched.
    if (!xml.GetError().IsEmpty()) {
        CString text;
        text.Format(L"%s: the chart was not saved to %s.", xml.GetError().GetString(), path.GetString());
        c.ShowError(text);
        return -1;
    }
    if (xml.SaveToFile(path) != 0)
        return -1;
    // Cleared only once the file is written, so a failed save leaves the chart marked as changed.
    c.m_Changed = false;
    return 1;
}

int LoadChartXml(CPriceChartCtrl* control, const CString& path)
{
    CXML xml;
    // The file is read and parsed before the chart is reset, so one that is unreadable or does not
    // parse leaves the chart as it was.
    if (xml.LoadFromFile(path) != 0 || !xml.Parsed())
        return -1;
    CPriceChartCtrl& c = *control;
    c.SetSuspendRecalc(true);
    c.ResetChart();
    ChildReader in(xml);
    int startX = 0, endX = 0;
    xml.Rewind();
    if (xml.FindChild(L"Workspace") && xml.EnterChild()) {
        c.m_Symbol = in.Text(L"Symbol");
        c.m_BackColor = in.Colour(L"BackColor");
        c.m_AxisColor = in.Colour(L"ForeColor");
        c.m_GridColor = in.Colour(L"GridColor");
        c.m_UpColor = in.Colour(L"UpColor");
        c.m_DownColor = in.Colour(L"DownColor");
        c.m_ValueBoxColor = in.Colour(L"InfoPanelColor");
        c.m_DisplayTitlesMode = c.m_DisplayTitles = in.Bool(L"DisplayTitles", true) ? 1 : 0;
        c.m_SectionSeparatorsMode = c.m_SectionSeparators = in.Bool(L"HorizontalSeparators") ? 1 : 0;
        c.m_ThreeDStyle = in.Bool(L"ThreeDStyle");
        c.m_ThreeDStyleMode = c.m_ThreeDStyle ? 1 : 0;
        // Both ends are held back until the series are loaded, since they are limited by the
        // number of records.
        startX = in.Int(L"StartX");
        endX = in.Int(L"EndX");
        c.m_ScaleType = in.Text(L"ScalingType") == L"Linear" ? 2 : 1;
        const int style = in.Int(L"PriceStyle");
        // Styles outside 0 to 8 fall back to 0.
        c.m_PriceStyle = style >= 0 && style <= 8 ? style : 0;
        c.m_ShowHorzGrid = in.Bool(L"ShowYGrid", true);
        c.m_ShowVertGrid = in.Bool(L"ShowXGrid");
        c.m_ScaleAlignment = in.Text(L"YGridAlignment") == L"Right" ? 2 : 1;
        c.m_RealTimeXLabels = in.Bool(L"RealTimeXLabels");
        c.m_RealTimeXLabelsMode = c.m_RealTimeXLabels ? 1 : 0;
        xml.Leave();
    }
    // First pass: creates the panels, at most kPanelCount. The later passes stop at the number
    // created, so further Panel elements in the file are ignored.
    int panels = 0;
    while (panels < kPanelCount && xml.FindChild(L"Panel")) {
        if (c.AddPanel() < 0)
            break;
        ++panels;
    }
    // Second pass: the edges are set after the last AddPanel, so adding a panel cannot alter them
    // any more.
    xml.Rewind();
    for (int k = 0; k < panels && xml.FindChild(L"Panel"); ++k) {
        xml.EnterChild();
        CChartPanel* p = c.m_Panels[static_cast<size_t>(k)];
        // The limits keep a stored edge within the area of the panels of this chart.
        p->top = std::clamp(in.Real(L"Y1"), 0.0, 1.0) * c.m_PanelsHeight;
        p->bottom = std::clamp(in.Real(L"Y2"), 0.0, 1.0) * c.m_PanelsHeight;
        xml.Leave();
    }
    if (c.m_PanelsHeight > 0)
        c.OnSizeInternal(c.m_Width, c.m_PanelsHeight + c.m_AxisHeight);
    // Third pass: fills the panels. Series, Text, Object, Drawing and HorizontalLines are read in
    // the order they were saved; as the search only goes forward, the loops cannot be swapped.
    xml.Rewind();
    for (int k = 0; k < panels && xml.FindChild(L"Panel"); ++k) {
        xml.EnterChild();
        CChartPanel* p = c.m_Panels[static_cast<size_t>(k)];
        c.m_FirstVisible = 0;
        // The chart is recalculated once, after every panel is read: a pass
        // now would remove the panels after this one, which are still empty.
        // That pass also places the texts and objects read below.
        while (xml.FindChild(L"Series") && xml.EnterChild()) {
            ReadSeries(xml, c, k);
            // Runs for a refused series too, so the next search starts behind it.
            xml.Leave();
        }
        while (xml.FindChild(L"Text") && xml.EnterChild()) {
            CTextArea* t = CTextArea::AddStored(0, 0, p);
            t->name = in.Text(L"Key");
            t->text = in.Text(L"Text");
            t->color = in.Colour(L"FontColor");
            t->fontSize = in.Int(L"FontSize", 12);
            t->startX = in.Int(L"StartX");
            t->startY = in.Int(L"StartY");
            t->startRecord = in.Real(L"X1");
            t->startValue = in.Real(L"Y1");
            t->endRecord = in.Real(L"X2");
            t->endValue = in.Real(L"Y2");
            t->selectable = in.Bool(L"Selectable", true);
            t->selected = in.Bool(L"Selected");
            t->UpdatePosition();
            xml.Leave();
        }
        while (xml.FindChild(L"Object") && xml.EnterChild()) {
            const CString type = in.Text(L"ObjectType");
            int bitmap = 0;
            CString kindText;
            for (int kind = 1; kind <= 7; ++kind) {
                SymbolKind(kind, &bitmap, &kindText);
                // The test for an empty name keeps an object stored without a type from matching a
                // kind that has no name. After the loop bitmap is nonzero only if a kind matched.
                if (!kindText.IsEmpty() && kindText == type)
                    break;
                bitmap = 0;
            }
            CCO* o = nullptr;
            CSymbolObject* symbol = nullptr;
            if (bitmap != 0 || type == L"Custom Symbol")
                o = symbol = new CSymbolObject(0, 0, bitmap, CObjectText(), CObjectText(), type.Std(), p);
            else
                o = new CCO();
            o->name = in.Text(L"Key");
            const CString fileName = in.Text(L"FileName");
            // A file name applies to a custom symbol alone; the other symbols are drawn from the
            // bitmap number found above.
            if (symbol != nullptr && bitmap == 0)
                symbol->fileName = fileName;
            o->text = in.Text(L"Text");
            o->recIndex1 = in.Real(L"X1");
            o->value1 = in.Real(L"Y1");
            o->recIndex2 = in.Real(L"X2");
            o->value2 = in.Real(L"Y2");
            o->selectable = in.Bool(L"Selectable", true);
            o->selected = in.Bool(L"Selected");
            o->shown = in.Bool(L"Visible", true);
            o->layer = in.Int(L"zOrder", 1);
            p->objects.push_back(o);
            o->SetOwner(&c);
            // Comes after the file name is set and the owner is known, which a custom picture
            // depends on.
            o->LoadPicture();
            o->UpdatePosition();
            xml.Leave();
        }
        while (xml.FindChild(L"Drawing") && xml.EnterChild()) {
            const CString type = in.Text(L"ObjectType");
            // The vertical line is recognised by its own name first; every other name goes to
            // LineStudyTypeCode.
            const int code = type == LineStudyTypeName(kVerticalLineStudy) ? kVerticalLineStudy : LineStudyTypeCode(type);
            const CString key = in.Text(L"Key");
            // Style, weight and colour are read into locals because they come before the
            // coordinates in the file, while the study is created only below. If no study results,
            // the drawing is left out and the Leave after it still runs.
            const int style = LineStyleOf(in.Text(L"LineStyle"));
            const int weight = std::clamp(in.Int(L"LineWeight", 1), 0, 64);
            const COLORREF colour = in.Colour(L"LineColor");
            if (std::shared_ptr<CCOL> l = RestoreLineStudy(code, colour, key, p)) {
                l->SetOwner(&c);
                l->penStyle = style;
                l->penWidth = weight;
                l->recIndex1 = in.Real(L"X1");
                l->value1 = in.Real(L"Y1");
                l->recIndex2 = in.Real(L"X2");
                l->value2 = in.Real(L"Y2");
                // The form keeps no dates: they are those of the records.
                l->StoreRecordDates();
                l->selectable = in.Bool(L"Selectable", true);
                l->selected = in.Bool(L"Selected");
                l->layer = in.Int(L"zOrder", 1);
                p->lineStudies.push_back(l);
            }
            xml.Leave();
        }
        if (xml.FindChild(L"HorizontalLines") && xml.EnterChild()) {
            while (xml.FindChild(L"HorzLine")) {
                const double v = std::wcstod(xml.ChildText().GetString(), nullptr);
                // A value that is not finite is dropped, so no line is added without a place on
                // the scale.
                if (std::isfinite(v))
                    p->AddHorizontalLine(v, CString());
            }
            xml.Leave();
        }
        xml.Leave();
    }
    c.SetSuspendRecalc(false);
    const int count = c.GetRecordCount();
    // The last position is limited first because it bounds the other. A stored range of 100 to 500
    // on 300 records becomes 100 to 300, and a negative start becomes 0.
    c.m_LastVisible = std::clamp(endX, 0, count);
    c.m_FirstVisible = std::clamp(startX, 0, c.m_LastVisible);
    c.m_DataChanged = true;
    c.RecalcLayout();
    c.Update();
    // Cleared last, so that nothing done while loading leaves the fresh chart marked as changed.
    c.m_Changed = false;
    return 1;
}
