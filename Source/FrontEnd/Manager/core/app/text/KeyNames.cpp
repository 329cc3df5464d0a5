/*
 * Builds the texts of hotkeys and of their special actions, parses an action's text back to its
 * code, and orders hotkey rows for a list. Key and action tables share one row type and one
 * lookup, TextOf, which prefers the string table and falls back to the name in the row. Parsing
 * and sorting both go through GetSpecialHotkeyActionText, so they work on the words the user sees
 * and follow the loaded language.
 */
#include "FrontEnd/Manager/core/app/text/KeyNames.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(KeyNames);
QEL_USE_RESOURCES(CoreStrings);

namespace {

// With a nonzero id, the name is still needed: TextOf returns it when the string table yields an
// empty text.
struct Named {
    UINT code;
    const wchar_t* name;
    UINT id; // the string id, 0 for a fixed text
};

// Searched from the start by code, so the rows need no particular order. Digits, letters, the
// number pad's digits and the function keys are absent because KeyName handles them before it
// looks here.
constexpr Named KeyTable[] = {
    {3, L"Cxl", 2721},        {8, L"Back", 0},     {9, L"Tab", 0},           {12, L"Clear", 3553},
    {13, L"Return", 0},       {18, L"Menu", 0},    {19, L"Pause", 0},        {20, L"Cap", 0},
    {27, L"Esc", 0},          {32, L"Space", 0},   {33, L"Prior", 0},        {34, L"Next", 0},
    {35, L"End", 3813},       {36, L"Home", 0},    {37, L"Left", 0},         {38, L"Up", 0},
    {39, L"Right", 0},        {40, L"Down", 0},    {41, L"Select", 0},       {42, L"Print Screen", 0},
    {43, L"Exec", 0},         {45, L"Insert", 0},  {106, L"Num *", 0},       {107, L"Num +", 0},
    {109, L"Num -", 0},       {110, L"Num Del", 0}, {111, L"Num /", 0},      {144, L"Num Lock", 0},
    {145, L"Scroll Lock", 0}, {186, L";", 0},      {187, L"=", 0},           {188, L",", 0},
    {189, L"-", 0},           {190, L".", 0},      {191, L"/", 0},           {192, L"`", 0},
    {219, L"[", 0},           {220, L"\\", 0},     {221, L"]", 0},           {222, L"'", 0},
};

// Actions 1 to 72 by code; code 28 has no text.
constexpr Named ActionTable[] = {
    {1, L"BUY", 2709},
    {2, L"SELL", 2710},
    {3, L"SSHRT", 2711},
    {4, L"BUY-", 2906},
    {5, L"SELL+", 2907},
    {6, L"SSHRT EX", 2908},
    {7, L"Close Pos", 3230},
    {8, L"Close Half", 0},
    {9, L"Cxl Last", 6108},
    {10, L"Cxl Specific", 6109},
    {11, L"CxlRep Qty", 6110},
    {12, L"CxlRep Price", 6111},
    {13, L"Buy", 3565},
    {14, L"Sell", 3564},
    {15, L"Short", 2822},
    {16, L"L1 <--> TM", 6112},
    {17, L"Qty Field", 6113},
    {18, L"Order Attrib", 6114},
    {19, L"Cvr All", 6115},
    {20, L"Cvr All Long", 6116},
    {21, L"Cvr All Short", 6117},
    {22, L"Cxl All", 6118},
    {23, L"Cxl All Buy", 6119},
    {24, L"Cxl All Sell", 6120},
    {25, L"Cxl All Short", 6121},
    {26, L"Cxl All Sell/Short", 6122},
    {27, L"Set Link Sym", 6123},
    {28, L"", 0},
    {29, L"Invalid", 3231},
    {30, L"Focus To OE", 6124},
    {31, L"Quick OE", 6125},
    {32, L"Clear Wnd", 6126},
    {33, L"Linked OE Tab", 6127},
    {34, L"Quick Change", 6128},
    {35, L"Toggle Filter", 6129},
    {36, L"Restore All", 6130},
    {37, L"Minimize All", 6131},
    {38, L"Windows Toolbar", 6132},
    {39, L"Windows Menu", 6133},
    {40, L"Zoom In", 6134},
    {41, L"Zoom Out", 6135},
    {42, L"L2 Tab", 6136},
    {43, L"Cxl All Orders", 6137},
    {44, L"Window Tab", 6138},
    {45, L"Cxl Smart Swipe", 6139},
    {46, L"Cxl Mode", 6140},
    {47, L"Close OE Wnd", 6141},
    {48, L"Inc Qty", 6142},
    {49, L"Dec Qty", 6143},
    {50, L"Inc Price", 6144},
    {51, L"Dec Price", 6145},
    {52, L"Next Dest", 6146},
    {53, L"Prev Dest", 6147},
    {54, L"Cxl All Best", 6148},
    {55, L"Cxl Best Buys", 6149},
    {56, L"Cxl Best Sells", 6150},
    {57, L"BUY CVR", 3232},
    {58, L"Cvr All Puts", 6151},
    {59, L"Cvr All Calls", 6152},
    {60, L"Pos Sum", 6153},
    {61, L"Locate Mon", 6154},
    {62, L"Aggregate", 7424},
    {63, L"Cxl Outside", 7449},
    {64, L"Close 1/4", 0},
    {65, L"Current", 6101},
    {66, L"Cxl All Selected Syms", 0},
    {67, L"Close Notifications", 0},
    {68, L"Close 3/4", 0},
    {69, L"Add Alert - High", 0},
    {70, L"Add Alert - 52W High", 0},
    {71, L"Add Alert - Low", 0},
    {72, L"Add Alert - 52W Low", 0},
};
// GetSpecialHotkeyActionText uses action - 1 as the index, so row n must hold code n. This checks
// only the count; a new action must be appended in code order, and the limit of 72 there and the
// order list in ParseSpecialHotkeyActionText extended with it.
static_assert(sizeof ActionTable / sizeof ActionTable[0] == 72);

CString TextOf(const Named& entry)
{
    if (entry.id == 0)
        return entry.name;
    const CString text = LoadResString(entry.id);
    return text.IsEmpty() ? CString(entry.name) : text;
}

CString KeyName(UINT code)
{
    // Virtual key codes of digits and capital letters equal their character codes, so the code
    // itself is the name.
    if (code >= '0' && code <= '9')
        return CString(static_cast<wchar_t>(code));
    if (code >= 'A' && code <= 'Z')
        return CString(static_cast<wchar_t>(code));
    CString text;
    // The number pad's digits: 96 is "Num 0" and 105 is "Num 9".
    if (code >= 96 && code <= 105) {
        text.Format(L"Num %u", code - 96);
        return text;
    }
    // Function keys F1 to F24: 112 gives "F1" and 123 gives "F12".
    if (code >= 112 && code <= 135) {
        text.Format(L"F%u", code - 111);
        return text;
    }
    for (const Named& entry : KeyTable)
        if (entry.code == code)
            return TextOf(entry);
    return CString();
}

} // namespace

