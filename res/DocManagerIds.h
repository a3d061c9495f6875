// Resource ids of document templates, the document manager and the open-document registry.
// Ids chosen here (not given by the documents' formats): own ids 10000-10499.
#pragma once
