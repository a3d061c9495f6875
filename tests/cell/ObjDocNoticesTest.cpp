// The cell document hearing that files opened, closed or moved in the editor: its cells
// redraw for its character and palette files, and the link follows its character file.
#include "CellTestSupport.h"

#include "tests/character/ChrDocTestSupport.h"

#include <algorithm>

namespace {

// Sends opened, closed and renamed events to a cell document and checks what each one sets off:
// redraw hints to the view, notices to other listeners, the link and the modified flag. A single
// table drives the test, and every row starts from the restored link, a cleared flag and empty
// recorders, so rows do not depend on one another.
const char* const kCharacterPath = "C:\\cells\\hero.zcg";
const char* const kPalettePath = "C:\\palettes\\colors.zcl";  // the test palette service's file

class ObjDocNoticesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        m_doc.SetPathName("C:\\cells\\hero.zce", FALSE);
        m_doc.m_linked = &m_chr;
        m_doc.SetLinkedCharFile(kCharacterPath);
        ASSERT_EQ(m_doc.AddCell(), 0);
        m_doc.CAssocDoc::SetModifiedFlag(FALSE);
        m_doc.AddView(&m_view);
        // Drops whatever the preparation itself may have sent.
        m_notices.Clear();
    }
    void TearDown() override { m_doc.RemoveView(&m_view); }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    TestObjDoc m_doc;
    CellHintView m_view;
    NoticeRecorder m_notices;
};

TEST_F(ObjDocNoticesTest, CellsFollowTheFilesTheyUse)
{
    enum Event { Opened, Closed, Renamed };
    struct Case {
        Event event;
        const char* path;
        // Read only for Renamed and null otherwise. An empty string is a different case: renaming
        // the linked file to "" leaves link and flag alone.
        const char* newPath;
        int redraws;  // hint 5
        // Not tied to the redraws: opening the character file redraws without a notice, opening
        // the palette file gives both.
        int notices;  // empty index remap notices
        const char* linked;
        bool modified;
    };
    // Some paths differ from the stored ones only in letter case and must still match. A rename
    // counts by its old or its new name, yet moving a file onto the palette path sends a notice
    // and moving it away does not. Only the last row, the linked file getting a real new name,
    // changes the link and modifies the document.
    const Case cases[] = {
        {Opened, "c:\\CELLS\\HERO.zcg", nullptr, 1, 0, kCharacterPath, false},
        {Closed, kCharacterPath, nullptr, 1, 0, kCharacterPath, false},
        {Opened, kPalettePath, nullptr, 1, 1, kCharacterPath, false},
        {Closed, "C:\\palettes\\COLORS.ZCL", nullptr, 1, 1, kCharacterPath, false},
        {Opened, "C:\\cells\\other.zcg", nullptr, 0, 0, kCharacterPath, false},
        {Renamed, "C:\\x.zcl", "C:\\y.zcl", 0, 0, kCharacterPath, false},
        {Renamed, "C:\\x.zcl", kPalettePath, 1, 1, kCharacterPath, false},
        {Renamed, kPalettePath, "C:\\y.zcl", 1, 0, kCharacterPath, false},
        {Renamed, "C:\\x.zcg", kCharacterPath, 1, 0, kCharacterPath, false},
        {Renamed, kCharacterPath, "", 0, 0, kCharacterPath, false},
        {Renamed, "c:\\cells\\Hero.zcg", "C:\\art\\hero2.zcg", 1, 1, "C:\\art\\hero2.zcg", true},
    };
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, hence the "-" for events
        // without a new path.
        SCOPED_TRACE(std::string(c.path) + " -> " + (c.newPath ? c.newPath : "-"));
        // The link is restored before the flag and the recorders are cleared, so nothing this call
        // causes is counted in the case.
        m_doc.SetLinkedCharFile(kCharacterPath);
        m_doc.CAssocDoc::SetModifiedFlag(FALSE);
        m_view.m_hints.clear();
        m_notices.Clear();
        if (c.event == Opened)
            m_doc.OnFileOpened(c.path);
        else if (c.event == Closed)
            m_doc.OnFileClosed(c.path);
        else
            m_doc.OnFileRenamed(c.path, c.newPath);
        EXPECT_EQ(std::count(m_view.m_hints.begin(), m_view.m_hints.end(), CObjDoc::HintLinkedCharacter),
                  c.redraws);
        EXPECT_EQ(m_notices.m_notices.size(), static_cast<size_t>(c.notices));
        for (const std::vector<DWORD>& notice : m_notices.m_notices)
            EXPECT_TRUE(notice.empty());
        EXPECT_EQ(m_doc.GetLinkedPath(), c.linked);
        // The cell reports the path as well and has to follow the document's link.
        EXPECT_STREQ(m_doc.GetCell(0)->GetPath(), c.linked);
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.modified);
    }
}

}  // namespace
