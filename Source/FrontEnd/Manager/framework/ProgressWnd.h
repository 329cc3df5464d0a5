#include "FrontEnd/Manager/framework/controls/ProgressWnd.h" // moved there
