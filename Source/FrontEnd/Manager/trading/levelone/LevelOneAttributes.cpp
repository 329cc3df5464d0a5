// The order attributes of the Level I window's next order.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

void CLevelOneFrame::OrderAttributes() {}
