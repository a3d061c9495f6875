// The project tree draws its labels in the program's code page: the material folders'
// Japanese names come out as the characters they are, not as their bytes read as Western
// letters.
#include <gtest/gtest.h>

#include "ProjectViewFixture.h"
#include "platform/WideText.h"

namespace {

// The width of text drawn with font as the tree draws it (narrow text), and as the
// characters it stands for in the program's code page.
CSize NarrowExtent(HDC dc, const CString& text)
{
    CSize size;
    ::GetTextExtentPoint32A(dc, text.GetString(), text.GetLength(), &size);
    return size;
}

CSize WideExtent(HDC dc, const CString& text)
{
    const std::wstring wide = WideText(text.GetString());
    CSize size;
    ::GetTextExtentPoint32W(dc, wide.c_str(), (int)wide.size(), &size);
    return size;
}

}  // namespace

TEST_F(ProjectViewTest, MaterialFolderNamesAreDrawnAsTheCharactersTheyAre)
{
    OpenProject(disk.Folder());
    const std::string expected =
        KindLabel("Scene") + "|" + KindLabel("Color Palette") + "|" + KindLabel("Character") + "|work";
    ASSERT_EQ(expected, Children(Tree().GetRootItem()));
    HDC dc = ::GetDC(Tree().GetSafeHwnd());
    for (CFont* font : {&Tree().GetNormalFont(), &Tree().GetKeyFont()}) {
        HGDIOBJ old = ::SelectObject(dc, font->GetSafeHandle());
        for (HTREEITEM item = Tree().GetChildItem(Tree().GetRootItem()); item != nullptr;
             item = Tree().GetNextSiblingItem(item)) {
            const CString label = Tree().GetItemText(item);
            EXPECT_EQ(WideExtent(dc, label).cx, NarrowExtent(dc, label).cx) << label.GetString();
        }
        ::SelectObject(dc, old);
    }
    ::ReleaseDC(Tree().GetSafeHwnd(), dc);
}

// A selected folder (the project's root here) is drawn in the highlight text on the highlight
// colour whether or not the tree has the focus: the tree's own unfocused selection is a pale
// face, on which the highlight text could not be read.
TEST_F(ProjectViewTest, TheSelectedRootIsReadableWithAndWithoutTheFocus)
{
    OpenProject(disk.Folder());
    const HTREEITEM root = Tree().GetRootItem();
    ASSERT_NE(nullptr, root);
    Tree().SelectItem(root);
    const COLORREF text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF back = ::GetSysColor(COLOR_HIGHLIGHT);
    for (const bool focused : {true, false}) {
        ::SetFocus(focused ? Tree().GetSafeHwnd() : host.GetSafeHwnd());
        PumpMessages();
        ASSERT_EQ(focused, ::GetFocus() == Tree().GetSafeHwnd());
        Tree().Invalidate();
        Tree().UpdateWindow();
        CRect label;
        ASSERT_TRUE(Tree().GetItemRect(root, &label, TRUE));
        HDC dc = ::GetDC(Tree().GetSafeHwnd());
        int textPixels = 0, backPixels = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x) {
                const COLORREF pixel = ::GetPixel(dc, x, y);
                textPixels += pixel == text;
                backPixels += pixel == back;
            }
        ::ReleaseDC(Tree().GetSafeHwnd(), dc);
        EXPECT_GT(backPixels, label.Width() * label.Height() / 3) << "focused " << focused;
        EXPECT_GT(textPixels, 0) << "focused " << focused;
    }
}
