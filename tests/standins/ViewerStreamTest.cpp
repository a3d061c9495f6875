// The viewer package stand-in reached as the editor reaches it: both libraries loaded by
// path, the stream opened through the stream library, messages built by the editor's wire
// code, and the target simulator's answers and log checked.
#include <gtest/gtest.h>

#include "preview/ViewerWire.h"
#include "standins/ViewerStandin.h"
#include "support/ViewerStandins.h"
#include "ViewerLibraryClient.h"

namespace {
// A whole run in the order the target expects, with the display control and the scroll
// offset of BG0 given.
void BuildRun(CByteWriter& out, DWORD displayControl, int scrollX, int scrollY)
{
    CViewerWire::BuildStartMessage(out);
    const DWORD hidden = displayControl & ~0x1F00u;
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kDisplayControl, 4, &hidden);
    const DWORD banks[3] = {0x81, 0, 0};
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kBankControlAD, 12, banks);
    const DWORD zero = 0;
    const DWORD effects[9][2] = {{0x04000048, 2}, {0x0400004A, 2}, {0x04000040, 4},
                                 {0x04000044, 4}, {0x04000050, 2}, {0x04000052, 2},
                                 {0x04000054, 2}, {0x0400004C, 2}, {0x0400006C, 2}};
    for (const auto& effect : effects)
        CViewerWire::BuildRegisterWrite(out, effect[0], effect[1], &zero);
    CViewerWire::BuildScrollOffsetWrite(out, 0, scrollX, scrollY);
    const WORD one = 0x100;
    const DWORD affine[8] = {0x04000020, 0x04000030, 0x04000024, 0x04000034,
                             0x04000022, 0x04000032, 0x04000026, 0x04000036};
    for (int i = 0; i < 8; ++i)
        CViewerWire::BuildRegisterWrite(out, affine[i], 2, (i < 2 || i >= 6) ? &one : (const WORD*)&zero);
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kDisplayControl, 4, &displayControl);
    const WORD controls[4] = {0x0000, 0, 0, 0};
    CViewerWire::BuildRegisterWrite(out, CViewerWire::kBgControl, 8, controls);
}

std::vector<std::string> Violations(const ViewerPackage& package)
{
    std::vector<std::string> found;
    for (const TargetLogRecord& record : package.TargetLog())
        if (record.Has("violation"))
            found.push_back(record.Get("seq") + ": " + record.Get("violation"));
    return found;
}

class ViewerStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_package.IsComplete()) << ViewerPackage::BuiltPackage();
        ASSERT_TRUE(m_package.StartTarget());
        ASSERT_TRUE(m_client.Load());
        ASSERT_TRUE(m_client.Open());
    }

    // Sends one request and returns its reply (empty when none came in time).
    std::vector<BYTE> Ask(const CByteWriter& request, int polls = 80)
    {
        std::vector<BYTE> reply;
        EXPECT_TRUE(m_client.Send(request));
        if (m_client.WaitReply(reply, polls) != 0)
            reply.clear();
        return reply;
    }

    ViewerPackage m_package;
    ViewerLibraryClient m_client;
};
}  // namespace

TEST_F(ViewerStreamTest, AWholeRunIsTakenInOrderAndItsRegistersReadBack)
{
    CByteWriter run;
    BuildRun(run, 0x00010100, -1, 3);
    ASSERT_TRUE(m_client.Send(run));
    CByteWriter read;
    CViewerWire::BuildRegisterRead(read, CViewerWire::kBgScrollOffset, 4);
    const std::vector<BYTE> reply = Ask(read);

    DWORD value = 0;
    ASSERT_TRUE(CViewerWire::TakeRegisterValue(reply.data(), reply.size(), 4, &value, sizeof value));
    EXPECT_EQ(value, 0x000301FFu);
    EXPECT_EQ(m_package.Command("status"), "ok status runs=1 messages=32 connections=1 "
                                           "masks=0x001,0x000,0x000,0x000,0x000,0x000,0x000,0x000,0x000");
    EXPECT_EQ(Violations(m_package), std::vector<std::string>());
}
