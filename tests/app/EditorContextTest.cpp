// The editor context: what the application gives the editors while it lives, and that it
// takes back only what is its own when it goes.
#include <gtest/gtest.h>

#include "docbase/EditorContext.h"
#include "app/TessarinApp.h"

#include <memory>

namespace {

TEST(EditorContextTest, TheApplicationGivesItsPartsWhileItLives)
{
    ASSERT_EQ(EditorShell(), nullptr);
    {
        CTessarinApp app;
        EXPECT_EQ(EditorSettings(), static_cast<CSettings*>(&app));
        EXPECT_EQ(EditorProject(), &app.GetProject());
        EXPECT_EQ(EditorDocuments(), &app.GetOpenDocuments());
        EXPECT_EQ(EditorShell(), static_cast<IEditorShell*>(&app));
        // The shell answers from the application's own state.
        EXPECT_FALSE(EditorShell()->IsMainFrameCreated());
        app.m_frameCreated = TRUE;
        EXPECT_TRUE(EditorShell()->IsMainFrameCreated());
        app.m_frameCreated = FALSE;
        // An option written through the context is the application's option.
        EditorSettings()->m_undoOption = 7;
        EXPECT_EQ(app.m_undoOption, 7);
    }
    // Without an application the editors find nothing and do the plain thing.
    EXPECT_EQ(EditorSettings(), nullptr);
    EXPECT_EQ(EditorProject(), nullptr);
    EXPECT_EQ(EditorDocuments(), nullptr);
    EXPECT_EQ(EditorShell(), nullptr);
}

// A context put in place of the application's (a test's own registry, another shell) is
// taken back with the application only when its shell is the application.
TEST(EditorContextTest, TheApplicationTakesBackOnlyAContextOfItsShell)
{
    class COtherShell : public IEditorShell
    {
    public:
        BOOL IsMainFrameCreated() const override { return TRUE; }
        CView* GetCurrentColorPaletteView(BOOL) override { return nullptr; }
        CDocument* OpenReferencedFile(LPCTSTR, LPCTSTR) override { return nullptr; }
        int RefreshPaletteUsers() override { return 0; }
        int RefreshCharacterUsers(LPCTSTR) override { return 0; }
        int NotifyDocumentRenamed(LPCTSTR, LPCTSTR, BOOL) override { return 0; }
    };
    struct Case {
        const char* name;
        bool otherShell;
        bool keptAfterTheApplication;
    };
    for (const Case& c : {Case{"its own shell", false, false}, Case{"another shell", true, true}}) {
        COtherShell other;
        auto app = std::make_unique<CTessarinApp>();
        IEditorShell* shell = c.otherShell ? static_cast<IEditorShell*>(&other) : app.get();
        SetEditorContext({app.get(), nullptr, nullptr, shell});
        app.reset();
        EXPECT_EQ(EditorShell() == shell, c.keptAfterTheApplication) << c.name;
        SetEditorContext(EditorContext());
    }
}

}  // namespace
