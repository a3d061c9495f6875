// Growable arrays, doubly linked lists and hash maps of the program.
// CArray::SetSize fills grown elements of plain (trivially copyable) records with zero
// bytes and default-constructs class elements. Any bad index or position throws
// CInvalidArgException; nothing reads or writes outside the elements.
#pragma once
#include <windows.h>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>
#include "Exceptions.h"
#include "Object.h"
#include "String.h"

// Opaque iteration position of lists and maps; nullptr ends an iteration.
typedef struct __POSITION* POSITION;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
    static_assert(!std::is_same<TYPE, bool>::value, "CArray<bool> is not supported");

public:
    CArray() = default;
    // Copying is explicit (Copy); moving keeps records that hold arrays storable in arrays.
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    CArray(CArray&&) = default;
    CArray& operator=(CArray&&) = default;

    // Number of elements.
    INT_PTR GetSize() const { return (INT_PTR)m_items.size(); }
    // Number of elements.
    INT_PTR GetCount() const { return GetSize(); }
    // Last valid index (-1 when empty).
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // TRUE when empty.
    BOOL IsEmpty() const { return m_items.empty(); }

    // Sets the number of elements; new plain elements are zero bytes, new class elements
    // default-constructed. growBy is a capacity hint. Throws CInvalidArgException if size < 0.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        if (newSize < 0)
            AfxThrowInvalidArgException();
        if (growBy > 0 && (size_t)newSize > m_items.capacity())
            m_items.reserve((size_t)newSize + (size_t)growBy);
        const size_t oldSize = m_items.size();
        m_items.resize((size_t)newSize);
        ZeroFill(oldSize, (size_t)newSize);
    }
    // Frees spare capacity.
    void FreeExtra() { m_items.shrink_to_fit(); }
    // Removes every element.
    void RemoveAll() { m_items.clear(); }

    // Element at index; throws CInvalidArgException when out of range.
    const TYPE& GetAt(INT_PTR index) const { return m_items[Checked(index)]; }
    // Replaces the element at index; throws CInvalidArgException when out of range.
    void SetAt(INT_PTR index, ARG_TYPE element) { m_items[Checked(index)] = element; }
    // Reference to the element at index; throws CInvalidArgException when out of range.
    TYPE& ElementAt(INT_PTR index) { return m_items[Checked(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return m_items[Checked(index)]; }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    // The elements in one block (nullptr when empty); valid until the size changes.
    TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    // Sets the element at index, growing the array as needed; throws CInvalidArgException if index < 0.
    void SetAtGrow(INT_PTR index, ARG_TYPE element)
    {
        if (index < 0)
            AfxThrowInvalidArgException();
        if (index >= GetSize()) {
            TYPE copy(element);  // element may live inside the array
            SetSize(index + 1);
            m_items[(size_t)index] = std::move(copy);
            return;
        }
        m_items[(size_t)index] = element;
    }
    // Appends an element; returns its index.
    INT_PTR Add(ARG_TYPE element)
    {
        m_items.push_back(TYPE(element));
        return GetSize() - 1;
    }
    // Appends copies of all elements of source; returns the index of the first one added.
    INT_PTR Append(const CArray& source)
    {
        const INT_PTR first = GetSize();
        if (&source == this) {
            std::vector<TYPE> copy(m_items);
            m_items.insert(m_items.end(), copy.begin(), copy.end());
        } else
            m_items.insert(m_items.end(), source.m_items.begin(), source.m_items.end());
        return first;
    }
    // Makes this array a copy of source.
    void Copy(const CArray& source)
    {
        if (&source != this)
            m_items = source.m_items;
    }
    // Inserts count copies of element before index (an index past the end grows the array
    // first); throws CInvalidArgException if index < 0 or count < 0.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        if (index < 0 || count < 0)
            AfxThrowInvalidArgException();
        TYPE copy(element);  // element may live inside the array
        if (index > GetSize())
            SetSize(index);
        m_items.insert(m_items.begin() + index, (size_t)count, copy);
    }
    // Inserts all elements of source before index; throws CInvalidArgException on a bad index or null source.
    void InsertAt(INT_PTR startIndex, const CArray* source)
    {
        if (source == nullptr || startIndex < 0)
            AfxThrowInvalidArgException();
        std::vector<TYPE> copy(source->m_items);
        if (startIndex > GetSize())
            SetSize(startIndex);
        m_items.insert(m_items.begin() + startIndex, copy.begin(), copy.end());
    }
    // Removes count elements from index; throws CInvalidArgException when the range is not inside the array.
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (index < 0 || count < 0 || count > GetSize() - index)
            AfxThrowInvalidArgException();
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

private:
    size_t Checked(INT_PTR index) const
    {
        if (index < 0 || index >= GetSize())
            AfxThrowInvalidArgException();
        return (size_t)index;
    }
    void ZeroFill(size_t from, size_t to)
    {
        if constexpr (std::is_trivially_copyable<TYPE>::value) {
            // Plain records are stored and copied whole: padding bytes must be zero too.
            if (to > from)
                std::memset(static_cast<void*>(m_items.data() + from), 0, (to - from) * sizeof(TYPE));
        }
    }

    std::vector<TYPE> m_items;
};

