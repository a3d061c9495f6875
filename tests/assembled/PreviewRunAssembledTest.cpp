// The preview run as a user reaches it in the assembled program: F5 sends the preview setup
// opened last to the viewer package stand-in's simulated target (connecting first), the View
// menu's Disconnect Preview Target lets it go, and a missing package is reported.
#include "support/ViewerStandins.h"
#include "tests/assembled/PreviewRunFixture.h"

#include "preview/PreviewSession.h"
#include "preview/PreviewTransferMap.h"
#include "character/ChrDoc.h"
#include "graphics/ChrImage.h"
#include "palette/PalDoc.h"
#include "preview/PreviewDoc.h"
#include "res/PreviewLinkIds.h"
#include "res/resource.h"

namespace {

using PreviewRunAssembled = preview_run::Fixture;
using preview_run::RunUntilAsked;
using preview_run::StatusText;

// The 512-byte writes to the BG palette the target received, as their CRCs.
std::vector<std::string> BgPaletteWrites(const ViewerPackage& package)
{
    std::vector<std::string> crcs;
    for (const TargetLogRecord& record : package.TargetLog())
        if (record.Get("dir") == "in" && record.Get("type") == "261" &&
            record.Number("address") == 0x05000000ul)
            crcs.push_back(record.Get("crc"));
    return crcs;
}

TEST_F(PreviewRunAssembled, F5SendsTheSetupToTheTargetAPaletteEditFollowsAndDisconnectLetsItGo)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    // A palette file of the program's own defaults, opened.
    const std::string palettePath = m_folder.Path("bg.zcl");
    CPalDoc* palette = OpenCopyOfTheDefaultPalette(palettePath);
    ASSERT_NE(nullptr, palette);
    // Nothing is connected before a setup is shown (showing one reads the viewer's banks).
    EXPECT_FALSE(IsMenuItemEnabled({"View|表示", "Disconnect Preview Target|プレビューターゲットを切断"}));
    ASSERT_NE(nullptr, NewSetupShowingOneLayer(palette->GetPathName().GetString()));

    Key(VK_F5);
    // 0, hidden display, nine banks, nine registers, one offset, eight affine, display, BG control.
    const size_t run = 1 + 1 + 9 + 9 + 1 + 1 + 8 + 1 + 1;
    for (int i = 0; i < 100 && !package.WaitForRecords("in", run, 50); ++i)
        Settle(20);
    ASSERT_TRUE(package.WaitForRecords("in", run, 100));
    std::vector<TargetLogRecord> in;
    for (const TargetLogRecord& record : package.TargetLog()) {
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
        if (record.Get("dir") == "in")
            in.push_back(record);
    }
    EXPECT_EQ("0", in.front().Get("type"));
    EXPECT_EQ("259", in.back().Get("type"));
    EXPECT_EQ(0x04000008ul, in.back().Number("address"));
    EXPECT_EQ(0u, m_boxes.Count());
    ASSERT_EQ(1u, BgPaletteWrites(package).size());

    // A colour changed in the palette reaches the target as the palette window sends it.
    palette->SetColor(1, 0, RGB(255, 0, 0));
    ASSERT_NE(nullptr, GetPreviewTransferMap());
    EXPECT_TRUE(GetPreviewTransferMap()->ResendPalette(palette, 512, -1));
    for (int i = 0; i < 100 && BgPaletteWrites(package).size() < 2; ++i)
        Settle(20);
    const std::vector<std::string> writes = BgPaletteWrites(package);
    ASSERT_EQ(2u, writes.size());
    EXPECT_NE(writes[0], writes[1]);

    EXPECT_TRUE(ChooseMenu({"View|表示", "Disconnect Preview Target|プレビューターゲットを切断"}));
    Settle();
    EXPECT_TRUE(IsMenuItemEnabled({"View|表示", "Connect Preview Target|プレビューターゲットに接続"}));
    bool disconnected = false;
    for (int i = 0; i < 50 && !disconnected; ++i) {
        for (const TargetLogRecord& record : package.TargetLog())
            disconnected = disconnected || record.Get("event") == "disconnect";
        Settle(20);
    }
    EXPECT_TRUE(disconnected);
}

