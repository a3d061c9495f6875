// CSceneDocManager::RegisterShellFileTypes: the program's file types in the classes root.
#include "app/SceneDocManager.h"

#include "platform/DocTemplate.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/FrameworkIds.h"

#include <shellapi.h>

namespace {

// The extensions whose shell "New" entry is removed.
const char* const kNoShellNew[] = {".vcl", ".vcg", ".vob", ".vsc", ".zob", ".zcl",
                                   ".zcg", ".zce", ".zsc", ".zpv", ".zsn"};

// Removes HKEY_CLASSES_ROOT\<ext>\ShellNew where it exists; creates nothing.
void RemoveShellNew(const char* ext)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ext, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    HKEY sub = nullptr;
    if (RegOpenKeyExA(key, "ShellNew", 0, KEY_READ, &sub) == ERROR_SUCCESS) {
        RegCloseKey(sub);
        RegDeleteTreeA(key, "ShellNew");
        RegDeleteKeyA(key, "ShellNew");
    }
    RegCloseKey(key);
}

}  // namespace

void CSceneDocManager::RegisterShellFileTypes(BOOL bCompat)
{
    (void)bCompat;  // the compatibility entries (print, ShellNew) are never written
    char module[MAX_PATH] = {};
    GetModuleFileNameA(AfxGetInstanceHandle(), module, MAX_PATH);
    const CString program(module);
    char shortPath[MAX_PATH] = {};
    const DWORD shortLength = GetShortPathNameA(module, shortPath, MAX_PATH);
    const CString iconModule = shortLength > 0 && shortLength < MAX_PATH ? CString(shortPath) : program;
    const int iconCount = (int)(UINT_PTR)ExtractIconExA(module, -1, nullptr, nullptr, 0);
    CString openCommand;
    LoadResourceString(IDS_FW_OPEN_COMMAND, openCommand);

    int n = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        const int listed = m_icons.GetIconIndexAt(n++);
        const int iconIndex = listed >= 0 && listed < iconCount ? listed : 0;
        // Each value is written only when it differs from what is stored, so a start
        // with an unchanged program touches nothing.
        RegisterTemplateFileType(tmpl, program, iconModule, iconIndex, openCommand, FALSE);
    }
    for (const char* ext : kNoShellNew)
        RemoveShellNew(ext);
}
