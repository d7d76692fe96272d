// The simulation factory, the list and CleanSims of the MicroStation modules.
#include "MstnTestSupport.h"

using namespace MstnTest;

namespace
{
class FactoryTest : public Fixture
{
};

// The list of the module with its name array in view.
class InspectedList : public CPmMstnSimList200
{
public:
    // Compiles only because m_names is reachable from a derived class; the tests read it to see
    // every name the list's Load found, including names whose simulation it did not load.
    const CStringArray& Names() const { return m_names; }
};

// A stored simulation whose id names a drawing element, or one deleted since.
CPmSim200* StoredWithElement(const CString& name, bool deleteElement)
{
    // The caller owns the returned simulation and frees it with CPmDbxFactory200::DeleteSim.
    CPmSim200* sim = MakeSimulation(name);
    const ElementId element = AddDrawingElement();
    sim->SetId(element);
    EXPECT_EQ(sim->Save(), 0);
    // The drawing element is deleted after the Save, so the record stays stored while its id names
    // no live element; the descriptor is null and the element is found by its file position.
    if (deleteElement)
    {
        MstnHostElementInfo info{};
        mstnHost_findElement(element, &info);
        EXPECT_EQ(mdlElement_undoableDelete(nullptr, info.filePos, false), MSTN_SUCCESS);
    }
    return sim;
}

// Narrowed to std::string so whole lists compare against vector literals and print in failure
// messages.
std::vector<std::string> NamesOf(const CPmSimList200& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Size(); ++i)
        names.push_back(Narrow(*list.Sim(i)->Name()));
    return names;
}
} // namespace

TEST_F(FactoryTest, MakeSimGivesACurrentEmptySimulationAndStoresNothing)
{
    // 0x123456789 needs 33 bits, so a 32-bit id somewhere on the way would fail the next check.
    CPmSim200* sim = CPmDbxFactory200::MakeSim(0x123456789ull, 5);
    EXPECT_NE(dynamic_cast<CPmMstnSim200*>(sim), nullptr);
    EXPECT_EQ(sim->Id(), 0x123456789ull);
    EXPECT_EQ(sim->Type(), 5);
    EXPECT_TRUE(sim->IsCurVersion());
    EXPECT_TRUE(sim->Sections()->empty());
    // No element at all: MakeSim builds the simulation in memory only.
    EXPECT_EQ(mstnHost_elementCount(), 0u);
    CPmDbxFactory200::DeleteSim(sim);
    // The cast picks the pointer overload over the CString one; a null simulation must be accepted
    // without effect.
    CPmDbxFactory200::DeleteSim(static_cast<CPmSim200*>(nullptr));
}

TEST_F(FactoryTest, MadeAndCopiedObjectsAreOfTheMicroStationClasses)
{
    CPmSim200* sim = MakeSimulation(_T("Classes"));
    sim->SetIsCurVersion(false);
    CPmSim200* copy = CPmDbxFactory200::CopySim(*sim);
    EXPECT_NE(dynamic_cast<CPmMstnSim200*>(copy), nullptr);
    // The copy keeps the flag of its source rather than being made current.
    EXPECT_FALSE(copy->IsCurVersion()) << "a copy of an old simulation is old";
    const CPmSection200* section = (*copy->Sections())[0];
    EXPECT_NE(dynamic_cast<const CPmMstnSection*>(section), nullptr);
    const CPmSegment200* segment = (*section->Segments())[0];
    EXPECT_NE(dynamic_cast<const CPmMstnSegment*>(segment), nullptr);
    EXPECT_NE(dynamic_cast<const CPmMstnPart*>(segment->Part()), nullptr);
    EXPECT_NE(dynamic_cast<const CZrMstnBlock*>(segment->Part()->Block()), nullptr);
    CPmSimList200* list = CPmDbxFactory200::MakeSimList();
    EXPECT_NE(dynamic_cast<CPmMstnSimList200*>(list), nullptr);
    EXPECT_EQ(list->Size(), 0);
    delete list;
    CPmDbxFactory200::DeleteSim(copy);
    CPmDbxFactory200::DeleteSim(sim);
}

