// The Level I window's own order-entry settings dialog, opened from its
// "&Local Order Entry Settings..." command.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

void CLevelOneFrame::OnLocalOeSettings() {}
