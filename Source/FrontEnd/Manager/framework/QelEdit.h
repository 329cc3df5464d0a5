#include "FrontEnd/Manager/framework/controls/QelEdit.h" // moved there