TEST_F(FactoryTest, LoadSimMatchesTheNameExactly)
{
    CPmSim200* sim = MakeSimulation(_T("Route A"));
    ASSERT_EQ(sim->Save(), 0);
    // A different case and a prefix both miss: LoadSim compares the whole name, case included.
    EXPECT_EQ(CPmDbxFactory200::LoadSim(_T("route a")), nullptr);
    EXPECT_EQ(CPmDbxFactory200::LoadSim(_T("Route")), nullptr);
    CPmSim200* read = CPmDbxFactory200::LoadSim(_T("Route A"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read->Name(), CString(_T("Route A")));
    CPmDbxFactory200::DeleteSim(read);
    CPmDbxFactory200::DeleteSim(sim);
}

TEST_F(FactoryTest, DeleteSimByNameAnswersWhatItDid)
{
    EXPECT_EQ(CPmDbxFactory200::DeleteSim(CString(_T("Nothing"))), 0);

    CPmSim200* busy = MakeSimulation(_T("Busy"));
    busy->SetSimInUse(true);
    ASSERT_EQ(busy->Save(), 0);
    // 2 stands for in use: the record is not deleted, as the header count below shows.
    EXPECT_EQ(CPmDbxFactory200::DeleteSim(CString(_T("Busy"))), 2);
    EXPECT_EQ(HeaderCount(_T("Busy")), 1) << "an in-use simulation stays";

    CPmSim200* idle = MakeSimulation(_T("Idle"));
    ASSERT_EQ(idle->Save(), 0);
    const ElementId block = (*(*idle->Sections())[0]->Segments())[0]->Part()->Block()->ElementId();
    // 1 means deleted; the block element goes with the record.
    EXPECT_EQ(CPmDbxFactory200::DeleteSim(CString(_T("Idle"))), 1);
    EXPECT_EQ(HeaderCount(_T("Idle")), 0);
    EXPECT_FALSE(ElementLive(block));
    // An empty name finds no record and answers 0, as an unknown name does.
    EXPECT_EQ(CPmDbxFactory200::DeleteSim(CString()), 0);
    CPmDbxFactory200::DeleteSim(idle);
    CPmDbxFactory200::DeleteSim(busy);
}

TEST_F(FactoryTest, AVersion101RecordLoadsCurrentAndStaysAsItIsStored)
{
    // A version-101 chunk followed by a four-byte zero chunk.
    WriteRecord(_T("Kept old"), {SimChunk(101, 4, 0, false), {0, 0, 0, 0}});
    CPmSim200* sim = CPmDbxFactory200::LoadSim(_T("Kept old"));
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->IsCurVersion());
    CPmDbxFactory200::DeleteSim(sim);
    // The load reported it current, but the stored record stays as written: chunk length and
    // header count are unchanged.
    CPmDbxFactory200::UpgradeSim(_T("Kept old"));
    EXPECT_EQ(ChunkLengths(RecordStream(_T("Kept old"))).at(0), 52) << "still version 101";
    EXPECT_EQ(HeaderCount(_T("Kept old")), 1);
}

