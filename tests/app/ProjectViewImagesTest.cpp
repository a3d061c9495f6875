// The project window's images, by pixels: after the tree's eight base images, each kind of
// document has its template's icon and seven variants (darkened when not open, the outside
// mark, the outdated mark, and their combinations). With TESSARIN_ICON_SHOTS naming a
// folder, writes the window with files of every kind in every state as a picture.
#include "ProjectViewFixture.h"

#include "platform/ResourceLoader.h"
#include "res/resource.h"
#include "support/WindowShot.h"
#include "support/PicturePixels.h"

#include <cstdlib>

namespace {

PicturePixels KindIconPixels(UINT id, int size)
{
    HICON icon = LoadIconForLanguage(id, size, size, nullptr, LR_VGACOLOR);
    if (icon == nullptr)
        return PicturePixels();
    PicturePixels pixels = IconPixels(icon, size);
    ::DestroyIcon(icon);
    return pixels;
}

// The image the variant flags make of a kind's icon: the marks drawn over it (bit 2 outside,
// bit 8 outdated), then with bit 1 every drawn pixel at 24/32 of each colour.
PicturePixels Variant(const PicturePixels& icon, const PicturePixels& outside, const PicturePixels& outdated,
                      int flags)
{
    PicturePixels image = icon;
    for (const auto* mark : {(flags & 2) ? &outside : nullptr, (flags & 8) ? &outdated : nullptr}) {
        if (mark == nullptr)
            continue;
        for (size_t n = 0; n < image.colour.size(); ++n)
            if (!mark->clear[n]) {
                image.clear[n] = false;
                image.colour[n] = mark->colour[n];
            }
    }
    if (flags & 1)
        for (size_t n = 0; n < image.colour.size(); ++n)
            if (!image.clear[n]) {
                const DWORD c = image.colour[n];
                image.colour[n] = ((c >> 16 & 0xFF) * 24 / 32) << 16 | ((c >> 8 & 0xFF) * 24 / 32) << 8 |
                                  (c & 0xFF) * 24 / 32;
            }
    return image;
}

TEST_F(ProjectViewTest, EachKindHasItsIconAndSevenVariantsAfterTheBaseImages)
{
    HIMAGELIST list = Tree().GetImageList(TVSIL_NORMAL);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(8 + 7 * 8, ImageList_GetImageCount(list));
    const int size = Tree().GetIconSize();
    const PicturePixels outside = KindIconPixels(IDI_OUTSIDE_PROJECT, size);
    const PicturePixels outdated = KindIconPixels(IDI_OUTDATED, size);
    ASSERT_GT(outside.OpaqueCount(), 0);
    ASSERT_GT(outdated.OpaqueCount(), 0);
    // Image-list order: palette, character, screen, cell, multi-cell, preview, scene.
    const UINT kinds[7] = {IDI_PALETTE_DOC,    IDI_CHARACTER_DOC, IDI_SCREEN_DOC, IDI_CELL_DOC,
                           IDI_MULTI_CELL_DOC, IDI_PREVIEW_DOC,   IDI_SCENE_DOC};
    const int flags[8] = {0, 1, 2, 3, 8, 9, 10, 11};
    for (int kind = 0; kind < 7; ++kind) {
        const PicturePixels icon = KindIconPixels(kinds[kind], size);
        ASSERT_GT(icon.OpaqueCount(), size * size / 8) << kinds[kind];
        const int base = 8 + kind * 8;
        for (int v = 0; v < 8; ++v)
            EXPECT_TRUE(ImageListPixels(list, base + v, size) == Variant(icon, outside, outdated, flags[v]))
                << "kind " << kinds[kind] << " variant flags " << flags[v];
        // Spelled out for the plain and the darkened image: the clear parts stay clear, every
        // drawn pixel is three quarters of the plain one.
        const PicturePixels plain = ImageListPixels(list, base, size);
        const PicturePixels dark = ImageListPixels(list, base + 1, size);
        EXPECT_TRUE(plain.clear == icon.clear);
        for (int n = 0; n < size * size; ++n) {
            ASSERT_EQ(plain.clear[n], dark.clear[n]);
            if (!plain.clear[n]) {
                EXPECT_EQ((plain.colour[n] >> 8 & 0xFF) * 24 / 32, dark.colour[n] >> 8 & 0xFF);
            }
        }
    }
}

void ExpandAll(CTreeCtrlEx& tree, HTREEITEM item)
{
    for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        tree.Expand(item, TVE_EXPAND);
        ExpandAll(tree, tree.GetChildItem(item));
    }
}

TEST_F(ProjectViewTest, PictureOfEveryKindInEveryState)
{
    disk.Put("work\\stage.zsc", "B=screen\n");
    disk.Put("work\\team.zmc", "B=multi\n");
    disk.Put("work\\look.zpv", "B=preview\n");
    OpenProject(disk.Folder());
    // Open: the hero; open and modified (outdated): the palette; outside: a character and a
    // modified cell; the rest closed.
    CDocument* hero = m_manager->OpenDocumentFile(disk.Path("Character\\hero.zcg").c_str());
    CDocument* palette = m_manager->OpenDocumentFile(disk.Path("ColorPalette\\a.zcl").c_str());
    const std::string farPath = WriteDoc("far.zcg", "outside");
    CDocument* farCharacter = m_manager->OpenDocumentFile(farPath.c_str());
    const std::string farCellPath = WriteDoc("far.zce", "outside cell");
    CDocument* farCell = m_manager->OpenDocumentFile(farCellPath.c_str());
    ASSERT_TRUE(hero != nullptr && palette != nullptr && farCharacter != nullptr && farCell != nullptr);
    palette->SetModifiedFlag(TRUE);
    farCell->SetModifiedFlag(TRUE);
    m_app->RefreshProjectNode(disk.Path("ColorPalette\\a.zcl").c_str());
    m_app->RefreshProjectNode(farCellPath.c_str());
    PumpMessages();
    const struct {
        std::string path;
        int image;
    } expected[] = {
        {disk.Path("Character\\hero.zcg"), 15 + 1},
        {disk.Path("Character\\taken.zcg"), 15 + 2},
        {disk.Path("ColorPalette\\a.zcl"), 7 + 5},
        {disk.Path("Scene\\main.zsn"), 55 + 2},
        {disk.Path("work\\stage.zsc"), 23 + 2},
        {disk.Path("work\\team.zmc"), 39 + 2},
        {disk.Path("work\\look.zpv"), 47 + 2},
        {disk.Path("work\\boss.zce"), 31 + 2},
        {farPath, 15 + 3},
        {farCellPath, 31 + 7},
    };
    for (const auto& e : expected) {
        HTREEITEM item = ItemOf(e.path);
        ASSERT_NE(nullptr, item) << e.path;
        int image = 0, selected = 0;
        Tree().GetItemImage(item, image, selected);
        EXPECT_EQ(e.image, image) << e.path;
    }

    const char* folder = std::getenv("TESSARIN_ICON_SHOTS");
    if (folder == nullptr)
        return;
    host.SetWindowPos(nullptr, 0, 0, 260, 520, SWP_NOMOVE | SWP_NOZORDER);
    frame->MoveWindow(0, 0, 260, 520);
    ExpandAll(Tree(), Tree().GetRootItem());
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    PumpMessages();
    EXPECT_TRUE(SaveWindowShot(host.GetSafeHwnd(), (std::string(folder) + "\\project.bmp").c_str()));
}

}  // namespace
