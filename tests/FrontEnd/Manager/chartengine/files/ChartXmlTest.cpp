// The XML form of a chart: the document class CXML and the chart's
// elements written and read back.
#include "ChartFileTestSupport.h"

#include "FrontEnd/Manager/chartengine/files/ChartXml.h"
#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"
#include "Platform/Gui/XmlDocument.h"

#include <functional>
#include <sys/stat.h>

namespace {

// Checks the XML form at two levels: CXML alone, building and parsing text, and whole charts saved
// and loaded through the ChartXml fixture. A chart test usually builds a chart, takes the text
// from SaveXml, edits it with Replace, resets the chart and feeds the text to LoadXml. Results are
// then read from the chart's panels, from painted pixels or from a second save. Refused saves and
// loads must return -1 and leave the file or the chart as it was.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match changes, and a text without a match comes back as it is. A test that
    // depends on the edit should therefore check that the result differs.
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

class ChartXml : public ChartFileTest {
protected:
    std::string SaveXml()
    {
        // An expectation does not stop the helper: after a failed save it still returns whatever
        // the file holds.
        EXPECT_EQ(SaveChartXml(&chart, Wide(PathOf("chart.xml"))), 1);
        return ReadBytes(PathOf("chart.xml"));
    }
    int LoadXml(const std::string& text)
    {
        // The text goes to in.xml, not chart.xml, so loading an edited document leaves the last
        // saved one on disk.
        WriteBytes(PathOf("in.xml"), text);
        return LoadChartXml(&chart, Wide(PathOf("in.xml")));
    }
};

TEST(ChartXmlDocument, BuildsAndFindsElements)
{
    CXML xml;
    ASSERT_TRUE(xml.AddRoot());
    EXPECT_FALSE(xml.AddRoot());
    xml.AddChild(L"A", L"1");
    xml.AddChild(L"Empty");
    // Enters the element just added, so Inner becomes a child of Empty. SetChildJDate then stamps
    // Inner, the current child, and Leave goes back up so that B follows Empty as a sibling.
    EXPECT_TRUE(xml.EnterChild());
    xml.AddChild(L"Inner", L"x<y & z");
    xml.SetChildJDate(L"2460000.5");
    xml.Leave();
    xml.AddChild(L"B", L"2");
    // Empty was added without text but gained a child, so it is written as a start and an end tag
    // around it. The text of Inner is escaped, and each line ends in CR LF.
    EXPECT_EQ(xml.GetText(), CString(L"<PriceChart-Chart>\r\n<A>1</A>\r\n<Empty>\r\n"
                                     L"<Inner JDate=\"2460000.5\">x&lt;y &amp; z</Inner>\r\n</Empty>\r\n<B>2</B>\r\n"
                                     L"</PriceChart-Chart>\r\n"));
    // The same text parsed gives the same elements.
    CXML parsed;
    ASSERT_TRUE(parsed.SetText(xml.GetText())) << parsed.GetError().GetString();
    for (CXML* doc : {&xml, &parsed}) {
        // The built document still stands on B, its last child, and the search runs only forward,
        // so each pass has to rewind first.
        doc->Rewind();
        ASSERT_TRUE(doc->FindChild(L"B"));
        EXPECT_EQ(doc->ChildText(), CString(L"2"));
        EXPECT_FALSE(doc->FindChild(L"A")); // only forward
        doc->Rewind();
        ASSERT_TRUE(doc->FindChild(L"Empty"));
        ASSERT_TRUE(doc->EnterChild());
        ASSERT_TRUE(doc->FindChild(L"Inner"));
        EXPECT_EQ(doc->ChildText(), CString(L"x<y & z"));
        EXPECT_EQ(doc->ChildJDate(), CString(L"2460000.5"));
    }

    // Malformed texts with the exact error each must give. In the third, B is still open when the
    // end tag of A arrives, so the message names B, the innermost open element.
    struct Bad {
        const wchar_t* text;
        const wchar_t* error;
    } bad[] = {
        {L"no markup", L"Element tag not found"},
        {L"<\"q\">", L"Tag starts with quote"},
        {L"<A><B></A>", L"End tag does not correspond to B"},
        {L"<A>text", L"End tag of A element not found"},
        {L"<A", L"End of tag not found"},
        {L"<A></A", L"End tag not completed for element A"},
    };
    for (const Bad& b : bad) {
        CXML doc;
        EXPECT_FALSE(doc.SetText(b.text)) << b.text;
        EXPECT_EQ(doc.GetError(), CString(b.error)) << b.text;
    }
    CString deep;
    // Five levels deeper than kMaxDepth, and without end tags; SetText must return false.
    for (int i = 0; i < CXML::kMaxDepth + 5; ++i)
        deep += L"<a>";
    CXML doc;
    EXPECT_FALSE(doc.SetText(deep));
    // A comment, a declaration and CDATA are passed over or read raw.
    ASSERT_TRUE(doc.SetText(L"<?xml version=\"1.0\"?><!-- c --><R><T><![CDATA[a<b]]></T></R>"));
    // The same object has just refused a text, so a failed parse must not spoil the next one. No
    // Rewind is needed here: after SetText the search starts before the first child.
    ASSERT_TRUE(doc.FindChild(L"T"));
    EXPECT_EQ(doc.ChildText(), CString(L"a<b"));
}

TEST_F(ChartXml, TheElementsOfAChart)
{
    chart.RecalcLayout();
    // The symbol holds two characters that XML reserves, so it comes back whole only if writing
    // escapes them and reading undoes it.
    chart.SetSymbol(L"A&B<C");
    ASSERT_EQ(chart.AddPanel(), 0);
    // 0x123456 is 1193046 in decimal, the form in which the colour stands in the document and by
    // which a later edit finds this series.
    chart.AddSeriesToPanel(L"A.close", kSeriesStockHLC, 0, false, 0x123456);
    chart.FindSeriesByName(L"A.close")->lineStyle = 3;
    chart.FindSeriesByName(L"A.close")->lineColor = 0x123456;
    for (int i = 0; i < 3; ++i)
        chart.AddSeriesValue(L"A.close", Day(i), 10.5 + i, false, true);
    ASSERT_NE(chart.AddIndicator(0, L"SMA 1", 0, true), 0);
    ASSERT_EQ(chart.AddPanel(), 1); // an empty panel
    CChartPanel* p = chart.m_Panels[0];
    auto* text = new CTextArea(5, 6, p);
    text->name = L"Note";
    text->text = L"<hi>";
    // A fraction shows how positions are written: 12.5 goes out as 12, so that is also what a
    // plain reload gives.
    text->startRecord = 12.5;
    p->textAreas.push_back(text);
    // The drawings go in as types 7, 15 and 2, and the checks after loading rely on that order.
    AddStudy(7, L"Fib", 0, 10, 2, 12);
    AddStudy(15, L"Vertical", 1, 0, 1, 0);
    AddStudy(2, L"Trend", 1, 10, 2, 11);
    p->AddHorizontalLine(11.25, CString());
    const std::string doc = SaveXml();

    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(doc.rfind("<!DOCTYPE chart PUBLIC ", 0), 0u);
    EXPECT_NE(doc.find("<Symbol>A&amp;B&lt;C</Symbol>\r\n"), std::string::npos);
    EXPECT_NE(doc.find("<SeriesType>StockHLC</SeriesType>"), std::string::npos);
    EXPECT_NE(doc.find("<LineStyle>Dash-Dot</LineStyle>"), std::string::npos);
    // The moving average's two parameters, its source and method texts still empty.
    EXPECT_NE(doc.find("<ParamCount>2</ParamCount>\r\n<ParamStr>\r\n<Value/>\r\n<Value/>\r\n</ParamStr>"), std::string::npos);
    EXPECT_NE(doc.find("<Y2>1.000000</Y2>\r\n<HorizontalLines/>\r\n</Panel>"), std::string::npos); // the empty panel
    EXPECT_NE(doc.find("<Value JDate=\""), std::string::npos);
    EXPECT_NE(doc.find("<X1>12</X1>"), std::string::npos); // record positions as whole numbers
    EXPECT_EQ(doc.find("<X1>12.5"), std::string::npos);
    // The first LF must be the second half of the first CR LF, so no bare LF comes before it.
    EXPECT_EQ(doc.find('\n'), doc.find("\r\n") + 1);
    // The platform's reader takes the document.
    CXmlDocument platform;
    CString error;
    ASSERT_TRUE(platform.Load(CStringA(doc.c_str()), &error)) << qel::WideToAnsi(error.GetString()).GetString();
    EXPECT_EQ(platform.Root().Name(), CString(L"PriceChart-Chart"));
    EXPECT_EQ(platform.Root().Child(L"Workspace").ChildText(L"Symbol"), CString(L"A&B<C"));

    // Back, from CR LF and from LF only.
    std::string lfOnly;
    for (char ch : doc) {
        if (ch != '\r')
            lfOnly += ch;
    }
    // A note's position written as a real (by earlier versions) still reads.
    const std::string realX1 = Replace(doc, "<X1>12</X1>", "<X1>12.500000</X1>");
    for (const std::string& text : {doc, lfOnly, realX1}) {
        chart.ResetChart();
        // Emptied by hand so that the symbol checked below can only have come from the document.
        chart.m_Symbol.Empty();
        ASSERT_EQ(LoadXml(text), 1);
        EXPECT_EQ(chart.m_Symbol, CString(L"A&B<C"));
        EXPECT_EQ(Layout(), "A.close,SMA 1,"); // an empty panel goes, as after every recalculation
        const CSeries* close = chart.FindSeriesByName(L"A.close");
        EXPECT_EQ(close->seriesType, kSeriesStockHLC);
        EXPECT_EQ(close->lineStyle, 3);
        EXPECT_EQ(close->lineColor, static_cast<COLORREF>(0x123456));
        ASSERT_EQ(close->records.size(), 3u);
        EXPECT_DOUBLE_EQ(close->records[1].value, 11.5);
        // The date passes through decimal text, so it is compared with a tolerance: 1e-6 of a day
        // is about 0.09 seconds.
        EXPECT_NEAR(close->records[1].jdate, Day(1), 1e-6);
        ASSERT_EQ(chart.m_Panels[0]->textAreas.size(), 1u);
        EXPECT_EQ(chart.m_Panels[0]->textAreas[0]->text, CString(L"<hi>"));
        EXPECT_DOUBLE_EQ(chart.m_Panels[0]->textAreas[0]->startRecord, text == realX1 ? 12.5 : 12);
        ASSERT_EQ(chart.m_Panels[0]->lineStudies.size(), 3u);
        EXPECT_EQ(chart.m_Panels[0]->lineStudies[0]->typeCode, 7);
        EXPECT_EQ(chart.m_Panels[0]->lineStudies[1]->typeCode, 15);
        EXPECT_EQ(chart.m_Panels[0]->lineStudies[2]->recIndex1, 2); // the second record, by its date
        ASSERT_EQ(chart.m_Panels[0]->horizontalLines.size(), 1u);
        EXPECT_DOUBLE_EQ(chart.m_Panels[0]->horizontalLines[0].value, 11.25);
        // Filling the chart from a file must not mark it as changed.
        EXPECT_FALSE(chart.IsChanged());
    }

    // An unknown drawing is skipped; a missing element takes its default.
    chart.ResetChart();
    // The Fibonacci study is the first of three. Once its type is unknown it is dropped, two
    // remain, and the vertical line, type 15, moves to index 0.
    std::string edited = Replace(doc, "<ObjectType>FibonacciRetracements</ObjectType>", "<ObjectType>Spiral</ObjectType>");
    // The colour is part of the search text so that the weight of this series is removed and not
    // another's. The colour after the gap must still be read.
    edited = Replace(edited, "<LineWeight>1</LineWeight>\r\n<LineColor>1193046</LineColor>", "<LineColor>1193046</LineColor>");
    ASSERT_EQ(LoadXml(edited), 1);
    ASSERT_EQ(chart.m_Panels[0]->lineStudies.size(), 2u);
    EXPECT_EQ(chart.m_Panels[0]->lineStudies[0]->typeCode, 15);
    EXPECT_EQ(chart.FindSeriesByName(L"A.close")->lineWidth, 1);
    EXPECT_EQ(chart.FindSeriesByName(L"A.close")->lineColor, static_cast<COLORREF>(0x123456));
}

TEST_F(ChartXml, AChartOfThreePanelsLoadsBackWithEveryPanel)
{
    // Prices, a spread panel (added above the volume, which stays at the
    // bottom) and the volume with a horizontal line.
    BuildSmallChart();
    // The new panel takes index 1 and pushes the volume from 1 to 2, which is why the horizontal
    // line below goes to m_Panels[2].
    const int spread = chart.AddPanel();
    ASSERT_EQ(spread, 1);
    chart.AddSeriesToPanel(L"GLDX.spread", kSeriesLine, spread, false, 0x00DC00);
    for (int i = 0; i < 3; ++i)
        chart.AddSeriesValue(L"GLDX.spread", Day(i), 0.5 * i, false, true);
    chart.m_Panels[2]->AddHorizontalLine(1500, CString());
    // Only paramKindList changes and paramValues keeps its 14, yet the average checked at the end
    // covers two records, so the calculation takes its periods from this list.
    chart.FindIndicator(L"SMA 1")->paramKindList[1] = 2; // a value from the second record
    chart.Update();
    const std::string layout = Layout();
    // Fatal, because the comparison after loading means nothing unless the chart had these three
    // panels to begin with.
    ASSERT_EQ(layout, "GLDX.open,GLDX.high,GLDX.low,GLDX.close,SMA 1,|GLDX.spread,|GLDX.volume,");
    SaveXml();

    chart.ResetChart();
    ASSERT_EQ(LoadChartXml(&chart, Wide(PathOf("chart.xml"))), 1);
    EXPECT_EQ(Layout(), layout);
    // Each panel holds what was read for it.
    ASSERT_EQ(chart.GetUsedPanelCount(), 3);
    ASSERT_EQ(chart.m_Panels[2]->horizontalLines.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.m_Panels[2]->horizontalLines[0].value, 1500);
    ASSERT_NE(chart.FindSeriesByName(L"GLDX.spread"), nullptr);
    EXPECT_EQ(chart.FindSeriesByName(L"GLDX.spread")->records.size(), 3u);
    // The one pass after the panels calculated the average.
    const CSeries* sma = chart.FindSeriesByName(L"SMA 1");
    // The average has an entry for each of the three price records, including the first, where two
    // periods are not yet filled. The last entry is (18.75 + 19.5) / 2 = 19.125.
    ASSERT_EQ(sma->GetCount(), 3);
    EXPECT_DOUBLE_EQ(sma->records[2].value, (18.75 + 19.5) / 2);
}

TEST_F(ChartXml, ADocumentThatDoesNotParseLoadsNothing)
{
    BuildSmallChart();
    const std::string before = Layout();
    std::string deep = "<PriceChart-Chart>";
    for (int i = 0; i < CXML::kMaxDepth + 10; ++i)
        deep += "<Panel>";
    // An unclosed document, one nested too deeply and an empty one. Each must be refused before
    // the chart is touched, which the unchanged layout shows.
    for (const std::string& text : {std::string("<PriceChart-Chart><Workspace>"), deep, std::string()}) {
        EXPECT_EQ(LoadXml(text), -1);
        EXPECT_EQ(Layout(), before);
    }
    EXPECT_EQ(LoadChartXml(&chart, Wide(PathOf("missing.xml"))), -1);
    EXPECT_EQ(Layout(), before);
    // A failed write keeps the old file.
    EXPECT_EQ(SaveChartXml(&chart, Wide(PathOf("no-folder/chart.xml"))), -1);
}

TEST_F(ChartXml, AnIndicatorStoredWithFewerParametersTakesTheRestInItsDialog)
{
    BuildSmallChart();
    // The average's source alone, without its periods.
    const std::string doc = SaveXml();
    // Only the count is lowered; the lists below it still hold two values. The reader goes by the
    // count, so paramTexts ends up with one entry.
    const std::string shortened = Replace(doc, "<ParamCount>2</ParamCount>", "<ParamCount>1</ParamCount>");
    // Replace returns its input when nothing matches, so without this check the test could run on
    // the unedited document.
    ASSERT_NE(shortened, doc);
    chart.ResetChart();
    ASSERT_EQ(LoadXml(shortened), 1);
    CIndicator* sma = chart.FindIndicator(L"SMA 1");
    ASSERT_NE(sma, nullptr);
    ASSERT_EQ(sma->paramTexts.size(), 1u);
    EXPECT_EQ(sma->GetCount(), 0); // not calculated with a parameter missing
    chart.ShowIndicatorProperties(L"SMA 1");
    ASSERT_NE(sma->Dialog, nullptr);
    CIndPropDlg& d = *sma->Dialog;
    ASSERT_TRUE(d.IsVisible());
    CString text;
    // Edit box 1 belongs to the second parameter, the one the document no longer supplies.
    d.m_Edit[1].GetWindowText(text);
    EXPECT_EQ(text, L"14"); // the default of the missing entry
    d.m_Edit[1].SetWindowText(L"2");
    // Applying adds the missing entry, so paramKindList grows from one to two, hides the dialog
    // and calculates the average that was left out on loading.
    d.OnApply();
    EXPECT_FALSE(d.IsVisible());
    ASSERT_EQ(sma->paramKindList.size(), 2u);
    EXPECT_EQ(sma->paramKindList[1], 2);
    ASSERT_EQ(sma->GetCount(), 3);
    EXPECT_DOUBLE_EQ(sma->records[2].value, (18.75 + 19.5) / 2);
}

TEST_F(ChartXml, CutDocumentsNeverCrash)
{
    BuildSmallChart();
    const std::string doc = SaveXml();
    // One object parses all the cuts in turn, so nothing of an earlier parse or error may leak
    // into the next.
    CXML xml;
    int parsed = 0;
    std::vector<size_t> cuts;
    // Lengths 1, 4, 7 and so on: a step of three keeps the run short while still cutting inside
    // tags, attributes and text.
    for (size_t n = 1; n < doc.size(); n += 3)
        cuts.push_back(n);
    cuts.push_back(doc.size() - 1); // only the last line end is missing
    for (size_t n : cuts) {
        // Cut documents: the parser stops with an error or takes what is
        // whole; the reader finds what it can.
        const std::string cut = doc.substr(0, n);
        if (xml.SetText(qel::Utf8ToWide(cut.c_str())))
            ++parsed;
        EXPECT_TRUE(xml.Parsed() || !xml.GetError().IsEmpty()) << n;
    }
    // At least one cut must parse, or the loop would have tried the error path alone. The cut that
    // lacks just the final LF still has every tag complete.
    EXPECT_GT(parsed, 0);
    // The last cut falls inside the root's end tag, which with its CR LF is 21 characters long, so
    // even a document missing so little must be refused whole.
    for (size_t n : {doc.size() / 3, doc.size() / 2, doc.size() - 20}) {
        chart.ResetChart();
        // Rebuilt for each cut, so that the layout compared afterwards belongs to a full chart
        // that the failed load could have damaged.
        BuildSmallChart();
        const std::string before = Layout();
        EXPECT_EQ(LoadXml(doc.substr(0, n)), -1) << n;
        EXPECT_EQ(Layout(), before);
    }
}

TEST(ChartXmlDocument, AValueWithANulIsRefusedAndTheDocumentStays)
{
    CXML xml;
    ASSERT_TRUE(xml.AddRoot());
    xml.AddChild(L"A", L"1");
    const CString before = xml.GetText();
    // The explicit length of 3 matters: built from the literal alone, the string would end at the
    // NUL and hold just "x". The refused call must leave no half-written element behind.
    EXPECT_FALSE(xml.AddChild(L"B", CString(L"x\0y", 3)));
    EXPECT_EQ(xml.GetText(), before);
    EXPECT_EQ(xml.GetError(), CString(L"The value of B holds a NUL character, which XML cannot carry"));
    // The same rule holds for the attribute: A keeps its text and gains no JDate.
    EXPECT_FALSE(xml.SetChildJDate(CString(L"1\0", 2)));
    EXPECT_EQ(xml.GetText(), before);
    // What is added after it still parses.
    EXPECT_TRUE(xml.AddChild(L"C", L"3"));
    CXML parsed;
    ASSERT_TRUE(parsed.SetText(xml.GetText())) << parsed.GetError().GetString();
    ASSERT_TRUE(parsed.FindChild(L"C"));
    EXPECT_EQ(parsed.ChildText(), CString(L"3"));
}

TEST_F(ChartXml, AChartWithANulInATextIsNotSavedAndTheOldFileStays)
{
    const CString nul(L"a\0b", 3);
    // Each case plants the NUL in a different kind of text; element is the tag that the error
    // message must name.
    struct Case {
        const char* what;
        std::function<void(CPriceChartCtrl&)> plant;
        const wchar_t* element;
    };
    const Case cases[] = {
        {"the symbol", [&](CPriceChartCtrl& c) { c.m_Symbol = nul; }, L"Symbol"},
        {"a text area's text", [&](CPriceChartCtrl& c) { c.m_Panels[0]->textAreas[0]->text = nul; }, L"Text"},
        {"a drawing's key", [&](CPriceChartCtrl& c) { c.m_Panels[0]->lineStudies[0]->name = nul; }, L"Key"},
        {"an indicator parameter", [&](CPriceChartCtrl& c) { c.FindIndicator(L"SMA 1")->paramTexts[1] = nul; },
            L"Value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new chart for each case removes the NUL of the case before, so the save that follows
        // succeeds and leaves a good chart.xml to compare with.
        chart.ResetChart();
        BuildSmallChart();
        const std::string good = SaveXml();
        c.plant(chart);
        owner.errors.clear();
        EXPECT_EQ(SaveChartXml(&chart, Wide(PathOf("chart.xml"))), -1);
        ASSERT_EQ(owner.errors.size(), 1u);
        // Find gives the position of the match, or -1 when there is none, so 0 already counts as
        // found.
        EXPECT_GE(owner.errors[0].Find(CString(L"The value of ") + c.element + L" holds a NUL"), 0)
            << CStringA(owner.errors[0]).GetString();
        EXPECT_GE(owner.errors[0].Find(Wide(PathOf("chart.xml"))), 0);
        // Byte for byte the earlier file: the refused save must not have truncated or partly
        // rewritten it. The load below shows that it is still usable.
        EXPECT_EQ(ReadBytes(PathOf("chart.xml")), good);
        EXPECT_EQ(LoadChartXml(&chart, Wide(PathOf("chart.xml"))), 1);
    }
}

TEST_F(ChartXml, ALoadedNoteIsSelectedByAClickNotTypedInto)
{
    BuildSmallChart();
    SaveXml();
    const std::string binary = SaveBytes();
    // Both readers create the note themselves, so each has to leave it outside editing; the same
    // steps run on either form.
    const struct {
        const char* form;
        std::function<int()> load;
    } forms[] = {
        {"XML", [&] { return LoadChartXml(&chart, Wide(PathOf("chart.xml"))); }},
        {"binary", [&] { return LoadChartBytes(&chart, L"x.scx", binary, 1); }},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        chart.ResetChart();
        ASSERT_EQ(f.load(), 1);
        ASSERT_EQ(chart.m_Panels[0]->textAreas.size(), 1u);
        CTextArea* note = chart.m_Panels[0]->textAreas[0];
        // Painting comes first because the click is aimed by the note's corners, x1 to y2, which
        // must match what is on screen.
        Paint();
        ASSERT_LT(note->x1 + 2, note->x2);
        CPoint at((note->x1 + note->x2) / 2, (note->y1 + note->y2) / 2);
        // SimulateMouse is given screen coordinates, so the point, worked out in the chart's
        // client area, is converted in place.
        chart.ClientToScreen(&at);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, at);
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at);
        qel::gui::PumpPending();
        EXPECT_TRUE(note->selected);
        EXPECT_FALSE(note->editing);
        EXPECT_FALSE(chart.m_EditingText);
        ::SendMessage(chart.m_hWnd, WM_CHAR, 'x', 0);
        // The character sent just before would show up here if the click had opened the note for
        // typing.
        EXPECT_EQ(note->text, CString(L"Breakout"));
    }
}

