/*
 * Reads and writes the raw bytes of a record's elements. Every field is reached through byte
 * offsets from the element's start, and lengths come from the element's word-count size field.
 * BuildElement lays out the head and payload that IsDataElement and ReadHeader later check.
 * HeaderPayload writes the same layout that ReadHeader reads back. IsPieceLayout checks a header's
 * total against the payload sizes of the data elements it names.
 */
#include "MstnRecordElement.h"

#include <algorithm>
#include <cstring>

#include "MstnBytes.h"
#include "MstnRecordLayout.h"
#include "MstnRecordText.h"

// An element buffer holds the largest data element the store builds.
static_assert(sizeof(MSElement) >= 2 * MstnRecord::ElementWords(MstnRecord::kMaxPayloadBytes));

namespace
{
bool IsRecordOfKind(const MSElement& element, std::size_t bytes, int kind)
{
    // The length check comes first, so the signature and kind are read only when the element's
    // stated length reaches the name.
    return bytes >= MstnRecord::kNameOffset &&
           MstnBytes::GetU16(MstnRecord::Bytes(element) + MstnRecord::kSignatureOffset) == MstnRecord::kSignature &&
           MstnBytes::GetI32(MstnRecord::Bytes(element) + MstnRecord::kKindOffset) == kind;
}

bool ReadName(const MSElement& element, std::size_t bytes, int kind, CString& name, std::size_t& nameBytes)
{
    if (!IsRecordOfKind(element, bytes, kind))
        return false;
    return MstnRecordText::Decode(MstnRecord::Bytes(element) + MstnRecord::kNameOffset, bytes - MstnRecord::kNameOffset, name,
                                  nameBytes);
}
} // namespace

std::size_t MstnRecord::ElementBytes(const MSElement& element)
{
    // The size field counts 16-bit words, so it is doubled in 64 bits to avoid overflow. It is
    // then capped at the buffer, so a stored size that is too large never leads a read past the
    // element.
    const std::uint64_t bytes = 2ull * MstnBytes::GetU32(Bytes(element) + kSizeOffset);
    return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, sizeof element));
}

void MstnRecord::BuildElement(MSElement& element, const std::uint8_t* payload, std::size_t payloadBytes)
{
    // A longer payload is cut, not refused, so the element always fits the buffer the
    // static_assert sizes.
    payloadBytes = std::min(payloadBytes, kMaxPayloadBytes);
    const std::uint32_t words = ElementWords(payloadBytes);
    // Only the element's own bytes are cleared: the host takes no more than its size.
    std::memset(&element, 0, 2 * static_cast<std::size_t>(words));
    MstnBytes::PutU16(Bytes(element) + kTypeOffset, static_cast<std::uint16_t>(kElementType));
    MstnBytes::PutU32(Bytes(element) + kSizeOffset, words);
    MstnBytes::PutU32(Bytes(element) + kAttrOffset, words);  // no attribute data
    MstnBytes::PutU32(Bytes(element) + kLevelOffset, kLevel);
    MstnBytes::PutU16(Bytes(element) + kSignatureOffset, kSignature);
    if (payloadBytes > 0)
        std::memcpy(Bytes(element) + kPayloadOffset, payload, payloadBytes);
}

std::vector<std::uint8_t> MstnRecord::HeaderPayload(int kind, const CString& name, std::int32_t total,
                                                    const std::vector<std::uint64_t>& dataIds)
{
    const std::vector<std::uint8_t> stored = MstnRecordText::Encode(name);
    // The size is kind (4), the encoded name, total and count (8), then 8 per id; a 6-byte name
    // with two ids gives 4+6+8+16 = 34 bytes.
    std::vector<std::uint8_t> payload(4 + stored.size() + 8 + 8 * dataIds.size());
    std::uint8_t* p = payload.data();
    MstnBytes::PutI32(p, kind);
    p += 4;
    std::copy(stored.begin(), stored.end(), p);
    p += stored.size();
    MstnBytes::PutI32(p, total);
    MstnBytes::PutI32(p + 4, static_cast<std::int32_t>(dataIds.size()));
    p += 8;
    for (const std::uint64_t id : dataIds)
    {
        MstnBytes::PutU64(p, id);
        p += 8;
    }
    return payload;
}

