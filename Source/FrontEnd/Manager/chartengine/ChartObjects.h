// What the control and its panels hold besides series: the object bases
// CCO and CCOL and the text notes CTextArea (objects/); the indicators and
// overlays are in indicators/.
#pragma once

#include "FrontEnd/Manager/chartengine/Series.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/chartengine/objects/CO.h"
#include "FrontEnd/Manager/chartengine/objects/COL.h"
#include "FrontEnd/Manager/chartengine/objects/TextArea.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

class CDC;
class CChartPanel;
class CPriceChartCtrl;

