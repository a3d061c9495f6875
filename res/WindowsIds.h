// Resource ids of small window classes, tab control and tab view, docking host windows.
// Ids chosen here (not given by the documents' formats): own ids 11000-11499.
#pragma once
