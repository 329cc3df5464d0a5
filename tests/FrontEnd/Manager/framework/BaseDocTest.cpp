// The one document class: made by its run-time class, new without a path,
// never modified and never asking to save.
#include "FrontEnd/Manager/framework/BaseDoc.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BaseDoc, IsNewWithoutAPathAndNeverAsksToSave)
{
    qel::gui::EnsureToolkit();
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CBaseDoc)->CreateObject());
    auto* document = dynamic_cast<CBaseDoc*>(object.get());
    ASSERT_NE(document, nullptr);
    document->SetPathName(L"/tmp/Level I.lyt", FALSE);
    EXPECT_EQ(document->OnNewDocument(), TRUE);
    EXPECT_TRUE(document->GetPathName().IsEmpty());
    document->SetModifiedFlag(TRUE);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->SaveModified());
}

} // namespace
