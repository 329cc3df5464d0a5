#include "FrontEnd/Manager/framework/controls/GuiServices.h"

#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <utility>

namespace {

struct ServiceQueries {
    std::function<bool()> resourceModuleSet;
    std::function<CString()> openLinkGroups;
    std::function<bool()> qtyShortcuts;
};

// The controls run on the user-interface thread only; so do the setters.
ServiceQueries& Queries()
{
    static ServiceQueries queries;
    return queries;
}

} // namespace

CString LoadResString(UINT id)
{
    // The module alone, not the class library's fall-back to the program's
    // own table: an untranslated id shows empty rather than in English.
    const wchar_t* text = qel::gui::res::FindStringInModule(AfxGetResourceHandle(), id);
    return text ? CString(text) : CString();
}

CString LoadResStringOrEnglish(UINT id)
{
    const wchar_t* text = qel::gui::res::FindString(AfxGetResourceHandle(), id);
    return text ? CString(text) : CString();
}

bool IsGuiResourceModuleSet()
{
    const auto& query = Queries().resourceModuleSet;
    return query ? query() : false;
}

CString LoadControlText(UINT id, LPCTSTR english)
{
    return IsGuiResourceModuleSet() ? LoadResString(id) : CString(english);
}

CString GetOpenLinkGroups()
{
    const auto& query = Queries().openLinkGroups;
    return query ? query() : CString();
}

bool QtyShortcuts()
{
    const auto& query = Queries().qtyShortcuts;
    return query ? query() : true;
}

void SetGuiResourceModuleQuery(std::function<bool()> query) { Queries().resourceModuleSet = std::move(query); }
void SetOpenLinkGroupsQuery(std::function<CString()> query) { Queries().openLinkGroups = std::move(query); }
void SetQtyShortcutsQuery(std::function<bool()> query) { Queries().qtyShortcuts = std::move(query); }
