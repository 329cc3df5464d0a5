// The window title of a frame: the document's title with the prefixes of
// the running system in front.
#include "FrontEnd/Manager/framework/BaseFrame.h"

#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/Resource.h"

#include <initializer_list>

QEL_USE_RESOURCES(BaseFrame);

namespace {

constexpr UINT IdsMarketDataDelayed = 2636; // "Market Data Delayed - "
constexpr UINT IdsDemoSystem = 2606;        // "DEMO SYSTEM - "

// The run of `prefixes` that an earlier compose put in front of `title`
// taken off, whatever their order; the same texts further on stay (a
// trader id may hold the label). An empty prefix (a language module
// without the text) matches nothing.
void StripLeadingPrefixes(CString& title, std::initializer_list<CString> prefixes)
{
    for (bool again = true; again;) {
        again = false;
        for (const CString& prefix : prefixes)
            if (!prefix.IsEmpty() && title.Left(prefix.GetLength()) == prefix) {
                title = title.Mid(prefix.GetLength());
                again = true;
            }
    }
}

// `title` with the old prefixes in front of it taken off and the ones that
// hold put back, the label last (in front of the title) or first.
CString Compose(CString title, const CString& label, bool delayed, bool demo, bool labelFirst)
{
    const CString labelPrefix = label.IsEmpty() ? CString() : label + _T(" - ");
    const CString delayedPrefix = qel::gui::LoadResourceString(IdsMarketDataDelayed);
    const CString demoPrefix = qel::gui::LoadResourceString(IdsDemoSystem);
    StripLeadingPrefixes(title, {labelPrefix, delayedPrefix, demoPrefix});
    const CString delayedText = delayed ? delayedPrefix : CString();
    const CString demoText = demo ? demoPrefix : CString();
    if (labelFirst)
        return labelPrefix + delayedText + demoText + title;
    return demoText + delayedText + labelPrefix + title;
}

} // namespace

CString CBaseFrame::ComposeTitle(CString title, const CString& label, bool delayed, bool demo)
{
    return Compose(title, label, delayed, demo, false);
}

CString CBaseFrame::ComposeTitleLabelFirst(CString title, const CString& label, bool delayed, bool demo)
{
    return Compose(title, label, delayed, demo, true);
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
