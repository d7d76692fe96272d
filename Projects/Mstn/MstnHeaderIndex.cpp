#include "MstnHeaderIndex.h"

#include <algorithm>
#include <utility>

namespace
{
// The payload sizes of the elements of the record layout, against which a
// header's claims are checked; looked up by id from the first check on, so a
// model where nothing needs checking (no header names another, no two share
// data) costs no more than the scan.
class ElementSizes
{
public:
    explicit ElementSizes(const std::vector<MstnScannedElement>& elements) : m_elements(elements) {}

    // True when the record's ids lead to elements of the record layout, each
    // named once, whose payloads are the pieces its total is cut into.
    bool ClaimsCheckOut(const MstnRecordHeader& record)
    {
        if (m_payloadOf.empty() && !m_elements.empty())
        {
            m_payloadOf.reserve(m_elements.size());
            for (const MstnScannedElement& element : m_elements)
                m_payloadOf.emplace(element.id, element.payloadBytes);
        }
        std::vector<std::uint64_t> ids = record.dataIds;
        std::sort(ids.begin(), ids.end());
        if (std::adjacent_find(ids.begin(), ids.end()) != ids.end())
            return false;
        std::vector<std::size_t> pieces;
        pieces.reserve(record.dataIds.size());
        for (const std::uint64_t id : record.dataIds)
        {
            const auto at = m_payloadOf.find(id);
            if (at == m_payloadOf.end())
                return false;
            pieces.push_back(at->second);
        }
        return MstnRecord::IsPieceLayout(record.totalLength, pieces);
    }

private:
    const std::vector<MstnScannedElement>& m_elements;
    std::unordered_map<std::uint64_t, std::size_t> m_payloadOf;
};

// Of the elements that read whole as headers, the ones that are headers.
//
// Bytes alone cannot tell: a data element begins with whatever bytes of the
// stream fall at its piece boundary, and may read whole as a header. Naming
// alone cannot tell either: a damaged header may name, beside its own data,
// another record's header. What tells is whether an element's claims as a
// header check out: its ids lead to elements of the record layout, each named
// once, whose payloads are the pieces its total is cut into (IsPieceLayout).
// The header of every record the store wrote checks out; the bytes of a data
// element that happen to read as a header almost never name elements whose
// sizes add up to what those bytes announce, and a damaged header's claims
// almost never do either. So:
// - an element whose claims check out is a header unless an element whose
//   claims check out too names it: a damaged header cannot make an intact
//   record's header its data;
// - every other element is data when a header names it (a data element
//   named by its own record's header, whatever it begins with, and even in
//   the rare case that its bytes check out as a header's), and a header when
//   nothing names it or all that name it turned out data.
// Elements that only name each other in a ring, with no header to start
// from, are neither. File order plays no part: a rewritten header comes last,
// after the headers it may name.
struct Roles
{
    std::vector<MstnFoundHeader> headers;
    // The others whose claims check out: headers in their own right that a
    // header whose claims check out too names.
    std::vector<std::uint64_t> inOwnRight;
};

Roles KeepHeaders(std::vector<MstnFoundHeader> found, ElementSizes& sizes)
{
    const std::size_t count = found.size();
    std::unordered_map<std::uint64_t, std::size_t> byId;
    byId.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        byId.emplace(found[i].id, i);
    // named[i]: the elements found that i names as data, each once.
    std::vector<std::vector<std::size_t>> named(count);
    std::vector<std::size_t> namers(count, 0);
    bool anyNamed = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        for (const std::uint64_t id : found[i].record.dataIds)
        {
            const auto at = byId.find(id);
            if (at != byId.end())
                named[i].push_back(at->second);
        }
        std::sort(named[i].begin(), named[i].end());
        named[i].erase(std::unique(named[i].begin(), named[i].end()), named[i].end());
        for (const std::size_t j : named[i])
            ++namers[j];
        anyNamed = anyNamed || !named[i].empty();
    }

    // Only an element that something names needs its claims checked, and
    // each is checked once; namedBy[i]: the elements that name i.
    std::vector<std::vector<std::size_t>> namedBy;
    enum class Claims { Unchecked, CheckOut, DoNot };
    std::vector<Claims> claims;
    if (anyNamed)
    {
        namedBy.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            for (const std::size_t j : named[i])
                namedBy[j].push_back(i);
        claims.assign(count, Claims::Unchecked);
    }
    const auto checksOut = [&](std::size_t i) {
        if (claims[i] == Claims::Unchecked)
            claims[i] = sizes.ClaimsCheckOut(found[i].record) ? Claims::CheckOut : Claims::DoNot;
        return claims[i] == Claims::CheckOut;
    };

