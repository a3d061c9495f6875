// CPropInfo: one row of the properties pane. A document owns a contiguous array of rows for
// as long as it lives; the pane only points at it, asks the document to refresh the texts
// before it shows them and hands every committed edit back. A row carries its label, its
// value with an optional display and tip text, where it hangs in the tree, how its cells are
// coloured, whether and how its value can be edited, the choices of a choice editor and an
// optional function that takes a committed edit before the document sees it.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <windows.h>

#include <functional>

class CPropInfo;

// The commands the properties pane sends to the document whose rows it shows, as a menu
// command would arrive: an edit was committed, the rows are about to be shown, an edit begins.
enum { ID_PROP_EDIT_COMMITTED = 16, ID_PROP_REFRESH_ROWS = 17, ID_PROP_EDIT_BEGINS = 18 };

// The pane's last committed edit as a document reads it while it handles command 16.
struct CPropLastEdit {
    int row = -1;
    int column = -1;
    CString text;
};
// Who answers the last edit (the properties pane installs it); false when there is none.
using PropLastEditSource = std::function<bool(CPropLastEdit& edit)>;
// Installs the source (empty: none); returns the previous one.
PropLastEditSource SetPropLastEditSource(PropLastEditSource source);
// The last committed edit; false (edit untouched) when no source is installed or it has none.
bool GetPropLastEdit(CPropLastEdit& edit);

// Takes a committed edit of row `row`, column `column` of the array `rows`; non-zero when it
// handled the edit (the document is then not told).
typedef int (*PropCommitFunction)(CPropInfo* rows, int row, int column, const char* text);

// A document whose views show properties: it hands its rows to the pane.
class IPropertyRowsOwner
{
public:
    virtual ~IPropertyRowsOwner() = default;
    // The first of the document's contiguous rows (owned by the document), or nullptr.
    virtual CPropInfo* GetPropertyRows() = 0;
    // The number of rows.
    virtual int GetPropertyRowCount() const = 0;
};

class CPropInfo : public CObject
{
    DECLARE_DYNCREATE(CPropInfo)
public:
    // Modes of SetFilePath for the display and the tip text.
    enum FileTextMode { FileTextName = 1, FileTextFullPath = 2, FileTextEmpty = 3 };
    // Colour modes the documents give their rows.
    enum ColorMode { ColorModePlain = 0, ColorModeGroup = 1, ColorModeItem = 2 };
    // The edit kind that marks the multi-line comment row (any negative kind does).
    enum { EditKindComment = -1 };

    // A top-level, expanded, read-only row with empty texts, colour mode 0 and the system
    // colours of window text, window, active border, highlight text and highlight.
    CPropInfo();
    // Gives the row its label from the string table (none for labelId 0), the row it hangs
    // under (-1 for the top level) and its colour mode.
    void SetUp(UINT labelId, int parentItem, int colorMode);

    // The value becomes path; the display text and the tip text each follow their mode:
    // 1 the file name with its extension, 2 the full path, 3 empty; any other mode leaves
    // that text as it is.
    void SetFilePath(const char* path, int displayMode = FileTextName, int tipMode = FileTextFullPath);
    // The value becomes the modification time of the file at path in the time format of the
    // string formatId; empty when path is empty or the file cannot be found.
    void SetFileTime(const char* path, UINT formatId);
    // True for the multi-line comment row (a negative edit kind).
    bool IsCommentRow() const { return m_editKind < 0; }
    // The text the pane shows in the value column: the display text when it is not empty,
    // else the value.
    const CString& GetShownText() const { return m_display.IsEmpty() ? m_value : m_display; }
    // The text the pane shows as the value cell's tip: the tip text when not empty, else the value.
    const CString& GetTipText() const { return m_tip.IsEmpty() ? m_value : m_tip; }

    int m_parentItem = -1;                  // tree-list item the row hangs under; negative = top level
    CString m_label;                        // first-column text; also how the pane finds the row's item
    CString m_value;                        // second-column text; what an edit changes
    CString m_display;                      // shown instead of the value when not empty
    CString m_tip;                          // the cell's tip instead of the value when not empty
    int m_expanded = 1;                     // the row's item is expanded (the pane writes it back)
    int m_colorMode = ColorModePlain;       // colour mode of the row's cells
    COLORREF m_textColor;                   // window text
    COLORREF m_backColor;                   // window
    COLORREF m_borderColor;                 // active border
    COLORREF m_highlightTextColor;          // highlight text
    COLORREF m_highlightColor;              // highlight
    int m_editable = 0;                     // the value cell can be edited
    int m_editKind = 0;                     // the tree-list editor of the value cell; negative = comment row
    CStringArray m_choices;                 // the choices of a choice editor
    PropCommitFunction m_commit = nullptr;  // takes committed edits first; nullptr = none
};
