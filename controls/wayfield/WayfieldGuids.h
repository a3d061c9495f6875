// WayfieldGuids.h: the identifiers of the Wayfield library, shared by the control, its
// registration and the type library source (Wayfield.idl holds the same values).
#pragma once

#include <windows.h>

// Type library WAYFIELDLib, version 1.0.
constexpr GUID LIBID_WAYFIELDLib = {
    0xC13AFAF6, 0xE895, 0x437F, {0x9D, 0x3A, 0x43, 0x6A, 0x7B, 0x91, 0xA2, 0x0A}};
constexpr WORD kWayfieldLibMajor = 1;
constexpr WORD kWayfieldLibMinor = 0;
constexpr LCID kWayfieldLibLocale = 0x409;
// Dispatch interface _DWayfield.
constexpr GUID DIID__DWayfield = {
    0xD569B940, 0xE675, 0x4A95, {0xBB, 0x65, 0x8E, 0xEF, 0x68, 0xAD, 0x34, 0xC0}};
// Event interface _DWayfieldEvents.
constexpr GUID DIID__DWayfieldEvents = {
    0x2C5C4578, 0x45F8, 0x41DB, {0x9E, 0xCF, 0x21, 0x28, 0x0F, 0x28, 0xDB, 0x93}};
// The control class Wayfield ("WAYFIELD.WayfieldCtrl.1").
constexpr GUID CLSID_Wayfield = {
    0x39121F9B, 0xF104, 0x46ED, {0x9B, 0xDF, 0x24, 0x99, 0x72, 0xD5, 0xDB, 0x8A}};
// The property page class ("WAYFIELD.WayfieldPropPage.1").
constexpr GUID CLSID_WayfieldPropPage = {
    0x79E68B03, 0xD340, 0x4526, {0xB8, 0xBE, 0x55, 0x89, 0xDE, 0xC5, 0xF4, 0x8E}};
// Text forms of the same identifiers, for registry checks.
#define WAYFIELD_CLSID_TEXT "{39121F9B-F104-46ED-9BDF-249972D5DB8A}"
#define WAYFIELD_PROPPAGE_CLSID_TEXT "{79E68B03-D340-4526-B8BE-5589DEC5F48E}"
#define WAYFIELD_LIBID_TEXT "{C13AFAF6-E895-437F-9D3A-436A7B91A20A}"
#define WAYFIELD_DISPATCH_IID_TEXT "{D569B940-E675-4A95-BB65-8EEF68AD34C0}"
#define WAYFIELD_EVENTS_IID_TEXT "{2C5C4578-45F8-41DB-9ECF-21280F28DB93}"
