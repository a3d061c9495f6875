// CTreeListItem and CTreeListCell: the tree of a tree-list control. An item owns the chain
// of its cells (column 0 first), its first child and its next sibling; a cell carries its
// own texts, colours, editor type, number range, choices and check state.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"

#include <windows.h>

#include <climits>
#include <cmath>

class CTreeListCell
{
public:
    // The indices of the eight colours of a cell.
    enum {
        ColorText = 0,
        ColorBack,
        ColorLine,
        ColorDisabledText,
        ColorDisabledBack,
        ColorDisabledLine,
        ColorSelectedText,
        ColorSelectedBack,
        ColorCount
    };

    // Deletes the rest of the chain too.
    ~CTreeListCell();

    // Appends a choice of the combo editors; no failure.
    void AddChoice(const char* text) { m_choices.Add(text ? text : ""); }
    // Removes every choice; no failure.
    void ClearChoices() { m_choices.RemoveAll(); }
    // The text the cell shows: the display text when not empty, else the text.
    const CString& GetShownText() const { return m_display.IsEmpty() ? m_text : m_display; }
    // The text of its tip: the tip text when not empty, else the text.
    const CString& GetTipSource() const { return m_tip.IsEmpty() ? m_text : m_tip; }

    int m_column = 0;                    // column index
    int m_itemId = -1;                   // id of the item
    CString m_text;                      // the value
    CString m_display;                   // shown instead of the text when not empty
    CString m_tip;                       // the tip instead of the text when not empty
    int m_colorMode = 0;                 // 0 own colours, 1 grey system colours, 2 window system colours
    COLORREF m_colors[ColorCount] = {};  // text, background, line, disabled ..., selected ...
    int m_editable = 0;                  // a click opens the editor
    int m_editType = 0;                  // 0 to 8
    // What a text cell takes typed: any text, a whole number from m_min to m_max, or a decimal
    // number from m_decimalMin to m_decimalMax.
    enum NumberKind { AnyText, WholeNumber, DecimalNumber };

    int m_min = INT_MIN;              // range of the number editor
    int m_max = INT_MAX;              //
    int m_numberKind = AnyText;       // what a text cell takes
    double m_decimalMin = -HUGE_VAL;  // range of a decimal number cell
    double m_decimalMax = HUGE_VAL;   //
    CStringArray m_choices;           // items of the combo editors
    bool m_tipNeeded = false;         // the cell shows a tip (MeasureCell)
    CTreeListCell* m_next = nullptr;  // next column's cell, owned
    bool m_pathEllipsis = false;      // long texts are shortened in the middle
    int m_check = 0;                  // state of a check-box cell
};

class CTreeListItem
{
public:
    // Frees the cells only; children and siblings go with DeleteSubtree.
    ~CTreeListItem();

    // Deletes item, its cells, its children and all its following siblings; null is ignored.
    static void DeleteSubtree(CTreeListItem* item);
    // First child, else the next sibling of this item or of its nearest ancestor; null at the end.
    CTreeListItem* GetNextPreorder() const;
    // The same walk entering only the children of a shown, expanded item.
    CTreeListItem* GetNextShown() const;
    // Every ancestor is expanded.
    bool IsShown() const;
    // The last item of this item's sibling chain (this item when it is the last).
    CTreeListItem* GetLastSibling();
    // The cell of column, or null.
    CTreeListCell* GetCell(int column) const;

    int m_id = -1;                          // unique, in insertion order
    int m_row = -1;                         // list row while shown, else -1
    int m_depth = 0;                        // 0 at the top level
    int m_expanded = 1;                     // children are shown
    CTreeListCell* m_firstCell = nullptr;   // owned chain of cells
    CTreeListItem* m_parent = nullptr;      // null at the top level
    CTreeListItem* m_firstChild = nullptr;  // owned
    CTreeListItem* m_next = nullptr;        // owned by this item
    DWORD_PTR m_data[2] = {};               // not used by the control
};