class CByteArray : public CArray<BYTE, BYTE>
{};
class CWordArray : public CArray<WORD, WORD>
{};
class CDWordArray : public CArray<DWORD, DWORD>
{};
class CUIntArray : public CArray<UINT, UINT>
{};
class CPtrArray : public CArray<void*, void*>
{};
class CObArray : public CArray<CObject*, CObject*>
{};
class CStringArray : public CArray<CString, const CString&>
{};

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    // blockSize is accepted for familiarity; nodes are allocated one by one.
    explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    // Moving takes the nodes over and leaves the source empty.
    CList(CList&& other) noexcept : CObject(other) { Swap(other); }
    CList& operator=(CList&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            Swap(other);
        }
        return *this;
    }
    ~CList() { RemoveAll(); }

    // Number of elements.
    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    // TRUE when empty.
    BOOL IsEmpty() const { return m_count == 0; }

    // First element; throws CInvalidArgException when empty.
    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    // Last element; throws CInvalidArgException when empty.
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

    // Adds an element at the front; returns its position.
    POSITION AddHead(ARG_TYPE element) { return InsertNode(nullptr, m_head, element); }
    // Adds an element at the end; returns its position.
    POSITION AddTail(ARG_TYPE element) { return InsertNode(m_tail, nullptr, element); }
    // Appends copies of every element of other.
    void AddTail(const CList* other)
    {
        if (other == nullptr)
            AfxThrowInvalidArgException();
        INT_PTR n = other->m_count;  // other may be this list
        for (Node* node = other->m_head; n > 0; node = node->next, --n)
            AddTail(node->data);
    }
    // Removes and returns the first element; throws CInvalidArgException when empty.
    TYPE RemoveHead()
    {
        Node* node = NonEmpty(m_head);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }
    // Removes and returns the last element; throws CInvalidArgException when empty.
    TYPE RemoveTail()
    {
        Node* node = NonEmpty(m_tail);
        TYPE value(std::move(node->data));
        Unlink(node);
        return value;
    }
    // Removes every element.
    void RemoveAll()
    {
        while (m_head != nullptr)
            Unlink(m_head);
    }

    // Position of the first element (nullptr when empty).
    POSITION GetHeadPosition() const { return ToPos(m_head); }
    // Position of the last element (nullptr when empty).
    POSITION GetTailPosition() const { return ToPos(m_tail); }
    // Element at pos, moving pos to the next one (nullptr after the last); throws on a null pos.
    TYPE& GetNext(POSITION& pos)
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->next);
        return node->data;
    }
    const TYPE& GetNext(POSITION& pos) const
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->next);
        return node->data;
    }
    // Element at pos, moving pos to the previous one (nullptr before the first); throws on a null pos.
    TYPE& GetPrev(POSITION& pos)
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->prev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& pos) const
    {
        Node* node = FromPos(pos);
        pos = ToPos(node->prev);
        return node->data;
    }
    // Element at pos; throws CInvalidArgException on a null pos.
    TYPE& GetAt(POSITION pos) { return FromPos(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return FromPos(pos)->data; }
    // Replaces the element at pos; throws CInvalidArgException on a null pos.
    void SetAt(POSITION pos, ARG_TYPE element) { FromPos(pos)->data = element; }
    // Removes the element at pos (pos becomes invalid); throws CInvalidArgException on a null pos.
    void RemoveAt(POSITION pos) { Unlink(FromPos(pos)); }
    // Inserts before pos (nullptr: at the front); returns the new position.
    POSITION InsertBefore(POSITION pos, ARG_TYPE element)
    {
        if (pos == nullptr)
            return AddHead(element);
        Node* at = FromPos(pos);
        return InsertNode(at->prev, at, element);
    }
    // Inserts after pos (nullptr: at the end); returns the new position.
    POSITION InsertAfter(POSITION pos, ARG_TYPE element)
    {
        if (pos == nullptr)
            return AddTail(element);
        Node* at = FromPos(pos);
        return InsertNode(at, at->next, element);
    }
    // Position of the first element equal to value after startAfter (nullptr: from the head); nullptr if
    // none.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter == nullptr ? m_head : FromPos(startAfter)->next;
        for (; node != nullptr; node = node->next)
            if (node->data == value)
                return ToPos(node);
        return nullptr;
    }
    // Position of the element with that zero-based index; nullptr when out of range.
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return ToPos(node);
    }

