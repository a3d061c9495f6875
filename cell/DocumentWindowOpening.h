// How a cell or multi-cell document shows one of its windows (its editing window, its
// animation window): a window of that frame class that already shows the document comes
// forward; only when there is none does the document get a new one.
#pragma once

class CDocument;
class CFrameWnd;
struct CRuntimeClass;

// Brings forward the window of frameClass on doc: the one the program used last for the
// document's file, else the first one among the document's views; restored when it was
// minimised. False when doc has no such window.
bool BringDocumentWindowForward(CDocument& doc, CRuntimeClass* frameClass);
// A new window of frameClass on doc, made by the document's template (its frame class is
// frameClass for this creation only; nullptr: the template's own) and given its initial
// update; nullptr without a template or when the window could not be made.
CFrameWnd* MakeDocumentWindow(CDocument& doc, CRuntimeClass* frameClass);
// The window of frameClass on doc brought forward, else a new one made.
void ShowDocumentWindow(CDocument& doc, CRuntimeClass* frameClass);
