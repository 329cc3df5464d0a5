// The XML form of a whole chart: CXML, the engine's small XML document (the
// whole text and a table of element positions), and SaveChartXml and
// LoadChartXml over it. Documents are UTF-8 with CR LF line ends, one
// element a line; LF-only input reads the same.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CPriceChartCtrl;

class CXML {
public:
    // Offsets in the document text; index 0 is the document itself and, as
    // a link, means none. An empty element's end-tag offsets are the "/"
    // and ">" of its "/>".
    struct ElemPos {
        int nStartL = 0, nStartR = 0, nEndL = 0, nEndR = 0, nNext = 0;
        int iElemParent = 0, iElemChild = 0, iElemNext = 0;
    };
    // Deeper documents do not parse (the parser recurses per level).
    static constexpr int kMaxDepth = 200;
    // Longer documents are not read (characters).
    static constexpr int kMaxDocument = 256 * 1024 * 1024;

    CXML();
    virtual ~CXML() = default;

    // Stores and parses the text; true when a root element was parsed.
    bool SetText(const CString& text);
    void SetText() { SetText(CString()); }
    const CString& GetText() const { return m_strDoc; }
    const CString& GetError() const { return m_strError; }
    bool AddRoot();
    // False, nothing added, when there is no current element or the value
    // holds a NUL (the error text then names the element); likewise
    // SetChildJDate.
    bool AddChild(const CString& name, const CString& value = CString());
    bool EnterChild();
    bool Leave();
    // The next child of that name (any name when empty) after the current
    // one becomes current; false, the position unchanged, when none follows.
    bool FindChild(const CString& name = CString());
    CString ChildName() const;
    CString ChildText() const;
    bool SetChildJDate(const CString& value);
    CString ChildJDate() const;
    void Rewind();
    // 0 read (whether it parsed: SetText's result, kept by Parsed), 1 the
    // file could not be opened or is larger than the bound.
    int LoadFromFile(const CString& path);
    // 0 written, 1 not.
    int SaveToFile(const CString& path) const;
    bool Parsed() const { return m_Parsed; }

    static CString EscapeText(const CString& text, bool attribute);
    static CString UnescapeText(const CString& text);

private:
    int NewElem();
    // The element at pos under parent; 0 when the parent's end tag comes
    // first, -1 on an error.
    int ParseElement(int parent, int& pos, int depth);
    bool NextToken(int& pos, int* start, int* length) const;
    bool Fail(const CString& text, const CString& name);
    // Shifts the offsets at or after `at` by len: of node and every
    // enclosing element, and the whole of `following` and its later
    // siblings at each level.
    void ShiftFrom(int node, int following, int at, int len);
    void ShiftSubtree(int node, int len);
    CString ElemText(int i) const;
    CString ElemName(int i) const;
    void InsertElem(int parent, int after, int elem);

    CString m_strDoc;
    int m_nDepth = 0;
    CString m_strError;
    std::vector<ElemPos> m_aPos;
    int m_iPos = 0;
    int m_iPosChild = 0;
    int m_iPosFree = 1;
    bool m_Parsed = false;
};

// Writes the control's chart as an XML document; 1 written, -1 when the
// file could not be written (the old one stays whole), or, shown by the
// control and nothing written, when a text holds a NUL.
int SaveChartXml(CPriceChartCtrl* control, const CString& path);
// Rebuilds the chart from a document; -1, the chart unchanged, when the
// file cannot be read or does not parse.
int LoadChartXml(CPriceChartCtrl* control, const CString& path);
