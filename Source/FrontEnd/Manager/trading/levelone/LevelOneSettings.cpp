// The Level I window's section "OrderEntry-%d": its load and save, and the
// column chooser's command.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

void CLevelOneFrame::LoadOrderEntrySettings(bool, unsigned int) {}

void CLevelOneFrame::SaveOrderEntrySettings(bool, bool, bool) {}

void CLevelOneFrame::OnColumnSettings() {}
