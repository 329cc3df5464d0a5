#include "FrontEnd/Manager/framework/controls/QelTheme.h" // moved there
