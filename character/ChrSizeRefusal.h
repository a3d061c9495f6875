// The messages that tell the user why a character bitmap of a chosen size cannot be made: too
// large for the character file, or for the memory the program can still take. The new
// character dialog and the picture imports ask before they ask anything else about the size.
#pragma once

// Shows why a bitmap of width x height characters in a mode (with its 24-bit display when
// withDisplay) cannot be made, and returns true; false, without a message, when it can.
bool RefuseChrImageSize(int width, int height, int mode, bool withDisplay);
// Tells the user that a bitmap of width x height characters could not be made for want of
// memory (its allocation failed).
void ReportChrImageMemory(int width, int height);
