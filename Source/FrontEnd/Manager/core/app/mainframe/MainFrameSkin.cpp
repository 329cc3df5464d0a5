// The main frame's skin: the dark theme of the Release build, loaded once the
// frame has read its settings and unloaded with the frame. Only the program
// turns it on; the Classic build draws its captions itself and has none.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "Platform/Gui/Skin.h"

namespace {

bool& SkinWanted()
{
    static bool wanted = false;
    return wanted;
}

} // namespace

void CMainFrame::UseSkin(bool use) { SkinWanted() = use; }

void CMainFrame::LoadSkin()
{
#if !defined(QEL_CLASSIC)
    if (!SkinWanted() || SkinLoaded)
        return;
    qel::gui::ApplySkin();
    SkinLoaded = true;
#endif
}

void CMainFrame::UnloadSkin()
{
    if (!SkinLoaded)
        return;
    SkinLoaded = false;
    qel::gui::RemoveSkin();
}
