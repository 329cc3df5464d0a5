#include "FrontEnd/Manager/trading/OrderCheck.h"
