/*
 * Keeps one table of frame and view classes by window kind; MakeWindowTemplate looks it up only
 * when a template is made, so later entries do not alter existing templates.
 */
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/framework/BaseDoc.h"
#include "Platform/Gui/DocTemplate.h"

std::map<int, WindowKindClasses>& WindowClassTable()
{
    // Built on the first call, so it exists whenever a caller asks for it.
    static std::map<int, WindowKindClasses> table;
    return table;
}

void SetWindowKindClasses(int kind, CRuntimeClass* frame, CRuntimeClass* view)
{
    if (frame == nullptr || view == nullptr)
        WindowClassTable().erase(kind);
    else
        WindowClassTable()[kind] = {frame, view};
}

CDocTemplate* MakeWindowTemplate(int kind, UINT templateId)
{
    const auto found = WindowClassTable().find(kind);
    if (found == WindowClassTable().end())
        return MakeStandInTemplate(templateId);
    return new CMultiDocTemplate(templateId, RUNTIME_CLASS(CBaseDoc), found->second.Frame, found->second.View);
}
