// FillLinkRow: the properties-pane row that names the file a document is linked to (the
// palette of a character file, the character file of a screen or a cell file). Its choices
// are the open documents the link may name; it shows the open document's name for the
// linked path, else the path as the user sees it.
#pragma once

#include "platform/String.h"

#include <vector>

class CAssocDoc;
class CPropInfo;

// The value and the tip become linkedPath; the choices the display names of openDocuments;
// the display text the display name of the open document whose path is linkedPath (letter
// case aside), else the application's display path of linkedPath (linkedPath itself without
// the application), empty without a link.
void FillLinkRow(CPropInfo& row, const CString& linkedPath, const std::vector<CAssocDoc*>& openDocuments);

// The same for a list of documents of one kind.
template <class Document>
void FillLinkRow(CPropInfo& row, const CString& linkedPath, const std::vector<Document*>& openDocuments)
{
    FillLinkRow(row, linkedPath, std::vector<CAssocDoc*>(openDocuments.begin(), openDocuments.end()));
}
