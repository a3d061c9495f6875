// Resource ids of the palette document and the new-palette dialog.
// Ids chosen here (not given by the documents' formats): own ids 10500-10999.
#pragma once
