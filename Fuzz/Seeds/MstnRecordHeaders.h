// The MicroStation modules' record headers as the design-file seed writer
// finds and rewrites them in the stand-in host's active model. Record elements
// are of type 66 on level 20 with the signature 0x586F at byte 32; a header's
// payload is the kind at byte 34, the name with its NUL, the stream's total
// length, the id count and the ids of its data elements.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <mdl.h>
#include <mstnhost.h>

namespace MstnRecordHeaders
{
// Bytes a character takes in a record's strings.
#ifdef UNICODE
constexpr std::size_t kCharBytes = 2;
#else
constexpr std::size_t kCharBytes = 1;
#endif
constexpr std::int32_t kRecordKind = 1000;
constexpr int kRecordType = 66;
constexpr LevelId kRecordLevel = 20;
constexpr std::size_t kKindAt = 34;
constexpr std::size_t kNameAt = 38;

inline std::int32_t GetI32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

inline std::uint64_t GetU64(const std::uint8_t* p)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

inline void PutI32(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

inline void PutU64(std::vector<std::uint8_t>& bytes, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A live element of the record layout whose payload begins with the kind.
inline bool BeginsWithTheKind(const MstnHostElementInfo& info)
{
    return !info.deleted && info.type == kRecordType && info.level == kRecordLevel &&
           info.sizeWords * 2 >= kKindAt + 4 && info.bytes[32] == 0x6F && info.bytes[33] == 0x58 &&
           GetI32(info.bytes + kKindAt) == kRecordKind;
}

// A name (of ASCII characters) as a record stores it, its NUL included.
inline std::vector<std::uint8_t> StoredName(const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    for (const char c : name + '\0')
    {
        bytes.push_back(static_cast<std::uint8_t>(c));
        if (kCharBytes == 2)
            bytes.push_back(0);
    }
    return bytes;
}

struct RecordHeader
{
    ElementId id = 0;
    std::uint32_t filePos = 0;
    std::int32_t total = 0;
    std::vector<std::uint64_t> dataIds;
};

// The first live header of exactly that name in file order, read whole; false
// when there is none.
inline bool FindHeader(const std::string& name, RecordHeader& header)
{
    const std::vector<std::uint8_t> stored = StoredName(name);
    const std::size_t countsAt = kNameAt + stored.size();
    for (std::size_t i = 0; i < mstnHost_elementCount(); ++i)
    {
        MstnHostElementInfo info{};
        if (mstnHost_elementAt(i, &info) != MSTN_SUCCESS || !BeginsWithTheKind(info))
            continue;
        const std::size_t size = info.sizeWords * 2;
        if (size < countsAt + 8 || !std::equal(stored.begin(), stored.end(), info.bytes + kNameAt))
            continue;
        const std::int32_t count = GetI32(info.bytes + countsAt + 4);
        if (count < 0 || countsAt + 8 + 8 * static_cast<std::size_t>(count) > size)
            continue;
        header.id = info.id;
        header.filePos = info.filePos;
        header.total = GetI32(info.bytes + countsAt);
        header.dataIds.clear();
        for (std::int32_t k = 0; k < count; ++k)
            header.dataIds.push_back(GetU64(info.bytes + countsAt + 8 + 8 * static_cast<std::size_t>(k)));
        return true;
    }
    return false;
}

// Rewrites a header as a rewrite of an element does: a new header of that
// name, total and ids (its count the ids'), appended, and the old one deleted.
inline bool RewriteHeader(const RecordHeader& old, const std::string& name, std::int32_t total,
                          const std::vector<std::uint64_t>& ids)
{
    std::vector<std::uint8_t> data = {0x6F, 0x58};
    PutI32(data, kRecordKind);
    const std::vector<std::uint8_t> stored = StoredName(name);
    data.insert(data.end(), stored.begin(), stored.end());
    PutI32(data, total);
    PutI32(data, static_cast<std::int32_t>(ids.size()));
    for (const std::uint64_t id : ids)
        PutU64(data, id);
    MSElement element{};
    return mstnHost_buildElement(&element, kRecordType, kRecordLevel, data.data(), data.size()) == MSTN_SUCCESS &&
           mdlElement_append(&element, mdlModelRef_getActive()) == MSTN_SUCCESS &&
           mdlElement_undoableDelete(nullptr, old.filePos, false) == MSTN_SUCCESS;
}
} // namespace MstnRecordHeaders
