// CCellDocBase: what the cell document and the multi-cell document share: up to 4096
// animations with generated names ("CellAnime<n>"), a shown flag per animation, the item
// count of the derived document (cells or multi-cells), the linked file's path, the
// document comment, and the index remap notice that tells other documents how animation
// indices moved. A notice is a list of (new << 16 | old) entries, 0xFFFF << 16 | old
// marking a deletion; an empty list says the data changed as a whole.
#pragma once

#include "docbase/AssocDoc.h"
#include "graphics/AnimeSequence.h"

#include <functional>
#include <memory>
#include <vector>

class CCadDataSource;

class CCellDocBase : public CAssocDoc
{
    DECLARE_DYNCREATE(CCellDocBase)
public:
    enum { MaxAnimations = 4096, DeletedIndex = 0xFFFF };
    // Update hints of the cell documents that the base sends.
    enum { HintContentsChanged = 2, HintAnimationAdded = 12, HintAnimationListChanged = 15 };
    // Reasons of ValidateAnimationName.
    enum { NameValid = 0, NameEmpty = 1, NameBadCharacter = 2, NameNoLeadingLetter = 3, NameTaken = 4 };

    // No animations, no items, notifications on.
    CCellDocBase();
    // Deletes every animation of the table.
    ~CCellDocBase() override;

    // --- animations ----------------------------------------------------------------------
    // The animation at index (-1: the current one); nullptr when the index is not below
    // the animation count.
    CAnimeSequence* GetAnimation(int index);
    // The animation a stored index names (a placement's, a list row's): nullptr for every
    // index outside the table, -1 included, which names no animation here.
    CAnimeSequence* AnimationAt(int index);
    // Number of animations (0..4096).
    int GetAnimationCount() const { return m_animationCount; }
    // The index used when an operation is given -1.
    int GetCurrentAnimation() const { return m_currentAnimation; }
    void SetCurrentAnimation(int index) { m_currentAnimation = index; }
    // The shown flag of an animation (0 for a bad index); set by the animation windows.
    int GetAnimationShown(int index) const;
    void SetAnimationShown(int index, int shown);
    // Sizes counts to the item count, zeroed, and adds 1 at the item of every frame of
    // every animation; returns the animation count (0, counts empty, without items).
    // Throws CInvalidArgException for a frame naming an item outside the document.
    int CountItemUses(std::vector<unsigned>& counts);