// A setup may name its palette in other letters than the file's own (Windows paths ignore
// case): the run finds the open palette by that name, and a colour changed afterwards follows
// to the target all the same.
TEST_F(PreviewRunAssembled, APaletteNamedInOtherLettersFollowsItsColourEdits)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    const std::string palettePath = m_folder.Path("bg.zcl");
    CPalDoc* palette = OpenCopyOfTheDefaultPalette(palettePath);
    ASSERT_NE(nullptr, palette);
    CString named = palette->GetPathName();
    named.MakeUpper();
    ASSERT_STRNE(named.GetString(), palette->GetPathName().GetString());
    ASSERT_NE(nullptr, NewSetupShowingOneLayer(named.GetString()));

    Key(VK_F5);
    for (int i = 0; i < 100 && BgPaletteWrites(package).empty(); ++i)
        Settle(20);
    ASSERT_EQ(1u, BgPaletteWrites(package).size());

    palette->SetColor(1, 0, RGB(0, 255, 0));
    ASSERT_NE(nullptr, GetPreviewTransferMap());
    EXPECT_TRUE(GetPreviewTransferMap()->ResendPalette(palette, 512, -1));
    for (int i = 0; i < 100 && BgPaletteWrites(package).size() < 2; ++i)
        Settle(20);
    const std::vector<std::string> writes = BgPaletteWrites(package);
    ASSERT_EQ(2u, writes.size());
    EXPECT_NE(writes[0], writes[1]);
    EXPECT_EQ(0u, m_boxes.Count());
}

// F5 while the target takes the start of the run and then breaks the pipe for good: the
// question about the broken preview comes as soon as the program gives up reconnecting,
// without a further click, and the status bar never says the preview was sent.
TEST_F(PreviewRunAssembled, ARunTheTargetBreaksOffIsReportedAtOnceAndNeverSaidSent)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NE(nullptr, NewSetupShowingOneLayer());
    Settle();
    ASSERT_EQ(0u, package.Command("break 1 -1").find("ok"));
    Frame().SetMessageText(AFX_IDS_IDLEMESSAGE);
    bool saidSent = false;
    m_boxes.Answer(IDIGNORE);
    system_input::PressKey(VK_F5);
    EXPECT_TRUE(RunUntilAsked(App(), m_boxes, saidSent, false, 20000));
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Last().stringId);
    Settle();
    EXPECT_FALSE(saidSent);
    EXPECT_NE(CString::FromResource(IDS_PREVIEW_RUN_SENT), StatusText());
}

TEST_F(PreviewRunAssembled, F5WithoutThePackageSaysItIsNotInstalled)
{
    ::SetEnvironmentVariableA("ZERTAVIEWER_ROOT", nullptr);
    ASSERT_NE(nullptr, NewSetupShowingOneLayer());
    Key(VK_F5);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_PREVIEW_NO_ENVIRONMENT, m_boxes.Last().stringId);
}

}  // namespace

namespace {

// The memory writes of n bytes the target received, as their CRCs.
std::vector<std::string> WritesOf(const ViewerPackage& package, unsigned long n)
{
    std::vector<std::string> crcs;
    for (const TargetLogRecord& record : package.TargetLog())
        if (record.Get("dir") == "in" && record.Get("type") == "261" && record.Number("n") == n)
            crcs.push_back(record.Get("crc"));
    return crcs;
}

TEST_F(PreviewRunAssembled, ACharacterEditedAfterTheRunIsResentAtIdle)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    const std::string path = m_folder.Path("bg.zcg");
    {
        CChrImage image;
        ASSERT_TRUE(image.Create(4, 4, 0, 8));
        ASSERT_TRUE(image.WriteZcg(path.c_str()));
    }
    CChrDoc* characters = dynamic_cast<CChrDoc*>(Open(path));
    ASSERT_NE(nullptr, characters);
    CPreviewDoc* setup = NewSetupShowingOneLayer();
    ASSERT_NE(nullptr, setup);
    setup->GetDetail().m_group.GetScreen(0)->m_characterFile.m_fileName = characters->GetPathName();

    Key(VK_F5);
    // Sixteen characters of 64 bytes.
    for (int i = 0; i < 100 && WritesOf(package, 1024).empty(); ++i)
        Settle(20);
    ASSERT_EQ(1u, WritesOf(package, 1024).size());
    for (int i = 0; i < 100 && !package.WaitForRecords("in", 32, 10); ++i)
        Settle(20);

    // A dot drawn as the character window draws it (the file links no palette: its colours given).
    const DWORD colours[256] = {};
    ASSERT_TRUE(characters->GetImage()->SetPixelIndex(3, 3, 0, 5, colours, 256));
    ASSERT_GE(characters->GetImage()->FirstFlaggedTile(0x80), 0);
    for (int i = 0; i < 100 && WritesOf(package, 1024).size() < 2; ++i)
        Settle(20);
    const std::vector<std::string> writes = WritesOf(package, 1024);
    ASSERT_EQ(2u, writes.size());
    EXPECT_NE(writes[0], writes[1]);
    EXPECT_LT(characters->GetImage()->FirstFlaggedTile(0x80), 0);
    EXPECT_EQ(0u, m_boxes.Count());
}

}  // namespace
