/*
 * Turns one-letter side codes into texts from the string resources, and short texts back into
 * codes. The order and trade functions share the brief text and differ only in the long one.
 * Parsing works from its own table, so a change to the short texts has to be checked against both.
 */
#include "FrontEnd/Manager/framework/controls/SideTexts.h"

#include "FrontEnd/Manager/framework/controls/GuiCodes.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(ControlStrings);

CString ShortSideText(TCHAR side)
{
    switch (side) {
    case 'B': return LoadResString(3752);
    case 'S': return LoadResString(3753);
    case 'T': return LoadResString(3754);
    case 'E': return LoadResString(3800);
    case 'M': return LoadResString(3798);
    case 'P': return LoadResString(3799);
    default: return LoadResString(3535);
    }
}

CString OrderSideText(TCHAR side, bool brief)
{
    return brief ? ShortSideText(side) : QelGuiOrderSideCodeToString(side);
}

CString GetTradeSideText(TCHAR side, bool brief)
{
    return brief ? ShortSideText(side) : QelGuiTradeSideCodeToString(side);
}

TCHAR ParseShortSideText(const CString& text)
{
    struct Row {
        const wchar_t* literal;   // null: the string id's text
        UINT id;
        TCHAR side;
    };
    static const Row rows[] = {
        {L"B", 0, 'B'}, {L"S", 0, 'S'}, {L"SS", 0, 'T'}, {nullptr, 3779, 'T'}, {nullptr, 3783, 'M'},
        {nullptr, 3780, 'P'}, {nullptr, 3781, 'E'}, {nullptr, 3782, 'C'},
    };
    // The first matching row wins and the comparison respects case: "SS" fails on "S", since whole
    // texts are compared, and gives 'T' at the third row.
    for (const Row& row : rows) {
        if (text == (row.literal != nullptr ? CString(row.literal) : LoadResString(row.id)))
            return row.side;
    }
    return 0;
}
