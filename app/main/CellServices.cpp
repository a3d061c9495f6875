// The cell editing services of the program.
#include "CellServices.h"

#include "cell/CellCharacterLookup.h"
#include "cell/CellDocBase.h"
#include "cell/CellIndexRemapReceiver.h"

namespace {
CCellCharacterLookup g_lookup;
}  // namespace

void InstallCellServices()
{
    SetCharacterImageLookup(&g_lookup);
    CCellDocBase::SetRemapNoticeSink(
        [](const CString& path, const std::vector<DWORD>& entries) { ForwardCellIndexRemap(path, entries); });
}

void RemoveCellServices()
{
    // A lookup installed by someone else after this one stays.
    ICharacterImageLookup* previous = SetCharacterImageLookup(nullptr);
    if (previous != &g_lookup)
        SetCharacterImageLookup(previous);
    CCellDocBase::SetRemapNoticeSink(CCellDocBase::RemapNoticeSink());
}
