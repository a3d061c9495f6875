// PreviewTransferMap.h - CPreviewTransferMap, which files the last preview run sent to which
// places of the target, and the resend of what the user edits in them since: characters
// and screens at idle (their change mark 0x80 cleared once the messages are queued, and a
// place sent only bytes other than those it holds already, from the run or an earlier
// resend) and palettes when the palette window changes a colour. The lists come from the
// run's transfer thread through the link and are taken over here, on the user-interface
// thread, so a run never changes them while a resend walks them.
//
// The two resends are virtual: a test installs a map of its own (derived from this one) that
// records what the program asks it to resend.
#pragma once

#include "platform/ByteReader.h"
#include "preview/PreviewRunData.h"

#include <map>
#include <utility>
#include <vector>

class CDocument;
class CPreviewLink;

class CPreviewTransferMap
{
public:
    // The change mark of characters and screen cells the preview follows.
    static const BYTE kChangeMark = 0x80;

    CPreviewTransferMap();
    virtual ~CPreviewTransferMap();
    CPreviewTransferMap(const CPreviewTransferMap&) = delete;
    CPreviewTransferMap& operator=(const CPreviewTransferMap&) = delete;

    // Resends every previewed character and screen file whose document carries the change
    // mark, to every place it went, in one queued list per file; the marks are cleared only
    // when the list was queued. Palettes changed while a run was made ready are resent too.
    // Nothing before a run, while a run is made ready, without a link or without an open
    // stream.
    virtual void ResendEditedData();
    // Resends the palette document's colours to where the last run showed it: 512 bytes to
    // the BG and OBJ palettes it is shown as, 8192 bytes to every extended palette place of
    // its path (size: 512 for one palette, 8192 for sixteen extended palettes; paletteNumber:
    // the extended palette being edited, -1 for a palette of another shape). TRUE when
    // messages were queued. While a run is made ready the palette waits for it (FALSE):
    // ResendEditedData sends it after the run.
    virtual BOOL ResendPalette(CDocument* paletteDoc, int size, int paletteNumber);

    // Takes the lists of the link's last run when it handed new ones over.
    void TakeListsOf(CPreviewLink& link);
    // The lists the resend follows.
    const PreviewSentLists& GetLists() const { return m_lists; }
    // The link resent through (the session that holds both tells the map); nullptr: none,
    // nothing is resent.
    void SetLink(CPreviewLink* link) { m_link = link; }
    CPreviewLink* GetLink() const { return m_link; }

private:
    BOOL ResendCharacters(CPreviewLink& link, size_t first, std::vector<bool>& done);
    BOOL ResendScreen(CPreviewLink& link, size_t first, std::vector<bool>& done);
    // The bytes of a file for its places that hold other bytes, gathered into one list of
    // messages before any is queued.
    struct Changes {
        CByteWriter messages;
        std::vector<std::pair<DWORD, std::vector<BYTE>>> places;  // address, bytes
    };
    // Adds the writes of bytes to address unless the place holds them; FALSE when the writes
    // cannot be built.
    BOOL AddUnlessHeld(Changes& changes, DWORD address, std::vector<BYTE>&& bytes) const;
    // Queues the changes whole (nothing to queue: TRUE) and records what the places hold
    // then; FALSE when they do not fit into the ring now.
    BOOL QueueChanges(CPreviewLink& link, Changes& changes);

    // Resends the palettes changed while a run was made ready, where that run showed them.
    void ResendWaitingPalettes();

    struct WaitingPalette {
        CString path;
        int size;
        int paletteNumber;
    };
    std::vector<WaitingPalette> m_waitingPalettes;
    PreviewSentLists m_lists;
    // What each place of the lists holds as this program sent it, by address: the run's
    // bytes, then those of every resend queued since.
    std::map<DWORD, std::vector<BYTE>> m_held;
    CPreviewLink* m_link = nullptr;
};
