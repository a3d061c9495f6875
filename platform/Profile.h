// Profile.h - CProfileStore, the program's options in the registry.
//
// All values live under HKEY_CURRENT_USER\Software\<company>\<application>, one subkey per
// section. Numbers are stored as REG_DWORD, texts as REG_SZ and binary blocks as REG_BINARY
// (a text kept in a binary value carries no closing NUL). Unlike the familiar class library
// there is no fallback to an INI file: before SetRegistryKey every read gives its default
// and every write fails.
#pragma once

#include "platform/String.h"

class CProfileStore
{
public:
    // An empty store: no key set yet.
    CProfileStore();
    ~CProfileStore();
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;

    // Chooses HKCU\Software\<companyKey>\<appName> as the root of every value; nothing is
    // created until a value is written. Null or empty names leave the store without a key.
    void SetRegistryKey(LPCTSTR companyKey, LPCTSTR appName);
    // True once SetRegistryKey has named a key.
    BOOL HasRegistryKey() const;
    // The company name given to SetRegistryKey (empty before).
    CString GetCompanyKey() const { return m_company; }
    // The application name given to SetRegistryKey (empty before).
    CString GetAppName() const { return m_appName; }

    // Opens (creating it when missing) the application key with read and write access;
    // the caller closes it with RegCloseKey. Returns NULL when no key is set or on failure.
    HKEY GetAppRegistryKey() const;
    // Opens (creating it when missing) the subkey of a section; the caller closes it with
    // RegCloseKey. Returns NULL when no key is set, the section is null/empty or on failure.
    HKEY GetSectionKey(LPCTSTR section) const;

    // The REG_DWORD value of section/entry; the default when it is missing or not a number.
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const;
    // Stores value as REG_DWORD; FALSE on failure.
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    // The REG_SZ value of section/entry; the default (empty for null) when it is missing
    // or not a text.
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = NULL) const;
    // Stores value as REG_SZ. A null entry deletes the whole section, a null value deletes
    // the entry (deleting what does not exist succeeds). FALSE on failure.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    // Reads the REG_BINARY value of section/entry into a new[] block the caller frees with
    // delete[]. FALSE (with *data NULL and *bytes 0) when it is missing, not binary or empty.
    BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, BYTE** data, UINT* bytes) const;
    // Stores bytes bytes of data as REG_BINARY; FALSE on failure.
    BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes);

    // Deletes the application key with everything below it. A key that does not exist counts
    // as deleted. Returns ERROR_SUCCESS or the system error code of the first failure.
    LONG DeleteTree();

private:
    CString KeyPath() const;

    CString m_company;
    CString m_appName;
};
