// CPreviewItem: the base of every item of the preview setup model (the tree that the preview
// document owns and the ".zpv" file stores). An item keeps its parent (not owned), the prefix
// of its keys and a 32-bit State word of flags, and writes and reads itself as entries of a
// property list whose names are key chains: the parent's key, the item's prefix, the field.
// Also the two small value objects of the model (a position and the affine parameters) and the
// escaping of free texts stored in the file.
#pragma once

#include "framework/PropertyList.h"
#include "platform/String.h"
#include "preview/PreviewPosition.h"

#include <windows.h>

#include <memory>
#include <vector>

// The scale and rotation (degrees) of an affine BG layer.
struct CPreviewAffineParam {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotate = 0.0;
};

class CPreviewItem
{
public:
    // An item with the key prefix and the State it starts with; no parent.
    CPreviewItem(const char* prefix, DWORD state);
    virtual ~CPreviewItem();
    CPreviewItem(const CPreviewItem&) = delete;
    CPreviewItem& operator=(const CPreviewItem&) = delete;

    // The parent item, or nullptr for the root.
    virtual CPreviewItem* GetParent() const;
    // A copy of the key prefix.
    virtual CString GetPrefix() const;
    // The State word.
    virtual DWORD GetState() const;
    // The point rotated about the centre by degrees; the point itself when it equals the
    // centre or the angle is 0.
    virtual CPreviewPosition RotatePoint(const CPreviewPosition& point, const CPreviewPosition& centre,
                                         double degrees) const;
    // Sets the parent (not owned).
    virtual void SetParent(CPreviewItem* parent);
    // Sets the key prefix.
    virtual void SetPrefix(const char* prefix);
    // Sets the State word.
    virtual void SetState(DWORD state);
    // State = (State AND NOT mask) OR bits.
    virtual void ModifyState(DWORD mask, DWORD bits);
    // The defaults of the class; the base changes nothing.
    virtual void Reset();

    // Stores the value with "%ld" under key; 1, or 0 without a list or key.
    virtual int WriteInt(CPropertyList* list, const char* key, long value) const;
    // Stores the text under key; 1, or 0 without a list or key.
    virtual int WriteString(CPropertyList* list, const char* key, const char* text) const;
    // Reads the entry parsed with "%d"; 1 on success, 0 (out unchanged) when the list, the
    // key or the entry is missing or the value does not parse.
    virtual int ReadInt(const CPropertyList* list, const char* key, int& out) const;
    // Reads the entry's text; 1 on success, 0 (out unchanged) when it is missing.
    virtual int ReadString(const CPropertyList* list, const char* key, CString& out) const;
    // Reads a comment (the file's, a layer's or an entry's): unescaped from files of versions 1 and 4, as
    // stored from versions 2 and 3 (which kept these texts as they were); 1 on success, 0
    // (out unchanged) when it is missing.
    int ReadComment(const CPropertyList* list, const char* key, CString& out) const;

    // Writes the item under parentKey + prefix (the prefix alone for a null parentKey); the
    // base writes "State". The AND of every entry's result.
    virtual int Write(CPropertyList* list, const char* parentKey) const;
    // Reads the item the same way; the base reads "State". The AND of every entry's result;
    // a missing entry leaves its field as it was.
    virtual int Read(const CPropertyList* list, const char* parentKey);
    // The preview file's path, asked of the root; empty without a root that knows it.
    virtual CString GetBasePath() const;
    // The root of the tree (the item itself without a parent).
    virtual CPreviewItem* GetRoot();
    // The version of the file the tree was read from, asked of the root (4 by default).
    virtual int GetFileVersion() const;

    // Tells the root that the file being read is damaged (a count out of range); the base
    // passes it to the parent.
    virtual void MarkDamaged();

    // parentKey + prefix (the prefix alone for a null parentKey).
    CString MakeKey(const char* parentKey) const;
    // True when bit (a mask) is set in State.
    bool HasState(DWORD bit) const { return (m_state & bit) != 0; }

    // Writes item i of items under key + "%04d" of i; the AND of their results (1 when empty).
    template <class Item>
    static int WriteItems(CPropertyList* list, const CString& key,
                          const std::vector<std::unique_ptr<Item>>& items)
    {
        int result = 1;
        for (size_t i = 0; i < items.size(); ++i)
            result &= items[i]->Write(list, IndexedKey(key, (int)i));
        return result;
    }
    // Reads the items already in the list the same way; the AND of their results.
    template <class Item>
    static int ReadItems(const CPropertyList* list, const CString& key,
                         std::vector<std::unique_ptr<Item>>& items)
    {
        int result = 1;
        for (size_t i = 0; i < items.size(); ++i)
            result &= items[i]->Read(list, IndexedKey(key, (int)i));
        return result;
    }
    // Reads the count entry key into count: 0 when it is missing; false after MarkDamaged when
    // it is negative or above maxCount.
    bool ReadCount(const CPropertyList* list, const char* key, int maxCount, int& count);
    // key followed by the index in four digits ("%04d").
    static CString IndexedKey(const CString& key, int index);

protected:
    CPreviewItem* m_parent = nullptr;
    CString m_prefix;
    DWORD m_state = 0;
};

// The largest numbers of list items a preview file may announce; a file that announces more
// is damaged. Four BG numbers exist, seven banks, and the viewer's animation message holds at
// most 5287 entries.
enum { MaxPreviewScreens = 4, MaxPreviewVrams = 7, MaxPreviewAnimations = 5287 };

// A stored free text: every byte other than an ASCII letter, a digit or one of "*-.@_"
// written as '%' and two lower-case hexadecimal digits, so that line breaks, tabs, '#' and
// surrounding blanks survive the line-based file.
CString EscapePreviewText(const char* text);
// The text back: every '%' followed by two hexadecimal digits (either case) becomes that
// byte; any other byte, a lone '%' included, stays as it is.
CString UnescapePreviewText(const char* text);
// True when the name is the unset file name " " (or empty, as the file gives it back).
bool IsUnsetFileName(const char* name);
