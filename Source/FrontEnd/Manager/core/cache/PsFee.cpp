#include "FrontEnd/Manager/core/cache/PsFee.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"

// Tags 2 to 8 are the values in the order of Values.

CString CPsFee::Encode() const
{
    CString text;
    qel::tagged::AppendText(text, 1, Name);
    int tag = 2;
    for (auto value : Values)
        qel::tagged::AppendDouble(text, tag++, this->*value);
    return text;
}

bool CPsFee::Decode(const wchar_t* text)
{
    return qel::tagged::ForEachField(text, [this](int tag, const CString& value) {
        if (tag == 1)
            Name = value;
        else if (tag >= 2 && tag <= 8)
            this->*Values[tag - 2] = qel::tagged::ReadDouble(value);
    });
}
