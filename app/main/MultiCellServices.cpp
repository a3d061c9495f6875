// The multi-cell editing services of the program.
#include "MultiCellServices.h"

#include "app/TessarinApp.h"
#include "cell/CellDocBase.h"
#include "multicell/MultiCellDocTemplate.h"

// Routes the cell documents' index remap notices to the multi-cell template, looked up afresh at
// each notice; the captured application pointer must stay valid until the sink is removed.
void InstallMultiCellServices(CTessarinApp& app)
{
    CTessarinApp* target = &app;
    CCellDocBase::SetRemapNoticeSink([target](const CString& path, const std::vector<DWORD>& entries) {
        ForwardCellRemapNotice(target->GetTemplateOfKind(kindMultiCell), path, entries);
    });
}

void RemoveMultiCellServices() { CCellDocBase::SetRemapNoticeSink(nullptr); }
