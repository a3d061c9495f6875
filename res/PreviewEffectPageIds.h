// Resource ids of the Effect page of the preview setup window.
#pragma once

#define IDD_PREVIEW_EFFECT_PAGE 272