// The prefixes are added in a fixed order, whatever bits are set, so one combination always reads
// the same. A key without a name leaves just the prefixes.
CString GetHotkeyText(UINT virtualKey, UINT modifiers)
{
    CString text;
    if (modifiers & HotkeyControl)
        text += LoadResString(3226);
    if (modifiers & HotkeyShift)
        text += LoadResString(3227);
    if (modifiers & HotkeyAlt)
        text += LoadResString(3228);
    if (modifiers & HotkeyExtended)
        text += LoadResString(3229);
    return text + KeyName(virtualKey);
}

CString GetSpecialHotkeyActionText(int action)
{
    // Guards the table index below. Action 0, which the parser returns for no match, comes out as
    // an empty text.
    if (action < 1 || action > 72)
        return CString();
    return TextOf(ActionTable[action - 1]);
}

int ParseSpecialHotkeyActionText(const CString& text)
{
    // The order of comparison: 1 to 7, 68, 8, 64, 9 to 27, 29 to 63, 65 to
    // 67, 69 to 72; 28 never.
    static constexpr int order[] = {1,  2,  3,  4,  5,  6,  7,  68, 8,  64, 9,  10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35,
                                    36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
                                    54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 65, 66, 67, 69, 70, 71, 72};
    // Every code in the list has a nonempty fallback name, so an empty text could match nothing;
    // returning here saves loading all the strings.
    if (text.IsEmpty())
        return 0;
    // The sequence matters only when two actions have the same text in some language: the code
    // listed first is returned, for example 68 before 8.
    for (int code : order)
        if (GetSpecialHotkeyActionText(code) == text)
            return code;
    return 0;
}

// Returns a negative, zero or positive value, as a sort callback does. Rows are compared by kind,
// then special rows by action text and other rows by modifiers and then key. A null on either side
// counts as equal.
int CompareHotkeyRows(const CHotKeyRow* a, const CHotKeyRow* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    // OrderKind is ranked as 0, so it comes before every kind with a positive value, whatever its
    // own value is.
    const auto rank = [](int kind) { return kind == CHotKeyRow::OrderKind ? 0 : kind; };
    if (rank(a->Kind) != rank(b->Kind))
        return rank(a->Kind) < rank(b->Kind) ? -1 : 1;
    // Sorted by the displayed words, not the action codes, so the sequence can change with the
    // language. Modifiers and key are not consulted: two rows for the same action compare equal
    // even when their keys differ.
    if (a->Kind == CHotKeyRow::SpecialKind)
        return GetSpecialHotkeyActionText(a->Action).Compare(GetSpecialHotkeyActionText(b->Action));
    if (a->Modifiers != b->Modifiers)
        return a->Modifiers < b->Modifiers ? -1 : 1;
    if (a->Key != b->Key)
        return a->Key < b->Key ? -1 : 1;
    return 0;
}
