// The reader of tagged text records ("tag=value~" fields), in which settings
// records and the drag-and-drop record are written: QelGuiFieldParse and
// MaxFieldValueLength. The one reader serves the window side and the data
// cache alike, so it lives with the protocol utilities.
#pragma once

#include "FrontEnd/Manager/protocol/TaggedFields.h"