TEST_F(FactoryTest, AListWithoutKeepAllLeavesOutSimulationsWhoseElementIsGone)
{
    CPmSim200* kept = StoredWithElement(_T("Kept"), false);
    CPmSim200* orphan = StoredWithElement(_T("Orphan"), true);
    // A version-300 chunk: its name is found, but the record is not read into a simulation.
    WriteRecord(_T("Unreadable"), {SimChunk(300, 1, 0, false)});

    InspectedList filtered;
    // The first argument false leaves out Orphan, whose id names no live element; Load still
    // answers the scan's end-of-model status.
    EXPECT_EQ(filtered.Load(false, false), MSTN_SCAN_END_OF_MODEL);
    EXPECT_EQ(NamesOf(filtered), std::vector<std::string>{"Kept"});
    ASSERT_EQ(filtered.Names().GetSize(), 3);
    EXPECT_EQ(filtered.Names()[1], CString(_T("Orphan"))) << "every name found stays in the array";
    EXPECT_EQ(filtered.Names()[2], CString(_T("Unreadable")));

    // With true, Orphan is kept and Unreadable is still left out: the flag filters on the element
    // only.
    CPmSimList200* all = CPmDbxFactory200::LoadSimList(true, false);
    EXPECT_EQ(NamesOf(*all), (std::vector<std::string>{"Kept", "Orphan"})) << "in the order of their headers";
    // The list finds its entry by name without regard to case, unlike LoadSim.
    EXPECT_NE(all->Sim(_T("orphan")), nullptr);
    delete all;
    CPmDbxFactory200::DeleteSim(orphan);
    CPmDbxFactory200::DeleteSim(kept);
}

TEST_F(FactoryTest, CleanSimsDeletesTheSimulationsWhoseElementExists)
{
    CPmSim200* kept = StoredWithElement(_T("Attached"), false);
    CPmSim200* orphan = StoredWithElement(_T("Detached"), true);
    const ElementId attachedBlock = (*(*kept->Sections())[0]->Segments())[0]->Part()->Block()->ElementId();
    // Only Attached's element exists; CleanSims deletes that record and its block and leaves
    // Detached.
    CleanSims();
    EXPECT_EQ(HeaderCount(_T("Attached")), 0);
    EXPECT_FALSE(ElementLive(attachedBlock));
    EXPECT_EQ(HeaderCount(_T("Detached")), 1) << "its id names no element";
    // These free the in-memory simulations; the stored Detached record is not touched by them.
    CPmDbxFactory200::DeleteSim(orphan);
    CPmDbxFactory200::DeleteSim(kept);
}

TEST_F(FactoryTest, LoadSimNamesEmptiesTheVectorFirst)
{
    std::vector<CString> names = {_T("stale")};
    // With nothing stored the stale entry is gone, so the vector is cleared before anything is
    // added.
    CPmDbxFactory200::LoadSimNames(names);
    EXPECT_TRUE(names.empty());

    for (const TCHAR* name : {_T("Second"), _T("First")})
    {
        CPmSim200* sim = MakeSimulation(name);
        ASSERT_EQ(sim->Save(), 0);
        CPmDbxFactory200::DeleteSim(sim);
    }
    // Version 7 does not read, so Broken is left out of the names.
    WriteRecord(_T("Broken"), {SimChunk(7, 1, 0, false)});
    names = {_T("stale")};
    CPmDbxFactory200::LoadSimNames(names);
    // Second was saved first, so scan order and not name order decides.
    EXPECT_EQ(names, (std::vector<CString>{_T("Second"), _T("First")})) << "readable records, in scan order";
}

