/*
 * Helpers for the end-to-end tests: they build simulations, store them through the module, then
 * read the host's model element by element to check the records it wrote. A record is one header
 * element plus data elements, all of type 66 on level 20, with the two signature bytes at 32 and
 * 33. The header holds the kind, the name with its NUL, the stream's total bytes, the data element
 * count and their ids. Data elements hold stream bytes from byte 34 on. RecordElements, Header,
 * RecordIds and RecordStream decode this little-endian through the host's element queries, and
 * ChunkLengths and Chunks split a joined stream. The Append and Put helpers build the same layout
 * by hand.
 */
#include "MstnTestSupport.h"

#include <link.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PmMstnPart.h"
#include "QdVector.h"

namespace
{
constexpr int kRecordType = 66;
constexpr LevelId kRecordLevel = 20;
// Stream bytes of a data element start right after the signature bytes at 32 and 33, so
// AppendData's bytes read back from here unchanged.
constexpr std::size_t kPayloadOffset = 34;

// Deleted elements never count, even when type and level match.
bool IsRecordElement(const MstnHostElementInfo& info)
{
    return !info.deleted && info.type == kRecordType && info.level == kRecordLevel;
}

// A part of the module's class with a name: the name has no setter, it comes
// with a part's record, so the test sets it as a host part class does.
class NamedPart : public CPmMstnPart
{
public:
    explicit NamedPart(const CString& name) { m_name = name; }
};

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Lengths are compared first so std::equal never reads past b; each char goes through unsigned
    // char because tolower of a negative value is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The name stored in a header element of kind 1000, or false for any other element.
bool HeaderName(const MstnHostElementInfo& info, CString& name)
{
    const std::uint8_t* b = info.bytes;
    // sizeWords counts 16-bit words, so times 2 gives bytes; 40 bytes covers the signature, the
    // 4-byte kind at 34 and at least one 2-byte unit of name at 38.
    if (!IsRecordElement(info) || info.sizeWords * 2 < 40 || b[32] != 0x6F || b[33] != 0x58 ||
        MstnTest::GetI32(b + 34) != MstnTest::kSimKind)
        return false;
    std::size_t units = 0;
    const std::size_t end = info.sizeWords * 2;
#ifdef UNICODE
    std::wstring text;
    // Reads 2-byte little-endian units from 38 until a zero unit or the element's end; for example
    // the bytes 'A',0,0,0 give "A", and a name with no NUL stops at the end.
    while (38 + 2 * units + 2 <= end && (b[38 + 2 * units] | b[39 + 2 * units]) != 0)
    {
        text += static_cast<wchar_t>(b[38 + 2 * units] | (b[39 + 2 * units] << 8));
        ++units;
    }
    name = text.c_str();
#else
    std::string text;
    // One byte a character, stopping at a NUL or the element's end.
    while (38 + units < end && b[38 + units] != 0)
        text += static_cast<char>(b[38 + units++]);
    name = text.c_str();
#endif
    return true;
}
} // namespace

