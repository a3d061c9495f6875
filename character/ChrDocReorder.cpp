// CChrDoc: the rearrangement of characters. A selection dragged with Rearrange Characters
// travels under a format named after its document, so only that document's own window
// takes the drop; the move then tells every screen and cell using the file where its
// characters went.
#include "ChrDoc.h"
#include "ChrView.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "canvas/ChrViewHost.h"

#include <algorithm>

int CChrDoc::NextReorderNumber()
{
    static int next = 0;
    return next++;
}

CString CChrDoc::GetHeaderFormatName()
{
    CString name("BW.CAD");
    if (GetChrViewHost().GetEffectiveTool(this) == ID_TOOL_REARRANGE)
        name.Format("BW.CADreorder-%d", m_reorderNumber);
    return name;
}

std::vector<DWORD> CChrDoc::ReorderRenumbering(const RECT& source, int dx, int dy, int across, int down)
{
    std::vector<DWORD> pairs;
    if (across <= 0 || down <= 0)
        return pairs;
    for (long y = std::max<long>(source.top, 0); y <= source.bottom && y < down; ++y)
        for (long x = std::max<long>(source.left, 0); x <= source.right && x < across; ++x) {
            const long oldNumber = y * across + x;
            const long nx = dx + x - source.left, ny = dy + y - source.top;
            long newNumber = nx >= 0 && ny >= 0 && nx < across && ny < down ? ny * across + nx : 0xFFFF;
            // Numbers past 16 bits are beyond any screen's or cell's reference.
            if (oldNumber >= 0xFFFF)
                continue;
            if (newNumber > 0xFFFF)
                newNumber = 0xFFFF;
            pairs.push_back(static_cast<DWORD>(newNumber) << 16 | static_cast<DWORD>(oldNumber));
        }
    return pairs;
}

int CChrDoc::ReorderCharacters(const RECT& source, int dx, int dy)
{
    if (!m_image)
        return 0;
    const std::vector<DWORD> pairs =
        ReorderRenumbering(source, dx, dy, m_image->GetTileWidth(), m_image->GetTileHeight());
    if (pairs.empty())
        return 0;
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->NotifyCharactersRenumbered(GetPathName(), pairs.data(), static_cast<int>(pairs.size()));
    return static_cast<int>(pairs.size());
}
