// The whole screen as the X display under Wine shows it, taken with the project's screenshot
// script (scripts/screenshot.sh), as a user looking at the virtual display does.
#pragma once

#include "support/WindowShot.h"

#include <windows.h>

#include <string>

// Runs the screenshot script on this program's display, writing its picture as the BMP file
// at path (a Windows path), and reads that file into picture. The script is a program of the
// host system, which Wine starts without a handle to wait on: the picture is taken once the
// file is there (the script writes it whole or not at all). False, with why in failure, when
// the script cannot be found or started, or no readable picture came within the time limit.
bool TakeDisplayPicture(const std::string& path, WindowPicture& picture, std::string& failure);

// The part of a screen picture under a rectangle of the screen (clipped to the picture).
WindowPicture PicturePart(const WindowPicture& screen, const RECT& rect);