bool MstnRecord::ReadHeader(const MSElement& element, int kind, MstnRecordHeader& header)
{
    const std::size_t bytes = ElementBytes(element);
    std::size_t nameBytes = 0;
    CString name;
    if (!ReadName(element, bytes, kind, name, nameBytes))
        return false;
    const std::size_t countsAt = kNameOffset + nameBytes;
    // Both counts must lie inside the element's stated bytes before they are read.
    if (countsAt + 8 > bytes)
        return false;
    const std::int32_t total = MstnBytes::GetI32(Bytes(element) + countsAt);
    const std::int32_t count = MstnBytes::GetI32(Bytes(element) + countsAt + 4);
    const std::size_t idsAt = countsAt + 8;
    // The count is widened before it is multiplied by 8, so a huge count cannot wrap into a small,
    // passing length.
    if (total < 0 || count < 0 || idsAt + 8 * static_cast<std::uint64_t>(count) > bytes)
        return false;
    // The total must not exceed what count full pieces can hold.
    if (static_cast<std::uint64_t>(total) > static_cast<std::uint64_t>(count) * kMaxPayloadBytes)
        return false;
    const std::size_t payload = idsAt + 8 * static_cast<std::size_t>(count) - kPayloadOffset;
    // The ids must end the element exactly, so trailing bytes or a mismatched size refuse the
    // header.
    if (bytes != 2 * static_cast<std::size_t>(ElementWords(payload)))
        return false;

    // The header is written only after every check passes; a refused element leaves it as it was.
    header.name = name;
    header.totalLength = total;
    header.dataIds.clear();
    header.dataIds.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        header.dataIds.push_back(MstnBytes::GetU64(Bytes(element) + idsAt + 8 * static_cast<std::size_t>(i)));
    return true;
}

bool MstnRecord::IsDataElement(const MSElement& element)
{
    // The kind is not checked, since a data payload is a piece of the stream.
    return ElementBytes(element) >= kPayloadOffset && MstnBytes::GetU16(Bytes(element) + kTypeOffset) == kElementType &&
           MstnBytes::GetU32(Bytes(element) + kLevelOffset) == kLevel &&
           MstnBytes::GetU16(Bytes(element) + kSignatureOffset) == kSignature;
}

std::size_t MstnRecord::PayloadBytes(const MSElement& element)
{
    const std::size_t bytes = ElementBytes(element);
    // An element no longer than the head gives 0 rather than a wrapped size.
    return bytes > kPayloadOffset ? bytes - kPayloadOffset : 0;
}

bool MstnRecord::IsPieceLayout(std::int32_t total, const std::vector<std::size_t>& payloadBytes)
{
    if (payloadBytes.empty() || total <= 0)
        return false;
    const std::uint64_t full = static_cast<std::uint64_t>(payloadBytes.size() - 1) * kMaxPayloadBytes;
    // The last piece must hold between 1 and kMaxPayloadBytes bytes of the total.
    if (static_cast<std::uint64_t>(total) <= full || static_cast<std::uint64_t>(total) - full > kMaxPayloadBytes)
        return false;
    for (std::size_t i = 0; i + 1 < payloadBytes.size(); ++i)
    {
        if (payloadBytes[i] != kMaxPayloadBytes)
            return false;
    }
    const std::uint64_t rest = static_cast<std::uint64_t>(total) - full;
    // With three pieces and a total of 2·kMaxPayloadBytes + 3, the last piece must be 4 bytes: 3
    // padded to even.
    return payloadBytes.back() == rest + (rest % 2);
}