TEST_F(FactoryTest, TheListUpdatesEverySimulation)
{
    for (const TCHAR* name : {_T("One"), _T("Two")})
    {
        CPmSim200* sim = MakeSimulation(name);
        ASSERT_EQ(sim->Save(), 0);
        CPmDbxFactory200::DeleteSim(sim);
    }
    CPmSimList200* list = CPmDbxFactory200::LoadSimList(true, false);
    // Only the in-memory entry changes; the list's Save must write it back.
    list->SetSimInUse(_T("Two"));
    EXPECT_EQ(list->Save(), 0);
    delete list;
    CPmSim200* two = CPmDbxFactory200::LoadSim(_T("Two"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->SimInUse(), 1) << "written by the list's Save";
    // One header after the Save: the record was replaced, not added to.
    EXPECT_EQ(HeaderCount(_T("Two")), 1);
    CPmDbxFactory200::DeleteSim(two);
}

TEST_F(FactoryTest, TheListLoadsEveryListedNameAsLoadSimLoadsIt)
{
    // Two headers of one name: the name is listed once, with the first record.
    const auto writeSim = [](const CString& name, int type) {
        std::vector<std::uint8_t> noSections;
        PutI32(noSections, 0);
        WriteRecord(name, {SimChunk(200, type, 0, false), noSections});
    };
    writeSim(_T("Twin"), 5);
    CPmSim200* good = MakeSimulation(_T("Good"), 4);
    ASSERT_EQ(good->Save(), 0);
    WriteRecord(_T("Unreadable"), {SimChunk(300, 1, 0, false)});
    // A second Twin header, written after Good and Unreadable, with type 9.
    writeSim(_T("Twin"), 9);

    InspectedList list;
    EXPECT_EQ(list.Load(true, false), MSTN_SCAN_END_OF_MODEL);
    // Twin appears once although it has two headers; Unreadable is named but not loaded.
    ASSERT_EQ(list.Names().GetSize(), 3) << "every name once, in the scan order of its first header";
    EXPECT_EQ(list.Names()[2], CString(_T("Unreadable")));
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"Twin", "Good"}));
    ASSERT_EQ(list.Size(), 2);
    // Type 5 is the first Twin header's; type 9 would mean the later header was taken.
    EXPECT_EQ(list.Sim(0)->Type(), 5) << "the second header of the name is never the one loaded";
    ASSERT_EQ((*list.Sim(1)->Sections()).size(), 1u);
    // Good was made with 4 positions in its one section.
    EXPECT_EQ((*(*list.Sim(1)->Sections())[0]->Segments())[0]->Positions()->size(), 4u);
    CPmDbxFactory200::DeleteSim(good);
}

TEST_F(FactoryTest, AHeaderReadThatFailsNeverLetsTheSecondHeaderOfANameLoad)
{
    // Two headers of one name: with the first one unread, the model was not
    // searched to its end, and the second must not be taken for the record.
    const auto writeSim = [](const CString& name, int type) {
        std::vector<std::uint8_t> noSections;
        PutI32(noSections, 0);
        WriteRecord(name, {SimChunk(200, type, 0, false), noSections});
    };
    writeSim(_T("Twin"), 5);
    writeSim(_T("Twin"), 9);
    faultswitch::Switch& reads = mstnHost_fault(MstnHostCall::ElementRead);
    bool reached = true;
    // nth counts up until the nth element read is never reached by LoadSim and LoadSimList
    // together, so every read is made to fail once.
    for (int nth = 1; reached; ++nth)
    {
        SCOPED_TRACE("read " + std::to_string(nth) + " fails");
        reads.failAt(nth);
        CPmSim200* loaded = CPmDbxFactory200::LoadSim(_T("Twin"));
        CPmSimList200* list = CPmDbxFactory200::LoadSimList(true, false);
        // Taken while the switch is still set, before off() lets the cleanup below read freely.
        reached = reads.failures() > 0;
        reads.off();
        // A failed read may leave nothing loaded, but whatever loads must be the first header's
        // record, type 5.
        if (loaded)
        {
            EXPECT_EQ(loaded->Type(), 5);
        }
        for (int i = 0; i < list->Size(); ++i)
            EXPECT_EQ(list->Sim(i)->Type(), 5) << "entry " << i;
        CPmDbxFactory200::DeleteSim(loaded);
        delete list;
    }
}