// A note's font size goes to the file and comes back, in either form; a
// file that holds none (or the 12 every note was once saved with) still
// loads.
TEST_F(ChartXml, ANoteKeepsItsFontSizeInBothForms)
{
    BuildSmallChart();
    const std::string binary = SaveBytes();
    const std::string xml = SaveXml();
    // The note's text lies 201 bytes into its record, so stepping back from the text finds the
    // record's start, and the font size is the integer at 408 from there.
    const size_t record = binary.find("Breakout") - 201;
    const size_t open = xml.find("<FontSize>"), close = xml.find("</FontSize>");
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(Int32At(binary, record + 408), 0); // the control's size
    EXPECT_EQ(xml.substr(open, close - open), "<FontSize>0");
    auto binaryWith = [&](int size) {
        std::string b = binary;
        PutInt32At(b, record + 408, size);
        return b;
    };
    auto xmlWith = [&](const std::string& element) {
        // Cuts from the start tag through the line end after the end tag, so an empty replacement
        // removes the whole line.
        return xml.substr(0, open) + element + xml.substr(close + std::string("</FontSize>\r\n").size());
    };
    // A stored 0 stays 0, while a missing element gives 12, so the reader has to tell the two
    // apart.
    const struct {
        const char* form;
        std::function<int()> load;
        int size;
    } cases[] = {
        {"binary 90", [&] { return LoadChartBytes(&chart, L"x.scx", binaryWith(90), 1); }, 90},
        {"binary 12", [&] { return LoadChartBytes(&chart, L"x.scx", binaryWith(12), 1); }, 12},
        {"XML 90", [&] { return LoadXml(xmlWith("<FontSize>90</FontSize>\r\n")); }, 90},
        {"XML 0", [&] { return LoadXml(xmlWith("<FontSize>0</FontSize>\r\n")); }, 0},
        {"XML without one", [&] { return LoadXml(xmlWith("")); }, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        chart.ResetChart();
        ASSERT_EQ(c.load(), 1);
        ASSERT_EQ(chart.m_Panels[0]->textAreas.size(), 1u);
        EXPECT_EQ(chart.m_Panels[0]->textAreas[0]->fontSize, c.size);
        // Saved again, in both forms, the note keeps it.
        const std::string again = SaveBytes();
        // The search is repeated on the new bytes, so the check does not depend on the record
        // standing where it stood in the first save.
        EXPECT_EQ(Int32At(again, again.find("Breakout") - 201 + 408), c.size);
        EXPECT_NE(SaveXml().find("<FontSize>" + std::to_string(c.size) + "</FontSize>"), std::string::npos);
    }
}

namespace {

// A 6 by 6 picture, white in its top-left corner (the transparent key) and
// blue elsewhere, as a 24-bit bitmap file.
std::string BlueMarkerBmp()
{
    // Six pixels of three bytes take 18 bytes, and bitmap rows are padded to a multiple of four,
    // hence 20. The file is 54 + 6 * 20 = 174 bytes.
    const int w = 6, h = 6, row = 20;
    std::string b(54 + row * h, '\0');
    // Bitmap headers are little-endian, so the low byte goes first whatever the machine's own
    // order is.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B', b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1, b[28] = 24;
    put32(34, static_cast<uint32_t>(row * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
            // With x = 0 and y = 5 the key pixel starts at 54 + 5 * 20 = 154. That leaves 35 of
            // the 36 pixels blue.
            const bool key = x == 0 && y == h - 1; // rows run bottom up
            b[at] = static_cast<char>(0xFF);       // blue
            b[at + 1] = b[at + 2] = key ? static_cast<char>(0xFF) : '\0';
        }
    }
    return b;
}

} // namespace

TEST_F(ChartXml, ACustomSymbolTakesItsPictureFromAPlainFileNameOnly)
{
    BuildSmallChart();
    const std::string doc = SaveXml();
    // The program's working folder holds the picture; so does the folder
    // above it, which a name read from a file must not reach.
    const std::string work = PathOf("work");
    ASSERT_EQ(mkdir(work.c_str(), 0700), 0);
    WriteBytes(work + "/mark.bmp", BlueMarkerBmp());
    WriteBytes(PathOf("mark.bmp"), BlueMarkerBmp());
    ASSERT_EQ(mkdir((work + "/sub").c_str(), 0700), 0);
    WriteBytes(work + "/sub/mark.bmp", BlueMarkerBmp());
    // With a null buffer getcwd allocates the string itself, so it is released with free at the
    // end. The working folder belongs to the whole process and has to be put back for later tests.
    char* before = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(work.c_str()), 0);
    // The second, third and fourth names lead to pictures that do exist, so they fail because of
    // the path in the name. The last is a plain name with no file behind it.
    const struct {
        std::string fileName;
        bool loads;
    } cases[] = {
        {"mark.bmp", true},
        {"../mark.bmp", false},
        {PathOf("mark.bmp"), false},
        {"sub/mark.bmp", false},
        {"missing.bmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The object goes in before the first drawing; the text ends with the Drawing tag because
        // Replace consumes that tag. X1 and Y1 place the marker on the second record at its close,
        // 18.75.
        const std::string object = "<Object>\r\n<ObjectType>Custom Symbol</ObjectType>\r\n<Key>Mine</Key>\r\n<FileName>"
            + c.fileName
            + "</FileName>\r\n<Text>Mine</Text>\r\n<BackColor>0</BackColor>\r\n<ForeColor>0</ForeColor>\r\n"
              "<LineStyle>Solid</LineStyle>\r\n<LineWeight>1</LineWeight>\r\n<X1>2</X1>\r\n<Y1>18.75</Y1>\r\n"
              "<X2>0</X2>\r\n<Y2>0</Y2>\r\n<Selectable>False</Selectable>\r\n<Selected>False</Selected>\r\n"
              "<Visible>True</Visible>\r\n<zOrder>1</zOrder>\r\n</Object>\r\n<Drawing>";
        chart.ResetChart();
        ASSERT_EQ(LoadXml(Replace(doc, "<Drawing>", object)), 1);
        // A refused picture does not cost the object: it is still created and keeps the file name
        // as read.
        ASSERT_EQ(chart.m_Panels[0]->objects.size(), 1u);
        auto* marker = dynamic_cast<CSymbolObject*>(chart.m_Panels[0]->objects[0]);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->fileName, Wide(c.fileName));
        const qel::gui::CWindowImage image = Paint();
        const CRect box = marker->GetBounds();
        if (c.loads) {
            EXPECT_EQ(marker->pictureWidth, 6);
            ASSERT_NE(box.left, -1);
            // Its pixels but the key's, where no bar covers it.
            EXPECT_GE(image.CountPixels(CRect(box.left, box.top, box.left + 6, box.top + 6), RGB(0, 0, 255)), 20);
            image.SavePng(Wide(PngNextToTests("chart-custom-symbol.png")));
        } else {
            EXPECT_EQ(marker->pictureWidth, 0);
            // Counting over the whole window works because nothing else in this chart is painted
            // pure blue.
            EXPECT_EQ(image.CountPixels(CRect(0, 0, image.Width(), image.Height()), RGB(0, 0, 255)), 0);
        }
        // Saved again with its file name.
        EXPECT_NE(SaveXml().find("<FileName>" + c.fileName + "</FileName>"), std::string::npos);
    }
    EXPECT_EQ(chdir(before), 0);
    std::free(before);
}

