// WayfieldPropPage.h: CWayfieldPropPage, the path box control's property page: the box's
// type and style bits (as "dwStyle"), the button's caption, width and browse mode, the file
// dialogs' extension and filter, and the drop, relative display, base folder and path.
#pragma once

#include "platform/OlePropertyPage.h"

class CWayfieldPropPage : public COlePropertyPage
{
public:
    // A page with the type index and the mode at -1, the width 0, boxes clear, texts empty.
    CWayfieldPropPage();
    // Creates a page for the class factory; its reference count is 1.
    static IUnknown* CreateObject();
    // Fills the type list.
    void OnInitDialog() override;
    // Loads the type and style boxes from "dwStyle", exchanges the rest with their
    // properties and, when saving, writes "dwStyle" built from the type and the boxes.
    void DoDataExchange(CDataExchange* pDX) override;

    int m_type = -1;         // 0 simple, 1 drop-down, 2 drop-down list
    int m_sort = 0;          // 0x100
    int m_vscroll = 0;       // 0x200000
    int m_freeHeight = 0;    // 0x400
    int m_oem = 0;           // 0x80
    int m_hscroll = 0;       // 0x40
    int m_alwaysScroll = 0;  // 0x800
    CString m_caption;       // strButton
    int m_width = 0;         // nButtonWidth
    int m_mode = -1;         // nMode radio index
    CString m_ext;           // strExt
    CString m_filter;        // strFilter
    int m_drop = 0;          // bAcceptDropFile
    int m_relative = 0;      // bRelative
    CString m_dir;           // strDir
    CString m_path;          // strPath
};
