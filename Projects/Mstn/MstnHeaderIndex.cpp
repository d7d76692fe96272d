#include "MstnHeaderIndex.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ZrMstnObject.h"

namespace
{
// The payload sizes of the elements of the record layout, against which a
// header's claims are checked. A scan of its own gathers them on first use,
// so a model where nothing needs checking (no header names another, no two
// share data) costs no more than it did. The model does not change between
// the two scans: both serve one operation before it writes.
class ElementSizes
{
public:
    explicit ElementSizes(int kind) : m_kind(kind) {}

    // True when the record's ids lead to elements of the record layout, each
    // named once, whose payloads are the pieces its total is cut into.
    bool ClaimsCheckOut(const MstnRecordHeader& record)
    {
        if (!m_gathered)
        {
            CZrMstnObject all(m_kind, CString());
            std::vector<MstnScannedElement> elements;
            all.GatherElements(elements);
            m_searchedWholeModel = all.SearchedWholeModel();
            m_payloadOf.reserve(elements.size());
            for (const MstnScannedElement& element : elements)
                m_payloadOf.emplace(element.id, element.payloadBytes);
            m_gathered = true;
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

    // False when the scan of the sizes did not reach the model's end: a claim
    // may then have been judged on what it could not see.
    bool SearchedWholeModel() const { return !m_gathered || m_searchedWholeModel; }

private:
    int m_kind;
    std::unordered_map<std::uint64_t, std::size_t> m_payloadOf;
    bool m_gathered = false;
    bool m_searchedWholeModel = false;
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
std::vector<MstnFoundHeader> KeepHeaders(std::vector<MstnFoundHeader> found, ElementSizes& sizes)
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

    std::vector<MstnFoundHeader> headers;
    headers.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (role[i] == Role::Header)
            headers.push_back(std::move(found[i]));
    }
    return headers;
}
} // namespace

int MstnHeaderIndex::Gather()
{
    // Until it is complete the index holds nothing to go by, an exception included.
    m_gathered = false;
    m_searchedWholeModel = false;
    m_headers.clear();
    m_positions.clear();
    m_headerIds.clear();
    m_byName.clear();
    m_namers.clear();
    m_loaded.clear();
    // A store of its own, scanning for any name.
    CZrMstnObject all(m_kind, CString());
    std::vector<MstnFoundHeader> found;
    const int status = all.GatherHeaders(found);
    ElementSizes sizes(m_kind);
    m_headers = KeepHeaders(std::move(found), sizes);
    std::size_t dataIds = 0;
    for (const MstnFoundHeader& header : m_headers)
        dataIds += header.record.dataIds.size();
    m_positions.reserve(m_headers.size());
    m_byName.reserve(m_headers.size());
    m_namers.reserve(dataIds);
    bool shared = false;  // a data element that more than one header names
    for (std::size_t i = 0; i < m_headers.size(); ++i)
    {
        const MstnFoundHeader& header = m_headers[i];
        m_positions.emplace_back(header.position, i);
        m_byName[Key(header.record.name.GetString())].push_back(i);
        for (const std::uint64_t dataId : header.record.dataIds)
        {
            std::vector<std::uint32_t>& namers = m_namers[dataId];
            if (namers.empty() || namers.back() != header.position)
                namers.push_back(header.position);
            shared = shared || namers.size() > 1;
        }
    }
    // The scan delivers headers in file order, so they are mostly sorted already.
    if (!std::is_sorted(m_positions.begin(), m_positions.end()))
        std::sort(m_positions.begin(), m_positions.end());
    // Where headers share a data element, whose it is depends on their claims.
    if (shared)
    {
        for (MstnFoundHeader& header : m_headers)
        {
            const bool shares = std::any_of(header.record.dataIds.begin(), header.record.dataIds.end(),
                                            [this](std::uint64_t id) { return m_namers.at(id).size() > 1; });
            header.claimsCheckOut = shares && sizes.ClaimsCheckOut(header.record);
        }
    }
    m_gathered = true;
    m_searchedWholeModel = all.SearchedWholeModel() && sizes.SearchedWholeModel();
    return status;
}

void MstnHeaderIndex::EnsureGathered()
{
    if (!m_gathered)
        Gather();
}

const std::vector<MstnFoundHeader>& MstnHeaderIndex::Headers()
{
    EnsureGathered();
    return m_headers;
}

bool MstnHeaderIndex::SearchedWholeModel()
{
    EnsureGathered();
    return m_searchedWholeModel;
}

const MstnFoundHeader* MstnHeaderIndex::Find(const CString& name, bool matchByName, std::uint64_t skippedId)
{
    EnsureGathered();
    const auto skipped = [skippedId](const MstnFoundHeader& header) {
        return skippedId != 0 && header.id == skippedId;
    };
    if (!matchByName)
    {
        for (const MstnFoundHeader& header : m_headers)
            if (!skipped(header))
                return &header;
        return nullptr;
    }
    // Names are compared exactly, case included.
    const auto named = m_byName.find(Key(name.GetString()));
    if (named == m_byName.end())
        return nullptr;
    for (const std::size_t i : named->second)
        if (!skipped(m_headers[i]))
            return &m_headers[i];
    return nullptr;
}

std::vector<const MstnFoundHeader*> MstnHeaderIndex::FindAll(const CString& name, std::uint64_t skippedId)
{
    EnsureGathered();
    std::vector<const MstnFoundHeader*> headers;
    const auto named = m_byName.find(Key(name.GetString()));
    if (named == m_byName.end())
        return headers;
    for (const std::size_t i : named->second)
    {
        if (skippedId == 0 || m_headers[i].id != skippedId)
            headers.push_back(&m_headers[i]);
    }
    return headers;
}

bool MstnHeaderIndex::IsHeader(std::uint64_t id)
{
    EnsureGathered();
    if (m_headerIds.size() != m_headers.size())
    {
        m_headerIds.clear();
        m_headerIds.reserve(m_headers.size());
        for (const MstnFoundHeader& header : m_headers)
            m_headerIds.push_back(header.id);
        std::sort(m_headerIds.begin(), m_headerIds.end());
    }
    return std::binary_search(m_headerIds.begin(), m_headerIds.end(), id);
}

bool MstnHeaderIndex::NamedByAnother(std::uint64_t dataId, std::uint32_t headerPosition)
{
    EnsureGathered();
    const auto namers = m_namers.find(dataId);
    if (namers == m_namers.end())
        return false;
    return std::any_of(namers->second.begin(), namers->second.end(),
                       [headerPosition](std::uint32_t position) { return position != headerPosition; });
}

bool MstnHeaderIndex::OwnsData(std::uint64_t dataId, std::uint32_t dataPosition, std::uint32_t headerPosition)
{
    EnsureGathered();
    if (!NamedByAnother(dataId, headerPosition))
        return true;
    // Of the headers that name it, the one whose claims check out, when that
    // is one alone: a damaged header's claims do not, wherever it stands.
    std::uint32_t checkedOut = 0;
    int checkingOut = 0;
    for (const std::uint32_t position : m_namers.at(dataId))
    {
        const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), PositionOf{position, 0});
        if (at != m_positions.end() && at->first == position && m_headers[at->second].claimsCheckOut)
        {
            checkedOut = position;
            ++checkingOut;
        }
    }
    if (checkingOut == 1)
        return checkedOut == headerPosition;
    // Else the first header behind it: a record's data elements are written
    // just before its header.
    const PositionOf data{dataPosition, std::numeric_limits<std::size_t>::max()};
    const auto next = std::upper_bound(m_positions.begin(), m_positions.end(), data);
    return next != m_positions.end() && next->first == headerPosition;
}

bool MstnHeaderIndex::NameRepeats(const MstnFoundHeader& header)
{
    EnsureGathered();
    const auto named = m_byName.find(Key(header.record.name.GetString()));
    return named != m_byName.end() && named->second.size() > 1;
}

const MstnHeaderIndex::Loaded* MstnHeaderIndex::LoadedOf(std::uint32_t headerPosition) const
{
    const auto kept = m_loaded.find(headerPosition);
    return kept == m_loaded.end() ? nullptr : &kept->second;
}

void MstnHeaderIndex::KeepLoaded(std::uint32_t headerPosition, Loaded loaded)
{
    m_loaded[headerPosition] = std::move(loaded);
}
