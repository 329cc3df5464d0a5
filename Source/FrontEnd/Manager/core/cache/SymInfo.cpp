/*
 * Converts a symbol and its integer to tagged text and back; both directions must use the same
 * tags.
 */
#include "FrontEnd/Manager/core/cache/SymInfo.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"

CString CSymInfo::ToText() const
{
    CString text;
    qel::tagged::AppendText(text, 1, Symbol);
    qel::tagged::AppendInt(text, 2, Value);
    return text;
}

bool CSymInfo::FromText(const wchar_t* text)
{
    // Other tags are ignored, and a member whose tag is absent keeps its earlier value.
    return qel::tagged::ForEachField(text, [this](int tag, const CString& value) {
        if (tag == 1)
            Symbol = value;
        else if (tag == 2)
            Value = qel::tagged::ReadInt(value);
    });
}