private:
    void Swap(CList& other) noexcept
    {
        std::swap(m_head, other.m_head);
        std::swap(m_tail, other.m_tail);
        std::swap(m_count, other.m_count);
    }
    static POSITION ToPos(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPos(POSITION pos)
    {
        if (pos == nullptr)
            AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* node)
    {
        if (node == nullptr)
            AfxThrowInvalidArgException();
        return node;
    }
    POSITION InsertNode(Node* prev, Node* next, ARG_TYPE element)
    {
        Node* node = new Node{next, prev, TYPE(element)};
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        ++m_count;
        return ToPos(node);
    }
    void Unlink(Node* node)
    {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        --m_count;
        delete node;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

class CObList : public CList<CObject*, CObject*>
{
public:
    explicit CObList(INT_PTR blockSize = 10) : CList(blockSize) {}
    CObList(CObList&&) = default;
    CObList& operator=(CObList&&) = default;
};
class CPtrList : public CList<void*, void*>
{
public:
    explicit CPtrList(INT_PTR blockSize = 10) : CList(blockSize) {}
    CPtrList(CPtrList&&) = default;
    CPtrList& operator=(CPtrList&&) = default;
};
class CStringList : public CList<CString, const CString&>
{
public:
    explicit CStringList(INT_PTR blockSize = 10) : CList(blockSize) {}
    CStringList(CStringList&&) = default;
    CStringList& operator=(CStringList&&) = default;
};

// Hash values of map keys; overload for other key types.
inline UINT HashKey(const char* key)
{
    UINT hash = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); p && *p; ++p)
        hash = (hash << 5) + hash + *p;
    return hash;
}
inline UINT HashKey(const CString& key) { return HashKey(key.GetString()); }
template <class KEY>
inline UINT HashKey(KEY key)
{
    if constexpr (std::is_pointer<KEY>::value)
        return (UINT)(reinterpret_cast<UINT_PTR>(key) >> 4);
    else
        return (UINT)((UINT_PTR)key * 2654435761u);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
    struct Assoc {
        Assoc* next;
        UINT bucket;
        KEY key;
        VALUE value;
    };

public:
    // blockSize is accepted for familiarity.
    explicit CMap(INT_PTR blockSize = 10) : m_buckets(17, nullptr) { (void)blockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    // Moving takes the entries over and leaves the source empty.
    CMap(CMap&& other) : CObject(other), m_buckets(17, nullptr)
    {
        m_buckets.swap(other.m_buckets);
        std::swap(m_count, other.m_count);
    }
    CMap& operator=(CMap&& other)
    {
        if (this != &other) {
            RemoveAll();
            m_buckets.swap(other.m_buckets);
            std::swap(m_count, other.m_count);
        }
        return *this;
    }
    ~CMap() { RemoveAll(); }

    // Number of entries.
    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    // TRUE when empty.
    BOOL IsEmpty() const { return m_count == 0; }

    // Copies the value of key into value; FALSE (value untouched) when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        const Assoc* assoc = FindAssoc(key);
        if (assoc == nullptr)
            return FALSE;
        value = assoc->value;
        return TRUE;
    }
    // Sets the value of key, adding the key when absent.
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    // Reference to the value of key, adding the key with a default value when absent.
    VALUE& operator[](ARG_KEY key)
    {
        Assoc* assoc = FindAssoc(key);
        if (assoc != nullptr)
            return assoc->value;
        if (m_count + 1 > (INT_PTR)m_buckets.size() * 2)
            Rehash(m_buckets.size() * 4 + 1);
        const UINT bucket = BucketOf(key);
        assoc = new Assoc{m_buckets[bucket], bucket, KEY(key), VALUE()};
        m_buckets[bucket] = assoc;
        ++m_count;
        return assoc->value;
    }
    // Removes key; FALSE when it was absent.
    BOOL RemoveKey(ARG_KEY key)
    {
        Assoc** link = &m_buckets[BucketOf(key)];
        for (; *link != nullptr; link = &(*link)->next) {
            if ((*link)->key == key) {
                Assoc* gone = *link;
                *link = gone->next;
                delete gone;
                --m_count;
                return TRUE;
            }
        }
        return FALSE;
    }
    // Removes every entry.
    void RemoveAll()
    {
        for (Assoc*& head : m_buckets)
            while (head != nullptr) {
                Assoc* gone = head;
                head = gone->next;
                delete gone;
            }
        m_count = 0;
    }
    // Position of the first entry in iteration order (nullptr when empty).
    POSITION GetStartPosition() const { return ToPos(FirstFrom(0)); }
    // Copies the entry at pos into key and value and moves pos to the next entry
    // (nullptr after the last); throws CInvalidArgException on a null pos.
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        if (pos == nullptr)
            AfxThrowInvalidArgException();
        const Assoc* assoc = reinterpret_cast<const Assoc*>(pos);
        key = assoc->key;
        value = assoc->value;
        const Assoc* next = assoc->next ? assoc->next : FirstFrom(assoc->bucket + 1);
        pos = ToPos(next);
    }

