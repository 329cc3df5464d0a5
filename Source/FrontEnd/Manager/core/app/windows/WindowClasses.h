// The frame and view classes of the window kinds whose windows are written
// above the application core. The program fills the table before start-up
// (as it installs the account view of the main window); the document
// templates of the kinds it names are made with its classes, every other
// kind opens as a stand-in.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <map>

struct CRuntimeClass;
class CDocTemplate;

struct WindowKindClasses {
    CRuntimeClass* Frame = nullptr;
    CRuntimeClass* View = nullptr;
};

// Kind -> classes; empty until the program fills it.
std::map<int, WindowKindClasses>& WindowClassTable();
void SetWindowKindClasses(int kind, CRuntimeClass* frame, CRuntimeClass* view);
// The template of resource `templateId` for `kind`: the table's classes
// when it names the kind, else the stand-in's.
CDocTemplate* MakeWindowTemplate(int kind, UINT templateId);
