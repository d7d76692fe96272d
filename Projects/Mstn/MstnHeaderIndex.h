// The headers of one kind in the active model, gathered by one scan: their
// positions, ids and parsed contents in scan order, and which data ids each
// names. A header is an element that reads whole as one and that is not
// another header's data: a data element that happens to begin like a header
// is data, and a header a damaged header names stays a header (the rule is
// stated where roles are decided, MstnHeaderIndex.cpp). Loading many records
// from one index reads every header once instead of scanning the model again
// for each record. An index describes the model as it was when gathered:
// whoever changes the records gathers it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <afx.h>

#include "MstnRecordElement.h"

// An element of the record layout as the scan met it.
struct MstnScannedElement
{
    std::uint64_t id = 0;
    std::size_t payloadBytes = 0;
};

struct MstnFoundHeader
{
    std::uint32_t position = 0;
    std::uint64_t id = 0;
    MstnRecordHeader record;
    // Whether its claims check out (MstnHeaderIndex.cpp), worked out only for
    // a header that names an element another header names too.
    bool claimsCheckOut = false;
};

class MstnHeaderIndex
{
public:
    explicit MstnHeaderIndex(int kind) : m_kind(kind) {}

    // Scans the model (again): the last scan status.
    int Gather();
    // The headers in scan order; gathered on first use.
    const std::vector<MstnFoundHeader>& Headers();
    // False when a scan, or the read of a position it delivered, failed while
    // gathering: the model may hold headers the index does not.
    bool SearchedWholeModel();

    // The first header in scan order of exactly that name (any name when
    // matchByName is false) other than the one with skippedId (0: none); null when none.
    const MstnFoundHeader* Find(const CString& name, bool matchByName, std::uint64_t skippedId);
    // Every header of exactly that name other than the one with skippedId, in scan order.
    std::vector<const MstnFoundHeader*> FindAll(const CString& name, std::uint64_t skippedId);
    // True when the element of that id is one of the headers.
    bool IsHeader(std::uint64_t id);
    // True when a header other than the one at that position names the data id.
    bool NamedByAnother(std::uint64_t dataId, std::uint32_t headerPosition);
    // True when the data element of that id and position is the header's at
    // headerPosition: no other header names it, or of the headers that do, the
    // header's claims alone check out, or, when that does not tell, the header
    // is the first behind the element (a record's data is written just before
    // its header).
    bool OwnsData(std::uint64_t dataId, std::uint32_t dataPosition, std::uint32_t headerPosition);
    // True when more than one header carries the header's name: a listing
    // then loads that header once for each of them.
    bool NameRepeats(const MstnFoundHeader& header);

    // What loading a header gave (the data it read, or refused), kept for a
    // header whose name repeats so that its elements are read once.
    struct Loaded
    {
        bool refused = false;
        std::vector<std::uint8_t> bytes;
    };
    const Loaded* LoadedOf(std::uint32_t headerPosition) const;
    void KeepLoaded(std::uint32_t headerPosition, Loaded loaded);

private:
    using Key = std::basic_string<TCHAR>;
    void EnsureGathered();

    int m_kind;
    bool m_gathered = false;
    bool m_searchedWholeModel = false;
    std::vector<MstnFoundHeader> m_headers;
    using PositionOf = std::pair<std::uint32_t, std::size_t>;     // a header's position and index
    std::vector<PositionOf> m_positions;                            // sorted
    std::vector<std::uint64_t> m_headerIds;                         // sorted, made on first use
    std::unordered_map<Key, std::vector<std::size_t>> m_byName;     // header indexes, scan order
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_namers;  // data id: header positions
    std::unordered_map<std::uint32_t, Loaded> m_loaded;
};
