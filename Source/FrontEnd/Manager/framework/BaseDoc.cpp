#include "FrontEnd/Manager/framework/BaseDoc.h"

IMPLEMENT_DYNCREATE(CBaseDoc, CDocument)
