// WholeFileSave.h - the one way every document writes its file: whole, or not at all.
//
// The new contents go to a scratch file beside the target, are flushed to the disk, and
// then take the target's place in one step. Whatever happens (a full disk, a denied or
// read-only target, the program killed half-way), the user's file name holds either the
// old file or the new one. The scratch file's name is made from the target's, so a scratch
// file that a killed save left behind is removed by the next save of the same file; it
// ends in ".tmp", so that no file dialog or user takes it for a document.
#pragma once

#include "platform/File.h"

#include <functional>

// Writes the whole contents into the open scratch file; throws a CException* on failure
// (a CUserException when the writer has told the user why already).
using WholeFileWriter = std::function<void(CFile& file)>;

// The scratch file of a save of target: "~<file name>.tmp" in the target's folder, with
// the file name cut (at a character boundary) so that the scratch path is within the path
// limit whenever the target is. Empty when the target is not within the limit or no such
// name fits.
CString ScratchPathFor(const CString& target);

// Saves target through its scratch file: write fills the scratch file, which is flushed
// and then replaces target (created when missing). TRUE when target holds the new
// contents. On failure target is as it was, no scratch file remains, and one message told
// the user why, naming target: a path too long, a read-only target (never written over:
// the caller asks first whether to clear the attribute), a missing folder
// (missingPathFormat with target in place of its "%s", or the platform's text when null),
// a full disk, a denied access, or what the writer threw.
BOOL SaveFileWhole(const char* target, const WholeFileWriter& write, const char* missingPathFormat = nullptr);

// How the scratch file is opened (the file, owned by the caller, or nullptr with error
// filled). Tests install one to stand for a full disk; nullptr restores the plain open.
using ScratchFileOpener = CFile* (*)(const char* path, UINT openFlags, CFileException* error);
// Installs the opener; returns the previous one (nullptr: the plain open).
ScratchFileOpener SetScratchFileOpener(ScratchFileOpener opener);
