// New documents made through File > New in the assembled program: the new-document dialogs
// list the open files to link, propose the file of the editor worked in last and open over
// the main window; New Screen shows one size choice at a time; a character document becomes
// modified only by a real change; a screen linked to a character file brings that file and
// its palette; the properties pane follows Save As; Save As of a new file starts where the
// user's files are; at the main window's first size every new window lies inside it.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "character/ChrDoc.h"
#include "character/ChrDrawServices.h"
#include "character/ChrView.h"
#include "character/NewScreenDlg.h"
#include "character/ScrDoc.h"
#include "cell/ObjDoc.h"
#include "multicell/MultiCellDoc.h"
#include "graphics/ChrImage.h"
#include "framework/PropInfo.h"
#include "framework/PropView.h"
#include "palette/PalDoc.h"
#include "res/resource.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace new_file_dialog;

template <class Doc>
Doc* LastOf(const std::vector<CDocument*>& documents)
{
    for (auto it = documents.rbegin(); it != documents.rend(); ++it)
        if (Doc* doc = dynamic_cast<Doc*>(*it))
            return doc;
    return nullptr;
}

// The entry a file link's combo box shows chosen (0: the blank entry).
int ChosenLink(HWND dialog, int combo)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog, combo, CB_GETCURSEL, 0, 0));
}

// The entry of doc in a file link's list: the blank entry, then the open documents of its
// kind in the order they were opened.
int LinkEntryOf(CDocument* doc)
{
    CDocTemplate* tmpl = doc->GetDocTemplate();
    int entry = 1;
    for (POSITION pos = tmpl->GetFirstDocPosition(); pos != nullptr; ++entry)
        if (tmpl->GetNextDoc(pos) == doc)
            return entry;
    return -1;
}

