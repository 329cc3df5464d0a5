/*
 * Gives both property pages their runtime class and their dialog template.
 */
#include "FrontEnd/Manager/core/app/MgrPages.h"

IMPLEMENT_DYNAMIC(CMgrGeneralPg, CPropertyPage)
IMPLEMENT_DYNAMIC(CMgrHilitePg, CPropertyPage)

CMgrGeneralPg::CMgrGeneralPg() : CPropertyPage(IDD) {}

CMgrHilitePg::CMgrHilitePg() : CPropertyPage(IDD) {}
