// Message maps: base-chained lookup, id ranges, handler queries and update routing.
#include <gtest/gtest.h>

#include "platform/WindowLayer.h"

#include <vector>

namespace {

class CBaseTarget : public CCmdTarget
{
public:
    std::vector<UINT> calls;
    void OnBaseOnly() { calls.push_back(1); }
    void OnReplaced() { calls.push_back(2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(100, &CBaseTarget::OnBaseOnly)
    ON_COMMAND(101, &CBaseTarget::OnReplaced)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget
{
public:
    void OnDerived() { calls.push_back(3); }
    void OnRange(UINT id) { calls.push_back(id); }
    void OnUpdateRange(CCmdUI* ui) { ui->Enable(ui->m_nID % 2 == 0); }
    void OnUpdatePassOn(CCmdUI* ui) { ui->ContinueRouting(); }
    BOOL OnMaybe(UINT id)
    {
        calls.push_back(id);
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(101, &CDerivedTarget::OnDerived)
    ON_COMMAND_RANGE(200, 205, &CDerivedTarget::OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(200, 205, &CDerivedTarget::OnUpdateRange)
    ON_UPDATE_COMMAND_UI(300, &CDerivedTarget::OnUpdatePassOn)
    ON_COMMAND_EX(301, &CDerivedTarget::OnMaybe)
END_MESSAGE_MAP()

// Records what an update handler did with its element.
class RecordingCmdUI : public CCmdUI
{
public:
    int enabled = -1;
    void Enable(BOOL bOn) override
    {
        enabled = bOn ? 1 : 0;
        m_bEnableChanged = TRUE;
    }
};

}  // namespace

TEST(MessageMap, CommandsFindTheMostDerivedHandlerAndRanges)
{
    struct Case {
        UINT id;
        BOOL handled;
        std::vector<UINT> calls;
    };
    const Case cases[] = {
        {100, TRUE, {1}},                         // only in the base map
        {101, TRUE, {3}},                         // the derived entry hides the base's
        {200, TRUE, {200}},                       // first id of the range
        {205, TRUE, {205}},                       // last id of the range
        {206, FALSE, {}},                         // just past the range
        {199, FALSE, {}},   {301, FALSE, {301}},  // an _EX handler that declines
    };
    for (const Case& c : cases) {
        CDerivedTarget target;
        EXPECT_EQ(c.handled, target.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr)) << c.id;
        EXPECT_EQ(c.calls, target.calls) << c.id;
    }
}

TEST(MessageMap, HandlerQueryNamesTheTargetWithoutCalling)
{
    CDerivedTarget target;
    AFX_CMDHANDLERINFO info = {nullptr};
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&target, info.pTarget);
    EXPECT_TRUE(target.calls.empty());
}

TEST(MessageMap, UpdateHandlersAndContinueRouting)
{
    CDerivedTarget target;
    RecordingCmdUI even;
    even.m_nID = 204;
    EXPECT_TRUE(even.DoUpdate(&target, TRUE));
    EXPECT_EQ(1, even.enabled);

    RecordingCmdUI odd;
    odd.m_nID = 203;
    EXPECT_TRUE(odd.DoUpdate(&target, TRUE));
    EXPECT_EQ(0, odd.enabled);

    // ContinueRouting means "not answered here": with no command handler it is disabled.
    RecordingCmdUI passed;
    passed.m_nID = 300;
    EXPECT_FALSE(passed.DoUpdate(&target, TRUE));
    EXPECT_EQ(0, passed.enabled);

    // No update handler but a command handler: enabled; nothing at all: disabled.
    RecordingCmdUI commandOnly;
    commandOnly.m_nID = 100;
    EXPECT_FALSE(commandOnly.DoUpdate(&target, TRUE));
    EXPECT_EQ(1, commandOnly.enabled);
    RecordingCmdUI nothing;
    nothing.m_nID = 999;
    EXPECT_FALSE(nothing.DoUpdate(&target, TRUE));
    EXPECT_EQ(0, nothing.enabled);
    RecordingCmdUI untouched;
    untouched.m_nID = 999;
    untouched.DoUpdate(&target, FALSE);
    EXPECT_EQ(-1, untouched.enabled);
}
