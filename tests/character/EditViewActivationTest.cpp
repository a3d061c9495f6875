// What a character window asks of the application when it becomes active: the palette
// window shows its linked palette and the main frame remembers the view, and nothing is
// handed over while the application holds the hand-over back.
#include "ChrDocTestSupport.h"

#include "character/ChrView.h"
#include "framework/ChildFrame.h"
#include "framework/EditViewActivation.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingActivationHost : public IEditViewActivationHost
{
public:
    bool IsHandOverHeld() override { return m_held; }
    void SetLastEditView(CView* view) override { m_lastViews.push_back(view); }
    void SelectPaletteInPaletteWindow(const CString& path) override
    {
        m_palettes.emplace_back(path.GetString());
    }

    bool m_held = false;
    std::vector<CView*> m_lastViews;
    std::vector<std::string> m_palettes;
};

class EditViewActivationTest : public testing::Test
{
public:
    void SetUp() override
    {
        m_previous = SetEditViewActivationHost(&m_host);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Activation test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
        m_docs.clear();
        SetEditViewActivationHost(m_previous);
    }
    // A new 16-colour document linked to the test palette in a child frame of its own.
    CChrView* OpenWindow()
    {
        auto doc = std::make_unique<TestChrDoc>();
        doc->m_bAutoDelete = FALSE;
        MakeNewDocument(*doc, 7);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
        context.m_pCurrentDoc = doc.get();
        auto* frame = new CChildFrame;
        if (!frame->Create(nullptr, "Character", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CRect(10, 10, 300, 200), m_main, &context))
            return nullptr;
        frame->InitialUpdateFrame(doc.get(), TRUE);
        PumpMessages();
        m_docs.push_back(std::move(doc));
        return DYNAMIC_DOWNCAST(CChrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    RecordingActivationHost m_host;
    IEditViewActivationHost* m_previous = nullptr;
    CMDIFrameWnd* m_main = nullptr;
    std::vector<std::unique_ptr<TestChrDoc>> m_docs;
};

TEST_F(EditViewActivationTest, AnActiveWindowShowsItsPaletteAndIsTheLastEditingView)
{
    CChrView* first = OpenWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(m_host.m_lastViews.empty());
    EXPECT_EQ(m_host.m_lastViews.back(), first);
    ASSERT_FALSE(m_host.m_palettes.empty());
    EXPECT_EQ(m_host.m_palettes.back(), "C:\\palettes\\colors.zcl");

    // While the hand-over is held back, a window that becomes active asks for nothing.
    m_host.m_held = true;
    const size_t views = m_host.m_lastViews.size(), palettes = m_host.m_palettes.size();
    CChrView* second = OpenWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_host.m_lastViews.size(), views);
    EXPECT_EQ(m_host.m_palettes.size(), palettes);

    // Made active again with the hand-over free, the first window is the last view.
    m_host.m_held = false;
    ::SendMessage(::GetParent(first->GetParentFrame()->GetSafeHwnd()), WM_MDIACTIVATE,
                  reinterpret_cast<WPARAM>(first->GetParentFrame()->GetSafeHwnd()), 0);
    PumpMessages();
    ASSERT_FALSE(m_host.m_lastViews.empty());
    EXPECT_EQ(m_host.m_lastViews.back(), first);
}

}  // namespace
