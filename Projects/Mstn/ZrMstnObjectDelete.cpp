// Deleting the records of a name: each header first, then the data elements
// that are no header in their own right and that no other header names; and
// the deletion of elements a write appended.
#include <algorithm>

#include <mdl.h>

#include "MstnHeaderIndex.h"
#include "MstnRecordElement.h"
#include "ZrMstnObject.h"

namespace
{
bool Contains(const std::vector<std::uint64_t>& sorted, std::uint64_t id)
{
    return std::binary_search(sorted.begin(), sorted.end(), id);
}
} // namespace

MstnDeleteResult CZrMstnObject::Delete()
{
    MstnHeaderIndex index(m_kind);
    return Delete(index);
}

MstnDeleteResult CZrMstnObject::Delete(MstnHeaderIndex& index)
{
    using Outcome = MstnDeleteResult::Outcome;
    // Fails for a search that does not reach the model's end, a header that
    // cannot be read again and a refused delete of a header; goes past a
    // refused delete of a data element once its header is gone.
    // One scan finds the headers of the name and the others: a damaged header
    // may name elements that are not its own, another record's header or
    // data, and those stay.
    GatherIndex(index);
    if (!index.SearchedWholeModel())
    {
        m_scanFailed = true;
        return {Outcome::SearchFailed};
    }
    std::vector<const MstnFoundHeader*> records;
    if (m_matchByName)
        records = index.FindAll(m_name, m_skippedHeaderId);
    else if (const MstnFoundHeader* first = index.Find(m_name, false, m_skippedHeaderId))
        records.push_back(first);
    if (records.empty())
        return {Outcome::NoRecord};
    // A load takes the first record of the name: it goes last, so that a
    // refusal on the way leaves the record that loaded before whole.
    for (auto record = records.rbegin(); record != records.rend(); ++record)
    {
        const MstnDeleteResult deleted = DeleteRecord(**record, index);
        if (deleted.outcome != Outcome::Deleted)
            return deleted;
    }
    return {Outcome::Deleted};
}

MstnDeleteResult CZrMstnObject::DeleteRecord(const MstnFoundHeader& header, MstnHeaderIndex& index)
{
    using Outcome = MstnDeleteResult::Outcome;
    // What the header names is deleted only when it is this record's data
    // alone: an element that is a header in its own right stays, be it
    // another record's header a damaged or crafted header names, or (rarely)
    // a data element of this record whose bytes happen to check out as a
    // header's, which is then left behind unnamed, not lost; and so does an
    // element another header names too.
    std::vector<std::uint64_t> spared;
    for (const std::uint64_t id : header.record.dataIds)
    {
        if (index.IsHeaderInOwnRight(id) || index.NamedByOthersToo(id))
            spared.push_back(id);
    }
    std::sort(spared.begin(), spared.end());
    std::uint32_t position = header.position;
    MstnHeldDescriptor element;
    const std::uint32_t readBytes = mdlElmdscr_read(element.Out(), position, mdlModelRef_getActive(), 0, &position);
    if (readBytes == 0 || !element || mdlElement_getID(&element->el) != header.id)
        return {Outcome::SearchFailed};
    // The header goes first: when the host refuses that, the record stays whole.
    const int result = mdlElement_undoableDelete(&element->el, header.position, false);
    if (result != 0)
        return {Outcome::Refused, result};
    // A damaged header may name anything: what of its data is not found or not
    // deleted stays, named by no header.
    DeleteElements(header.record.dataIds.data(), header.record.dataIds.size(), true, spared);
    index.Forget(header);
    return {Outcome::Deleted};
}

int CZrMstnObject::DeleteElements(const std::uint64_t* ids, std::size_t count, bool dataOnly,
                                  const std::vector<std::uint64_t>& spared)
{
    int result = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint64_t id = ids[i];
        if (Contains(spared, id))
            continue;
        std::uint32_t position = 0;
        MstnHeldDescriptor element;
        int status = 0;
        if (dataOnly)
            element = ReadDataElement(id, position);
        else
            status = mdlAssoc_getElementDescr(element.Out(), &position, id, mdlModelRef_getActive(), true);
        if (!element)
        {
            if (result == 0)
                result = status != 0 ? status : -1;
            continue;
        }
        status = mdlElement_undoableDelete(&element->el, position, false);
        if (status != 0 && result == 0)
            result = status;
    }
    return result;
}