    // The default name of animation number n ("CellAnime<n>").
    static CString DefaultAnimationName(int n);
    // Creates an animation in the empty slot at index (one past the last, or a slot that
    // InsertAnimation emptied), named with the lowest free "CellAnime<n>" through
    // SetAnimationName with notify as its announce flag. 0 when the table is full, the
    // index is 4096 or more, or the slot is taken.
    virtual int AddAnimation(int index, int notify);
    // AddAnimation at the end with an undo step; the new index, or -1 when full. The new
    // animation's first name is no rename, so it is not announced.
    virtual int AppendAnimation();
    // Shifts the animations from index up by one and adds a new one there; sends the
    // notice. 0 (nothing changed) when full or the index is outside 0..count.
    virtual int InsertAnimation(int index, int pushUndo);
    // Deletes the animation and shifts the later ones down; a table left empty gets a
    // fresh animation. Sends the notice. A bad index changes nothing. Returns the count.
    virtual int DeleteAnimation(int index, int pushUndo);
    // Records an undo step; base: records nothing, 0.
    virtual int PushUndoState(int continuous, int notify);
    // Moves an animation before position to; base: nothing.
    virtual void MoveAnimation(int from, int to);
    // Tells the preview that this document's data changed; base: nothing.
    virtual void NotifyPreviewChanged();
    // The open document of the linked path (cached), or nullptr; base: nullptr.
    virtual CAssocDoc* GetLinkedDocument();
    // True when every file the windows need is open; base: 0.
    virtual int IsLinkReady();
    // Builds the rows of the properties pane; base: nothing.
    virtual void CreatePropertyRows();
    // One undo / redo step; 1 when a step was taken. Base: 0.
    virtual int Undo();
    virtual int Redo();
    // Opens (or activates) the item window / the animation window; base: nothing.
    virtual void OpenItemWindow();
    virtual void OpenAnimationWindow();
    // Jump to Reference (CellDocBaseJump.cpp): the first cell list pane (animation list pane)
    // among the document's views moves its cursor to the item's (animation's) row, selects
    // it and shows it, and its window comes to the front; without such a pane a window is
    // opened first. 1 when a pane shows it; 0 for a bad index (an animation's opens the
    // animation window) or when no pane could be had.
    virtual int ShowItemInList(int index);
    virtual int ShowAnimationInList(int index);
    // Puts the items on the data source; 1 when all were put. Base: 0.
    virtual int CopyItemsToClipboard(const int* indices, int count, CCadDataSource* source);
    // The colour label and comment of an item; base: nothing, 0 and nullptr.
    virtual void SetItemColorLabel(int index, int value);
    virtual void SetItemComment(int index, const char* text);
    virtual int GetItemColorLabel(int index);
    virtual const char* GetItemComment(int index);
    // 1 when name is a valid label no other animation (index skip excepted, -1 for none)
    // has; else 0 with the reason (NameEmpty .. NameTaken) in *error when given. Labels
    // are letters, digits and '_', beginning with a letter, compared case-sensitively.
    virtual int ValidateAnimationName(const char* name, int* error, int skip);
    // Sets the label of an animation, telling the preview notices' receiver of the rename
    // only when announce is set; base: nothing more.
    virtual void SetAnimationName(int index, const char* name, int announce);
    // Updates the views with a hint; base: nothing.
    virtual void NotifyViews(int hint, CObject* object);
    // Tells the preview that the animation data changed; base: nothing.
    virtual void NotifyPreviewData();

    // --- items, link, comment --------------------------------------------------------------
    // Number of items (cells or multi-cells) of the derived document.
    int GetItemCount() const { return m_itemCount; }
    // The full path of the linked file (empty when none).
    const CString& GetLinkedPath() const { return m_linkedPath; }
    // The document comment.
    const CString& GetComment() const { return m_comment; }
    void SetComment(const char* comment) { m_comment = comment ? comment : ""; }
    // While 0, NotifyViews of the derived documents does nothing.
    int AreNotificationsEnabled() const { return m_notificationsEnabled; }
    void EnableNotifications(int enabled) { m_notificationsEnabled = enabled; }

    // --- what the preview setup hears -------------------------------------------------------
    // The receiver of the preview notices of cell and multi-cell documents.
    class IPreviewNotices
    {
    public:
        virtual ~IPreviewNotices() = default;
        // An animation's label changes from oldName to newName.
        virtual void AnimationRenamed(CCellDocBase& doc, const char* oldName, const char* newName) = 0;
        // Animations were added, deleted or moved.
        virtual void AnimationsChanged(CCellDocBase& doc) = 0;
        // The document's data changed (undo, comments, mapping).
        virtual void DataChanged(CCellDocBase& doc) = 0;
        // The characters the cells of a one-dimensional cell document use now take bytes.
        virtual void CharacterSizeChanged(CCellDocBase& doc, int bytes) = 0;
    };
    // Installs the receiver (nullptr: none); returns the previous one.
    static IPreviewNotices* SetPreviewNotices(IPreviewNotices* notices);
    // Gives animation index (the current one when negative) the label newName and then, when
    // announce is set, tells the receiver of the rename, so that what it shows of the
    // document already holds the new name; no notice for the same name. False for a bad
    // index.
    bool RenameAnimationAndTell(int index, const char* newName, bool announce);
    // Tells the receiver that the cells' one-dimensional characters now take bytes.
    void NotifyPreviewCharacterSize(int bytes);

