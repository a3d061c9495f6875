// The test folder opened as the program's project: a scene opens only inside its project.
#pragma once

#include "app/TessarinApp.h"

#include <gtest/gtest.h>

#include <string>

// Opens folderWithSlash (a folder path ending in its separator) as the project, a new
// project that asks nothing and makes no material folders.
inline void OpenFolderAsNewProject(CTessarinApp& app, std::string folderWithSlash)
{
    app.m_projectNoAskCreateSubDir = TRUE;
    app.m_projectNoAutoCreateSubDir = TRUE;
    folderWithSlash.pop_back();
    ASSERT_TRUE(app.OpenProjectFolder(folderWithSlash.c_str(), FALSE));
}
