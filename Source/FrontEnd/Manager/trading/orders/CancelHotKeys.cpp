// The cancel family of the hot keys' special codes, which every order
// window runs the same way.
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(CancelHotKeys);

namespace {

// The two families of cancels a special hot key asks about: the question,
// its caption and the side group of the cache's cancel.
enum class CancelFamily { BySide, Best, Outside };
// The group character goes unchanged to the cache's cancel for the BySide and Best families. The
// Outside family never reads it, so its row carries 0.
struct CancelAction {
    int code;
    CancelFamily family;
    UINT question, caption;
    char group;
};
constexpr CancelAction CancelActions[] = {
    {22, CancelFamily::BySide, 2863, 2865, ';'}, {66, CancelFamily::BySide, 2863, 2865, ';'},
    {23, CancelFamily::BySide, 2864, 2866, '<'}, {24, CancelFamily::BySide, 2867, 2868, '='},
    {25, CancelFamily::BySide, 2869, 2870, '>'}, {26, CancelFamily::BySide, 2871, 2872, '?'},
    {54, CancelFamily::Best, 2873, 2874, '6'},   {55, CancelFamily::Best, 2875, 2876, '7'},
    {56, CancelFamily::Best, 2877, 2878, '8'},   {63, CancelFamily::Outside, 7451, 7452, 0},
};

// Gives the table's own row, or null for a code that is no cancel; the table is constexpr, so the
// pointer stays good.
const CancelAction* FindCancelAction(int code)
{
    for (const CancelAction& action : CancelActions)
        if (action.code == code)
            return &action;
    return nullptr;
}

} // namespace

// True says that the code belongs to the cancel family, not that anything was cancelled: an answer
// of No returns true as well. False means nothing was asked or done, so the code is still free for
// another handler.
bool RunCancelHotKey(CGlobal& global, CWnd& owner, int code, const CString& symbol, char instrument)
{
    const CancelAction* cancel = FindCancelAction(code);
    if (cancel == nullptr)
        return false;
    if (global.Settings.MultiCxlConfirm) {
        CString question;
        // The resource text serves as the format, with the symbol as its one argument, so a
        // translation may hold no further placeholder.
        question.Format(LoadResString(cancel->question), symbol.GetString());
        const CString caption = LoadResString(cancel->caption);
        // No is the default button, so a stray Enter cancels nothing.
        if (ShowAppMessageBox(&owner, question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return true;
    }
    CBaseCache& cache = global.Cache;
    switch (cancel->family) {
    case CancelFamily::BySide:
        cache.CancelOrdersBySide(symbol, cancel->group, CString(), instrument, nullptr, nullptr, CString());
        break;
    case CancelFamily::Best: cache.CancelBestOrders(symbol, instrument, cancel->group); break;
    case CancelFamily::Outside: cache.CancelOutsideOrders(symbol, instrument); break;
    }
    return true;
}
