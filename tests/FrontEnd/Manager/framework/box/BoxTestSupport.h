// What the message box tests share: the 19 built-in captions.
#pragma once

#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"

struct Captions {
    CString texts[box::kCaptionCount];
    Captions()
    {
        for (int i = 0; i < box::kCaptionCount; ++i)
            texts[i] = CBoxDialogTemplate::DefaultCaption(i);
    }
};
