// Resource ids of the common document base and the save-changes, export-scene and new-file dialogs.
// Ids chosen here (not given by the documents' formats): own ids 9500-9999.
#pragma once