namespace MstnTest
{
void Fixture::SetUp()
{
    // Faults are switched off before the reset and cleared after it, so each test starts on an
    // empty model with a fault count of zero.
    mstnHost_faultsOff();
    mstnHost_resetModel();
    mstnHost_clearFaults();
}

void Fixture::TearDown()
{
    mstnHost_faultsOff();
    EXPECT_EQ(mstnHost_liveDescriptorCount(), 0u) << "a descriptor was leaked";
    EXPECT_EQ(mstnHost_liveScanCriteriaCount(), 0u) << "scan criteria were leaked";
    // The host's last fault text becomes the failure message.
    EXPECT_EQ(mstnHost_faultCount(), 0u) << mstnHost_lastFault();
}

std::vector<MstnHostElementInfo> RecordElements()
{
    std::vector<MstnHostElementInfo> found;
    // Indexes cover deleted elements too; an index whose lookup fails is skipped.
    for (std::size_t i = 0; i < mstnHost_elementCount(); ++i)
    {
        MstnHostElementInfo info{};
        if (mstnHost_elementAt(i, &info) == MSTN_SUCCESS && IsRecordElement(info))
            found.push_back(info);
    }
    return found;
}

std::size_t LiveElementCount()
{
    std::size_t live = 0;
    for (std::size_t i = 0; i < mstnHost_elementCount(); ++i)
    {
        MstnHostElementInfo info{};
        if (mstnHost_elementAt(i, &info) == MSTN_SUCCESS && !info.deleted)
            ++live;
    }
    return live;
}

int HeaderCount(const CString& name)
{
    int count = 0;
    for (const MstnHostElementInfo& info : RecordElements())
    {
        CString stored;
        // Comparison is exact, so a header left behind by a rewrite shows here as a second match.
        if (HeaderName(info, stored) && stored == name)
            ++count;
    }
    return count;
}

MstnHostElementInfo Header(const CString& name)
{
    for (const MstnHostElementInfo& info : RecordElements())
    {
        CString stored;
        if (HeaderName(info, stored) && stored == name)
            return info;
    }
    // The failure is non-fatal; the zeroed result has a null bytes pointer, which RecordIds and
    // RecordStream test to stop early.
    ADD_FAILURE() << "no header named " << Narrow(name);
    return MstnHostElementInfo{};
}

std::vector<ElementId> RecordIds(const CString& name)
{
    const MstnHostElementInfo header = Header(name);
    if (!header.bytes)
        return {};
    std::vector<ElementId> ids{header.id};
    // The total follows the name: for "Keep" it is at 38 + 5 = 43 in a narrow build (48 in
    // Unicode), the count at 47 and the ids from 51.
    const std::size_t countsAt = 38 + NameBytes(static_cast<std::size_t>(name.GetLength()));
    const std::int32_t count = GetI32(header.bytes + countsAt + 4);
    // Id i spans countsAt+8+8i to countsAt+16+8i, so the bound stops at the element's end when the
    // count claims more ids than are stored; a count of zero or less yields only the header's id.
    for (std::int32_t i = 0; i < count && countsAt + 16 + 8 * static_cast<std::size_t>(i) <= header.sizeWords * 2; ++i)
        ids.push_back(GetU64(header.bytes + countsAt + 8 + 8 * static_cast<std::size_t>(i)));
    return ids;
}

std::set<ElementId> LiveIds()
{
    std::set<ElementId> live;
    for (std::size_t i = 0; i < mstnHost_elementCount(); ++i)
    {
        MstnHostElementInfo info{};
        if (mstnHost_elementAt(i, &info) == MSTN_SUCCESS && !info.deleted)
            live.insert(info.id);
    }
    return live;
}

std::vector<std::uint8_t> RecordStream(const CString& name)
{
    const MstnHostElementInfo header = Header(name);
    std::vector<std::uint8_t> stream;
    if (!header.bytes)
        return stream;
    const std::size_t countsAt = 38 + NameBytes(static_cast<std::size_t>(name.GetLength()));
    // Data elements hold whole 16-bit words, so the joined bytes can run past total; the resize at
    // the end trims them to it.
    const std::int32_t total = GetI32(header.bytes + countsAt);
    const std::int32_t count = GetI32(header.bytes + countsAt + 4);
    for (std::int32_t i = 0; i < count; ++i)
    {
        MstnHostElementInfo data{};
        // An id the host cannot find is skipped, so its bytes are simply absent from the stream.
        if (mstnHost_findElement(GetU64(header.bytes + countsAt + 8 + 8 * i), &data) != MSTN_SUCCESS)
            continue;
        stream.insert(stream.end(), data.bytes + kPayloadOffset, data.bytes + data.sizeWords * 2);
    }
    stream.resize(std::min(stream.size(), static_cast<std::size_t>(total)));
    return stream;
}

std::vector<int> ChunkLengths(const std::vector<std::uint8_t>& stream)
{
    std::vector<int> lengths;
    // Each chunk starts with a 4-byte length that includes itself; a 12-byte stream with lengths 8
    // then 4 gives [8, 4]. A length under 4 is recorded and then ends the walk, since it could not
    // advance.
    for (std::size_t at = 0; at + 4 <= stream.size();)
    {
        const int length = GetI32(stream.data() + at);
        lengths.push_back(length);
        if (length < 4)
            break;
        at += static_cast<std::size_t>(length);
    }
    return lengths;
}

std::vector<std::vector<std::uint8_t>> Chunks(const std::vector<std::uint8_t>& stream)
{
    std::vector<std::vector<std::uint8_t>> chunks;
    std::size_t at = 0;
    for (const int length : ChunkLengths(stream))
    {
        // A length under 4 or one running past the stream ends the split; the payload excludes the
        // length field, so a chunk of length 8 at 0 gives bytes 4 to 7.
        if (length < 4 || at + static_cast<std::size_t>(length) > stream.size())
            break;
        chunks.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at + 4),
                            stream.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(length)));
        at += static_cast<std::size_t>(length);
    }
    return chunks;
}

