// The window title of a frame: the document's title with the prefixes of
// the running system in front.
#include "FrontEnd/Manager/framework/BaseFrame.h"

#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(BaseFrame);

namespace {

constexpr UINT IdsMarketDataDelayed = 2636; // "Market Data Delayed - "
constexpr UINT IdsDemoSystem = 2606;        // "DEMO SYSTEM - "

// Every occurrence of `prefix` taken out of `title`, then, when it holds, one
// put in front: running it again gives the same title.
void Reprefix(CString& title, const CString& prefix, bool holds)
{
    // A language module without the text leaves the title as it is.
    if (prefix.IsEmpty())
        return;
    title.Replace(prefix, _T(""));
    if (holds)
        title = prefix + title;
}

} // namespace

CString CBaseFrame::ComposeTitle(CString title, const CString& label, bool delayed, bool demo)
{
    if (!label.IsEmpty())
        Reprefix(title, label + _T(" - "), true);
    Reprefix(title, qel::gui::LoadResourceString(IdsMarketDataDelayed), delayed);
    Reprefix(title, qel::gui::LoadResourceString(IdsDemoSystem), demo);
    return title;
}

CString CBaseFrame::ComposeTitleLabelFirst(CString title, const CString& label, bool delayed, bool demo)
{
    // The prefixes are put in front last to first, so that they read in
    // the opposite order to ComposeTitle's.
    const CString delayedText = qel::gui::LoadResourceString(IdsMarketDataDelayed);
    const CString demoText = qel::gui::LoadResourceString(IdsDemoSystem);
    const CString labelText = label.IsEmpty() ? CString() : label + _T(" - ");
    for (const CString* prefix : {&labelText, &delayedText, &demoText})
        Reprefix(title, *prefix, false);
    Reprefix(title, demoText, demo);
    Reprefix(title, delayedText, delayed);
    Reprefix(title, labelText, !labelText.IsEmpty());
    return title;
}

void CBaseFrame::UpdateCaption()
{
    CDocument* document = GetActiveDocument();
    if (document == nullptr)
        return;
    const CFrameBehaviourHost& host = FrameBehaviourHost();
    // The document passes its title on to its frame's caption.
    document->SetTitle(ComposeTitle(document->GetTitle(), host.TitleLabel(), host.MarketDataDelayed(),
                                    host.DemoSystem()));
}
