#include "PmMstnSimList200.h"

#include <mdl.h>

#include "MstnHeaderIndex.h"
#include "MstnHeld.h"
#include "MstnRecordLayout.h"
#include "MstnSimRecord.h"
#include "MstnSimStream.h"
#include "PmSim200.h"
#include "ZrMstnObject.h"

namespace
{
bool NamesElementOfModel(PmSimId id)
{
    std::uint32_t filePos = 0;
    return mdlAssoc_getElement(nullptr, &filePos, id, mdlModelRef_getActive()) == 0;
}
} // namespace

CPmMstnSimList200::CPmMstnSimList200() = default;
CPmMstnSimList200::~CPmMstnSimList200() = default;

int CPmMstnSimList200::Load(bool keepAll, bool upgrade)
{
    MstnHeaderIndex index(MstnRecord::kSimulationKind);
    return LoadMstnSimList(*this, keepAll, upgrade, index);
}

int LoadMstnSimList(CPmMstnSimList200& list, bool keepAll, bool upgrade, MstnHeaderIndex& index)
{
    // One scan gathers the headers; each name is then loaded from them, as
    // LoadSim loads it, without scanning the model again. A name that several
    // headers carry is listed once: LoadSim of it gives the first record.
    const int result = CZrMstnObject::GatherIndex(index);
    index.AddNames(list.m_names, true);
    for (INT_PTR i = 0; i < list.m_names.GetSize(); ++i)
    {
        const CString name = list.m_names.GetAt(i);
        MstnHeldSim sim(LoadListedMstnSim(name, index));
        if (!sim)
            continue;
        if (upgrade && !sim->IsCurVersion())
        {
            // The copy is current whether or not the write-back was stored: a
            // failed one leaves the old record as it was (it still loads as
            // old), and the client's Save of this copy stores it anew. The
            // index learns what the save changed.
            SaveMstnSim(*sim, index);
            sim->SetIsCurVersion(true);
        }
        if (keepAll || NamesElementOfModel(sim->Id()))
        {
            sim->SetName(name);
            list.Add(sim.release());
        }
    }
    return result;
}
