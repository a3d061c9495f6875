// The video memory usage report: the exact text for assigned setups, banks of one use side
// by side, unused and reserved banks, shared character files, sizes beyond the limits, the
// warnings, and the bank size texts of the bank page.
#include <gtest/gtest.h>

#include "preview/VramBankAssignment.h"
#include "preview/VramReport.h"
#include "VramSetups.h"

#include <climits>

namespace {

using Bank = VramSetupBank;

// The file name without the folder "C:\w\".
CString ShortName(const CString& path)
{
    // Replace changes the string in place, so it works on a copy; a name without the folder, such
    // as " ", comes back unchanged.
    CString name = path;
    name.Replace("C:\\w\\", "");
    return name;
}

// The report takes the function that shortens file names as an argument, so the expected texts
// need no folders.
CString Report(const CPreviewDetail& setup) { return BuildVramReport(setup, ShortName); }

// Two text BGs sharing a character file (BG1's screen file larger than its area), BG0 with an
// extended palette, and 40 KB of 2D OBJ characters with an extended palette.
void BuildScene(CPreviewDetail& setup)
{
    VramSetups::Clear(setup);
    CPreviewScreenItem* bg0 =
        VramSetups::AddTextLayer(setup, 0, "C:\\w\\bg.zcg", 0x8000, CPreviewScreenItem::StateExtended);
    bg0->m_screenFile.m_fileName = "C:\\w\\bg0.zsc";
    bg0->m_screenFile.m_dataSize = 0x800;
    bg0->m_extPaletteFile.m_fileName = "C:\\w\\ext.zcl";
    // 8 KB is one palette slot, the amount the E section shows later.
    bg0->m_extPaletteFile.m_dataSize = 0x2000;
    // The same character file as BG0: the report must list it once and count its 32 KB once.
    CPreviewScreenItem* bg1 = VramSetups::AddTextLayer(setup, 1, "C:\\w\\bg.zcg", 0x8000);
    bg1->m_screenFile.m_fileName = "C:\\w\\bg1.zsc";
    // 4 KB of data for a 256 x 256-dot screen that uses 2 KB; this gives the line "2KB(   4KB)".
    bg1->m_screenFile.m_dataSize = 0x1000;
    // More than the 32 KB that the 2D mapping reaches, so the OBJ line shows both sizes. The
    // palette of 512 bytes set here is reported as 1KB.
    VramSetups::ShowObj(setup, 40 * 1024, CPreviewCellItem::StateExtendedPalette);
    setup.m_cell.m_characterFile.m_fileName = "C:\\w\\obj.zcg";
    setup.m_cell.m_colorPaletteFile.m_fileName = "C:\\w\\obj.zcl";
}

TEST(VramReport, DetailsOfEachUseAfterTheAssignment)
{
    CPreviewDetail setup;
    BuildScene(setup);
    ASSERT_EQ(CVramBankAssignment(setup).AssignVramBanks(0), 1);
    // The sections below are tied to banks, so the texts can match only with exactly this
    // assignment.
    ASSERT_EQ(VramSetups::Uses(setup), "O--BX-P");
    // The first number is the part in use; the size of the file follows in brackets only if it is
    // larger. The total adds the parts in use: 2 + 2 + 32 = 36 KB for D.
    const struct {
        int bank;
        const char* text;
    } cases[] = {
        {Bank::D, "[ VRAM-D ]\r\nFor BG\r\n"
                  "      2KB          bg0.zsc\r\n"
                  "      2KB(   4KB)  bg1.zsc\r\n"
                  "     32KB          bg.zcg\r\n"
                  "------------------------------------------------------------\r\n"
                  "     36KB          Total\r\n\r\n"},
        {Bank::A, "[ VRAM-A ]\r\nFor OBJ\r\n"
                  "     32KB(  40KB)  obj.zcg\r\n"
                  "------------------------------------------------------------\r\n"
                  "     32KB          Total\r\n\r\n"},
        {Bank::E, "[ VRAM-E ]\r\nFor BG Extended Palette\r\n"
                  "      8KB          ext.zcl\r\n"
                  "------------------------------------------------------------\r\n"
                  "      8KB          Total\r\n\r\n"},
        {Bank::G, "[ VRAM-G ]\r\nFor OBJ Extended Palette\r\n"
                  "      1KB          obj.zcl\r\n"
                  "------------------------------------------------------------\r\n"
                  "      1KB          Total\r\n\r\n"},
        {Bank::C, "[ VRAM-C ]\r\nUnused\r\n\r\n"},
    };
    for (const auto& c : cases) {
        // The new mark replaces that of the previous round; otherwise the sections of several
        // banks would pile up in the text.
        MarkBankForDetails(setup.m_rambank, c.bank);
        EXPECT_STREQ(Report(setup).GetString(), c.text) << c.bank;
    }
    // The same bank twice keeps it the only one in the details.
    MarkBankForDetails(setup.m_rambank, Bank::C);
    // Marking must not work as a switch, or the second call would take C out of the details again.
    MarkBankForDetails(setup.m_rambank, Bank::C);
    EXPECT_STREQ(Report(setup).GetString(), "[ VRAM-C ]\r\nUnused\r\n\r\n");
}

TEST(VramReport, BanksOfOneUseShareTheirSection)
{
    CPreviewDetail setup;
    VramSetups::Clear(setup);
    VramSetups::ShowObj(setup, 0x8000, 0);
    setup.m_cell.m_characterFile.m_fileName = "C:\\w\\obj.zcg";
    const int objBanks[] = {Bank::A, Bank::E, Bank::G};
    // The total is rounded once, after adding: 131072 + 256 + 1 bytes are just over 128 KB and
    // give 129KB. Rounding each bank by itself would give 130KB.
    const int sizes[] = {0x20000, 0x100, 1};
    for (int i = 0; i < 3; ++i) {
        CPreviewVramItem* vram = setup.m_rambank.GetVram(objBanks[i]);
        // The banks are set by hand instead of by a search, so the test decides which banks share
        // the use.
        vram->SetState(CVideoBanks::SetUseAndSlot(vram->GetState(), BankUseObj, 0));
        vram->m_currentSize = sizes[i];
    }
    VramSetups::Reserve(setup, Bank::B);
    // Only E is marked, yet the heading must name A and G too, because a section covers all banks
    // of its use.
    MarkBankForDetails(setup.m_rambank, Bank::E);
    // The bit is set directly because MarkBankForDetails would take the mark away from E.
    setup.m_rambank.GetVram(Bank::B)->ModifyState(0x100, 0x100);  // a reserved bank marked too
    // The unused section comes before the OBJ section although A precedes B, so sections do not
    // simply follow the bank letters. A bank reserved for 3D is written as unused.
    EXPECT_STREQ(Report(setup).GetString(), "[ VRAM-B ]\r\nUnused\r\n\r\n"
                                            "[ VRAM-A ][ VRAM-E ][ VRAM-G ]\r\nFor OBJ\r\n"
                                            "     32KB          obj.zcg\r\n"
                                            "------------------------------------------------------------\r\n"
                                            "    129KB          Total\r\n\r\n");
}

TEST(VramReport, WarningsComeFirstInTheirOrder)
{
    // A side that was not allocated gets no "larger than" warnings: 0x8 with 0xC0 drops nothing of
    // BG, but in the first row both sides lose theirs. A hidden side gives no warning at all, even
    // with its bit set.
    const struct {
        DWORD bits;
        bool bgShown, objShown;
        const char* text;
    } cases[] = {
        {0x4 | 0x8 | 0x1C0, true, true,
         "Warning: BG cannot be allocated to VRAM.\r\n\r\nWarning: OBJ cannot be allocated to VRAM.\r\n\r\n"},
        {0x4 | 0x8, false, false, ""},
        {0x1C0, true, true,
         "Warning: The BG character data is larger than the allocated VRAM.\r\n\r\n"
         "Warning: The BG screen data is larger than the allocated VRAM.\r\n\r\n"
         "Warning: The cell's character data is larger than the allocated VRAM.\r\n\r\n"},
        {0x8 | 0xC0, true, true,
         "Warning: OBJ cannot be allocated to VRAM.\r\n\r\n"
         "Warning: The BG character data is larger than the allocated VRAM.\r\n\r\n"
         "Warning: The BG screen data is larger than the allocated VRAM.\r\n\r\n"},
        {0, true, true, ""},
    };
    for (const auto& c : cases) {
        CPreviewDetail setup;
        VramSetups::Clear(setup);
        setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled,
                                  c.bgShown ? CPreviewScreenGroup::StateEnabled : 0);
        setup.m_cell.SetState(c.objShown ? CPreviewCellItem::StateShown : 0);
        // The mask covers all five warning bits, so each row sets exactly its own. No bank is
        // marked, and the text consists of warnings alone.
        setup.m_rambank.ModifyState(0x1CC, c.bits);
        EXPECT_STREQ(Report(setup).GetString(), c.text) << c.bits;
    }
}

