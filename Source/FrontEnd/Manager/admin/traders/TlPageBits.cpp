/*
 * Moves permission bits between a record's words, a vector of values and the check boxes of a
 * page, driven by a table of rows. Value i belongs to row i throughout, so reading, exchanging and
 * writing must be given the same table. A few small helpers for page texts, enabling controls and
 * the user's type stand beside them.
 */
#include "FrontEnd/Manager/admin/traders/TlPageBits.h"

#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Wnd.h"

namespace traderlist {

std::vector<int> ReadBoxes(std::span<const CBitBox> boxes, const CStationSettingFields* record)
{
    std::vector<int> values;
    values.reserve(boxes.size());
    for (const CBitBox& box : boxes)
        values.push_back(record == nullptr ? box.NewTrader : ((record->*box.Word >> box.Bit) & 1u) != 0 ? 1 : 0);
    return values;
}

void WriteBoxes(std::span<const CBitBox> boxes, const std::vector<int>& values, CStationSettingFields& request)
{
    for (std::size_t i = 0; i < boxes.size() && i < values.size(); ++i) {
        unsigned& word = request.*boxes[i].Word;
        // With Written 8 and a word of 10, a value of 0 gives 2 and a value of 1 leaves 10.
        word = values[i] != 0 ? (word | boxes[i].Written) : (word & ~boxes[i].Written);
    }
}

void ExchangeBoxes(CDataExchange* pDX, std::span<const CBitBox> boxes, std::vector<int>& values)
{
    // Gives each row an element to bind to; values already there are kept, added ones are 0.
    values.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        DDX_Check(pDX, boxes[i].Id, values[i]);
}

int IndexOf(std::span<const CBitBox> boxes, int id)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

CString PageText(unsigned id, LPCTSTR literal)
{
    return Loaded(id, literal);
}

void EnableControl(CWnd& page, int id, bool on)
{
    if (CWnd* control = page.GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

bool UserIsSuper()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr && global->IsStationTypeS();
}

} // namespace traderlist
