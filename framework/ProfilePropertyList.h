// A property list kept as one binary value of the application's profile (the layouts of the
// docking windows' views): read back from its bytes and written as them.
#pragma once

#include <windows.h>

class CPropertyList;

// Reads list from the bytes of a stored value. A fault of the archive part way keeps what was
// read before it (TRUE); any other fault gives FALSE.
BOOL ReadPropertyListBytes(const BYTE* data, UINT size, CPropertyList& list);
// Reads list from the profile value section/entry; FALSE when there is no such value or it
// cannot be read as above.
BOOL ReadProfilePropertyList(LPCSTR section, LPCSTR entry, CPropertyList& list);
// Writes list as the profile value section/entry; FALSE (the stored value left as it was)
// when the list cannot be written or the value cannot be stored.
BOOL WriteProfilePropertyList(LPCSTR section, LPCSTR entry, CPropertyList& list);
