// OpenLinkDocuments: while it lives, every file-link control lists the given paths as the open
// documents of one kind (none of another kind), shows each path as it is and knows no
// project folder. The dialog tests derive their named stubs from it.
#pragma once

#include "framework/FileLinkCtrl.h"

#include <utility>
#include <vector>

class OpenLinkDocuments : public IFileLinkSource
{
public:
    OpenLinkDocuments(int kind, std::vector<CString> paths) : m_kind(kind), m_paths(std::move(paths))
    {
        m_previous = CFileLinkCtrl::SetSource(this);
    }
    ~OpenLinkDocuments() override { CFileLinkCtrl::SetSource(m_previous); }
    OpenLinkDocuments(const OpenLinkDocuments&) = delete;
    OpenLinkDocuments& operator=(const OpenLinkDocuments&) = delete;

    std::vector<CString> GetOpenDocumentPaths(int kind) override
    {
        if (kind == m_kind)
            return m_paths;
        return {};
    }
    CString GetDisplayName(LPCTSTR path) override { return path; }
    CString GetProjectFolder() override { return ""; }

private:
    int m_kind;
    std::vector<CString> m_paths;
    IFileLinkSource* m_previous;
};
