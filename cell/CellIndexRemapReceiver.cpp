// ForwardCellIndexRemap: the index remap notice from the sending document to the
// documents and views of the application that follow it.
#include "CellIndexRemapReceiver.h"

#include "docbase/EditorContext.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"
#include "platform/WinApp.h"

#include <algorithm>

int ForwardCellIndexRemap(const CString& path, const std::vector<DWORD>& entries)
{
    // Only the editor's application forwards the notice.
    CWinApp* app = EditorShell() != nullptr ? AfxGetApp() : nullptr;
    if (!app || !app->m_pDocManager)
        return 0;

    // Collected first: a receiver may open or close documents while it follows the notice.
    std::vector<ICellIndexRemapReceiver*> receivers;
    auto add = [&receivers](ICellIndexRemapReceiver* receiver) {
        if (receiver && std::find(receivers.begin(), receivers.end(), receiver) == receivers.end())
            receivers.push_back(receiver);
    };
    POSITION templates = app->m_pDocManager->GetFirstDocTemplatePosition();
    while (templates) {
        CDocTemplate* tmpl = app->m_pDocManager->GetNextDocTemplate(templates);
        POSITION docs = tmpl->GetFirstDocPosition();
        while (docs) {
            CDocument* doc = tmpl->GetNextDoc(docs);
            add(dynamic_cast<ICellIndexRemapReceiver*>(doc));
            POSITION views = doc->GetFirstViewPosition();
            while (views)
                add(dynamic_cast<ICellIndexRemapReceiver*>(doc->GetNextView(views)));
        }
    }
    for (ICellIndexRemapReceiver* receiver : receivers)
        receiver->OnCellIndexRemap(path, entries);
    return static_cast<int>(receivers.size());
}
