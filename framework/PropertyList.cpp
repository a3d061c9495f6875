// The text property list: parsing, the name index, and the text and archive forms.
#include "PropertyList.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char kArchiveName[] = "CDockPropertyList";
const char kHeaderFormat[] = "#PROPLIST.VER %d/LINE %d";
const int kVersion = 100;
// CopySectionAsBackup writes this text into the names it copies and RestoreSectionBackup looks for
// the same text, so a backup can only be restored while both use one value.
const char kBackupSection[] = "BackupMySection";

// Bytes of 0x80 and above match none of these, whatever the sign of char or the locale, so
// trimming never eats half of a double-byte character.
bool IsWhiteSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

bool IsAsciiLetter(BYTE b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsAsciiDigit(BYTE b) { return b >= '0' && b <= '9'; }

// Bytes an escaped value keeps as they are.
bool IsPlainValueByte(BYTE b)
{
    return IsAsciiLetter(b) || IsAsciiDigit(b) || b == '*' || b == '-' || b == '.' || b == '@' || b == '_';
}

int HexDigitValue(BYTE b)
{
    if (IsAsciiDigit(b))
        return b - '0';
    if (b >= 'a' && b <= 'f')
        return b - 'a' + 10;
    if (b >= 'A' && b <= 'F')
        return b - 'A' + 10;
    return 0;  // a damaged escape still yields a byte rather than refusing the whole value
}

// The shared empty string lets a line without tokens yield a valid reference. For a line held as a
// single token the result is its whole text, not a name.
const CString& FirstToken(const CStringArray& tokens)
{
    static const CString empty;
    return tokens.GetSize() > 0 ? tokens.GetAt(0) : empty;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Free functions

int ParsePropertyLine(CStringArray& tokens, const char* text)
{
    tokens.RemoveAll();
    if (text == nullptr)
        text = "";

    // '#' and '=' are found by byte: no Shift-JIS trail byte (0x40-0xFC) can equal either.
    std::string copy(text);
    const size_t hash = copy.find('#');
    // The remark is cut before '=' is looked for, so "a # b=1" is no entry. A '#' at position 0
    // cuts nothing: the whole line is a comment and must stay intact.
    if (hash != std::string::npos && hash > 0)
        copy.resize(hash);

    const size_t equals = copy.find('=');
    if (!copy.empty() && equals != std::string::npos && equals > 0) {
        // Blanks are trimmed before '=' and on both sides of the value, but not in front of the
        // name. "a = 1 # x" gives "a", "=", "1", while " a=1" fails the name check and is kept as
        // plain text.
        size_t nameEnd = equals;
        while (nameEnd > 0 && IsWhiteSpace(copy[nameEnd - 1]))
            --nameEnd;
        size_t valueBegin = equals + 1;
        size_t valueEnd = copy.size();
        while (valueBegin < valueEnd && IsWhiteSpace(copy[valueBegin]))
            ++valueBegin;
        while (valueEnd > valueBegin && IsWhiteSpace(copy[valueEnd - 1]))
            --valueEnd;

        const std::string name = copy.substr(0, nameEnd);
        if (IsPropertyName(name.c_str())) {
            tokens.Add(CString(name.c_str()));
            tokens.Add(CString("="));
            tokens.Add(CString(copy.substr(valueBegin, valueEnd - valueBegin).c_str()));
            return 3;
        }
    }
    // The fallback stores the original text rather than the shortened copy, so a line that is no
    // entry keeps its '#' part.
    tokens.Add(CString(text));
    return 1;
}

// A name has 1 to 256 bytes and starts with a letter, '_' or '\'. Digits, '.' and '@' are allowed
// only after the first byte. ParsePropertyLine and KindOf both rely on this test, so a change here
// alters which lines count as entries.
BOOL IsPropertyName(const char* text)
{
    if (text == nullptr)
        return FALSE;
    const size_t length = strlen(text);
    if (length < 1 || length > 256)
        return FALSE;
    const BYTE first = (BYTE)text[0];
    if (!IsAsciiLetter(first) && first != '_' && first != '\\')
        return FALSE;
    for (size_t i = 0; i < length; ++i) {
        const BYTE b = (BYTE)text[i];
        if (!IsAsciiLetter(b) && !IsAsciiDigit(b) && b != '.' && b != '@' && b != '\\' && b != '_')
            return FALSE;
    }
    return TRUE;
}

// Appends to out, whereas UnescapePropertyValue replaces it. A byte outside the plain set becomes
// '%' and two lower-case hex digits: 0x2F is written as "%2f". Neither '#' nor '=' is plain, so
// the result passes through ParsePropertyLine uncut.
BOOL EscapePropertyValue(CString& out, const BYTE* bytes, int length)
{
    static const char hexDigits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(length > 0 ? (size_t)length * 3 : 0);
    for (int i = 0; i < length; ++i) {
        const BYTE b = bytes[i];
        if (IsPlainValueByte(b)) {
            escaped += (char)b;
        } else {
            escaped += '%';
            escaped += hexDigits[b >> 4];
            escaped += hexDigits[b & 0x0F];
        }
    }
    out += escaped.c_str();
    return TRUE;
}

// Works on raw bytes and may return zeros among them. Each escape takes three bytes and gives one,
// so length is an upper bound for the result. "%4g" gives 0x40, because a wrong digit counts as 0.
std::vector<BYTE> DecodePercentEscapes(const BYTE* bytes, int length)
{
    std::vector<BYTE> decoded;
    if (bytes == nullptr || length <= 0)
        return decoded;
    decoded.reserve((size_t)length);
    int i = 0;
    while (i < length) {
        if (bytes[i] != '%') {
            decoded.push_back(bytes[i]);
            ++i;
            continue;
        }
        // Without this check the two digit reads below could run past the buffer. "ab%4" decodes
        // to "ab".
        if (length - i < 3)
            break;  // escape cut off by the end: nothing
        decoded.push_back((BYTE)(HexDigitValue(bytes[i + 1]) * 16 + HexDigitValue(bytes[i + 2])));
        i += 3;
    }
    return decoded;
}

// The text ends at the first zero byte, escaped or not: "%41%00%42" gives "A".
BOOL UnescapePropertyValue(CString& out, const BYTE* bytes, int length)
{
    const std::vector<BYTE> decoded = DecodePercentEscapes(bytes, length);
    size_t textLength = 0;
    while (textLength < decoded.size() && decoded[textLength] != 0)
        ++textLength;
    out = CString(std::string(decoded.begin(), decoded.begin() + textLength).c_str());
    return TRUE;
}

// A raw '#' in a path would be taken for the start of a remark when the line is parsed again. '%'
// is escaped too, so that a path that really contains "%23" survives: it is stored as "%2523" and
// DecodePathValue returns "%23".
CString EncodePathValue(const char* path)
{
    std::string encoded;
    // Byte-wise is safe: no Shift-JIS trail byte equals '#' (0x23) or '%' (0x25).
    for (const char* p = path ? path : ""; *p != '\0'; ++p) {
        if (*p == '%')
            encoded += "%25";
        else if (*p == '#')
            encoded += "%23";
        else
            encoded += *p;
    }
    return CString(encoded.c_str());
}

CString DecodePathValue(const char* value)
{
    std::string decoded;
    for (const char* p = value ? value : ""; *p != '\0'; ++p) {
        // Only the two escapes EncodePathValue writes are undone; any other '%' stays as it is.
        // The tests run left to right and stop at the terminator, so a '%' at the very end reads
        // nothing beyond it.
        if (p[0] == '%' && p[1] == '2' && (p[2] == '3' || p[2] == '5')) {
            decoded += p[2] == '3' ? '#' : '%';
            // Together with the loop's own step this passes all three characters of the escape.
            p += 2;
        } else {
            decoded += *p;
        }
    }
    return CString(decoded.c_str());
}

// ---------------------------------------------------------------------------------------
// CPropertyList: lines and index

CPropertyList::CPropertyList() = default;

CPropertyList::~CPropertyList() { RemoveAll(); }

// The kind is worked out from the tokens each time and not stored, so it follows a renamed first
// token. The comment test comes first, and neither '#' nor ';' can begin a valid name.
int CPropertyList::KindOf(const CStringArray& tokens)
{
    const CString& first = FirstToken(tokens);
    if (!first.IsEmpty() && (first.GetAt(0) == '#' || first.GetAt(0) == ';'))
        return lineComment;
    if (tokens.GetSize() >= 3 && IsPropertyName(first) && tokens.GetAt(1) == "=")
        return lineEntry;
    return lineOther;
}

// Keeps the rule that m_index maps an entry's name to its position in m_lines; comments and other
// lines are never indexed. The result is the line count, which stays the same when an entry
// replaces one of the same name.
int CPropertyList::AddParsedLine(Line line)
{
    const bool isEntry = KindOf(*line) == lineEntry;
    if (isEntry) {
        auto found = m_index.find(FirstToken(*line).GetString());
        if (found != m_index.end()) {
            // Same name: the new line takes the old one's place, so repeated saves into
            // one list do not grow it.
            m_lines[(size_t)found->second] = std::move(line);
            return GetCount();
        }
    }
    m_lines.push_back(std::move(line));
    // The name is read from the stored line, because line was emptied by the move above.
    if (isEntry)
        m_index[FirstToken(*m_lines.back()).GetString()] = GetCount() - 1;
    return GetCount();
}

int CPropertyList::AddLine(const char* text)
{
    Line line(new CStringArray);
    ParsePropertyLine(*line, text);
    return AddParsedLine(std::move(line));
}

// Stores the path in escaped form, so it has to be read back with GetPath; GetString would return
// the escapes undecoded.
BOOL CPropertyList::SetPath(const char* section, const char* key, const char* path)
{
    return SetString(section, key, EncodePathValue(path));
}

// The lookup behind GetString, GetInt and GetPath. On FALSE value is left untouched.
BOOL CPropertyList::GetValueOf(const char* name, CString& value) const
{
    auto found = m_index.find(name ? name : "");
    if (found == m_index.end())
        return FALSE;
    const CStringArray& tokens = *m_lines[(size_t)found->second];
    if (tokens.GetSize() != 3)
        return FALSE;
    value = tokens.GetAt(2);
    return TRUE;
}

// The default stands in only for a missing entry. A line "a=" has an empty third token, so it
// yields an empty string and not the default.
CString CPropertyList::GetString(const char* section, const char* key, const char* defaultValue) const
{
    CString value;
    if (GetValueOf(JoinName(section, key), value))
        return value;
    return CString(defaultValue);
}

long CPropertyList::GetInt(const char* section, const char* key, long defaultValue) const
{
    CString value;
    if (!GetValueOf(JoinName(section, key), value))
        return defaultValue;
    return ReadNumber(value, defaultValue);
}

CString CPropertyList::GetPath(const char* section, const char* key, const char* defaultPath) const
{
    CString value;
    if (GetValueOf(JoinName(section, key), value))
        return DecodePathValue(value);
    // The default is returned as given, without decoding, so callers pass a plain path.
    return CString(defaultPath);
}

int CPropertyList::GetLineKind(int position) const
{
    if (position < 0 || position >= GetCount())
        return lineOther;
    return KindOf(*m_lines[(size_t)position]);
}

// Lines held as one token, such as comments, have no value and give FALSE, leaving value
// unchanged.
BOOL CPropertyList::GetLineValue(int position, CString& value) const
{
    if (position < 0 || position >= GetCount())
        return FALSE;
    const CStringArray& tokens = *m_lines[(size_t)position];
    if (tokens.GetSize() != 3)
        return FALSE;
    value = tokens.GetAt(2);
    return TRUE;
}

CString CPropertyList::GetLineName(int position) const
{
    if (position < 0 || position >= GetCount())
        return CString();
    return FirstToken(*m_lines[(size_t)position]);
}

CString CPropertyList::GetLineText(int position) const
{
    if (position < 0 || position >= GetCount())
        return CString();
    return CString(JoinTokens(*m_lines[(size_t)position]).c_str());
}

// ---------------------------------------------------------------------------------------
// Removal

void CPropertyList::RemoveLine(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    // The index entry has to go before the line does, since its name is read from that line.
    // Comparing the position spares an index entry that points at another line.
    if (GetLineKind(position) == lineEntry) {
        auto found = m_index.find(FirstToken(*m_lines[(size_t)position]).GetString());
        if (found != m_index.end() && found->second == position)
            m_index.erase(found);
    }
    m_lines.erase(m_lines.begin() + position);
    // Every later line has moved up by one: after removing position 2, an entry indexed at 5 is
    // found at 4.
    for (auto& entry : m_index) {
        if (entry.second > position)
            --entry.second;
    }
}

template <class Predicate>
int CPropertyList::RemoveWhere(Predicate shouldRemove)
{
    // One pass that closes every gap, then one rebuild of the index: the same result as
    // removing the lines one by one, without a quadratic cost on long layouts.
    size_t kept = 0;
    int removed = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (shouldRemove(*m_lines[i])) {
            ++removed;
            continue;
        }
        if (kept != i)
            m_lines[kept] = std::move(m_lines[i]);
        ++kept;
    }
    m_lines.resize(kept);
    if (removed > 0)
        RebuildIndex();
    return removed;
}

void CPropertyList::RebuildIndex()
{
    m_index.clear();
    for (int i = 0; i < GetCount(); ++i) {
        // If two entries share a name, emplace keeps the first position, the same line RemoveEntry
        // would find.
        if (KindOf(*m_lines[(size_t)i]) == lineEntry)
            m_index.emplace(FirstToken(*m_lines[(size_t)i]).GetString(), i);
    }
}

void CPropertyList::RemoveAll()
{
    m_lines.clear();
    m_index.clear();
}

// Compares first tokens instead of using the index, so a comment or other line whose whole text
// equals name is matched as well. Only the first match is removed.
void CPropertyList::RemoveEntry(const char* name)
{
    const CString wanted(name);
    for (int i = 0; i < GetCount(); ++i) {
        if (FirstToken(*m_lines[(size_t)i]) == wanted) {
            RemoveLine(i);
            return;
        }
    }
}

// The match is case-sensitive and covers comments and other lines too. A null or empty prefix
// compares zero characters and so removes every line. TRUE means at least one line went.
BOOL CPropertyList::RemovePrefix(const char* prefix)
{
    const std::string wanted(prefix ? prefix : "");
    return RemoveWhere([&wanted](const CStringArray& tokens) {
               return strncmp(FirstToken(tokens).GetString(), wanted.c_str(), wanted.size()) == 0;
           }) > 0;
}

void CPropertyList::RemoveOtherLines()
{
    // Blank lines count as other lines, so they go as well; comments and entries stay in their
    // order.
    RemoveWhere([](const CStringArray& tokens) { return KindOf(tokens) == lineOther; });
}

// ---------------------------------------------------------------------------------------
// Text forms

BOOL CPropertyList::ReadText(const char* text)
{
    // A line ends at CR LF, LF or a lone CR, whichever comes first, so a text with mixed
    // line ends never glues two lines into one value.
    const char* p = text ? text : "";
    // Lines are added to those already in the list. An empty line in the middle is kept as a line
    // of its own, but a line end at the very end of the text adds none: "a\n\nb\n" gives three
    // lines.
    while (*p != '\0') {
        const char* end = p;
        while (*end != '\0' && *end != '\r' && *end != '\n')
            ++end;
        AddLine(std::string(p, end).c_str());
        if (*end == '\0')
            break;
        p = (end[0] == '\r' && end[1] == '\n') ? end + 2 : end + 1;
    }
    return TRUE;
}

BOOL CPropertyList::ReadFile(const char* path)
{
    FILE* file = fopen(path ? path : "", "rt");
    if (file == nullptr)
        return FALSE;
    // Pieces of one long line are joined again: a line longer than the buffer stays one line.
    char buffer[8192];
    std::string line;
    bool pending = false;
    // fgets returns at most 8191 characters at a time, so a piece without '\n' is either part of a
    // longer line or the end of the file.
    while (fgets(buffer, sizeof buffer, file) != nullptr) {
        const size_t length = strlen(buffer);
        line.append(buffer, length);
        pending = true;
        if (length > 0 && buffer[length - 1] == '\n') {
            line.pop_back();
            AddLine(line.c_str());
            line.clear();
            pending = false;
        }
    }
    // The last line may lack a line end and would otherwise be lost.
    if (pending)
        AddLine(line.c_str());
    // fgets returns null for a read error as well as for the end of the file, and only ferror
    // tells them apart. It must be asked before fclose. Lines read before an error stay in the
    // list.
    const bool failed = ferror(file) != 0;
    fclose(file);
    return failed ? FALSE : TRUE;
}

BOOL CPropertyList::WriteFile(const char* path) const
{
    FILE* file = fopen(path ? path : "", "wt");
    if (file == nullptr)
        return FALSE;
    for (const Line& line : m_lines) {
        const std::string text = JoinTokens(*line);
        fputs(text.c_str(), file);
        fputc('\n', file);
    }
    // A full disk shows only here; the caller must not believe the layout was saved.
    bool failed = ferror(file) != 0;
    if (fclose(file) != 0)
        failed = true;
    return failed ? FALSE : TRUE;
}

// ---------------------------------------------------------------------------------------
// Archive form

void CPropertyList::Serialize(CArchive& ar)
{
    // Both directions use the same header format and version, so a change to either constant
    // affects reading archives already written.
    if (ar.IsStoring())
        WriteArchive(ar, kHeaderFormat, kVersion, m_lines);
    else
        ReadArchive(ar, kHeaderFormat, kVersion, kArchiveName);
}

// ---------------------------------------------------------------------------------------
// Section backup

void CPropertyList::AddRenamedCopies(const CPropertyList& source, const char* from, const char* to,
                                     bool onlyMatching)
{
    // Shared by backup and restore. With onlyMatching, a line is taken when from occurs anywhere
    // in its first token, which for a comment is its whole text.
    const CString fromText(from);
    // By position up to the count at the start: copying a list into itself stays finite.
    const int count = source.GetCount();
    for (int position = 0; position < count; ++position) {
        const CStringArray* line = source.m_lines[(size_t)position].get();
        if (onlyMatching && FirstToken(*line).Find(fromText) < 0)
            continue;
        // The tokens are copied so that the source line keeps its name. This has to be finished
        // before AddParsedLine, which may replace that very line when source is this list.
        Line copy(new CStringArray);
        for (int i = 0; i < line->GetSize(); ++i)
            copy->Add(line->GetAt(i));
        if (copy->GetSize() > 0 && !fromText.IsEmpty()) {
            CString first = copy->GetAt(0);
            // Every occurrence is replaced: with "Bar" as section, "Bar.Width" is backed up as
            // "BackupMySection.Width". The renaming comes before AddParsedLine so that the copy is
            // indexed, and replaces an existing entry, under its new name.
            first.Replace(fromText, to);
            copy->SetAt(0, first);
        }
        AddParsedLine(std::move(copy));
    }
}

void CPropertyList::CopySectionAsBackup(const char* section, const CPropertyList& source)
{
    AddRenamedCopies(source, section, kBackupSection, true);
}

void CPropertyList::RestoreSectionBackup(const char* section, const CPropertyList& backup)
{
    // Without the filter all lines of backup are copied, those lacking the backup name unchanged.
    // Entries overwrite their namesakes here, while comments and other lines are appended on each
    // restore.
    AddRenamedCopies(backup, kBackupSection, section, false);
}