    enum class Role { Open, Header, Data };
    std::vector<Role> role(count, Role::Open);
    std::vector<std::size_t> decided;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (namers[i] == 0 ||
            (checksOut(i) && std::none_of(namedBy[i].begin(), namedBy[i].end(), checksOut)))
        {
            role[i] = Role::Header;
            decided.push_back(i);
        }
    }
    while (!decided.empty())
    {
        const std::size_t i = decided.back();
        decided.pop_back();
        for (const std::size_t j : named[i])
        {
            if (role[j] != Role::Open)
                continue;
            if (role[i] == Role::Header)
            {
                role[j] = Role::Data;
                decided.push_back(j);
            }
            else if (--namers[j] == 0)
            {
                role[j] = Role::Header;
                decided.push_back(j);
            }
        }
    }

    Roles roles;
    roles.headers.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (role[i] == Role::Header)
            roles.headers.push_back(std::move(found[i]));
        else if (anyNamed && claims[i] == Claims::CheckOut)
            roles.inOwnRight.push_back(found[i].id);
    }
    std::sort(roles.inOwnRight.begin(), roles.inOwnRight.end());
    return roles;
}
} // namespace

void MstnHeaderIndex::Reset()
{
    m_gathered = false;
    m_searchedWholeModel = false;
    m_scanStatus = 0;
    m_headers.clear();
    m_byName.clear();
    m_byId.clear();
    m_namings.clear();
    m_dataInOwnRight.clear();
    m_byPosition.clear();
    m_byPositionMade = false;
}

void MstnHeaderIndex::Build(MstnModelScan scan)
{
    // Until it is complete the index holds nothing to go by, an exception included.
    Reset();
    ElementSizes sizes(scan.elements);
    Roles roles = KeepHeaders(std::move(scan.candidates), sizes);
    m_dataInOwnRight = std::move(roles.inOwnRight);
    std::size_t dataIds = 0;
    for (const MstnFoundHeader& header : roles.headers)
        dataIds += header.record.dataIds.size();
    m_byName.reserve(roles.headers.size());
    m_byId.reserve(roles.headers.size());
    m_namings.reserve(dataIds);
    for (MstnFoundHeader& header : roles.headers)
    {
        m_headers.push_back(std::move(header));
        m_byId.emplace_back(m_headers.back().id, m_headers.size() - 1);
        Index(m_headers.size() - 1);
    }
    // Ids mostly grow in file order, so they are mostly sorted already.
    if (!std::is_sorted(m_byId.begin(), m_byId.end()))
        std::sort(m_byId.begin(), m_byId.end());
    // Where headers share a data element, whose it is depends on their claims.
    for (MstnFoundHeader& header : m_headers)
    {
        const auto shared = [this](std::uint64_t id) { return m_namings.at(id).namers > 1; };
        if (!std::any_of(header.record.dataIds.begin(), header.record.dataIds.end(), shared))
            continue;
        header.claimsCheckOut = sizes.ClaimsCheckOut(header.record);
        if (!header.claimsCheckOut)
            continue;
        std::vector<std::uint64_t> ids = header.record.dataIds;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (const std::uint64_t id : ids)
            ++m_namings.at(id).checkingOut;
    }
    m_scanStatus = scan.status;
    m_searchedWholeModel = scan.whole;
    m_gathered = true;
}

void MstnHeaderIndex::Index(std::size_t i)
{
    MstnFoundHeader& header = m_headers[i];
    std::vector<std::size_t>& named = m_byName[Key(header.record.name.GetString())];
    header.firstOfName = named.empty();
    named.push_back(i);
    for (const std::uint64_t dataId : header.record.dataIds)
    {
        Naming& naming = m_namings[dataId];
        // The headers come in index order: a header naming an id twice is its namer once.
        if (naming.lastNamer != i)
        {
            naming.lastNamer = i;
            ++naming.namers;
            ++naming.live;
        }
    }
    if (m_byPositionMade)
        m_byPosition.emplace(header.position, i);
}

const MstnFoundHeader* MstnHeaderIndex::Live(std::size_t i) const
{
    return m_headers[i].deleted ? nullptr : &m_headers[i];
}

const std::size_t* MstnHeaderIndex::IndexOf(std::uint64_t id) const
{
    const auto at = std::lower_bound(m_byId.begin(), m_byId.end(), std::make_pair(id, std::size_t{0}));
    return at != m_byId.end() && at->first == id ? &at->second : nullptr;
}

void MstnHeaderIndex::AddNames(CStringArray& names, bool eachOnce) const
{
    for (const MstnFoundHeader& header : m_headers)
    {
        if (header.deleted)
            continue;
        // A name whose first header is live is listed there; else at its first live one.
        if (eachOnce && !header.firstOfName && Find(header.record.name, true, 0) != &header)
            continue;
        names.Add(header.record.name);
    }
}

