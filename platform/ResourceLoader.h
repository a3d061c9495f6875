// Loading menus, accelerators, icons, cursors, bitmaps and dialog templates in the
// program's chosen resource language (GetResourceLanguage), falling back to English and
// then to language-neutral resources. The system's own loaders would pick the language
// by themselves, which neither Windows nor Wine does by thread locale.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

// The menu nID in the chosen language; the caller destroys it (DestroyMenu) unless a window
// takes it. nullptr when no language has it. module nullptr: AfxGetResourceHandle().
HMENU LoadMenuForLanguage(UINT nID, HINSTANCE module = nullptr);
HMENU LoadMenuForLanguage(LPCTSTR name, HINSTANCE module = nullptr);
// The accelerator table nID in the chosen language; the caller frees it with
// DestroyAcceleratorTable. nullptr when missing.
HACCEL LoadAcceleratorsForLanguage(UINT nID, HINSTANCE module = nullptr);
// The icon nID (group icon) at the given size (0: the system's default icon size) in the
// chosen language; flags choose the picture by colours as for LoadImage (LR_VGACOLOR: the
// picture made for the 16 standard colours). The caller destroys it with DestroyIcon.
// nullptr when missing.
HICON LoadIconForLanguage(UINT nID, int cx = 0, int cy = 0, HINSTANCE module = nullptr,
                          UINT flags = LR_DEFAULTCOLOR);
// The cursor nID in the chosen language; caller destroys it with DestroyCursor. nullptr when missing.
HCURSOR LoadCursorForLanguage(UINT nID, HINSTANCE module = nullptr);
// The bitmap nID in the chosen language as a device-dependent bitmap; the caller deletes
// it. nullptr when missing.
HBITMAP LoadBitmapForLanguage(UINT nID, HINSTANCE module = nullptr);
HBITMAP LoadBitmapForLanguage(LPCTSTR name, HINSTANCE module = nullptr);
// The dialog template nID in the chosen language (read-only resource memory that stays
// valid while the module is loaded); nullptr when missing.
const DLGTEMPLATE* FindDialogTemplate(UINT nID, HINSTANCE module = nullptr);
const DLGTEMPLATE* FindDialogTemplate(LPCTSTR name, HINSTANCE module = nullptr);
// The bytes of any resource of type/name in the chosen language; *size receives its
// length. nullptr when missing.
const void* LoadResourceForLanguage(LPCTSTR type, LPCTSTR name, DWORD* size, HINSTANCE module = nullptr);