ElementId AddDrawingElement()
{
    MSElement element{};
    const std::uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Type 4 on level 1 keeps the element outside the record layout.
    EXPECT_EQ(mstnHost_buildElement(&element, 4, 1, data, sizeof data), MSTN_SUCCESS);
    EXPECT_EQ(mdlElement_append(&element, mdlModelRef_getActive()), MSTN_SUCCESS);
    return mdlElement_getID(&element);
}

MSElementDescr* NewDescriptor()
{
    MSElement element{};
    const std::uint8_t data[6] = {9, 8, 7, 6, 5, 4};
    EXPECT_EQ(mstnHost_buildElement(&element, 4, 1, data, sizeof data), MSTN_SUCCESS);
    MSElementDescr* descr = nullptr;
    // The descriptor must be freed before the test ends, or TearDown reports it as leaked.
    EXPECT_EQ(mstnHost_createDescriptor(&descr, &element), MSTN_SUCCESS);
    return descr;
}

bool ElementLive(ElementId id)
{
    MstnHostElementInfo info{};
    return mstnHost_findElement(id, &info) == MSTN_SUCCESS && !info.deleted;
}

bool ElementVisible(ElementId id)
{
    MstnHostElementInfo info{};
    return mstnHost_findElement(id, &info) == MSTN_SUCCESS && info.visible;
}

CPmPart* MakePart(const CString& name)
{
    auto* part = new NamedPart(name);
    part->AddBlock(CPmBlockFactory::CreateBlock(NewDescriptor()));
    return part;
}

std::vector<PmPosition200> MakePath(int count)
{
    std::vector<PmPosition200> path;
    for (int i = 0; i < count; ++i)
    {
        PmPosition200 position;
        position.pt = dpoint3d{1.0 * i, 2.0 * i, 0.5};
        position.tpt = dpoint3d{1.0 * i, 0.0, 1.0};
        // The transform moves to pt and turns about z by i/10, so position 3 sits at (3, 6, 0.5)
        // turned by 0.3.
        position.transform.SetTranslation(CQdVector(position.pt.x, position.pt.y, position.pt.z));
        position.transform.SetRotation(CQdVector(0.0, 0.0, 1.0), i / 10.0);
        path.push_back(position);
    }
    return path;
}

CPmSegment200* MakeSegment(CPmPart* part, int positions)
{
    CPmSegment200* segment = CPmDbxFactory200::MakeSegment();
    segment->AddPart(part);
    segment->AddPath(MakePath(positions));
    return segment;
}

