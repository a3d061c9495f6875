// CBrushHost: the built-in host used when the program installs none.
#include "BrushHost.h"

#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <memory>

namespace {
// Options set while no host is installed stay in this object; installing a host does not carry
// them over.
CBrushHost g_builtInHost;
CBrushHost* g_host = nullptr;
}  // namespace

CFile* CBrushHost::OpenBrushFile(const char* path, UINT openFlags, const char* missingFormat)
{
    // The path is also formatted with "%s" below, so null becomes an empty string.
    const char* shownPath = path != nullptr ? path : "";
    auto file = std::make_unique<CFile>();
    CFileException error;
    if (file->Open(shownPath, openFlags, &error))
        return file.release();
    // A failure that left no cause is reported as a missing path, since ReportError would have
    // nothing specific to say.
    if (error.m_cause == CFileException::fileNotFound || error.m_cause == CFileException::badPath ||
        error.m_cause == CFileException::none) {
        CString text;
        if (missingFormat != nullptr)
            text.Format(missingFormat, shownPath);
        else
            text.Format(static_cast<UINT>(IDS_PATH_NOT_FOUND), shownPath);
        AfxMessageBox(text, MB_OK);
    } else {
        error.ReportError();
    }
    return nullptr;
}

void CBrushHost::OnBrushesLoaded(const CBrushFile&) {}

CBrushHost* SetBrushHost(CBrushHost* host)
{
    // Returning the old host lets a caller put it back later.
    CBrushHost* previous = g_host;
    g_host = host;
    return previous;
}

CBrushHost& GetBrushHost() { return g_host != nullptr ? *g_host : g_builtInHost; }
