#include "FrontEnd/Manager/framework/controls/QelHyperLink.h" // moved there
