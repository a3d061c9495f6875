// CPreviewTransferMap: the lists of the last run and the live resend of edits.
#include "preview/PreviewTransferMap.h"

#include "docbase/DocumentKinds.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "graphics/ChrImage.h"
#include "graphics/PathFunctions.h"
#include "preview/PreviewDocumentData.h"
#include "preview/PreviewDocuments.h"
#include "preview/PreviewLink.h"

#include <algorithm>

CPreviewTransferMap::CPreviewTransferMap() = default;
CPreviewTransferMap::~CPreviewTransferMap() = default;

void CPreviewTransferMap::TakeListsOf(CPreviewLink& link)
{
    if (std::unique_ptr<PreviewSentLists> lists = link.TakeSentLists()) {
        m_lists = std::move(*lists);
        // A run sends its files whole: the target holds what the run copied from the
        // documents when it started, and a change mark older than that asks nothing more.
        m_held.clear();
        for (std::vector<PreviewSentEntry>* list : {&m_lists.characters, &m_lists.screens})
            for (PreviewSentEntry& entry : *list)
                if (entry.address != 0)
                    m_held[entry.address] = std::move(entry.bytes);
    }
}

void CPreviewTransferMap::ResendEditedData()
{
    CPreviewLink* link = m_link;
    // Edits made while a run is made ready keep their marks until it is queued, and then go
    // to its places, behind it.
    if (link == nullptr || link->IsRunBeingPrepared())
        return;
    TakeListsOf(*link);
    if (!link->IsTransferCompleted() || !link->IsStreamOpen())
        return;
    ResendWaitingPalettes();
    std::vector<bool> done(m_lists.characters.size());
    for (size_t i = 0; i < m_lists.characters.size(); ++i)
        if (!done[i])
            ResendCharacters(*link, i, done);
    done.assign(m_lists.screens.size(), false);
    for (size_t i = 0; i < m_lists.screens.size(); ++i)
        if (!done[i])
            ResendScreen(*link, i, done);
}

BOOL CPreviewTransferMap::ResendCharacters(CPreviewLink& link, size_t first, std::vector<bool>& done)
{
    const CString path = m_lists.characters[first].path;
    CChrDoc* doc = dynamic_cast<CChrDoc*>(GetPreviewDocuments().FindDocument(PreviewFileCharacter, path));
    CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
    if (image == nullptr)
        return FALSE;
    for (size_t j = first; j < m_lists.characters.size(); ++j)
        if (PathsEqual(m_lists.characters[j].path, path))
            done[j] = true;
    // Most idle passes find nothing edited: nothing is packed for them.
    if (image->FirstFlaggedTile(kChangeMark) < 0)
        return FALSE;
    Changes changes;
    for (size_t j = first; j < m_lists.characters.size(); ++j) {
        const PreviewSentEntry& entry = m_lists.characters[j];
        if (!PathsEqual(entry.path, path) || entry.address == 0)
            continue;
        std::vector<BYTE> bytes;
        EncodePreviewCharacters(*image, entry.size, bytes);
        bytes.resize(entry.size);
        if (!AddUnlessHeld(changes, entry.address, std::move(bytes)))
            return FALSE;
    }
    // The marks go only with queued messages: an edit made while the ring is full is sent
    // by a later pass.
    if (!QueueChanges(link, changes))
        return FALSE;
    image->ClearAllTileFlags(kChangeMark);
    return TRUE;
}

BOOL CPreviewTransferMap::ResendScreen(CPreviewLink& link, size_t first, std::vector<bool>& done)
{
    const CString path = m_lists.screens[first].path;
    CScrDoc* doc = dynamic_cast<CScrDoc*>(GetPreviewDocuments().FindDocument(PreviewFileScreen, path));
    if (doc == nullptr)
        return FALSE;
    CDocument* characters =
        GetPreviewDocuments().FindDocument(PreviewFileCharacter, m_lists.screens[first].secondPath);
    for (size_t j = first; j < m_lists.screens.size(); ++j)
        if (PathsEqual(m_lists.screens[j].path, path))
            done[j] = true;
    if (doc->FirstMarkedCell(kChangeMark) < 0)
        return FALSE;
    Changes changes;
    for (size_t j = first; j < m_lists.screens.size(); ++j) {
        const PreviewSentEntry& entry = m_lists.screens[j];
        if (!PathsEqual(entry.path, path) || entry.address == 0)
            continue;
        std::vector<BYTE> bytes;
        if (!EncodePreviewScreen(doc, characters, entry.startX, entry.startY, bytes) ||
            !AddUnlessHeld(changes, entry.address, std::move(bytes)))
            return FALSE;
    }
    if (!QueueChanges(link, changes))
        return FALSE;
    doc->ClearMarks(kChangeMark);
    return TRUE;
}

