// CUserMessageBoxes: the data library's messages as message boxes.
#include "UserMessageBoxes.h"

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

int CUserMessageBoxes::ShowText(const char* text, UINT type) { return AfxMessageBox(text, type); }

int CUserMessageBoxes::ShowString(UINT stringId, UINT type) { return AfxMessageBox(stringId, type); }

void CUserMessageBoxes::ReportException(const CException& e) { e.ReportError(); }