CPmSim200* MakeSimulation(const CString& name, int positions)
{
    // Id 0 and type 3; StoredWithTwoBlocks later sets a drawing element's id.
    CPmSim200* sim = CPmDbxFactory200::MakeSim(0, 3);
    sim->SetName(name);
    CPmSection200* section = CPmDbxFactory200::MakeSection();
    section->SetSpeed(50.0, 0);
    section->AddSegment(MakeSegment(MakePart(_T("Cart")), positions));
    sim->AddSection(section);
    return sim;
}

void AddSectionMoving(CPmSim200& sim, const CString& partName, int positions)
{
    CPmSection200* section = CPmDbxFactory200::MakeSection();
    section->SetSpeed(20.0, 1);
    section->AddSegment(MakeSegment(MakePart(partName), positions));
    sim.AddSection(section);
}

std::vector<ElementId> BlockElementIds(const CPmSim200& sim)
{
    std::vector<ElementId> ids;
    // Sections and segments are visited in stored order, one id a segment.
    for (const CPmSection200* section : *sim.Sections())
        for (const CPmSegment200* segment : *section->Segments())
            ids.push_back(segment->Part()->Block()->ElementId());
    return ids;
}

std::string SimContent(const CPmSim200& sim)
{
    PmDumpStream os;
    os << sim;
    std::string content = Narrow(CString(os.str().c_str()));
    // Two simulations give equal text only when their dump, type, id and every block id match.
    content += "type " + std::to_string(sim.Type()) + ", id " + std::to_string(sim.Id()) + ", blocks";
    for (const ElementId id : BlockElementIds(sim))
        content += " " + std::to_string(id);
    return content + "\n";
}

SimPtr StoredWithTwoBlocks(const CString& name)
{
    // Three positions moving "Cart", then two moving "Hoist", type 6, with an id naming a live
    // drawing element.
    SimPtr sim(MakeSimulation(name, 3));
    AddSectionMoving(*sim, _T("Hoist"), 2);
    sim->SetType(6);
    sim->SetId(AddDrawingElement());
    EXPECT_EQ(sim->Save(), 0);
    return sim;
}

std::string StoredSimContent(const CString& name)
{
    SimPtr sim(CPmDbxFactory200::LoadSim(name));
    // A name that does not load gives an empty string instead of a null dereference.
    return sim ? SimContent(*sim) : std::string();
}

std::vector<std::string> ListedSimNames()
{
    std::vector<CString> names;
    CPmDbxFactory200::LoadSimNames(names);
    std::vector<std::string> narrow;
    for (const CString& name : names)
        narrow.push_back(Narrow(name));
    return narrow;
}

void WriteRecord(const CString& name, const std::vector<std::vector<std::uint8_t>>& payloads, int kind)
{
    CZrMstnObject store(kind, name);
    for (const std::vector<std::uint8_t>& payload : payloads)
    {
        // Each payload becomes one chunk of its own size.
        store.BeginChunk(static_cast<int>(payload.size()));
        store.WriteBytes(payload.data(), static_cast<int>(payload.size()));
    }
    // ASSERT in a void function ends it early on a failed commit.
    ASSERT_EQ(store.Commit(), 0);
}

ElementId AppendRecordElement(const std::vector<std::uint8_t>& payloadAfterSignature)
{
    // The signature lands at bytes 32 and 33, so the payload starts at kPayloadOffset.
    std::vector<std::uint8_t> data = {0x6F, 0x58};
    data.insert(data.end(), payloadAfterSignature.begin(), payloadAfterSignature.end());
    MSElement element{};
    EXPECT_EQ(mstnHost_buildElement(&element, 66, 20, data.data(), data.size()), MSTN_SUCCESS);
    EXPECT_EQ(mdlElement_append(&element, mdlModelRef_getActive()), MSTN_SUCCESS);
    return mdlElement_getID(&element);
}

ElementId AppendData(const std::vector<std::uint8_t>& stream)
{
    return AppendRecordElement(stream);
}

