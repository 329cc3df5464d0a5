/*
 * Turns an order into one text line of a basket file in two steps. FillTemplateItem copies the
 * order's values into a CTemplateItem as texts, and SerializeTemplateItem joins those texts into
 * tagged fields without changing the item.
 */
#include "FrontEnd/Manager/trading/monitor/TemplateItem.h"

#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

CString CTemplateItem::SerializeTemplateItem() const
{
    CString price = Price;
    // Done on a copy: the method is const, and Price keeps its own "%".
    price.Replace(_T('%'), _T('#'));
    const struct {
        int Tag;
        const CString* Text;
    } texts[] = {{1, &Symbol},  {2, &Side},         {3, &Account}, {4, &Destination}, {5, &Tif},
                 {6, &price},   {7, &Text7},        {8, &Qty},     {9, &ExecBroker},  {15, &Text15},
                 {16, &Text16}, {17, &DisplayQty}, {18, &Text18}};
    CString line;
    // The table's order is the output order. With Symbol "ABC", Qty "100" and the rest at their
    // defaults the line is "1=ABC~8=100~21=0~20=0~19=0~".
    for (const auto& field : texts)
        if (!field.Text->IsEmpty() && field.Text->Find(_T('~')) < 0)
            line.AppendFormat(_T("%d=%s~"), field.Tag, field.Text->GetString());
    // Unlike the texts, the numbers are written even when zero.
    line.AppendFormat(_T("21=%d~20=%u~19=%u~\n"), static_cast<int>(Value21), static_cast<unsigned>(Value20),
                      static_cast<unsigned>(Value19));
    return line;
}

void FillTemplateItem(CTemplateItem& item, const COrderUpdateItem& order)
{
    item.Symbol = CString(order.Sym);
    item.Side = OrderSideText(static_cast<TCHAR>(order.Side), false);
    item.Account = CString(order.Acct);
    item.Destination = CString(order.Dest);
    item.Tif = CString(TifCodeToString(order.Tif, order.OrderFlags, 0));
    item.Price = FormatOrderPriceText(order);
    // Emptied so that a reused item doesn't carry over an earlier text.
    item.Text7.Empty();
    item.Qty.Format(_T("%d"), order.Qty);
    item.ExecBroker = CString(order.ExecBroker);
    item.DisplayQty.Format(_T("%d"), order.Display);
}
