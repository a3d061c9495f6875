// The core of the program's platform class layer in one include: Win32 types, the object
// model, exceptions, message boxes, resources and language, strings, collections,
// geometry, time, files, memory files, archives and the bounded byte reader.
#pragma once
#include <windows.h>
#include "Object.h"
#include "String.h"
#include "Exceptions.h"
#include "MessageBox.h"
#include "Resources.h"
#include "Collections.h"
#include "Geometry.h"
#include "Time.h"
#include "File.h"
#include "MemFile.h"
#include "Archive.h"
#include "ByteReader.h"
