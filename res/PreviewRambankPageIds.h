// Resource ids of the Rambank page of the preview setup window.
#pragma once

#define IDD_PREVIEW_RAMBANK_PAGE 267
