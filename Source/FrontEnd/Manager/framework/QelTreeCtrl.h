#include "FrontEnd/Manager/framework/controls/QelTreeCtrl.h" // moved there
