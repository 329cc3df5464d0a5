#include "FrontEnd/Manager/framework/controls/QelListCtrl.h" // moved there
