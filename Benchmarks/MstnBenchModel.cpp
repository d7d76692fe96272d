/*
 * Writes elements of the record layout straight into the host's active model, bypassing the module
 * that normally stores them. Append builds and appends one element, aborting when the host refuses
 * it. AppendRecordElement prefixes the two signature bytes, and AppendHeader lays out the kind,
 * the name with its NUL, the stream's total length, the id count and the ids before handing the
 * payload on. LiveRecordElements counts what remains of that layout.
 */
#include "MstnBenchModel.h"

#include <cstdio>
#include <cstdlib>

#include <mdl.h>
#include <mstnhost.h>

namespace MstnBenchModel
{
namespace
{
constexpr int kRecordType = 66;
constexpr LevelId kRecordLevel = 20;
constexpr std::int32_t kSimKind = 1000;
#ifdef UNICODE
constexpr bool kWideNames = true;  // UTF-16 in the record, whatever the width of wchar_t
#else
constexpr bool kWideNames = false;
#endif

// A model the benchmark cannot build measures nothing.
ElementId Append(int type, LevelId level, const std::vector<std::uint8_t>& data)
{
    MSElement element{};
    if (mstnHost_buildElement(&element, type, level, data.data(), data.size()) != MSTN_SUCCESS ||
        mdlElement_append(&element, mdlModelRef_getActive()) != MSTN_SUCCESS)
    {
        std::fprintf(stderr, "the host refused an element of type %d\n", type);
        std::abort();
    }
    // The id is read from the element only after it has been appended to the active model.
    return mdlElement_getID(&element);
}
} // namespace

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

ElementId AppendRecordElement(const std::vector<std::uint8_t>& payloadAfterSignature)
{
    std::vector<std::uint8_t> data = {0x6F, 0x58};
    data.insert(data.end(), payloadAfterSignature.begin(), payloadAfterSignature.end());
    return Append(kRecordType, kRecordLevel, data);
}

ElementId AppendHeader(const CString& name, std::int32_t total, const std::vector<std::uint64_t>& ids)
{
    std::vector<std::uint8_t> payload;
    PutI32(payload, kSimKind);
    // The bound includes the NUL, so "Sim 00001" takes 10 bytes narrow and 20 wide; the payload
    // with one id is then 4 + 20 + 4 + 4 + 8 = 40 bytes in a wide build.
    for (int i = 0; i <= name.GetLength(); ++i)
    {
        const auto c = static_cast<std::uint32_t>(name.GetString()[i]);
        payload.push_back(static_cast<std::uint8_t>(c));
        if (kWideNames)
            payload.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    PutI32(payload, total);
    PutI32(payload, static_cast<std::int32_t>(ids.size()));
    for (const std::uint64_t id : ids)
        PutU64(payload, id);
    return AppendRecordElement(payload);
}

ElementId AppendDrawingElement()
{
    // Its type and level differ from the record layout's, so LiveRecordElements does not count it.
    return Append(4, 1, {1, 2, 3, 4, 5, 6, 7, 8});
}

std::size_t LiveRecordElements()
{
    std::size_t live = 0;
    for (std::size_t i = 0; i < mstnHost_elementCount(); ++i)
    {
        MstnHostElementInfo info{};
        // Headers and data elements are both counted, and an element the host cannot report is
        // skipped.
        if (mstnHost_elementAt(i, &info) == MSTN_SUCCESS && !info.deleted && info.type == kRecordType &&
            info.level == kRecordLevel)
            ++live;
    }
    return live;
}
} // namespace MstnBenchModel