BOOL CPreviewTransferMap::AddUnlessHeld(Changes& changes, DWORD address, std::vector<BYTE>&& bytes) const
{
    // A mark comes also with what changes nothing the target shows: a stroke that draws its
    // dots again as they are (a click of the pen plots its dot as it goes down and again as
    // it ends), a screen told that its characters changed. Such bytes stay at home.
    const auto held = m_held.find(address);
    if (held != m_held.end() && held->second == bytes)
        return TRUE;
    if (!CViewerWire::BuildMemoryWrites(changes.messages, address, (DWORD)bytes.size(), bytes.data()))
        return FALSE;
    changes.places.emplace_back(address, std::move(bytes));
    return TRUE;
}

BOOL CPreviewTransferMap::QueueChanges(CPreviewLink& link, Changes& changes)
{
    if (changes.places.empty())
        return TRUE;
    if (!link.QueueMessages(changes.messages.Data(), changes.messages.Size()))
        return FALSE;
    for (auto& place : changes.places)
        m_held[place.first] = std::move(place.second);
    return TRUE;
}

void CPreviewTransferMap::ResendWaitingPalettes()
{
    const std::vector<WaitingPalette> waiting = std::move(m_waitingPalettes);
    m_waitingPalettes.clear();
    for (const WaitingPalette& palette : waiting)
        if (CDocument* doc = GetPreviewDocuments().FindDocument(PreviewFilePalette, palette.path))
            ResendPalette(doc, palette.size, palette.paletteNumber);
}

BOOL CPreviewTransferMap::ResendPalette(CDocument* paletteDoc, int size, int paletteNumber)
{
    CPreviewLink* link = m_link;
    if (link == nullptr || paletteDoc == nullptr)
        return FALSE;
    const CString path = paletteDoc->GetPathName();
    if (link->IsRunBeingPrepared()) {
        // A palette has no change marks: its colours are sent again once the run is queued.
        const bool known = std::any_of(m_waitingPalettes.begin(), m_waitingPalettes.end(),
                                       [&](const WaitingPalette& palette) {
                                           return palette.size == size && PathsEqual(palette.path, path);
                                       });
        if (!known && !path.IsEmpty())
            m_waitingPalettes.push_back({path, size, paletteNumber});
        return FALSE;
    }
    TakeListsOf(*link);
    std::vector<DWORD> addresses;
    if (size == 512) {
        bool bg = false;
        for (int slot = 0; slot < 4; ++slot)
            bg = bg || (!path.IsEmpty() &&
                        PathsEqual(m_lists.shownPalettes[PreviewSentLists::ShownBg0 + slot], path));
        if (bg)
            addresses.push_back(DWORD(CViewerWire::kBgPalette));
        if (!path.IsEmpty() && PathsEqual(m_lists.shownPalettes[PreviewSentLists::ShownObj], path))
            addresses.push_back(DWORD(CViewerWire::kObjPalette));
    } else if (size == 8192) {
        for (const PreviewSentEntry& entry : m_lists.extendedPalettes)
            if (PathsEqual(entry.path, path))
                addresses.push_back(entry.address);
    }
    if (addresses.empty() || !link->IsTransferCompleted() || !link->IsStreamOpen())
        return FALSE;
    std::vector<BYTE> bytes;
    if (!EncodePreviewPalette(paletteDoc, bytes))
        return FALSE;
    CByteWriter out;
    for (DWORD address : addresses)
        if (!CViewerWire::BuildMemoryWrites(out, address, (DWORD)bytes.size(), bytes.data()))
            return FALSE;
    return link->QueueMessages(out.Data(), out.Size());
}
