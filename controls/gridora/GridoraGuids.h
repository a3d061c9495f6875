// GridoraGuids.h: the identifiers of the Gridorax library, shared by the control, its
// registration, the type library source (Gridorax.idl holds the same values) and the
// editor's form that embeds the grid palette control.
#pragma once

#include <windows.h>

// Type library GRIDORALib, version 1.4.
constexpr GUID LIBID_GRIDORALib = {
    0x1A69B1D0, 0x8A31, 0x4FDD, {0x85, 0xFD, 0xE1, 0xE9, 0xE0, 0x36, 0x61, 0xB5}};
constexpr WORD kGridoraLibMajor = 1;
constexpr WORD kGridoraLibMinor = 4;
constexpr LCID kGridoraLibLocale = 0x409;
// Dispatch interface _DGridorax.
constexpr GUID DIID__DGridorax = {
    0x2D92A126, 0xED64, 0x49AB, {0x90, 0x1A, 0xBD, 0xBF, 0x94, 0x49, 0x2B, 0x7E}};
// Event interface _DGridoraxEvents.
constexpr GUID DIID__DGridoraxEvents = {
    0xD0AD392C, 0x65F4, 0x4DCC, {0xBC, 0x1D, 0x2E, 0x93, 0xF7, 0x57, 0x30, 0x8A}};
// The control class Gridorax ("GRIDORA.GridoraCtrl.1").
constexpr GUID CLSID_Gridorax = {
    0xC217C47D, 0x579D, 0x48C4, {0x8D, 0x14, 0x41, 0x9B, 0x9D, 0xC2, 0x0E, 0x61}};
// The property page class ("GRIDORAX.GridoraxPropPage.1").
constexpr GUID CLSID_GridoraxPropPage = {
    0x4D5469B7, 0x05A1, 0x40D8, {0x9B, 0x2D, 0x7F, 0xE0, 0x7F, 0x60, 0x9A, 0x65}};
// Text forms of the same identifiers, for registry checks and templates.
#define GRIDORAX_CLSID_TEXT "{C217C47D-579D-48C4-8D14-419B9DC20E61}"
#define GRIDORAX_LIBID_TEXT "{1A69B1D0-8A31-4FDD-85FD-E1E9E03661B5}"
#define GRIDORAX_PROPPAGE_CLSID_TEXT "{4D5469B7-05A1-40D8-9B2D-7FE07F609A65}"
