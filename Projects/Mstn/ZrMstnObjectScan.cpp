// The scan of the active model: the elements of the record layout, those of a
// kind that read whole as headers among them, in scan order; and the names of
// the headers the index keeps.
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

int CZrMstnObject::NextRecordElement(bool headersOnly, MstnRecordHeader& header, MSElementDescr** descr)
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
            const bool wanted = readBytes != 0 && read &&
                                (headersOnly ? MstnRecord::ReadHeader(read->el, m_kind, header)
                                             : MstnRecord::IsDataElement(read->el));
            if (wanted)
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

int CZrMstnObject::EnumerateNames(CStringArray& names)
{
    // The names of the headers the index keeps: an element a header names as
    // its data is none, whatever its bytes begin with.
    MstnHeaderIndex index(m_kind);
    const int status = index.Gather();
    if (!index.SearchedWholeModel())
        m_scanFailed = true;
    for (const MstnFoundHeader& header : index.Headers())
        names.Add(header.record.name);
    return status;
}

template <class Take>
int CZrMstnObject::ScanRecordElements(bool headersOnly, Take take)
{
    StartScanLoop();
    int status = MstnRecord::kScanBufferFull;
    // One header record serves every element read; take keeps what it wants of it.
    MstnRecordHeader header;
    while (ScanGoesOn(status))
    {
        MstnHeldDescriptor element;
        status = NextRecordElement(headersOnly, header, element.Out());
        if (element)
            take(element->el, header);
    }
    return status;
}

int CZrMstnObject::GatherHeaders(std::vector<MstnFoundHeader>& found)
{
    return ScanRecordElements(true, [this, &found](const MSElement& element, MstnRecordHeader& header) {
        MstnFoundHeader next;
        next.position = m_foundPositions[m_scanIndex - 1];
        next.id = mdlElement_getID(&element);
        next.record = std::move(header);
        header = MstnRecordHeader();
        found.push_back(std::move(next));
    });
}

int CZrMstnObject::GatherElements(std::vector<MstnScannedElement>& elements)
{
    return ScanRecordElements(false, [&elements](const MSElement& element, MstnRecordHeader&) {
        elements.push_back({mdlElement_getID(&element), MstnRecord::PayloadBytes(element)});
    });
}
