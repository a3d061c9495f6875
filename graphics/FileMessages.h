// The messages the graphics readers show: a damaged or unknown file and a file made by a
// newer version. Each goes through the user messages the program installs (UserMessages.h).
#pragma once

// Shows "<path>\n\nUnknown format or damaged file." with the error icon.
void ReportDamagedFile(const char* path);
// Shows the string-table message id with the error icon.
void ReportFileMessage(unsigned int stringId);
