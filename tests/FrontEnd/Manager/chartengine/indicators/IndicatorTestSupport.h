// A hosted chart for the indicator classes: the price series of SYM filled
// with known closes (open, high and low around them, a volume), indicators
// added as a chart file loads them, and their records read back.
#pragma once

#include "../ChartTestSupport.h"

#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "Platform/Gui/WinCtrl.h"

#include <cmath>
#include <utility>
#include <vector>

using qel::chart::kNullValue;

class IndicatorTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        AddPriceSeries();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        ChartTest::TearDown();
    }
    // Every indicator and its outputs gone, the price series empty, the
    // dates from the start again.
    void Reset()
    {
        std::vector<CString> names;
        for (const CChartPanel* p : chart.m_Panels) {
            for (const CSeries* s : p->seriesList) {
                if (s->seriesType == kSeriesIndicator || !s->ownerName.IsEmpty())
                    names.push_back(s->name);
            }
        }
        for (const CString& n : names)
            chart.RemoveSeries(n);
        for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close", L"SYM.volume"})
            chart.ClearSeriesValues(s);
        m_NextJDate = CPriceChartCtrl::ToJDate(2024, 1, 2, 0, 0, 0);
        m_Fed = 0;
        owner.errors.clear();
    }
    // Daily bars from 2 January 2024: the closes given, the open a little
    // below, high and low one away, volumes 1000, 1100, ...
    void Feed(const std::vector<double>& closes, const std::vector<double>& volumes = {})
    {
        for (double close : closes) {
            const CDate d = JDateToCDate(m_NextJDate);
            chart.AddOHLCRecord(L"SYM", d.month, d.day, d.year, close - 0.25, close + 1, close - 1, close);
            const double v = m_Fed < volumes.size() ? volumes[m_Fed] : 1000 + 100.0 * static_cast<double>(m_Fed % 9);
            chart.AddSeriesValue(L"SYM.volume", m_NextJDate, v, false, true);
            m_NextJDate += 1;
            ++m_Fed;
        }
    }
    // n closes of a gentle walk.
    static std::vector<double> Walk(int n)
    {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(20 + 3 * std::sin(i / 5.0) + i * 0.05 + (i % 4) * 0.3);
        return v;
    }
    static std::vector<double> Ramp(int n, double from = 1)
    {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(from + i);
        return v;
    }
    // An indicator as a chart file gives it: parameter 0's text, then the
    // integer and real values by slot.
    CIndicatorClass* Add(int code, const CString& name, const CString& text0, std::vector<int> ints = {},
        std::vector<double> reals = {}, int panel = 0, bool interactive = false)
    {
        EXPECT_EQ(chart.AddIndicator(code, name, panel, interactive), 1);
        auto* ind = dynamic_cast<CIndicatorClass*>(chart.FindIndicator(name));
        if (ind == nullptr)
            return nullptr;
        ind->paramTexts[0] = text0;
        for (size_t i = 0; i < ints.size() && i < ind->paramKindList.size(); ++i)
            ind->paramKindList[i] = static_cast<int16_t>(ints[i]);
        for (size_t i = 0; i < reals.size() && i < ind->paramValues.size(); ++i)
            ind->paramValues[i] = reals[i];
        return ind;
    }
    void Recalculate()
    {
        chart.m_DataChanged = true;
        chart.Recalculate(true, true);
    }
    // A chart of `bars` walking closes from the start again and the
    // indicator I on it, calculated fully (a VWAP, code 83, reads
    // SYM.volume).
    CIndicatorClass* AddCalculated(int code, const CString& text0, std::vector<int> ints, std::vector<double> reals, int bars)
    {
        Reset();
        Feed(Walk(bars));
        CIndicatorClass* ind = Add(code, L"I", text0, std::move(ints), std::move(reals));
        if (ind != nullptr && code == 83)
            ind->paramTexts[1] = L"SYM.volume";
        Recalculate();
        return ind;
    }
    static std::string Text(const std::vector<CString>& texts)
    {
        return texts.empty() ? std::string() : qel::WideToUtf8(texts[0]);
    }
    std::vector<double> Values(const CString& series) const
    {
        std::vector<double> v;
        if (const CSeries* s = chart.FindSeriesByName(series)) {
            for (const ChartRecord& r : s->records)
                v.push_back(r.value);
        }
        return v;
    }
    // The newest record of each line of the indicator (its name followed by
    // the line's suffix) as the live edits left it, expected again bit for
    // bit from a full calculation of the same data; the live values.
    std::vector<double> ExpectNewestAsAFullCalculation(const CString& name, const std::vector<const wchar_t*>& lines)
    {
        std::vector<double> live;
        for (const wchar_t* line : lines)
            live.push_back(Values(name + line).back());
        Recalculate();
        for (size_t l = 0; l < lines.size(); ++l)
            EXPECT_EQ(Values(name + lines[l]).back(), live[l]) << "line " << l;
        return live;
    }
    // The live edit of the newest close, as the chart window makes it.
    void EditNewestClose(double value)
    {
        const CSeries* close = chart.FindSeriesByName(L"SYM.close");
        chart.EditValueByDate(L"SYM.close", close->records.back().jdate, value);
    }
    // After a calculation: message null, nothing written and nothing shown;
    // empty, all records written; else that message alone, nothing written.
    void ExpectOutcome(const CIndicator& ind, const wchar_t* message, int records) const
    {
        if (message == nullptr || *message == 0) {
            EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
            EXPECT_EQ(ind.GetCount(), message == nullptr ? 0 : records);
        } else {
            EXPECT_EQ(owner.errors, (std::vector<CString>{message}));
            EXPECT_EQ(ind.GetCount(), 0);
        }
    }
    // Records from 0 and their values (NaN: a null record).
    static void ExpectRecords(const std::vector<double>& got, const std::vector<std::pair<int, double>>& expected,
        double tolerance)
    {
        for (const auto& [at, want] : expected) {
            ASSERT_LT(static_cast<size_t>(at), got.size());
            if (std::isnan(want))
                EXPECT_EQ(got[static_cast<size_t>(at)], kNullValue) << "record " << at;
            else
                EXPECT_NEAR(got[static_cast<size_t>(at)], want, tolerance) << "record " << at;
        }
    }
    double NewestJDate() const { return chart.FindSeriesByName(L"SYM.close")->records.back().jdate; }

    double m_NextJDate = CPriceChartCtrl::ToJDate(2024, 1, 2, 0, 0, 0);
    size_t m_Fed = 0;
};
