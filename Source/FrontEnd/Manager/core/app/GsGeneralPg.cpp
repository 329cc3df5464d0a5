#include "FrontEnd/Manager/core/app/GsGeneralPg.h"

IMPLEMENT_DYNAMIC(CGsGeneralPg, CPropertyPage)

CGsGeneralPg::CGsGeneralPg() : CPropertyPage(IDD) {}
