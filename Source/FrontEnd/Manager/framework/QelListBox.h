#include "FrontEnd/Manager/framework/controls/QelListBox.h" // moved there