private:
    static POSITION ToPos(const Assoc* assoc)
    {
        return reinterpret_cast<POSITION>(const_cast<Assoc*>(assoc));
    }
    UINT BucketOf(ARG_KEY key) const { return HashKey(key) % (UINT)m_buckets.size(); }
    Assoc* FindAssoc(ARG_KEY key) const
    {
        for (Assoc* assoc = m_buckets[BucketOf(key)]; assoc != nullptr; assoc = assoc->next)
            if (assoc->key == key)
                return assoc;
        return nullptr;
    }
    const Assoc* FirstFrom(size_t bucket) const
    {
        for (; bucket < m_buckets.size(); ++bucket)
            if (m_buckets[bucket] != nullptr)
                return m_buckets[bucket];
        return nullptr;
    }
    void Rehash(size_t bucketCount)
    {
        std::vector<Assoc*> buckets(bucketCount, nullptr);
        for (Assoc* head : m_buckets)
            while (head != nullptr) {
                Assoc* moved = head;
                head = moved->next;
                moved->bucket = HashKey(static_cast<ARG_KEY>(moved->key)) % (UINT)bucketCount;
                moved->next = buckets[moved->bucket];
                buckets[moved->bucket] = moved;
            }
        m_buckets.swap(buckets);
    }

    std::vector<Assoc*> m_buckets;
    INT_PTR m_count = 0;
};

class CMapStringToPtr : public CMap<CString, const char*, void*, void*>
{};
class CMapStringToString : public CMap<CString, const char*, CString, const char*>
{};
class CMapStringToOb : public CMap<CString, const char*, CObject*, CObject*>
{};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{};
