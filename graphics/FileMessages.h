// The messages the graphics readers and writers show: a damaged or unknown file, a file
// made by a newer version, and a file whose folder does not exist. Each goes through the
// user messages the program installs (UserMessages.h).
#pragma once

// Shows "<path>\n\nUnknown format or damaged file." with the error icon.
void ReportDamagedFile(const char* path);
// Shows the string-table message id with the error icon.
void ReportFileMessage(unsigned int stringId);
// What the character, screen, cell and multi-cell writers say when the folder of their
// file does not exist ("%s" is the file's path; SaveFileWhole's missing-path format).
extern const char NotCreatedFormat[];
