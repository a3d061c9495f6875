// The merge dialog: Combine enabled only with an output name and two checked files, rows
// reordered by a drop on the list, and Combine running the merge program's stand-in with
// the checked files in list order, staying open with the message of each failure.
#include "CellFileFixtures.h"

#include "app/DialogDriver.h"
#include "cell/CellFileMergeDialog.h"
#include "cell/ObjFileZce.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <functional>
#include <string>

namespace {

std::vector<BYTE> SmallCellFile()
{
    TestObjDoc doc;
    doc.AddCell();
    doc.AddAnimation(0, 0);
    return CObjFileZce::Build(doc, "", false, nullptr);
}

void CheckRow(HWND dialog, int row, bool checked)
{
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageA(GetDlgItem(dialog, IDC_MERGE_LIST), LVM_SETITEMSTATE, row, (LPARAM)&item);
}

void SetOutput(HWND dialog, const std::string& text)
{
    SetDlgItemTextA(dialog, IDC_MERGE_OUTPUT, text.c_str());
}

bool CombineEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }

class CellFileMergeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"ZCEMRG_EXIT", "ZCEMRG_SLEEP", "ZCEMRG_NO_OUTPUT", "ZCEMRG_PARTIAL"})
            SetEnvironmentVariableA(name, nullptr);
        SetEnvironmentVariableA("ZCEMRG_LOG", m_folder.Path("zcemrg.log").c_str());
        for (int i = 1; i <= 5; ++i)
            m_files.Add(m_folder.Write("cell" + std::to_string(i) + ".zce", SmallCellFile()).c_str());
        m_dialog.SetCellFiles(m_files);
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("ZCEMRG_LOG", nullptr);
        SetEnvironmentVariableA("ZCEMRG_EXIT", nullptr);
    }
    // The file names of the rows in list order, with "*" for a checked row.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int row = 0; row < m_dialog.m_list.GetItemCount(); ++row) {
            CString text = m_dialog.m_list.GetItemText(row, 0);
            std::string name = text.GetString();
            name = name.substr(name.find_last_of('\\') + 1);
            rows.push_back(name + (m_dialog.m_list.GetCheck(row) ? "*" : ""));
        }
        return rows;
    }
    // The client point in the middle of a row.
    CPoint RowPoint(int row)
    {
        CRect rect;
        m_dialog.m_list.GetItemRect(row, &rect, LVIR_BOUNDS);
        return CPoint(rect.left + 10, (rect.top + rect.bottom) / 2);
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    CStringArray m_files;
    CCellFileMergeDialog m_dialog;
};

TEST_F(CellFileMergeDialogTest, CombineNeedsAnOutputNameAndTwoCheckedFiles)
{
    std::vector<bool> states;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        states.push_back(CombineEnabled(hWnd));  // nothing checked, no name
        SetOutput(hWnd, "merged");
        CheckRow(hWnd, 2, true);
        states.push_back(CombineEnabled(hWnd));   // one checked
        PostMessageA(hWnd, WM_COMMAND, IDOK, 0);  // Enter while disabled runs nothing
    });
    driver.Then([&](HWND hWnd) {
        CheckRow(hWnd, 4, true);
        states.push_back(CombineEnabled(hWnd));  // two checked and a name
        SetOutput(hWnd, "");
        states.push_back(CombineEnabled(hWnd));  // no name
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(states, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(FileExists(m_folder.Path("zcemrg.log")));
    EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(CellFileMergeDialogTest, DroppingRowsMovesThemBeforeTheRowUnderThePoint)
{
    std::vector<int> order;
    EXPECT_TRUE(CDragListCtrl::ComputeOrder(5, {1, 3}, 0, order));
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2, 4}));
    EXPECT_TRUE(CDragListCtrl::ComputeOrder(5, {0}, 5, order));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 0}));
    for (int insert : {1, 2, 3})
        EXPECT_FALSE(CDragListCtrl::ComputeOrder(5, {1, 2}, insert, order)) << insert;

    std::vector<std::string> before, after, refused;
    DWORD overEffect = 99, sameEffect = 99;
    int mark = -2;
    BOOL sameDrop = TRUE;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        CheckRow(hWnd, 3, true);
        before = Rows();
        // Rows 2 and 4 (1-based) dragged onto row 1.
        m_dialog.m_list.SetDraggedRows({1, 3});
        overEffect = m_dialog.m_list.OnDragEnter(RowPoint(0));
        mark = m_dialog.m_list.GetInsertionMark();
        m_dialog.m_list.OnDrop(RowPoint(0));
        after = Rows();
        // Rows 1 and 2 dropped onto row 2: the order would not change.
        m_dialog.m_list.SetDraggedRows({0, 1});
        sameEffect = m_dialog.m_list.OnDragEnter(RowPoint(1));
        sameDrop = m_dialog.m_list.OnDrop(RowPoint(1));
        m_dialog.m_list.SetDraggedRows({});
        refused = Rows();
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(before,
              (std::vector<std::string>{"cell1.zce", "cell2.zce", "cell3.zce", "cell4.zce*", "cell5.zce"}));
    EXPECT_EQ(overEffect, DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(after,
              (std::vector<std::string>{"cell2.zce", "cell4.zce*", "cell1.zce", "cell3.zce", "cell5.zce"}));
    EXPECT_EQ(sameEffect, DWORD(DROPEFFECT_NONE));
    EXPECT_FALSE(sameDrop);
    EXPECT_EQ(refused, after);
}

