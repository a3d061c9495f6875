// The program's UI language and resource loading. Neither Windows nor Wine chooses
// resources by thread locale, so the program keeps one language setting and every
// resource is looked up with that explicit LANGID, then the default form of its primary
// language (so 0x0011 finds 0x0411 resources), then English, then language-neutral ones.
#pragma once
#include <windows.h>
#include "String.h"

// Chooses the language resources load in (e.g. 0x0411 Japanese, 0x0409 English).
void SetResourceLanguage(LANGID language);
// The chosen language; English (0x0409) until set.
LANGID GetResourceLanguage();

// The module resources load from (default: the program file).
HINSTANCE AfxGetResourceHandle();
// Sets the module resources load from.
void AfxSetResourceHandle(HINSTANCE module);

// Finds a resource in the chosen language (in the order above); nullptr if absent.
// module nullptr means AfxGetResourceHandle().
HRSRC FindLocalizedResource(HINSTANCE module, LPCSTR type, LPCSTR name);
// Loads string id in the chosen language (falling back as above), converted to the ANSI
// code page; FALSE (out emptied) when no language has a non-empty string of that id.
BOOL LoadResourceString(UINT id, CString& out);