TEST(VramReport, FilesWithoutDataAndDamagedSizesWriteSensibleLines)
{
    CPreviewDetail setup;
    VramSetups::Clear(setup);
    // A blank name with size 0 stands for no file and must leave no line in the section.
    CPreviewScreenItem* bg0 = VramSetups::AddTextLayer(setup, 0, " ", 0);  // no file at all
    bg0->m_screenFile.m_fileName = " ";
    CPreviewScreenItem* bg1 = VramSetups::AddTextLayer(setup, 1, "C:\\w\\big.zcg", INT_MAX);
    bg1->m_screenFile.m_fileName = "C:\\w\\bad.zsc";
    // A negative size counts as no data, so bad.zsc does not appear in the expected text either.
    bg1->m_screenFile.m_dataSize = -4096;
    CPreviewVramItem* a = setup.m_rambank.GetVram(Bank::A);
    a->SetState(CVideoBanks::SetUseAndSlot(a->GetState(), BankUseBg, 0));
    // Together with B this makes 4294967294 bytes, more than an int can hold. The sum and its
    // rounding need a wider type to arrive at 4194304KB.
    a->m_currentSize = INT_MAX;
    CPreviewVramItem* b = setup.m_rambank.GetVram(Bank::B);
    b->SetState(CVideoBanks::SetUseAndSlot(b->GetState(), BankUseBg, 1));
    b->m_currentSize = INT_MAX;
    // Marking A is enough to bring in B, which has the same use in another slot.
    MarkBankForDetails(setup.m_rambank, Bank::A);
    // Numbers are padded to a fixed width, but a longer one widens its line and is not cut off.
    // INT_MAX bytes round up to 2097152KB.
    EXPECT_STREQ(Report(setup).GetString(), "[ VRAM-A ][ VRAM-B ]\r\nFor BG\r\n"
                                            "     32KB(2097152KB)  big.zcg\r\n"
                                            "------------------------------------------------------------\r\n"
                                            "    4194304KB          Total\r\n\r\n");
}

TEST(VramReport, BankSizeTextsRoundUpToWholeKilobytes)
{
    CPreviewVramItem bank;
    // One started kilobyte counts in full, so 1 byte gives 1. A negative size is shown as 0, and
    // rounding INT_MAX up must not overflow. Both numbers are padded to three places.
    const struct {
        int current, max;
        const char* text;
    } cases[] = {{1, 0x20000, "  1/128KB"},
                 {0, 0x4000, "  0/ 16KB"},
                 {0x10000, 0x10000, " 64/ 64KB"},
                 {-5, INT_MAX, "  0/2097152KB"}};
    for (const auto& c : cases) {
        bank.m_currentSize = c.current;
        bank.m_maxSize = c.max;
        EXPECT_STREQ(FormatBankSize(bank).GetString(), c.text);
    }
}

}  // namespace
