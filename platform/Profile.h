// Profile.h - CProfileStore, the program's options in the registry.
//
// All values live under HKEY_CURRENT_USER\Software\<company>\<application>, one subkey per
// section. Numbers are stored as REG_DWORD, texts as REG_SZ and binary blocks as REG_BINARY
// (a text kept in a binary value carries no closing NUL). Unlike the familiar class library
// there is no fallback to an INI file: before SetRegistryKey every read gives its default
// and every write fails.
#pragma once

#include "platform/String.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CProfileStore;

// The values of one section of a profile store as read in one pass, by name without case.
// Reading many options value by value opens and closes the section for each of them; one
// pass over the section costs a call per value instead.
class CProfileSectionValues
{
public:
    struct Value {
        DWORD type = 0;
        std::vector<BYTE> bytes;
    };

    // Reads every value of section of store. A section that does not exist holds nothing;
    // FALSE when the store has no key or the section could not be read.
    BOOL Read(const CProfileStore& store, LPCTSTR section);
    // The value of entry, nullptr when the section had none.
    const Value* Find(LPCTSTR entry) const;
    // The section read (empty before).
    const CString& GetSection() const { return m_section; }

private:
    CString m_section;
    std::map<std::string, Value> m_values;  // by lower-case name
};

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

    // Reads section in one pass; until EndSectionReading the reads of that section are
    // answered from the values read then, as the registry would answer them. Any write or
    // DeleteTree ends it. For reading many options of one section at once. Does nothing
    // when the section cannot be read (the reads then go to the registry as usual).
    void BeginSectionReading(LPCTSTR section) const;
    void EndSectionReading() const;

    // The registry path of the application key below HKEY_CURRENT_USER.
    CString KeyPath() const;

private:
    // The data of section/entry when it is of type expectedType; false when missing or of
    // another type.
    bool ReadValue(LPCTSTR section, LPCTSTR entry, DWORD expectedType, std::vector<BYTE>& bytes) const;

    CString m_company;
    CString m_appName;
    // The section read in one pass while BeginSectionReading holds (a cache: reads stay const).
    mutable std::unique_ptr<CProfileSectionValues> m_reading;
};

// Holds a section reading of a store for the length of a scope.
class CProfileSectionReading
{
public:
    CProfileSectionReading(const CProfileStore& store, LPCTSTR section) : m_store(store)
    {
        m_store.BeginSectionReading(section);
    }
    ~CProfileSectionReading() { m_store.EndSectionReading(); }
    CProfileSectionReading(const CProfileSectionReading&) = delete;
    CProfileSectionReading& operator=(const CProfileSectionReading&) = delete;

private:
    const CProfileStore& m_store;
};