const MstnFoundHeader* MstnHeaderIndex::Find(const CString& name, bool matchByName, std::uint64_t skippedId) const
{
    const auto wanted = [skippedId](const MstnFoundHeader& header) {
        return !header.deleted && (skippedId == 0 || header.id != skippedId);
    };
    if (!matchByName)
    {
        for (const MstnFoundHeader& header : m_headers)
            if (wanted(header))
                return &header;
        return nullptr;
    }
    // Names are compared exactly, case included.
    const auto named = m_byName.find(Key(name.GetString()));
    if (named == m_byName.end())
        return nullptr;
    for (const std::size_t i : named->second)
        if (wanted(m_headers[i]))
            return &m_headers[i];
    return nullptr;
}

std::vector<const MstnFoundHeader*> MstnHeaderIndex::FindAll(const CString& name, std::uint64_t skippedId) const
{
    std::vector<const MstnFoundHeader*> headers;
    const auto named = m_byName.find(Key(name.GetString()));
    if (named == m_byName.end())
        return headers;
    for (const std::size_t i : named->second)
    {
        const MstnFoundHeader* header = Live(i);
        if (header && (skippedId == 0 || header->id != skippedId))
            headers.push_back(header);
    }
    return headers;
}

bool MstnHeaderIndex::IsHeader(std::uint64_t id) const
{
    const std::size_t* at = IndexOf(id);
    return at && Live(*at);
}

bool MstnHeaderIndex::IsHeaderInOwnRight(std::uint64_t id) const
{
    return IsHeader(id) || std::binary_search(m_dataInOwnRight.begin(), m_dataInOwnRight.end(), id);
}

bool MstnHeaderIndex::NamedByOthersToo(std::uint64_t dataId) const
{
    const auto naming = m_namings.find(dataId);
    return naming != m_namings.end() && naming->second.live > 1;
}

const std::map<std::uint32_t, std::size_t>& MstnHeaderIndex::ByPosition() const
{
    if (!m_byPositionMade)
    {
        for (std::size_t i = 0; i < m_headers.size(); ++i)
            if (!m_headers[i].deleted)
                m_byPosition.emplace_hint(m_byPosition.end(), m_headers[i].position, i);
        m_byPositionMade = true;
    }
    return m_byPosition;
}

bool MstnHeaderIndex::OwnsData(std::uint64_t dataId, std::uint32_t dataPosition, const MstnFoundHeader& header) const
{
    if (!NamedByOthersToo(dataId))
        return true;
    // Of the headers that name it, the one whose claims check out, when that
    // is one alone: a damaged header's claims do not, wherever it stands.
    if (m_namings.at(dataId).checkingOut == 1)
        return header.claimsCheckOut;
    // Else the first header behind it: a record's data elements are written
    // just before its header.
    const auto next = ByPosition().upper_bound(dataPosition);
    return next != ByPosition().end() && &m_headers[next->second] == &header;
}

void MstnHeaderIndex::Enter(std::uint64_t headerId, std::uint32_t position, MstnRecordHeader record)
{
    MstnFoundHeader header;
    header.position = position;
    header.id = headerId;
    header.record = std::move(record);
    // The store wrote it: its claims check out.
    header.claimsCheckOut = true;
    m_headers.push_back(std::move(header));
    const std::size_t i = m_headers.size() - 1;
    // Ids mostly grow: a new one mostly goes last.
    const auto place = std::lower_bound(m_byId.begin(), m_byId.end(), std::make_pair(headerId, i));
    m_byId.insert(place, {headerId, i});
    Index(i);
    for (const std::uint64_t dataId : m_headers[i].record.dataIds)
        ++m_namings.at(dataId).checkingOut;
}

void MstnHeaderIndex::Forget(const MstnFoundHeader& header)
{
    // Allocates nothing: it follows the delete of a header, which must not be
    // interrupted before the index knows.
    const std::size_t* at = IndexOf(header.id);
    if (!at || &m_headers[*at] != &header || header.deleted)
        return;
    const std::size_t i = *at;
    MstnFoundHeader& forgotten = m_headers[i];
    forgotten.deleted = true;
    for (const std::uint64_t id : forgotten.record.dataIds)
    {
        Naming& naming = m_namings.at(id);
        // An id the header names twice loses its namer once.
        if (naming.forgottenBy == i)
            continue;
        naming.forgottenBy = i;
        --naming.live;
        if (forgotten.claimsCheckOut && naming.checkingOut > 0)
            --naming.checkingOut;
    }
    if (m_byPositionMade)
        m_byPosition.erase(forgotten.position);
}
