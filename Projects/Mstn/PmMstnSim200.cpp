#include "PmMstnSim200.h"

#include "MstnHeaderIndex.h"
#include "MstnSimRecord.h"
#include "MstnSimStream.h"
#include "PmPartDepth.h"
#include "PmSection200.h"
#include "PmSegment200.h"
#include "ZrMstnObject.h"

namespace
{
bool FailedToDelete(const MstnDeleteResult& deleted)
{
    return deleted.outcome == MstnDeleteResult::Outcome::SearchFailed ||
           deleted.outcome == MstnDeleteResult::Outcome::Refused;
}
} // namespace

CPmMstnSim200::CPmMstnSim200() = default;
CPmMstnSim200::CPmMstnSim200(const CPmSim200& source) : CPmSim200(source) {}
CPmMstnSim200::CPmMstnSim200(const CPmMstnSim200& source) : CPmSim200(source) {}
CPmMstnSim200::~CPmMstnSim200() = default;

int CPmMstnSim200::Save()
{
    MstnHeaderIndex index(MstnRecord::kSimulationKind);
    return SaveMstnSim(*this, index);
}

int CPmMstnSim200::Update()
{
    return Save();
}

int CPmMstnSim200::Close()
{
    return 0;
}

int CPmMstnSim200::Delete()
{
    MstnHeaderIndex index(MstnRecord::kSimulationKind);
    return DeleteMstnSim(*this, index);
}

int SaveMstnSim(const CPmSim200& sim, MstnHeaderIndex& index)
{
    const CString& name = *sim.Name();
    if (name.IsEmpty() || !PmPartDepth::SimFits(sim))
        return -1;
    // The new record is written whole before any old one is deleted, so that
    // one that cannot be stored leaves the old record in place.
    CZrMstnObject record(MstnRecord::kSimulationKind, name);
    MstnSimStream::Write(sim, record);
    const int committed = record.Commit();
    if (committed != 0)
        return committed;
    MstnDeleteResult deleted{MstnDeleteResult::Outcome::NoRecord};
    try
    {
        record.EnterCommitted(index);
        // Every other record of the name goes, not only the first: an earlier
        // Save the host could not complete, or a file from elsewhere, may have
        // left several, and a load takes the first.
        CZrMstnObject old(MstnRecord::kSimulationKind, name);
        old.SkipHeader(record.CommittedHeaderId());
        deleted = old.Delete(index);
    }
    catch (...)
    {
        // Interrupted before the old header went: the old record stays, alone.
        record.Withdraw();
        index.Reset();
        throw;
    }
    // The new record stands when there was no old one or every old header went.
    if (FailedToDelete(deleted))
    {
        // The record that loaded before stays whole; the new one must not stay
        // beside it. When the host refuses even that, both stay (the old one
        // is what loads) until a Save of the name succeeds and deletes every
        // record of the name but its own.
        record.Withdraw();
        index.Reset();
        return deleted.Status();
    }
    return 0;
}

int DeleteMstnSim(CPmSim200& sim, MstnHeaderIndex& index)
{
    const CString& name = *sim.Name();
    if (name.IsEmpty())
        return -1;
    // The record goes first, and the blocks only once no record is left to
    // show them: a refused delete keeps the stored simulation whole with its
    // blocks. Fails it: an incomplete search, a header not read again, a
    // refused delete of a header. A block the host does not remove is added to
    // the answer; the simulation is gone all the same. With no record stored
    // the blocks go and the answer says -1.
    CZrMstnObject record(MstnRecord::kSimulationKind, name);
    const MstnDeleteResult deleted = record.Delete(index);
    if (FailedToDelete(deleted))
        return deleted.Status();
    return sim.CPmSim200::Delete() + deleted.Status();
}
