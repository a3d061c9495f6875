// Resource ids of the Basis page of the preview setup window.
#pragma once

#define IDD_PREVIEW_BASIS_PAGE 369
