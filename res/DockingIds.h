// Resource ids of docking windows, frame contexts, the docking main frame and dock bars.
// Ids chosen here (not given by the documents' formats): own ids 11500-11999.
#pragma once
