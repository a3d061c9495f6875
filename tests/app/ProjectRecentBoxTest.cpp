// The recent-projects box of the project window: the full paths of the projects (no lines
// for the empty slots) while it is dropped down, shortened texts once it closes up, a drop-down width fitted
// to the texts, and a choice that opens its project whichever comes first, the close-up or the confirmation;
// driven by the box's real drop-down and its notifications.
#include "ProjectViewFixture.h"
#include "support/TempFiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The box's own drop width (a copy: the member has no definition of its own to refer to).
const int kBoxDropWidth = CProjectDockFrame::kRecentBoxDropWidth;

class ProjectRecentBoxTest : public ProjectViewTest
{
protected:
    // The box's texts in order.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < RecentBox().GetCount(); ++i) {
            CString text;
            RecentBox().GetLBText(i, text);
            texts.push_back(text.GetString());
        }
        return texts;
    }
    // The recent list's slots: the full paths, empty ones included.
    std::vector<std::string> Slots()
    {
        std::vector<std::string> slots;
        CRecentFileList* list = m_app->GetProject().GetRecentProjects();
        for (int i = 0; list != nullptr && i < list->GetSize(); ++i)
            slots.push_back((*list)[i].GetString());
        return slots;
    }
    // The box's notice code sent to its parent as the box itself sends it.
    void Notify(WORD code)
    {
        RecentBox().GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECENT_PROJECTS, code),
                                             (LPARAM)RecentBox().GetSafeHwnd());
        PumpMessages();
    }
    // The width of text in the box's font.
    int TextWidth(const std::string& text)
    {
        HWND box = RecentBox().GetSafeHwnd();
        HDC dc = ::GetDC(box);
        HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(box, WM_GETFONT, 0, 0));
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(box, dc);
        return size.cx;
    }
};

TEST_F(ProjectRecentBoxTest, DroppingDownShowsFullPathsAndClosingUpShortensThem)
{
    ProjectFolder second;
    second.Put("Scene\\other.zsn");
    CurrentDirectoryKeeper keeper;
    OpenProject(second.Folder());
    OpenProject(disk.Folder());
    const std::vector<std::string> slots = Slots();
    ASSERT_GE(slots.size(), 3u);  // two projects and at least one empty slot
    ASSERT_TRUE(slots[2].empty());
    ASSERT_EQ(0, CString(slots[0].c_str()).CompareNoCase(disk.Folder().c_str()));

    // The real drop-down: every project as its full path, and no empty lines below them.
    RecentBox().ShowDropDown(TRUE);
    PumpMessages();
    EXPECT_EQ(std::vector<std::string>(slots.begin(), slots.begin() + 2), Texts());
    EXPECT_EQ(0, RecentBox().GetCurSel());
    const int dropWidth = (int)RecentBox().SendMessage(CB_GETDROPPEDWIDTH);
    EXPECT_GE(dropWidth, kBoxDropWidth);
    EXPECT_GT(dropWidth, std::max(TextWidth(slots[0]), TextWidth(slots[1])));

    // Closed up: the shortened texts of the two projects only, the current one selected.
    RecentBox().ShowDropDown(FALSE);
    PumpMessages();
    const std::vector<std::string> shortened = {
        CRecentFileList::AbbreviatePath(slots[0].c_str(), 40, TRUE).GetString(),
        CRecentFileList::AbbreviatePath(slots[1].c_str(), 40, TRUE).GetString()};
    EXPECT_EQ(shortened, Texts());
    EXPECT_EQ(0, RecentBox().GetCurSel());
    EXPECT_EQ(0, m_app->GetProject().GetFolder().CompareNoCase(disk.Folder().c_str()));
}

TEST_F(ProjectRecentBoxTest, AChoiceOpensItsProjectWhicheverComesFirstCloseUpOrConfirmation)
{
    ProjectFolder second;
    second.Put("Scene\\other.zsn");
    CurrentDirectoryKeeper keeper;
    const struct {
        bool closeUpFirst;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeUpFirst ? "close-up first" : "confirmation first");
        OpenProject(second.Folder());
        OpenProject(disk.Folder());
        Notify(CBN_DROPDOWN);
        ASSERT_EQ(0, RecentBox().GetCurSel());
        ASSERT_EQ(0, CString(Texts()[1].c_str()).CompareNoCase(second.Folder().c_str()));
        RecentBox().SetCurSel(1);
        Notify(CBN_SELCHANGE);
        Notify(c.closeUpFirst ? CBN_CLOSEUP : CBN_SELENDOK);
        Notify(c.closeUpFirst ? CBN_SELENDOK : CBN_CLOSEUP);
        EXPECT_EQ(0, m_app->GetProject().GetFolder().CompareNoCase(second.Folder().c_str()));
        EXPECT_EQ(KindLabel("Scene"), Children(Tree().GetRootItem()));
        // Shortened again, the project just opened first and selected.
        ASSERT_EQ(2, RecentBox().GetCount());
        EXPECT_EQ(0, RecentBox().GetCurSel());
        EXPECT_EQ(std::string(CRecentFileList::AbbreviatePath(Slots()[0].c_str(), 40, TRUE).GetString()),
                  Texts()[0]);
    }
}

}  // namespace
