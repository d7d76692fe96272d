// The headers of one kind in the active model, built from one scan: their
// positions, ids and parsed contents in scan order, and which data ids each
// names. A header is an element that reads whole as one and that is not
// another header's data: a data element that happens to begin like a header
// is data, and a header a damaged header names stays a header (the rule is
// stated where roles are decided, MstnHeaderIndex.cpp).
//
// One index serves every record an operation reads, deletes or writes: the
// listing loads every name from it, and the records a listing's upgrade
// saves or CleanSims deletes are entered into it or forgotten by it as they
// change, so that no record costs a search of the model of its own. A
// record store fills it (CZrMstnObject::GatherIndex) and keeps it up to date
// through the records it changes; anything else that changes the model
// gathers it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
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
    // Deleted since the index was built.
    bool deleted = false;
    // The first header of its name the index met.
    bool firstOfName = false;
};

// What one scan of the model met: every element of the record layout, and
// of them the ones that read whole as headers of the kind.
struct MstnModelScan
{
    int status = 0;                           // the last scan status
    bool whole = false;                       // reached the model's end and read every position
    std::vector<MstnFoundHeader> candidates;  // scan order
    std::vector<MstnScannedElement> elements; // scan order, the candidates among them
};

class MstnHeaderIndex
{
public:
    explicit MstnHeaderIndex(int kind) : m_kind(kind) {}

    int Kind() const { return m_kind; }
    bool Gathered() const { return m_gathered; }
    // Decides which of the candidates are headers, and which data each names.
    void Build(MstnModelScan scan);
    // Forgets everything: the next use gathers the model again.
    void Reset();
    // The last scan status of the build.
    int ScanStatus() const { return m_scanStatus; }
    // False when the scan did not reach the model's end or could not read a
    // position it delivered: the model may hold headers the index does not.
    // False before a build.
    bool SearchedWholeModel() const { return m_gathered && m_searchedWholeModel; }

    // Appends the names of the headers, in scan order; with eachOnce, each
    // name at its first header.
    void AddNames(CStringArray& names, bool eachOnce) const;
    // The first header in scan order of exactly that name (any name when
    // matchByName is false) other than the one with skippedId (0: none); null when none.
    const MstnFoundHeader* Find(const CString& name, bool matchByName, std::uint64_t skippedId) const;
    // Every header of exactly that name other than the one with skippedId, in scan order.
    std::vector<const MstnFoundHeader*> FindAll(const CString& name, std::uint64_t skippedId) const;
    // True when the element of that id is one of the headers.
    bool IsHeader(std::uint64_t id) const;
    // True when the element of that id is a header in its own right: one of
    // the headers, or an element that reads whole as a header and whose
    // claims check out although a header whose claims check out too names it.
    bool IsHeaderInOwnRight(std::uint64_t id) const;
    // True when more than one header names the data id.
    bool NamedByOthersToo(std::uint64_t dataId) const;
    // True when the data element of that id and position is the header's: no
    // other header names it, or of the headers that do, the header's claims
    // alone check out, or, when that does not tell, the header is the first
    // behind the element (a record's data is written just before its header).
    bool OwnsData(std::uint64_t dataId, std::uint32_t dataPosition, const MstnFoundHeader& header) const;

    // A record just written, its header at that position: it is a header,
    // named by none, and its data its own.
    void Enter(std::uint64_t headerId, std::uint32_t position, MstnRecordHeader record);
    // A header just deleted: it is none any more, and names nothing.
    void Forget(const MstnFoundHeader& header);

private:
    using Key = std::basic_string<TCHAR>;
    // The headers that name one data id.
    struct Naming
    {
        std::size_t namers = 0;           // headers indexed that name it, each once
        std::size_t lastNamer = static_cast<std::size_t>(-1);  // the last of them
        std::size_t live = 0;             // those not deleted
        std::size_t checkingOut = 0;      // those of them whose claims check out
        std::size_t forgottenBy = static_cast<std::size_t>(-1);  // the header last forgotten
    };
    void Index(std::size_t header);
    const MstnFoundHeader* Live(std::size_t header) const;
    // The index of the header of that id, deleted or not; none when not found.
    const std::size_t* IndexOf(std::uint64_t id) const;
    // The live headers by position, made on first use.
    const std::map<std::uint32_t, std::size_t>& ByPosition() const;

    int m_kind;
    bool m_gathered = false;
    bool m_searchedWholeModel = false;
    int m_scanStatus = 0;
    // A deque, so that the headers found keep their place as records are entered.
    std::deque<MstnFoundHeader> m_headers;
    std::unordered_map<Key, std::vector<std::size_t>> m_byName;  // header indexes, scan order
    std::vector<std::pair<std::uint64_t, std::size_t>> m_byId;    // header ids and indexes, by id
    std::unordered_map<std::uint64_t, Naming> m_namings;         // data id: its namers
    std::vector<std::uint64_t> m_dataInOwnRight;                 // sorted
    mutable std::map<std::uint32_t, std::size_t> m_byPosition;
    mutable bool m_byPositionMade = false;
};
