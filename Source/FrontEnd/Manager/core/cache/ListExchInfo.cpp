/*
 * Converts one record to and from tagged text; the writer drops empty fields and the reader leaves
 * absent ones alone, so a reused object needs Reset before it is read into.
 */
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"

// The copy constructor relies on this alone: a new field left out here would keep its default in
// copies.
void CListExchInfo::Assign(const CListExchInfo& other)
{
    ListExch = other.ListExch;
    InstType = other.InstType;
    Dest = other.Dest;
    CoverDest = other.CoverDest;
}

void CListExchInfo::Reset()
{
    ListExch.Empty();
    InstType = 0;
    Dest.Empty();
    CoverDest.Empty();
}

CString CListExchInfo::ToTaggedText() const
{
    CString text;
    qel::tagged::AppendText(text, 1, ListExch);
    qel::tagged::AppendText(text, 3, Dest);
    qel::tagged::AppendText(text, 4, CoverDest);
    if (InstType != 0)
        qel::tagged::AppendChar(text, 2, InstType);
    return text;
}

bool CListExchInfo::FromTaggedText(const wchar_t* text)
{
    // Values go straight into the members, with no rollback here on a false result.
    return qel::tagged::ForEachField(text, [this](int tag, const CString& value) {
        switch (tag) {
        case 1: ListExch = value; break;
        case 2: InstType = value.IsEmpty() ? 0 : value[0]; break;
        case 3: Dest = value; break;
        case 4: CoverDest = value; break;
        default: break;
        }
    });
}

CString CListExchInfo::Key() const
{
    CString key;
    // Exchange "*" with type 'E' gives "*_E".
    key.Format(L"%s_%c", ListExch.GetString(), InstType);
    return key;
}
