// A simulation's record saved and deleted through a header index the caller
// shares between several records: a listing that upgrades what it lists, and
// CleanSims, which deletes what it listed, search the model once for all of
// them. CPmMstnSim200's own Save and Delete use an index of their own.
#pragma once

class CPmSim200;
class CPmMstnSimList200;
class MstnHeaderIndex;

// CPmMstnSim200::Save of the simulation through the index.
int SaveMstnSim(const CPmSim200& sim, MstnHeaderIndex& index);
// CPmMstnSim200::Delete of the simulation through the index.
int DeleteMstnSim(CPmSim200& sim, MstnHeaderIndex& index);
// CPmMstnSimList200::Load through the index.
int LoadMstnSimList(CPmMstnSimList200& list, bool keepAll, bool upgrade, MstnHeaderIndex& index);