// DeleteSim answers 1 once the record is gone, even when a block stays, and 0
// when the delete of the record is refused: the simulation then loads whole,
// every block element live.
TEST_F(FactoryTest, DeleteSimAnswersWhetherTheRecordWent)
{
    struct Case
    {
        const char* what;
        MstnHostCall refused;
        int answer;
    };
    // A refused header delete leaves the record and answers 0; a refused block removal comes after
    // the header is gone and still answers 1.
    for (const Case& c : {Case{"the header's delete refused", MstnHostCall::UndoableDelete, 0},
                          Case{"the first block's removal refused", MstnHostCall::DescriptorRemove, 1}})
    {
        SCOPED_TRACE(c.what);
        mstnHost_resetModel();
        const SimPtr sim(StoredWithTwoBlocks(_T("Guarded")));
        const std::vector<ElementId> blocks = BlockElementIds(*sim);

        // Only the first call of the chosen host call is refused; later calls succeed.
        mstnHost_fault(c.refused).failAt(1);
        EXPECT_EQ(CPmDbxFactory200::DeleteSim(CString(_T("Guarded"))), c.answer);
        mstnHost_fault(c.refused).off();
        // Live in both cases: either nothing was deleted, or its removal was the refused one.
        EXPECT_TRUE(ElementLive(blocks[0]));
        if (c.answer == 0)
        {
            EXPECT_TRUE(ElementLive(blocks[1]));
            EXPECT_EQ(StoredSimContent(_T("Guarded")), SimContent(*sim));
        }
        else
        {
            EXPECT_EQ(HeaderCount(_T("Guarded")), 0);
            EXPECT_EQ(StoredSimContent(_T("Guarded")), "");
        }
    }
}

TEST_F(FactoryTest, CleanSimsKeepsASimulationWhoseRecordCannotBeDeleted)
{
    const SimPtr sim(StoredWithTwoBlocks(_T("Attached")));
    const std::vector<ElementId> record = RecordIds(_T("Attached"));
    // From the first call on every delete is refused, so CleanSims can take neither the header nor
    // a block.
    mstnHost_fault(MstnHostCall::UndoableDelete).failFrom(1);
    CleanSims();
    mstnHost_fault(MstnHostCall::UndoableDelete).off();
    EXPECT_EQ(HeaderCount(_T("Attached")), 1);
    // The same header and data ids: nothing of the record was deleted on the way.
    EXPECT_EQ(RecordIds(_T("Attached")), record);
    for (const ElementId id : BlockElementIds(*sim))
        EXPECT_TRUE(ElementLive(id)) << "block element " << id;
    EXPECT_EQ(StoredSimContent(_T("Attached")), SimContent(*sim));
}

// CleanSims deletes what its listing found through the listing's own search
// of the model: every record of each listed name goes (an earlier Save may
// have left two), each with its blocks, and what it did not list stays.
TEST_F(FactoryTest, CleanSimsDeletesEveryListedRecordThroughTheListingsSearch)
{
    const SimPtr first(StoredWithTwoBlocks(_T("First")));
    const SimPtr second(StoredWithTwoBlocks(_T("Second")));
    std::vector<std::uint8_t> noSections;
    PutI32(noSections, 0);
    // A second First record, whose id is the first's live element, so CleanSims counts it as
    // attached too.
    WriteRecord(_T("First"), {SimChunk(200, 3, first->Id(), false), noSections});
    const SimPtr detached(StoredWithElement(_T("Detached"), true));
    ASSERT_EQ(HeaderCount(_T("First")), 2);

    faultswitch::Switch& scans = mstnHost_fault(MstnHostCall::Scan);
    scans.count();
    // The scans of one listing are counted as the reference for CleanSims.
    delete CPmDbxFactory200::LoadSimList(false, true);
    const std::size_t listingScans = scans.calls();
    scans.count();
    CleanSims();
    // CleanSims must use exactly the listing's scans; a search per simulation would raise the
    // count.
    EXPECT_EQ(scans.calls(), listingScans) << "no search of its own for each simulation";
    scans.off();

    EXPECT_EQ(HeaderCount(_T("First")), 0);
    EXPECT_EQ(HeaderCount(_T("Second")), 0);
    for (const CPmSim200* sim : {first.get(), second.get()})
        for (const ElementId id : BlockElementIds(*sim))
            EXPECT_FALSE(ElementLive(id)) << "block element " << id;
    // Detached's element is gone, so CleanSims leaves its record and it still loads as saved.
    EXPECT_EQ(StoredSimContent(_T("Detached")), SimContent(*detached));
    EXPECT_EQ(ListedSimNames(), std::vector<std::string>{"Detached"});
}