// How far a window's centre lies from the main window's centre, in pixels on either axis.
int OffCentre(HWND window, HWND frame)
{
    const POINT a = CentreOf(window), b = CentreOf(frame);
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

class NewDocuments : public AssembledProgram
{
protected:
    void SetUp() override
    {
        AssembledProgram::SetUp();
        // Away from the middle of the screen, so that a dialog centred on the screen or at
        // its top-left corner cannot pass for one centred over the window; wide enough that the
        // widest dialog (the Options sheet, in Japanese) centred over it stays on the screen,
        // where the system would push it.
        ::ShowWindow(Frame().GetSafeHwnd(), SW_RESTORE);
        ::SetWindowPos(Frame().GetSafeHwnd(), nullptr, 40, 30, 960, 600, SWP_NOZORDER);
        Settle();
    }

    // File > New of the type: the new-file dialog chooses it, then step answers the
    // document's own dialog. The centres of both dialogs are measured against the window.
    void NewThroughMenu(int type, DialogDriver::Step step)
    {
        DialogDriver dialogs;
        HWND frame = Frame().GetSafeHwnd();
        dialogs.Then([&, type](HWND d) {
            m_offCentre.push_back(OffCentre(d, frame));
            ChooseType(type)(d);
        });
        dialogs.Then([&, step](HWND d) {
            m_offCentre.push_back(OffCentre(d, frame));
            step(d);
        });
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        EXPECT_EQ(dialogs.Unexpected(), 0);
        EXPECT_EQ(dialogs.Remaining(), 0u);
    }

    static void PressOk(HWND d) { ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

    // A new palette and a new character of 2 x 2 characters linked to it.
    CChrDoc* NewPaletteAndCharacter(int* listedPalettes = nullptr, int* chosenPalette = nullptr)
    {
        NewThroughMenu(TypePalette, PressOk);
        NewThroughMenu(TypeCharacter, [=](HWND d) {
            HWND list = ::GetDlgItem(d, IDC_NEW_CHR_LINK);
            if (listedPalettes != nullptr)
                *listedPalettes = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
            if (chosenPalette != nullptr)
                *chosenPalette = static_cast<int>(::SendMessageA(list, CB_GETCURSEL, 0, 0));
            ::SendDlgItemMessageA(d, IDC_NEW_CHR_FREE_SIZE, BM_CLICK, 0, 0);
            ::SetDlgItemTextA(d, IDC_NEW_CHR_WIDTH, "2");
            ::SetDlgItemTextA(d, IDC_NEW_CHR_HEIGHT, "2");
            PressOk(d);
        });
        return LastOf<CChrDoc>(OpenDocuments());
    }

    std::vector<int> m_offCentre;
};

// A click with the left button at a client point of the view, as the mouse gives it.
void ClickAt(CWnd* view, int x, int y, int toX = -1, int toY = -1)
{
    HWND wnd = view->GetSafeHwnd();
    ::SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    if (toX >= 0) {
        for (int i = 1; i <= 4; ++i)
            ::SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON,
                           MAKELPARAM(x + (toX - x) * i / 4, y + (toY - y) * i / 4));
        x = toX, y = toY;
    }
    ::SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace

TEST_F(NewDocuments, TheNewCharacterDialogListsTheOpenPalettesWithTheCurrentOneChosen)
{
    int listed = 0, chosen = -1;
    CChrDoc* chr = NewPaletteAndCharacter(&listed, &chosen);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(listed, 2);  // the blank entry and the new palette
    EXPECT_EQ(chosen, 1);
    CPalDoc* palette = LastOf<CPalDoc>(OpenDocuments());
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(chr->HasLinkedPalette());
}

TEST_F(NewDocuments, OnlyARealChangeMarksACharacterModified)
{
    CChrDoc* chr = NewPaletteAndCharacter();
    ASSERT_NE(chr, nullptr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(view, nullptr);
    view->SetZoom(4);
    Settle();
    CRect client;
    view->GetClientRect(&client);
    ASSERT_GT(client.Width(), 100);
    ASSERT_GT(client.Height(), 100);
    EXPECT_FALSE(chr->IsModified());

    // The pen beside the 16 x 16 dots of the image.
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Pen|ペン"}));
    EXPECT_FALSE(chr->IsModified());
    const POINT beside = view->DotAt(POINT{90, 90});
    ASSERT_EQ(view->GetCanvasWidth(), 16);
    ASSERT_GE(beside.x, 16);
    ASSERT_GE(beside.y, 16);
    const int stepsBefore = chr->GetUndoStepCount();
    const std::vector<BYTE> tilesBefore = chr->GetImage()->SnapshotTiles(0xFF);
    ClickAt(view, 90, 90);
    Settle();
    EXPECT_FALSE(chr->IsModified()) << "steps " << stepsBefore << " -> " << chr->GetUndoStepCount()
                                    << " same tiles "
                                    << (tilesBefore == chr->GetImage()->SnapshotTiles(0xFF));
    // A selection box drawn over the image and dropped again where it was.
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Select|選択"}));
    ClickAt(view, 6, 6, 40, 40);
    Settle();
    EXPECT_FALSE(chr->IsModified());
    ClickAt(view, 95, 95);
    Settle();
    EXPECT_FALSE(chr->IsModified());

    // A dot drawn with the pen in a colour the image does not hold there is a change.
    GetChrColorSource().SetCurrentColor(3, 0, false);
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Pen|ペン"}));
    ClickAt(view, 10, 10);
    Settle();
    EXPECT_TRUE(chr->IsModified());
    // Undone, the document is as it was made.
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_FALSE(chr->IsModified());
}

TEST_F(NewDocuments, SaveAsShowsTheNewNameAndTimeInThePropertiesPane)
{
    CChrDoc* chr = NewPaletteAndCharacter();
    ASSERT_NE(chr, nullptr);
    CPalDoc* palette = LastOf<CPalDoc>(OpenDocuments());
    ASSERT_NE(palette, nullptr);
    // The palette first, so that the character's link names a file.
    AnswerFileDialogs({m_folder.Path("colors.zcl")});
    ASSERT_TRUE(palette->DoSave(m_folder.Path("colors.zcl").c_str(), TRUE));
    const std::string path = m_folder.Path("renamed.zcg");
    ::SetFocus(ViewOf<CChrView>(chr)->GetSafeHwnd());
    Settle();
    AnswerFileDialogs({path});
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save As...|名前を付けて保存..."}));
    ASSERT_TRUE(FileExists(path));
    CPropView* pane = CPropView::GetPane();
    ASSERT_NE(pane, nullptr);
    CString nameLabel, timeLabel;
    nameLabel.LoadString(IDS_PROP_FILE_NAME);
    timeLabel.LoadString(IDS_PROP_LAST_UPDATE);
    CString shownName, shownTime;
    for (int i = 0; i < pane->GetRowCount(); ++i) {
        const CPropInfo& row = pane->GetRows()[i];
        if (row.m_label == nameLabel)
            shownName = row.GetShownText();
        if (row.m_label == timeLabel)
            shownTime = row.GetShownText();
    }
    EXPECT_NE(shownName.Find("renamed.zcg"), -1) << shownName.GetString();
    EXPECT_FALSE(shownTime.IsEmpty());
}

TEST_F(NewDocuments, ANewScreenLinkedToACharacterFileOpensItAndItsPalette)
{
    // A character file and its palette on disk, then closed.
    CChrDoc* chr = NewPaletteAndCharacter();
    ASSERT_NE(chr, nullptr);
    CPalDoc* palette = LastOf<CPalDoc>(OpenDocuments());
    ASSERT_NE(palette, nullptr);
    const std::string palettePath = m_folder.Path("colors.zcl"), chrPath = m_folder.Path("tiles.zcg");
    AnswerFileDialogs({palettePath, chrPath});
    ASSERT_TRUE(palette->DoSave(palettePath.c_str(), TRUE));
    ASSERT_TRUE(chr->DoSave(chrPath.c_str(), TRUE));
    CloseEveryDocument();
    ASSERT_TRUE(OpenDocuments().empty());

    AnswerFileDialogs({chrPath});
    NewThroughMenu(TypeScreen, [](HWND d) {
        ::SendDlgItemMessageA(d, IDC_NEW_SCR_LINK_BROWSE, BM_CLICK, 0, 0);
        PressOk(d);
    });
    EXPECT_EQ(FileDialogsAsked(), 3);  // the two saves and the browse
    CScrDoc* screen = LastOf<CScrDoc>(OpenDocuments());
    ASSERT_NE(screen, nullptr);
    CChrDoc* linked = screen->GetLinkedCharacterDoc();
    ASSERT_NE(linked, nullptr);
    EXPECT_TRUE(linked->GetPathName().CompareNoCase(chrPath.c_str()) == 0)
        << linked->GetPathName().GetString();
    EXPECT_TRUE(linked->HasLinkedPalette());
    CPalDoc* linkedPalette = LastOf<CPalDoc>(OpenDocuments());
    ASSERT_NE(linkedPalette, nullptr);
    EXPECT_TRUE(linkedPalette->GetPathName().CompareNoCase(palettePath.c_str()) == 0);
}

TEST_F(NewDocuments, DialogsOpenCentredOverTheMainWindow)
{
    HWND frame = Frame().GetSafeHwnd();
    NewThroughMenu(TypePalette, [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0); });
    NewThroughMenu(TypeCharacter, [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0); });
    NewThroughMenu(TypeScreen, [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0); });
    NewThroughMenu(TypeCell, [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0); });
    ASSERT_EQ(m_offCentre.size(), 8u);
    for (size_t i = 0; i < m_offCentre.size(); ++i)
        EXPECT_LE(m_offCentre[i], 2) << "dialog " << i;

    // About, Options and the file dialog of File > Open.
    struct Route {
        const char* popup;
        const char* item;
    } routes[] = {{"Help|ヘルプ", "About...|バージョン情報..."},
                  {"Option|オプション", "Option...|オプション..."},
                  {"File|ファイル", "Open...|開く..."}};
    for (const Route& route : routes) {
        SCOPED_TRACE(route.item);
        DialogDriver dialogs;
        int off = -1;
        dialogs.Then([&](HWND d) {
            off = OffCentre(d, frame);
            ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        });
        ASSERT_TRUE(ChooseMenu({route.popup, route.item}));
        EXPECT_EQ(dialogs.Remaining(), 0u);
        EXPECT_LE(off, 2);
        EXPECT_GE(off, 0);
    }
}

