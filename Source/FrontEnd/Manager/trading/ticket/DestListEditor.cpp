/*
 * Keeps one dialog function for the whole program; a later SetDestListEditor replaces it, an empty
 * one uninstalls it.
 */
#include "FrontEnd/Manager/trading/ticket/DestListEditor.h"

#include <utility>

namespace {
DestListEditor& Installed()
{
    static DestListEditor editor;
    return editor;
}
} // namespace

void SetDestListEditor(DestListEditor editor) { Installed() = std::move(editor); }

bool EditDestList(CWnd* parent, wchar_t instrument, CStringArray& entries)
{
    return Installed() ? Installed()(parent, instrument, entries) : false;
}
