/*
 * Looks the product title up by its string id whenever a caller asks.
 */
#include "FrontEnd/Manager/core/app/BrandResources.h"

#include "FrontEnd/Manager/core/app/ResString.h"

namespace {
constexpr UINT ProductTitleId = 3259;
} // namespace

CString GetProductTitle()
{
    return LoadResString(ProductTitleId);
}