// A series that takes the control's up and down colours (-1) keeps them
// through a save and a load, also from files that hold -1 as 4294967295, and
// its line is drawn in its own colour alone as before.
TEST_F(ChartXml, DefaultUpAndDownColoursSurviveASaveAndLoad)
{
    const COLORREF lineColour = 0x0040FF40;
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.AddSeriesToPanel(L"A.close", kSeriesLine, 0, false, lineColour);
    // The values rise and fall in turn, so a line coloured by direction would show both the up and
    // the down colour.
    const double values[] = {10, 14, 11, 15, 12, 16, 13};
    for (int i = 0; i < 7; ++i)
        chart.AddSeriesValue(L"A.close", Day(i), values[i], false, true);
    chart.Update();
    ASSERT_EQ(chart.FindSeriesByName(L"A.close")->upColor, static_cast<COLORREF>(-1));
    // Leaves out the value scale and the area below the panels, so that only pixels of the plot
    // are counted.
    const CRect plot(0, 0, chart.m_Width - chart.m_ScaleWidth, chart.m_PanelsHeight);
    const auto lineShades = [&] {
        const qel::gui::CWindowImage image = Paint();
        return std::vector<int>{image.CountPixels(plot, lineColour), image.CountPixels(plot, chart.m_UpColor),
            image.CountPixels(plot, chart.m_DownColor)};
    };
    const std::vector<int> before = lineShades();
    ASSERT_GT(before[0], 0);
    // No pixel in the down colour, although three of the six steps fall: the line uses its own
    // colour throughout.
    ASSERT_EQ(before[2], 0);

    const std::string doc = SaveXml();
    EXPECT_NE(doc.find("<UpColor>-1</UpColor>\r\n<DownColor>-1</DownColor>"), std::string::npos);
    EXPECT_EQ(doc.find("4294967295"), std::string::npos);
    // 4294967295 is 2^32 - 1, the same 32 bits as -1, so both spellings must load as the same
    // colour value.
    const std::string unsignedForm = Replace(Replace(doc, "<UpColor>-1</UpColor>", "<UpColor>4294967295</UpColor>"),
        "<DownColor>-1</DownColor>", "<DownColor>4294967295</DownColor>");
    for (const std::string& text : {doc, unsignedForm}) {
        chart.ResetChart();
        ASSERT_EQ(LoadXml(text), 1);
        const CSeries* close = chart.FindSeriesByName(L"A.close");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->upColor, static_cast<COLORREF>(-1));
        EXPECT_EQ(close->downColor, static_cast<COLORREF>(-1));
        EXPECT_EQ(close->lineColor, lineColour);
        chart.Update();
        // Equal counts of all three colours show that the loaded line is drawn as it was before
        // the save.
        EXPECT_EQ(lineShades(), before);
    }
}
