// Resource ids of the program, shared by both language scripts and the code.
#pragma once

#define IDR_MAINFRAME 128