    // --- the index remap notice -----------------------------------------------------------
    // Receives a notice with the full path of the document that sends it.
    using RemapNoticeSink = std::function<void(const CString& path, const std::vector<DWORD>& entries)>;
    // Installs where notices go (empty: nowhere); returns the previous one.
    static RemapNoticeSink SetRemapNoticeSink(RemapNoticeSink sink);
    // Hands the notice with this document's path to the installed sink.
    void SendRemapNotice(const std::vector<DWORD>& entries);
    // One entry of a notice.
    static DWORD RemapEntry(int newIndex, int oldIndex)
    {
        return (static_cast<DWORD>(newIndex & 0xFFFF) << 16) | static_cast<DWORD>(oldIndex & 0xFFFF);
    }

protected:
    // The common document's Jump to Reference, which brings the linked file's window forward,
    // does nothing here and is off: in these documents the panes jump to an item or an
    // animation (ShowItemInList, ShowAnimationInList).
    void OnJumpToReference() {}
    void OnUpdateJumpToReference(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // Moves animation from (with its shown flag) before position to and returns the entries
    // of the moved neighbours; empty (nothing moved) for a move onto itself or bad indices.
    std::vector<DWORD> MoveAnimationEntries(int from, int to);
    // Deletes every animation; the count becomes 0.
    void FreeAnimations();
    // For an undo snapshot: copies holds a copy of each of the animations (an empty sequence
    // for an empty slot).
    void SaveAnimations(std::vector<std::unique_ptr<CAnimeSequence>>& copies) const;
    // From an undo snapshot: the first count slots become copies of copies, the other slots
    // empty; the animation count becomes count.
    void LoadAnimations(const std::vector<std::unique_ptr<CAnimeSequence>>& copies, int count);
    // Stores the linked path, cut to 259 characters.
    void StoreLinkedPath(const char* path);
    // For an undo snapshot: copies holds a copy (made by make, filled by the item's CopyTo)
    // of each of the first count items, an unfilled one for an empty slot.
    template <class Item, class Copy, class Make>
    static void CopyItems(const std::vector<std::unique_ptr<Item>>& items, int count,
                          std::vector<std::unique_ptr<Copy>>& copies, Make make)
    {
        copies.clear();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<Copy> copy = make();
            if (Item* item = items[static_cast<size_t>(i)].get())
                item->CopyTo(*copy);
            copies.push_back(std::move(copy));
        }
    }
    // From an undo snapshot: the first count slots of items become new items (made by make)
    // filled from copies and then handed to restored; every other slot becomes empty.
    template <class Item, class Copy, class Make, class Restored>
    static void RestoreItems(std::vector<std::unique_ptr<Item>>& items,
                             const std::vector<std::unique_ptr<Copy>>& copies, int count, Make make,
                             Restored restored)
    {
        RestoreItems(items, copies, count, make, restored, [](const Item&, const Item&) { return false; });
    }
    // The same, except that an item for which same(item there, restored item) holds keeps its
    // place with what it holds beyond its content (the pictures made of it, say): a step
    // replaces only the items it changes.
    template <class Item, class Copy, class Make, class Restored, class Same>
    static void RestoreItems(std::vector<std::unique_ptr<Item>>& items,
                             const std::vector<std::unique_ptr<Copy>>& copies, int count, Make make,
                             Restored restored, Same same)
    {
        for (size_t i = 0; i < items.size(); ++i) {
            if (static_cast<int>(i) < count) {
                std::unique_ptr<Item> item = make();
                copies[i]->CopyTo(*item);
                restored(*item);
                if (!items[i] || !same(*items[i], *item))
                    items[i] = std::move(item);
            } else
                items[i].reset();
        }
    }

    int m_itemCount = 0;
    std::vector<std::unique_ptr<CAnimeSequence>> m_animations;  // MaxAnimations slots
    std::vector<int> m_animationShown;                          // MaxAnimations flags
    int m_animationCount = 0;
    int m_currentAnimation = 0;
    int m_notificationsEnabled = 1;
    CString m_linkedPath;
    CString m_comment;
};
