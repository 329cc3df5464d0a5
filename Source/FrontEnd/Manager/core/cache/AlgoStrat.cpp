#include "FrontEnd/Manager/core/cache/AlgoStrat.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int IntTags[] = {6, 7, 8, 38, 67, 71, 78, 79, 80, 83, 84, 85, 92, 93, 100, 106, 107, 111, 112, 113,
                           114, 117, 118, 119, 125, 127, 128, 131, 132, 135, 136, 140, 144, 145};
constexpr int DoubleTags[] = {44, 68, 69, 72, 73, 74, 86, 87, 88, 89, 90, 95, 99, 104, 105, 110, 115, 116, 142, 143};
constexpr int TextTags[] = {23, 24, 29, 53, 54, 63, 75, 76, 77, 81, 82, 91, 94, 96, 97, 98, 101, 102, 103, 108,
                            109, 120, 121, 122, 123, 124, 126, 129, 130, 133, 134, 137, 138, 139, 141};

template <std::size_t N> bool Holds(const int (&tags)[N], int tag)
{
    return std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
}

} // namespace

CAlgoStrat::Kind CAlgoStrat::KindOf(int tag)
{
    if (tag == 21 || tag == 22)
        return Kind::Time;
    if (Holds(IntTags, tag))
        return Kind::Int;
    if (Holds(DoubleTags, tag))
        return Kind::Double;
    if (Holds(TextTags, tag))
        return Kind::Text;
    return Kind::None;
}

void CAlgoStrat::Reset()
{
    StartTime = 93000;
    EndTime = 160000;
    Ints.clear();
    Doubles.clear();
    Texts.clear();
    for (int tag : IntTags)
        Ints[tag] = tag >= 6 && tag <= 8 ? -1 : 0;
    for (int tag : DoubleTags)
        Doubles[tag] = 0;
    for (int tag : TextTags)
        Texts[tag] = CString();
}

bool CAlgoStrat::Decode(const wchar_t* text)
{
    return qel::tagged::ForEachField(text, [this](int tag, const CString& value) {
        switch (KindOf(tag)) {
        case Kind::Time: (tag == 21 ? StartTime : EndTime) = qel::tagged::ReadInt(value); break;
        case Kind::Int: Ints[tag] = qel::tagged::ReadInt(value); break;
        case Kind::Double: Doubles[tag] = qel::tagged::ReadDouble(value); break;
        case Kind::Text: Texts[tag] = value; break;
        case Kind::None: break;
        }
    });
}

int CAlgoStrat::GetInt(int tag) const
{
    const auto it = Ints.find(tag);
    return it != Ints.end() ? it->second : 0;
}

double CAlgoStrat::GetDouble(int tag) const
{
    const auto it = Doubles.find(tag);
    return it != Doubles.end() ? it->second : 0;
}

CString CAlgoStrat::GetText(int tag) const
{
    const auto it = Texts.find(tag);
    return it != Texts.end() ? it->second : CString();
}
