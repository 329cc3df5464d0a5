/*
 * Checks that the class records made by the DECLARE_ and IMPLEMENT_ macros follow the base chain,
 * and that CSquare, the one class here declared with DYNCREATE, can be created from its record.
 */
#include "Platform/Core/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
public:
    int side = 7;
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

} // namespace

TEST(RuntimeClass, KindFollowsTheBaseChain)
{
    CSquare square;
    CObject* object = &square;
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, "CSquare");
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, object), &square);

    CShape shape;
    CObject* plain = &shape;
    EXPECT_FALSE(plain->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, plain), nullptr);
}

TEST(RuntimeClass, CreatesOnlyCreatableClassesAndFindsThemByName)
{
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CSquare)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquare)));
    // The 7 comes from the member initializer, so it shows that the object was constructed and not
    // merely allocated.
    EXPECT_EQ(static_cast<CSquare*>(made.get())->side, 7);

    // CShape is declared with DECLARE_DYNAMIC alone, so its record can be found by name but
    // creates nothing.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(CRuntimeClass::FromName(L"CShape"), RUNTIME_CLASS(CShape));
    EXPECT_EQ(CRuntimeClass::FromName("CNothing"), nullptr);
}
