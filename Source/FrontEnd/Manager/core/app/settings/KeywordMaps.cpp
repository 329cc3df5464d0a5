// The settings' keywords and their labels in the interface language: the
// ini files hold the keyword whatever the language, so that a setting
// survives a change of language module.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/Resource.h"

// The labels live in both string tables of the program.
QEL_USE_RESOURCES(CoreStrings);
QEL_USE_RESOURCES(ControlStrings);

namespace {

struct KeywordRow {
    UINT id; // the label's string id
    LPCTSTR keyword;
};

// In the order they are added: where two labels translate alike, the later
// row's keyword wins. Each id's English text is its keyword.
const KeywordRow KeywordRows[] = {
    {2703, _T("(Bid)")},           {2704, _T("(Ask)")},          {2702, _T("(Last)")},
    {2879, _T("MKT")},             {3063, _T("MKT CLO")},        {3064, _T("CLO")},
    {2880, _T("PEG")},             {2705, _T("(YClo)")},         {2706, _T("(OpB)")},
    {2707, _T("(OpA)")},           {2697, _T("(YClo%)")},        {2698, _T("(Last%)")},
    {2699, _T("(Bid%)")},          {2700, _T("(Ask%)")},         {6295, _T("Joins")},
    {4606, _T("Takes")},           {2821, _T("Long")},           {2822, _T("Short")},
    {4603, _T("Uncovered")},       {4604, _T("Covered")},        {2695, _T("<None>")},
    {2701, _T("NONE")},            {2694, _T("<Default>")},      {5509, _T("Qty if closing pos")},
    {5704, _T("Qty if increasing pos")}, {2823, _T("STP")},      {2824, _T("S-STP")},
    {4674, _T("Passive (1)")},     {4675, _T("Passive (2)")},    {4676, _T("Passive (3)")},
    {4677, _T("Neutral (4)")},     {4678, _T("Neutral (5)")},    {4679, _T("Neutral (6)")},
    {4680, _T("Aggressive (7)")},  {4681, _T("Aggressive (8)")}, {4682, _T("Aggressive (9)")},
    {4683, _T("Aggressive (10)")}, {2842, _T("Open")},           {2612, _T("Close")},
    {6539, _T("Market")},
};

} // namespace

void CGlobal::BuildKeywordMaps()
{
    for (const KeywordRow& row : KeywordRows) {
        // A module without the id has no label for it: an empty label would
        // turn every empty value written into this keyword.
        const CString label = LoadResString(row.id);
        if (label.IsEmpty())
            continue;
        m_mapLabelToKeyword.SetAt(label, row.keyword);
        m_mapKeywordToLabel.SetAt(row.keyword, label);
    }
}
