// Resource ids of the scene document and its layout section.
#pragma once

#define IDS_SCENE_FILES_MISSING 312
