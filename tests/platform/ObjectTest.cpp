/*
 * Checks run-time class information on a small chain of test classes, CObject to CTestShape to
 * CTestPolygon to CTestSquare, with CTestAbstractish beside it. The macros give each class a
 * CRuntimeClass that links to its base and can be found by name. Kind tests and downcasts follow
 * those links, while creation looks up the name and then makes an object if the class allows it.
 */
#include <gtest/gtest.h>
#include "platform/Platform.h"

// Test classes live outside an anonymous namespace: the registry refers to them by name.
class CTestShape : public CObject
{
    DECLARE_DYNCREATE(CTestShape)
};
class CTestPolygon : public CTestShape
{
    DECLARE_DYNCREATE(CTestPolygon)
};
class CTestSquare : public CTestPolygon
{
    DECLARE_DYNCREATE(CTestSquare)
public:
    // A value that only construction sets, so finding 7 in an object made by name shows that it
    // was properly constructed.
    int m_side = 7;
};
class CTestAbstractish : public CObject
{
    // DECLARE_DYNAMIC gives type information but no way to create objects, which the test for
    // refused creation depends on.
    DECLARE_DYNAMIC(CTestAbstractish)
};

IMPLEMENT_DYNCREATE(CTestShape, CObject)
IMPLEMENT_DYNCREATE(CTestPolygon, CTestShape)
IMPLEMENT_SERIAL(CTestSquare, CTestPolygon, 1)
IMPLEMENT_DYNAMIC(CTestAbstractish, CObject)

TEST(RuntimeClass, KindTestsFollowTheWholeBaseChain)
{
    CTestSquare square;
    CTestPolygon polygon;
    // Seen through the base type, so the answers must come from the object's real class and not
    // from the declared one.
    const CObject& asObject = square;
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CTestSquare)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CTestPolygon)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(polygon.IsKindOf(RUNTIME_CLASS(CTestSquare)));
    EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(CTestAbstractish)));
    EXPECT_STREQ(asObject.GetRuntimeClass()->m_lpszClassName, "CTestSquare");
    EXPECT_EQ(RUNTIME_CLASS(CTestSquare)->m_pBaseClass, RUNTIME_CLASS(CTestPolygon));
    // A polygon is not a square, so the cast gives null instead of a wrongly typed pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestSquare, static_cast<CObject*>(&polygon)), nullptr);
}

TEST(RuntimeClass, DowncastEvaluatesItsObjectOnce)
{
    CTestSquare square;
    int calls = 0;
    // Counts its calls: a downcast macro that used its argument twice would leave calls at 2.
    auto next = [&]() -> CObject* {
        ++calls;
        return &square;
    };
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestPolygon, next()), &square);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestPolygon, static_cast<CObject*>(nullptr)), nullptr);
}

TEST(RuntimeClass, CreatesObjectsByClassAndByName)
{
    // The caller owns what CreateObject returns and has to delete it.
    CObject* made = RUNTIME_CLASS(CTestPolygon)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestPolygon));
    delete made;

    CObject* byName = CRuntimeClass::CreateObject("CTestSquare");
    ASSERT_NE(byName, nullptr);
    // Must hold before the static_cast below, which checks nothing itself; ASSERT leaves the test
    // if it fails.
    ASSERT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CTestSquare)));
    EXPECT_EQ(static_cast<CTestSquare*>(byName)->m_side, 7);
    delete byName;

    EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), RUNTIME_CLASS(CTestShape));
    // The framework's own classes are found in the same way as the test's.
    EXPECT_EQ(CRuntimeClass::FromName("CFileException"), RUNTIME_CLASS(CFileException));
}

TEST(RuntimeClass, UnknownOrNotCreatableGivesNull)
{
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(nullptr), nullptr);
    // The class is registered, but it cannot create objects, so the result is null just as for an
    // unknown name.
    EXPECT_EQ(CRuntimeClass::CreateObject("CTestAbstractish"), nullptr);
    // Names are matched with regard to case.
    EXPECT_EQ(CRuntimeClass::CreateObject("ctestsquare"), nullptr);
}
