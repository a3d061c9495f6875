// CadHost.cpp - the installed application host of the editor frames and canvas views.
#include "framework/CadHost.h"

namespace {

ICadHost* g_host = nullptr;

}  // namespace

ICadHost* SetCadHost(ICadHost* host)
{
    ICadHost* previous = g_host;
    g_host = host;
    return previous;
}

ICadHost* GetCadHost() { return g_host; }

bool IsCadBatchOpen() { return g_host != nullptr && g_host->IsBatchOpen(); }

bool IsCadCollectingPaths() { return g_host != nullptr && g_host->IsCollectingPaths(); }

void GetPrintOptions(PrintOptions& options)
{
    if (g_host != nullptr)
        g_host->GetPrintOptions(options);
    else
        options = PrintOptions();
}
