// CCellCharacterLookup: how the cells of the program find the characters they show: the
// image of the open character document of their linked path, through the application's
// document lookup. The program installs one (SetCharacterImageLookup) at start-up.
#pragma once

#include "graphics/ObjSet.h"

class CCellCharacterLookup : public ICharacterImageLookup
{
public:
    // The image of the character document open under path (the application resolves the
    // path as it does for every link); nullptr without the application, for an empty path,
    // or when no character document of that path is open.
    CChrImage* FindCharacterImage(const char* path) override;
};
