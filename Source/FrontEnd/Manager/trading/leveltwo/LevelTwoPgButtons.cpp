// The Level II page's three dialog buttons: the highlighted makers, the
// maker colours and the maker filters. Their dialogs edit the page's own
// maps and filter name; until they are here the buttons open nothing.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoSettingsPages.h"

void CL2LevelTwoPg::OnMakers() {}

void CL2LevelTwoPg::OnMoreColors() {}

void CL2LevelTwoPg::OnFilters() {}
