// CPropInfo: the defaults of a properties-pane row and its file-path texts.
#include "PropInfo.h"

#include "platform/File.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CPropInfo, CObject)

CPropInfo::CPropInfo()
    : m_textColor(GetSysColor(COLOR_WINDOWTEXT)), m_backColor(GetSysColor(COLOR_WINDOW)),
      m_borderColor(GetSysColor(COLOR_ACTIVEBORDER)), m_highlightTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_highlightColor(GetSysColor(COLOR_HIGHLIGHT))
{}

void CPropInfo::SetUp(UINT labelId, int parentItem, int colorMode)
{
    // With labelId 0 the label keeps whatever text it had.
    if (labelId)
        m_label.LoadString(labelId);
    m_parentItem = parentItem;
    m_colorMode = colorMode;
}

namespace {
// The text a file-text mode gives for path; false for a mode that leaves the text alone.
bool FileText(int mode, const CString& path, CString& text)
{
    switch (mode) {
    case CPropInfo::FileTextName: {
        // The later of the two separators wins: in "C:\pics/a.bmp" they stand at 2 and 7, so the
        // name starts at 8. With neither, both searches give -1 and Mid(0) takes the whole path.
        const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
        text = path.Mid(slash + 1);
        return true;
    }
    case CPropInfo::FileTextFullPath: text = path; return true;
    case CPropInfo::FileTextEmpty: text.Empty(); return true;
    default: return false;
    }
}

}  // namespace

void CPropInfo::SetFilePath(const char* path, int displayMode, int tipMode)
{
    m_value = path ? path : "";
    CString text;
    // The result goes through a local text, so a mode FileText does not know leaves m_display
    // untouched.
    if (FileText(displayMode, m_value, text))
        m_display = text;
    if (FileText(tipMode, m_value, text))
        m_tip = text;
}

namespace {
PropLastEditSource& LastEditSource()
{
    // A function-local static is built on first use, so the source can be installed even during
    // static initialisation.
    static PropLastEditSource source;
    return source;
}
}  // namespace

PropLastEditSource SetPropLastEditSource(PropLastEditSource source)
{
    PropLastEditSource previous = std::move(LastEditSource());
    // Assigned straight after the move, because a moved-from std::function has no specified
    // content.
    LastEditSource() = std::move(source);
    return previous;
}

bool GetPropLastEdit(CPropLastEdit& edit)
{
    const PropLastEditSource& source = LastEditSource();
    // The source is tested first, as calling an empty std::function throws.
    return source && source(edit);
}

void CPropInfo::SetFileTime(const char* path, UINT formatId)
{
    CFileStatus status;
    CString updated;
    if (path != nullptr && *path != '\0' && CFile::GetStatus(path, status)) {
        CString format;
        format.LoadString(formatId);
        updated = status.m_mtime.Format(format);
    }
    // With no path or no file status, updated is still empty here, which clears a time stored
    // earlier.
    m_value = updated;
}