TEST_F(NewDocuments, TheNewDialogsProposeTheFileOfTheEditorWorkedInLast)
{
    NewThroughMenu(TypePalette, PressOk);
    NewThroughMenu(TypeCharacter, PressOk);
    CChrDoc* first = LastOf<CChrDoc>(OpenDocuments());
    NewThroughMenu(TypeCharacter, PressOk);
    CChrDoc* second = LastOf<CChrDoc>(OpenDocuments());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // The first character is worked in again: it, not the one opened last, is proposed.
    ASSERT_TRUE(ChooseWindow(ViewOf<CChrView>(first)->GetParentFrame()));

    int chosen = -1;
    NewThroughMenu(TypeScreen, [&](HWND d) {
        chosen = ChosenLink(d, IDC_NEW_SCR_LINK);
        PressOk(d);
    });
    EXPECT_EQ(LinkEntryOf(first), chosen);
    CScrDoc* screen = LastOf<CScrDoc>(OpenDocuments());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(first, screen->GetLinkedCharacterDoc());

    // With the new screen worked in, a new cell proposes the character file it shows.
    chosen = -1;
    NewThroughMenu(TypeCell, [&](HWND d) {
        chosen = ChosenLink(d, IDC_NEW_CELL_LINK);
        PressOk(d);
    });
    EXPECT_EQ(LinkEntryOf(first), chosen);
    CObjDoc* cell = LastOf<CObjDoc>(OpenDocuments());
    ASSERT_NE(cell, nullptr);

    // With the new cell worked in, a new multi-cell proposes that cell file.
    chosen = -1;
    NewThroughMenu(TypeMultiCell, [&](HWND d) {
        chosen = ChosenLink(d, IDC_NEW_MULTICELL_LINK);
        PressOk(d);
    });
    EXPECT_EQ(LinkEntryOf(cell), chosen);
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(NewDocuments, NewScreenShowsOneSizeChoiceAndTheStandardSizesStayReachable)
{
    // The two radios as the dialog shows them: Existing Size, Free Size.
    auto checks = [](HWND d) {
        return std::make_pair(::IsDlgButtonChecked(d, IDC_NEW_SCR_EXISTING_SIZE) == BST_CHECKED,
                              ::IsDlgButtonChecked(d, IDC_NEW_SCR_FREE_SIZE) == BST_CHECKED);
    };
    const std::pair<bool, bool> existing(true, false), free(false, true);
    struct Round {
        int radio;                      // the radio clicked
        std::pair<bool, bool> clicked;  // the radios after the click
    } rounds[] = {
        {IDC_NEW_SCR_FREE_SIZE, free},          // free size chosen: remembered for the next
        {IDC_NEW_SCR_EXISTING_SIZE, existing},  // the standard sizes chosen again
        {IDC_NEW_SCR_FREE_SIZE, free},
        {IDC_NEW_SCR_EXISTING_SIZE, existing},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.radio);
        std::pair<bool, bool> after;
        bool widthEnabled = false, freeWidthEnabled = false;
        int widthIndex = -1;
        NewThroughMenu(TypeScreen, [&](HWND d) {
            ::SendDlgItemMessageA(d, round.radio, BM_CLICK, 0, 0);
            after = checks(d);
            widthEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_NEW_SCR_WIDTH)) != FALSE;
            freeWidthEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_NEW_SCR_FREE_WIDTH)) != FALSE;
            widthIndex = static_cast<int>(::SendDlgItemMessageA(d, IDC_NEW_SCR_WIDTH, CB_GETCURSEL, 0, 0));
            ::SetDlgItemTextA(d, IDC_NEW_SCR_FREE_WIDTH, "3");
            ::SetDlgItemTextA(d, IDC_NEW_SCR_FREE_HEIGHT, "5");
            PressOk(d);
        });
        EXPECT_EQ(round.clicked, after);
        const bool freeSize = round.clicked == free;
        EXPECT_EQ(!freeSize, widthEnabled);
        EXPECT_EQ(freeSize, freeWidthEnabled);
        CScrDoc* screen = LastOf<CScrDoc>(OpenDocuments());
        ASSERT_NE(screen, nullptr);
        if (freeSize) {
            EXPECT_EQ(3, screen->GetWidth());
            EXPECT_EQ(5, screen->GetHeight());
        } else {
            ASSERT_GE(widthIndex, 0);
            EXPECT_EQ(CVeskNewScreenDlg::SideOfIndex(widthIndex) / 8, screen->GetWidth());
        }
    }
}

