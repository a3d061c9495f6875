// The notification record of the colour edit panel's widgets and rows, and the call that
// sends it. Widgets report to their row with code 1; a row (or the colour field) reports a
// value to the palette view with code 5; a row whose bar shows numbers reports its old
// value with code 6 before it changes.
#pragma once

#include <windows.h>

enum ColorNotifyCode {
    ColorNotifyWidget = 1,    // a widget reports to its row
    ColorNotifyValue = 5,     // a row or the colour field reports a value to the view
    ColorNotifyOldValue = 6,  // a number bar's row reports the value it is leaving
};

struct NMCOLORCTRL {
    NMHDR hdr;
    int detail;  // 0 while the mouse is held or for one step, 1 on release or commit
    int value;   // an index, a value or the colour field's x parameter
    int extra;   // the colour at the index (gradient box) or the field's y parameter
};

// Sends the record to target as WM_NOTIFY from (from, id); returns the handler's answer.
// Nothing is sent (result 0) when target is not a window.
inline LRESULT SendColorNotify(HWND target, HWND from, int id, UINT code, int detail, int value,
                               int extra = 0)
{
    if (target == nullptr || !::IsWindow(target))
        return 0;
    NMCOLORCTRL record = {};
    record.hdr.hwndFrom = from;
    record.hdr.idFrom = (UINT_PTR)id;
    record.hdr.code = code;
    record.detail = detail;
    record.value = value;
    record.extra = extra;
    return ::SendMessage(target, WM_NOTIFY, (WPARAM)id, (LPARAM)&record);
}
