// CDragAndDropInfo: what a drag between windows carries: per dragged row a
// symbol, an account, a further text and a quantity, as a tagged text record
// (tags 1 symbol, 2 account, 3 text, 4 quantity, row after row).
//
// The symbol list decides the number of rows; the n-th entries of the other
// lists belong to the n-th row. A drop only loads a record into a window's
// fields: it never sends anything.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CDragAndDropInfo {
public:
    // The most rows a drop target takes.
    static constexpr int MaxDropRows = 10000;

    CDragAndDropInfo() = default;

    void Clear();
    // The record's text; rows for the symbols only, the other lists' entries
    // while they last. Empty for an empty symbol list.
    CString IncodeFixString() const;
    // Appends the fields of `text` to the lists (without emptying them
    // first); unknown tags are skipped. An empty field ("1=~") is read as
    // an empty value: an empty symbol skips its row (the fields up to the
    // next symbol), an empty account or text is kept as an empty entry and
    // an empty quantity as 0. True when the whole text was read; false
    // when a malformed field stopped it, with what came before it kept.
    bool DecodeFixString(const CString& text);

    // Whether the record may be loaded into a window: at least one symbol,
    // at most MaxDropRows, every symbol of 1 to 30 printable characters
    // without blanks or '~', and every quantity text that was read a whole
    // number in range (0 to 999,999,999). Targets call it after
    // DecodeFixString and before they take anything.
    bool IsLoadable() const;
    // What a drop onto a one-symbol window loads: the first text entry, or
    // the first symbol when that text is empty (empty when neither is).
    CString FirstTextOrSymbol() const;
    // What a drop onto a window that takes one symbol from the record's
    // first fields loads: the first symbol field's value, or the first
    // account field's value when that symbol is empty or missing. Read
    // from the fields as they came, so an empty symbol whose row the lists
    // skip still gives way to its account field ("1=~2=X~" names X).
    CString FirstSymbolOrAccount() const;
    // A symbol a drop may carry: 1 to 30 printable characters without
    // blanks or '~'.
    static bool IsSymbolForm(const CString& symbol);

    CStringList m_ExtraList{10};
    CStringList m_SymList{10};
    CStringList m_AcctList{10};
    CList<int, int> m_QtyList{10};

private:
    // A quantity text that was not a whole number in range was read.
    bool m_badQty = false;
    // The first symbol and account fields read since the last Clear, kept
    // even when their row was skipped.
    CString m_firstSym, m_firstAcct;
    bool m_sawSym = false, m_sawAcct = false;
};