TEST_F(NewDocuments, SaveAsOfANewFileStartsBesideTheFileWorkedWithLastElseInTheUsersDocuments)
{
    // The save dialogs are answered in order (an empty answer cancels); each one's proposed
    // path is kept.
    std::vector<std::string> answers, proposed;
    SetFileDialogHook([&](CFileDialog& dialog) -> INT_PTR {
        proposed.push_back(dialog.m_ofn.lpstrFile != nullptr ? dialog.m_ofn.lpstrFile : "");
        const std::string answer = answers.empty() ? std::string() : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return !answer.empty() && dialog.SetResultPath(answer.c_str()) ? IDOK : IDCANCEL;
    });
    auto folderOf = [](const std::string& path) {
        std::string folder = path.substr(0, path.find_last_of("\\/") + 1);
        CString text(folder.c_str());
        text.Replace('/', '\\');
        text.TrimRight('\\');
        text.MakeLower();
        return std::string(text.GetString());
    };
    char documents[MAX_PATH] = "", current[MAX_PATH] = "";
    ASSERT_TRUE(
        SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    ::GetCurrentDirectoryA(MAX_PATH, current);
    ASSERT_NE(folderOf(std::string(documents) + "\\x"), folderOf(std::string(current) + "\\x"));
    const std::string saved = m_folder.Path("first.zsc");
    ::CreateDirectoryA(m_folder.Path("other").c_str(), nullptr);
    const std::string opened = m_folder.Path("other\\opened.zsc");

    struct Step {
        const char* what;
        std::string answer;       // the save dialog's answer; empty: cancelled
        std::string startFolder;  // where it starts
        bool saveAll;             // through Save All (and its question), not Save As
    } steps[] = {
        {"nothing saved or opened yet", saved, std::string(documents) + "\\x", false},
        {"after a save", "", saved, false},
        {"after an open", "", opened, false},
        {"Save All after an open", "", opened, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.startFolder == opened) {
            ::CopyFileA(saved.c_str(), opened.c_str(), FALSE);
            ASSERT_NE(nullptr, Open(opened));
        }
        NewThroughMenu(TypeScreen, PressOk);
        answers = {step.answer};
        proposed.clear();
        if (step.saveAll) {
            DialogDriver question;
            question.Press(IDYES);
            ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save All|すべて保存"}));
        } else {
            ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save As...|名前を付けて保存..."}));
        }
        ASSERT_FALSE(proposed.empty());
        EXPECT_EQ(folderOf(step.startFolder), folderOf(proposed.front())) << proposed.front();
    }
    EXPECT_TRUE(FileExists(saved));
}

TEST_F(NewDocuments, EachNewWindowFitsInsideTheMainWindowAtItsFirstSize)
{
    // The main window at the size it has on a first start.
    int values[10] = {};
    ASSERT_EQ(10, std::sscanf(CMainFrame::kDefaultMainLayout, "%d:%d:%d:%d:%d:%d:%d:%d:%d:%d", &values[0],
                              &values[1], &values[2], &values[3], &values[4], &values[5], &values[6],
                              &values[7], &values[8], &values[9]));
    ::SetWindowPos(Frame().GetSafeHwnd(), nullptr, 0, 0, values[8] - values[6], values[9] - values[7],
                   SWP_NOZORDER);
    Settle();
    const HWND client = Frame().m_hWndMDIClient;
    const struct Kind {
        const char* name;
        int type;
    } kinds[] = {{"palette", TypePalette},
                 {"character", TypeCharacter},
                 {"screen", TypeScreen},
                 {"cell", TypeCell},
                 {"multi-cell", TypeMultiCell}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        NewThroughMenu(kind.type, PressOk);
        Settle();
        RECT room = {};
        ::GetClientRect(client, &room);
        for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child) || ::IsIconic(child))
                continue;
            RECT place = {};
            ::GetWindowRect(child, &place);
            ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&place), 2);
            char title[128] = "";
            ::GetWindowTextA(child, title, sizeof title);
            EXPECT_TRUE(place.left >= room.left && place.top >= room.top && place.right <= room.right &&
                        place.bottom <= room.bottom)
                << title << " at " << place.left << "," << place.top << "-" << place.right << ","
                << place.bottom << " in " << room.right << " x " << room.bottom;
        }
    }
}
