// The editor frame and canvas tests share one test editor: an MDI main frame holding a
// measure frame whose view is a canvas view on a test document. The canvas is 50000 x 400
// dots, drags scroll with the left button, and the view prints three pages with a header.
#pragma once

#include <gtest/gtest.h>

#include "framework/CadHost.h"
#include "framework/MDIMeasureFrame.h"
#include "framework/MeasureView.h"
#include "platform/Document.h"
#include "platform/Print.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"

#include <vector>

class CCanvasTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CCanvasTestDoc)
};

class CCanvasTestView : public CMeasureView
{
    DECLARE_DYNCREATE(CCanvasTestView)
public:
    int m_canvasWidth = 50000;
    int m_canvasHeight = 400;
    int m_headerLinesAsked[4] = {};
    std::vector<int> m_headerTops;  // the drawing rectangle's top at each header line
    int m_topAfterHeader = 0;
    int m_activations = 0;

    int GetCanvasWidth() const override { return m_canvasWidth; }
    int GetCanvasHeight() const override { return m_canvasHeight; }
    void SetDefaultScrollSizes() override
    {
        SetScrollSizes(MM_TEXT, CSize(m_canvasWidth * m_nMag, m_canvasHeight * m_nMag));
    }
    BOOL PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo) override { return HeaderLine(pDC, pInfo, 0); }
    BOOL PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo) override { return HeaderLine(pDC, pInfo, 1); }
    BOOL PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo) override { return HeaderLine(pDC, pInfo, 2); }
    BOOL PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo) override { return HeaderLine(pDC, pInfo, 3); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (pInfo->m_nCurPage == 1)
            pInfo->SetMaxPage(3);
        m_headerTops.clear();
        m_nHeaderFontHeight = 30;
        PrintHeader(pDC, pInfo);
        m_topAfterHeader = pInfo->m_rectDraw.top;
    }
    void OnDraw(CDC* pDC) override
    {
        // A dark square every 100 dots, so that scrolled pictures differ.
        for (int x = 0; x < 2000; x += 100)
            pDC->FillSolidRect(x * m_nMag, 10, 20, 20, RGB(0, 0, 128));
    }

protected:
    BOOL HeaderLine(CDC* pDC, CPrintInfo* pInfo, int line)
    {
        ++m_headerLinesAsked[line];
        m_headerTops.push_back(pInfo->m_rectDraw.top);
        pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, CString("Header"));
        return TRUE;
    }
    void OnLButtonDown(UINT, CPoint point)
    {
        SetCapture();
        DragScroll(1, point);
    }
    void OnMouseMove(UINT nFlags, CPoint point)
    {
        CMeasureView::OnMouseMove(nFlags, point);
        if ((nFlags & MK_LBUTTON) != 0 && ::GetCapture() == m_hWnd)
            DragScroll(2, point);
    }
    void OnLButtonUp(UINT, CPoint)
    {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};

// A host whose flags and print options the tests set.
class TestCadHost : public ICadHost
{
public:
    bool batch = false, collecting = false;
    PrintOptions options;
    int activations = 0;
    bool IsBatchOpen() const override { return batch; }
    bool IsCollectingPaths() const override { return collecting; }
    void GetPrintOptions(PrintOptions& out) const override { out = options; }
    void OnViewActivation(CDocument*, BOOL, CView*, CView*) override { ++activations; }
};

// The MDI main frame with one measure frame on a test document.
class CanvasFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousHost = SetCadHost(&m_host);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Canvas test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        m_doc = new CCanvasTestDoc;
        m_doc->m_bAutoDelete = FALSE;
        m_frame = static_cast<CMDIMeasureFrame*>(OpenFrame());
        ASSERT_NE(m_frame, nullptr);
        m_view = ViewOf(m_frame);
        ASSERT_NE(m_view, nullptr);
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        delete m_doc;
        SetCadHost(m_previousHost);
        PumpMessages();
    }

    // A new frame (a measure frame unless told) with a canvas view of the test document,
    // shown at 20, 20.
    CMDIChildWnd* OpenFrame(CRuntimeClass* frameClass = RUNTIME_CLASS(CMDIMeasureFrame))
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CCanvasTestView);
        context.m_pCurrentDoc = m_doc;
        auto* frame = static_cast<CMDIChildWnd*>(frameClass->CreateObject());
        if (!frame->Create(nullptr, "Canvas", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CRect(20, 20, 620, 460), m_main, &context))
            return nullptr;
        frame->InitialUpdateFrame(m_doc, TRUE);
        return frame;
    }
    static CCanvasTestView* ViewOf(CFrameWnd* frame)
    {
        return DYNAMIC_DOWNCAST(CCanvasTestView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }
    CRect ChildRectInFrame(CWnd* child) const
    {
        CRect rect;
        child->GetWindowRect(&rect);
        m_frame->ScreenToClient(&rect);
        return rect;
    }

    MessageBoxRecorder m_boxes;
    TestCadHost m_host;
    ICadHost* m_previousHost = nullptr;
    CMDIFrameWnd* m_main = nullptr;
    CCanvasTestDoc* m_doc = nullptr;
    CMDIMeasureFrame* m_frame = nullptr;
    CCanvasTestView* m_view = nullptr;
};
