// Elements of the record layout written straight through the stand-in host, as
// another program or a damaged file leaves them, for the benchmarks of crowded
// models: the CONNECT cases of bench_mstn and the XM build's timing program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <afx.h>
#include <msdefs.h>

namespace MstnBenchModel
{
// Appends the low byteCount bytes of value, little-endian, as records hold numbers.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int byteCount);
inline void PutI32(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    PutLittleEndian(bytes, static_cast<std::uint32_t>(value), 4);
}
inline void PutU64(std::vector<std::uint8_t>& bytes, std::uint64_t value)
{
    PutLittleEndian(bytes, value, 8);
}

// An application element (type 66, level 20) whose payload follows the
// signature word at byte 32; the new element's id.
ElementId AppendRecordElement(const std::vector<std::uint8_t>& payloadAfterSignature);

// A header of kind 1000: the name as the build stores it (UTF-16LE in a wide
// build, bytes in a narrow one) with its NUL, the stream's total length, the
// count of ids and the ids. The new element's id.
ElementId AppendHeader(const CString& name, std::int32_t total, const std::vector<std::uint64_t>& ids);

// A visible element of the drawing, not of the record layout; its id.
ElementId AppendDrawingElement();

// Live elements of the record layout.
std::size_t LiveRecordElements();
} // namespace MstnBenchModel
