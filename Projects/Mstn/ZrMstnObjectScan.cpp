// The scan of the active model: the elements of the record layout, those of a
// kind that read whole as headers among them, in scan order, handed to a
// header index; and the names of the headers the index keeps.
#include <algorithm>

#include <mdl.h>

#include "MstnHeaderIndex.h"
#include "MstnRecordElement.h"
#include "ZrMstnObject.h"

namespace
{
bool CarriesPositions(int status)
{
    return status == MstnRecord::kScanEndOfModel || status == MstnRecord::kScanBufferFull || status == MstnRecord::kScanPastEnd;
}
} // namespace

int CZrMstnObject::NextRecordElement(MSElementDescr** descr)
{
    *descr = nullptr;
    if (!m_criteria)
    {
        m_foundCount = 0;
        m_scanIndex = 0;
        m_scanFailed = true;
        return MstnRecord::kSearchFailed;
    }
    int status = MstnRecord::kScanBufferFull;
    while (true)
    {
        if (m_foundCount == 0 || m_scanIndex < 0 || m_scanIndex >= m_foundCount)
        {
            int size = MstnRecord::kScanBufferWords;
            status = mdlScanCriteria_scan(m_criteria.Get(), m_foundPositions, &size, &m_scanPosition);
            m_foundCount = CarriesPositions(status) ? std::clamp(size / 2, 0, MstnRecord::kFoundPositions) : 0;
            m_scanIndex = 0;
        }
        if (!CarriesPositions(status))
        {
            m_scanFailed = true;
            return status;
        }
        while (m_scanIndex < m_foundCount)
        {
            std::uint32_t& position = m_foundPositions[m_scanIndex];
            MstnHeldDescriptor read;
            const std::uint32_t readBytes = mdlElmdscr_read(read.Out(), position, mdlModelRef_getActive(), 0, &position);
            ++m_scanIndex;
            // The scan delivers live elements only: one that cannot be read may be a header.
            if (readBytes == 0 || !read)
                m_scanFailed = true;
            else if (MstnRecord::IsDataElement(read->el))
            {
                *descr = read.Release();
                return status;
            }
        }
        if (status != MstnRecord::kScanBufferFull)
            return status;
    }
}

void CZrMstnObject::StartScanLoop()
{
    m_scanIndex = -1;
    m_foundCount = 0;
}

bool CZrMstnObject::ScanGoesOn(int status) const
{
    return status == MstnRecord::kScanBufferFull || m_scanIndex < m_foundCount;
}

void CZrMstnObject::ScanModel(MstnModelScan& scan)
{
    StartScanLoop();
    int status = MstnRecord::kScanBufferFull;
    // One header record serves every element read until one reads whole as a header.
    MstnRecordHeader header;
    while (ScanGoesOn(status))
    {
        MstnHeldDescriptor element;
        status = NextRecordElement(element.Out());
        if (!element)
            continue;
        const std::uint64_t id = mdlElement_getID(&element->el);
        scan.elements.push_back({id, MstnRecord::PayloadBytes(element->el)});
        if (!MstnRecord::ReadHeader(element->el, m_kind, header))
            continue;
        MstnFoundHeader found;
        found.position = m_foundPositions[m_scanIndex - 1];
        found.id = id;
        found.record = std::move(header);
        header = MstnRecordHeader();
        scan.candidates.push_back(std::move(found));
    }
    scan.status = status;
    scan.whole = SearchedWholeModel();
}

int CZrMstnObject::GatherIndex(MstnHeaderIndex& index)
{
    if (index.Gathered())
        return index.ScanStatus();
    // A store of its own, scanning for any name: a store serves one scan.
    CZrMstnObject all(index.Kind(), CString());
    MstnModelScan scan;
    all.ScanModel(scan);
    index.Build(std::move(scan));
    return index.ScanStatus();
}

int CZrMstnObject::EnumerateNames(CStringArray& names)
{
    // The names of the headers the index keeps: an element a header names as
    // its data is none, whatever its bytes begin with.
    MstnHeaderIndex index(m_kind);
    const int status = GatherIndex(index);
    if (!index.SearchedWholeModel())
        m_scanFailed = true;
    index.AddNames(names, false);
    return status;
}