std::vector<std::uint8_t> StoredName(const CString& name)
{
    std::vector<std::uint8_t> bytes;
    // i runs through the length to take the terminating NUL: "Ab" gives 'A','b',0 narrow, or
    // 'A',0,'b',0,0,0 in Unicode, low byte first.
    for (int i = 0; i <= name.GetLength(); ++i)
    {
        const auto c = static_cast<std::uint32_t>(name.GetString()[i]);
        bytes.push_back(static_cast<std::uint8_t>(c));
        if (kCharBytes == 2)
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

ElementId AppendHeader(const CString& name, std::int32_t total, std::int32_t count, std::vector<std::uint64_t> ids)
{
    std::vector<std::uint8_t> payload;
    // Fields go in the order HeaderName and RecordIds read them; the count is written as given, so
    // it can disagree with the ids.
    PutI32(payload, kSimKind);
    const std::vector<std::uint8_t> stored = StoredName(name);
    payload.insert(payload.end(), stored.begin(), stored.end());
    PutI32(payload, total);
    PutI32(payload, count);
    for (const std::uint64_t id : ids)
        PutU64(payload, id);
    return AppendRecordElement(payload);
}

ElementId RewriteHeader(const CString& name, std::vector<std::uint64_t> ids, std::int32_t total)
{
    const MstnHostElementInfo old = Header(name);
    const auto count = static_cast<std::int32_t>(ids.size());
    // The old header is found before the new one is appended, and then deleted by its file
    // position.
    const ElementId rewritten = AppendHeader(name, total, count, std::move(ids));
    EXPECT_EQ(mdlElement_undoableDelete(nullptr, old.filePos, false), MSTN_SUCCESS);
    return rewritten;
}

void PutI32(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

void PutU64(std::vector<std::uint8_t>& bytes, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutF64(std::vector<std::uint8_t>& bytes, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU64(bytes, bits);
}

std::int32_t GetI32(const std::uint8_t* p)
{
    // The top byte goes through uint32 so shifting it by 24 cannot overflow int; bytes E8 03 00 00
    // give 1000.
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

std::uint64_t GetU64(const std::uint8_t* p)
{
    // The low four bytes come first, the high four after.
    return static_cast<std::uint32_t>(GetI32(p)) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(GetI32(p + 4))) << 32);
}

std::vector<std::uint8_t> SimChunk(int version, int type, std::uint64_t id, bool inUse)
{
    std::vector<std::uint8_t> bytes;
    // Version 101 has no version field: a version 200 payload is 4+4+8+4+32 = 52 bytes, a version
    // 101 one 48.
    if (version != 101)
        PutI32(bytes, version);
    PutI32(bytes, type);
    PutU64(bytes, id);
    PutI32(bytes, inUse ? 1 : 0);
    bytes.resize(bytes.size() + 32, 0);  // both times: all zero bytes
    return bytes;
}

std::string Narrow(const CString& text)
{
    return CStringA(text).GetString();
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name), m_had(false)
{
    // The old value is copied before setenv, which may overwrite the string getenv returned.
    if (const char* old = std::getenv(name))
    {
        m_had = true;
        m_old = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    // An empty old value counts as set and is restored as empty.
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

namespace
{
struct ModuleSearch
{
    std::string wanted;
    std::string found;
};

// Callback for dl_iterate_phdr: the main program's entry has an empty name and is skipped;
// returning 1 stops the walk at the first match.
int VisitModule(dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<ModuleSearch*>(data);
    const std::string path = info->dlpi_name ? info->dlpi_name : "";
    const std::size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    if (path.empty() || !SameIgnoringCase(file, search->wanted))
        return 0;
    search->found = path;
    return 1;
}
} // namespace

std::string LoadedModulePath(const std::string& fileName)
{
    ModuleSearch search{fileName, std::string()};
    // found stays empty when no loaded module matches.
    dl_iterate_phdr(&VisitModule, &search);
    return search.found;
}
} // namespace MstnTest