TEST_F(CellFileMergeDialogTest, CombineRunsTheProgramOnTheCheckedFilesInListOrder)
{
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        CheckRow(hWnd, 1, true);
        CheckRow(hWnd, 3, true);
        m_dialog.m_list.SetDraggedRows({3});
        m_dialog.m_list.OnDrop(RowPoint(0));  // cell4 first
        m_dialog.m_list.SetDraggedRows({});
        SetOutput(hWnd, m_folder.Path("merged"));
        PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialog.m_outputName, CString(m_folder.Path("merged.zce").c_str()));
    EXPECT_EQ(ReadBytes(m_folder.Path("merged.zce")), ReadBytes(m_folder.Path("cell4.zce")));
    const std::vector<BYTE> log = ReadBytes(m_folder.Path("zcemrg.log"));
    const std::string text(log.begin(), log.end());
    const size_t fourth = text.find("input=" + m_folder.Path("cell4.zce"));
    const size_t second = text.find("input=" + m_folder.Path("cell2.zce"));
    EXPECT_NE(fourth, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(fourth, second);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CellFileMergeDialogTest, TheCommandShowsTheRememberedNameAndRemembersTheNewOne)
{
    CString remembered = m_folder.Path("previous").c_str();
    std::string shown;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        shown = DialogDriver::ItemText(hWnd, IDC_MERGE_OUTPUT);
        CheckRow(hWnd, 0, true);
        CheckRow(hWnd, 1, true);
        SetOutput(hWnd, m_folder.Path("next"));
        PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(CCellFileMergeDialog::RunCommand(nullptr, remembered, &m_dialog));
    EXPECT_EQ(shown, m_folder.Path("previous"));
    EXPECT_EQ(remembered, CString(m_folder.Path("next.zce").c_str()));

    // Cancel leaves the remembered name.
    CCellFileMergeDialog again;
    again.SetCellFiles(m_files);
    DialogDriver cancel;
    cancel.Press(IDCANCEL);
    EXPECT_FALSE(CCellFileMergeDialog::RunCommand(nullptr, remembered, &again));
    EXPECT_EQ(remembered, CString(m_folder.Path("next.zce").c_str()));
}

TEST_F(CellFileMergeDialogTest, AFailedRunKeepsTheDialogOpenWithItsMessage)
{
    struct Case {
        const char* exitCode;
        const char* sleep;
        std::string output;
        std::function<CString()> message;
    } cases[] = {
        {"3", nullptr, m_folder.Path("merged"),
         [] {
             CString text;
             text.Format(static_cast<UINT>(IDS_MERGE_ERROR_CODE), 3u);
             return text;
         }},
        {nullptr, "30000", m_folder.Path("merged"),
         [] {
             CString text;
             text.LoadString(IDS_MERGE_TIMED_OUT);
             return text;
         }},
        {nullptr, nullptr, m_folder.Path("bad\"name"),
         [this] {
             CString text;
             text.Format(static_cast<UINT>(IDS_MERGE_BAD_OUTPUT_NAME), m_folder.Path("bad\"name").c_str());
             return text;
         }},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableA("ZCEMRG_EXIT", c.exitCode);
        SetEnvironmentVariableA("ZCEMRG_SLEEP", c.sleep);
        m_boxes.Clear();
        CCellFileMergeDialog dialog;
        dialog.SetCellFiles(m_files);
        dialog.m_timeout = 1500;
        bool stayedOpen = false;
        DialogDriver driver;
        driver.Then([&](HWND hWnd) {
            CheckRow(hWnd, 0, true);
            CheckRow(hWnd, 1, true);
            SetOutput(hWnd, c.output);
            PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
        });
        driver.Then([&](HWND hWnd) {
            stayedOpen = DialogDriver::ItemText(hWnd, IDC_MERGE_OUTPUT) == c.output;
            PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.output;
        EXPECT_TRUE(stayedOpen) << c.output;
        ASSERT_EQ(m_boxes.Count(), 1u) << c.output;
        EXPECT_STREQ(m_boxes.Last().text, c.message()) << c.output;
        EXPECT_FALSE(FileExists(m_folder.Path("merged.zce")));
    }
    SetEnvironmentVariableA("ZCEMRG_SLEEP", nullptr);
}

}  // namespace
