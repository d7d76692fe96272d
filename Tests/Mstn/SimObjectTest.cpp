// The MicroStation simulation object: save, update, close and delete against
// the record of its name.
#include "MstnTestSupport.h"

using namespace MstnTest;

namespace
{
// Adds nothing to Fixture; the tests below share only its setup and teardown.
class SimObjectTest : public Fixture
{
};

// Follows the first section, its first segment, that segment's part and the part's block, and
// returns the block's element id. It indexes and dereferences each step without a check, so the
// simulation must have at least one section holding at least one segment.
ElementId BlockElementOf(CPmSim200& sim)
{
    return (*(*sim.Sections())[0]->Segments())[0]->Part()->Block()->ElementId();
}
} // namespace

TEST_F(SimObjectTest, SavingTwiceLeavesOneRecord)
{
    CPmSim200* sim = MakeSimulation(_T("Twice"));
    EXPECT_EQ(sim->Save(), 0);
    sim->SetType(42);
    EXPECT_EQ(sim->Save(), 0);
    // The second Save replaces the record of the name rather than adding one beside it.
    EXPECT_EQ(HeaderCount(_T("Twice")), 1);
    // One data element and one header remain, which is the whole of the second record's small
    // stream.
    EXPECT_EQ(RecordElements().size(), 2u) << "the first record's elements are gone";
    CPmSim200* read = CPmDbxFactory200::LoadSim(_T("Twice"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Type(), 42);
    CPmDbxFactory200::DeleteSim(read);
    CPmDbxFactory200::DeleteSim(sim);
}

TEST_F(SimObjectTest, UpdateWritesWhatSaveWrites)
{
    CPmSim200* sim = MakeSimulation(_T("Same"));
    ASSERT_EQ(sim->Save(), 0);
    const std::vector<std::uint8_t> saved = RecordStream(_T("Same"));
    EXPECT_EQ(sim->Update(), 0);
    // Update produces the same stream bytes as Save and replaces the record instead of adding a
    // second one.
    EXPECT_EQ(RecordStream(_T("Same")), saved);
    EXPECT_EQ(HeaderCount(_T("Same")), 1);
    EXPECT_EQ(sim->Close(), 0);
    CPmDbxFactory200::DeleteSim(sim);
}

TEST_F(SimObjectTest, ARenamedSimulationLeavesItsOldRecord)
{
    CPmSim200* sim = MakeSimulation(_T("Before"));
    ASSERT_EQ(sim->Save(), 0);
    sim->SetName(_T("After"));
    ASSERT_EQ(sim->Save(), 0);
    // Save looks only at records of the current name, so the record written under the old name is
    // still there.
    EXPECT_EQ(HeaderCount(_T("Before")), 1);
    EXPECT_EQ(HeaderCount(_T("After")), 1);
    CPmDbxFactory200::DeleteSim(sim);
}

TEST_F(SimObjectTest, DeleteRemovesTheBlocksAndTheRecord)
{
    CPmSim200* sim = MakeSimulation(_T("Doomed"));
    ASSERT_EQ(sim->Save(), 0);
    const ElementId block = BlockElementOf(*sim);
    EXPECT_EQ(sim->Delete(), 0);
    EXPECT_FALSE(ElementLive(block));
    EXPECT_EQ(HeaderCount(_T("Doomed")), 0);
    // No element of any record is left, so the data elements went with the header.
    EXPECT_TRUE(RecordElements().empty());
    CPmDbxFactory200::DeleteSim(sim);
}

TEST_F(SimObjectTest, DeleteWithoutARecordAnswersMinusOne)
{
    // The object is named but never saved, so there is no record for Delete to find.
    CPmSim200* empty = CPmDbxFactory200::MakeSim(0, 1);
    empty->SetName(_T("Never saved"));
    EXPECT_EQ(empty->Delete(), -1);
    CPmSim200* drawn = MakeSimulation(_T("Drawn only"));
    const ElementId block = BlockElementOf(*drawn);
    // The blocks are removed even though no record was stored. The -1 reports only that the record
    // was missing.
    EXPECT_EQ(drawn->Delete(), -1) << "the blocks went, no record was stored";
    EXPECT_FALSE(ElementLive(block));
    CPmDbxFactory200::DeleteSim(drawn);
    CPmDbxFactory200::DeleteSim(empty);
}

// An empty name would make the store take the first record of any name.
TEST_F(SimObjectTest, AnEmptyNameIsRefusedAndNothingIsTouched)
{
    CPmSim200* other = MakeSimulation(_T("Other"));
    ASSERT_EQ(other->Save(), 0);
    const ElementId otherBlock = BlockElementOf(*other);
    // This element count, taken before the unnamed copy acts, lets the checks below show that no
    // element was added.
    const std::size_t elements = mstnHost_elementCount();

    CPmSim200* unnamed = CPmDbxFactory200::CopySim(*other);
    unnamed->SetName(CString());
    // Save, Update and Delete each refuse the empty name.
    EXPECT_EQ(unnamed->Save(), -1);
    EXPECT_EQ(unnamed->Update(), -1);
    EXPECT_EQ(unnamed->Delete(), -1);
    EXPECT_EQ(mstnHost_elementCount(), elements) << "nothing written";
    EXPECT_EQ(HeaderCount(_T("Other")), 1) << "the other simulation's record stays";
    EXPECT_TRUE(ElementLive(otherBlock)) << "and so do the blocks";
    CPmDbxFactory200::DeleteSim(unnamed);
    CPmDbxFactory200::DeleteSim(other);
}

namespace
{
std::vector<CString> StoredNames()
{
    std::vector<CString> names;
    // LoadSimNames fills the vector that is handed to it.
    CPmDbxFactory200::LoadSimNames(names);
    return names;
}

int StoredType(const CString& name)
{
    CPmSim200* read = CPmDbxFactory200::LoadSim(name);
    // The result is -1 when no record of that name loads.
    const int type = read ? read->Type() : -1;
    CPmDbxFactory200::DeleteSim(read);
    return type;
}
} // namespace

// 2000 positions make a stream of two data elements: a save appends three
// elements, and each of them in turn is refused.
TEST_F(SimObjectTest, ASaveWhoseAppendIsRefusedFailsAndLeavesTheStoredRecordsAsTheyWere)
{
    // The model is not reset between cases. Each case gets its own name ("New 1" to "Old 3"), so
    // records left by earlier cases do not match it.
    for (const bool replacing : {false, true})
        for (std::size_t refused = 1; refused <= 3; ++refused)
        {
            const CString name = CString(replacing ? _T("Old ") : _T("New ")) + CString(TCHAR('0' + refused));
            SCOPED_TRACE(Narrow(name));
            CPmSim200* sim = MakeSimulation(name, 2000);
            sim->SetType(7);
            // When replacing, a record of type 7 is stored first; the refused Save below must
            // leave it untouched.
            if (replacing)
            {
                ASSERT_EQ(sim->Save(), 0);
            }
            const std::vector<std::uint8_t> stream = replacing ? RecordStream(name) : std::vector<std::uint8_t>();
            const std::vector<CString> names = StoredNames();
            // This counts the elements of every record, including those from earlier cases, so it
            // also shows that no other record changed.
            const std::size_t elements = RecordElements().size();

            sim->SetType(42);
            // failAt(refused) refuses only the refused-th append. Across the three cases, each of
            // the Save's three appends is refused once.
            mstnHost_fault(MstnHostCall::ElementAppend).failAt(refused);
            EXPECT_EQ(sim->Save(), -1);
            mstnHost_fault(MstnHostCall::ElementAppend).off();
            EXPECT_EQ(RecordElements().size(), elements) << "nothing half-written stays";
            EXPECT_EQ(StoredNames(), names);
            EXPECT_EQ(HeaderCount(name), replacing ? 1 : 0);
            if (replacing)
            {
                EXPECT_EQ(RecordStream(name), stream);
            }
            EXPECT_EQ(StoredType(name), replacing ? 7 : -1);

            // With the fault off, the same object saves normally and replaces whatever the failed
            // attempt left in place.
            EXPECT_EQ(sim->Save(), 0);
            EXPECT_EQ(StoredType(name), 42);
            EXPECT_EQ(HeaderCount(name), 1);
            CPmDbxFactory200::DeleteSim(sim);
        }
}

namespace
{
// Writes the header of that record anew with its first data id replaced.
void RedirectFirstDataId(const CString& name, std::uint64_t id)
{
    // The header's bytes are copied, the id is changed, the old header is deleted and the copy is
    // appended as a new element.
    const MstnHostElementInfo header = Header(name);
    ASSERT_NE(header.bytes, nullptr);
    std::vector<std::uint8_t> bytes(header.bytes, header.bytes + 2 * header.sizeWords);
    // The ids follow the kind at offset 34, the stored name, then the 4-byte total and the 4-byte
    // count. For the name "A" with 2-byte characters, NameBytes(1) is 4, so idsAt is 38 + 4 + 8 =
    // 50.
    const std::size_t idsAt = 38 + NameBytes(static_cast<std::size_t>(name.GetLength())) + 8;
    for (int i = 0; i < 8; ++i)
    {
        bytes[idsAt + i] = static_cast<std::uint8_t>(id >> (8 * i));
        // Bytes 16 to 23 hold the element id, so they are cleared for the append to fill in.
        bytes[16 + i] = 0;  // the append gives the element its id
    }
    ASSERT_EQ(mdlElement_undoableDelete(nullptr, header.filePos, false), MSTN_SUCCESS);
    MSElement element{};
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*>(&element));
    ASSERT_EQ(mdlElement_append(&element, mdlModelRef_getActive()), MSTN_SUCCESS);
}

std::uint64_t FirstDataId(const CString& name)
{
    const MstnHostElementInfo header = Header(name);
    // This reads the same offset as RedirectFirstDataId, giving the header's first data id.
    return GetU64(header.bytes + 38 + NameBytes(static_cast<std::size_t>(name.GetLength())) + 8);
}
} // namespace

// A damaged header of A that names B's data element: A does not load, and
// neither deleting A nor saving A anew takes B's data.
TEST_F(SimObjectTest, AHeaderNamingAnotherRecordsDataNeitherLoadsNorDeletesIt)
{
    for (const bool save : {false, true})
    {
        SCOPED_TRACE(save ? "save" : "delete");
        mstnHost_resetModel();
        CPmSim200* a = MakeSimulation(_T("A"));
        CPmSim200* b = MakeSimulation(_T("B"), 3);
        b->SetType(9);
        ASSERT_EQ(a->Save(), 0);
        ASSERT_EQ(b->Save(), 0);
        const std::vector<std::uint8_t> streamB = RecordStream(_T("B"));
        // A's header now names B's data element, and A's own data element is no longer named by
        // any header.
        RedirectFirstDataId(_T("A"), FirstDataId(_T("B")));

        EXPECT_EQ(CPmDbxFactory200::LoadSim(_T("A")), nullptr);
        EXPECT_EQ(StoredType(_T("B")), 9);
        if (save)
        {
            // Saving A anew still succeeds and writes a fresh record of A. B's data, which the
            // damaged header names, is left in place.
            EXPECT_EQ(a->Save(), 0);
            EXPECT_EQ(HeaderCount(_T("A")), 1);
            EXPECT_EQ(StoredType(_T("A")), a->Type());
        }
        else
        {
            CZrMstnObject store(kSimKind, _T("A"));
            EXPECT_EQ(store.Delete().Status(), 0);
            EXPECT_EQ(HeaderCount(_T("A")), 0);
        }
        EXPECT_EQ(RecordStream(_T("B")), streamB);
        CPmSim200* readB = CPmDbxFactory200::LoadSim(_T("B"));
        ASSERT_NE(readB, nullptr);
        EXPECT_EQ(readB->Type(), 9);
        // The 3 given to MakeSimulation for B comes back as its first segment's length, so B's
        // data was read whole.
        EXPECT_EQ((*(*readB->Sections())[0]->Segments())[0]->Length(), 3);
        CPmDbxFactory200::DeleteSim(readB);
        CPmDbxFactory200::DeleteSim(b);
        CPmDbxFactory200::DeleteSim(a);
    }
}


// The record goes first and the blocks only after it: a refused delete of the
// header leaves the simulation stored whole with every block; a refused
// removal of a block once the record is gone adds the host's status.
TEST_F(SimObjectTest, DeleteRemovesTheBlocksOnlyOnceTheRecordIsGone)
{
    struct Case
    {
        const char* what;
        MstnHostCall refused;
        bool everyCall;  // every call of the kind refused, or the first only
        // This says whether the header and data are expected to survive the failed Delete.
        bool recordStays;
    };
    for (const Case& c : {Case{"the header's delete refused", MstnHostCall::UndoableDelete, true, true},
                          Case{"the first block's removal refused", MstnHostCall::DescriptorRemove, false, false}})
    {
        SCOPED_TRACE(c.what);
        mstnHost_resetModel();
        SimPtr sim(StoredWithTwoBlocks(_T("Guarded")));
        const std::vector<ElementId> record = RecordIds(_T("Guarded"));
        const std::vector<ElementId> blocks = BlockElementIds(*sim);
        ASSERT_EQ(blocks.size(), 2u);
        const std::string content = SimContent(*sim);

        // failFrom(1) refuses every call of that kind, so no element of the record can go.
        // failAt(1) refuses only the first block removal, after the record is already gone.
        if (c.everyCall)
            mstnHost_fault(c.refused).failFrom(1);
        else
            mstnHost_fault(c.refused).failAt(1);
        // Both cases answer MSTN_ERR_READ_ONLY, the status the refused call reports.
        EXPECT_EQ(sim->Delete(), MSTN_ERR_READ_ONLY);
        mstnHost_fault(c.refused).off();
        // In both cases the first block survives: either Delete stopped before reaching the
        // blocks, or its own removal was refused.
        EXPECT_TRUE(ElementLive(blocks[0]));
        if (c.recordStays)
        {
            EXPECT_TRUE(ElementLive(blocks[1])) << "no block goes while the record stays";
            EXPECT_EQ(HeaderCount(_T("Guarded")), 1);
            EXPECT_EQ(RecordIds(_T("Guarded")), record);
            for (const ElementId id : record)
                EXPECT_TRUE(ElementLive(id));
            EXPECT_EQ(StoredSimContent(_T("Guarded")), content);
        }
        else
        {
            EXPECT_EQ(HeaderCount(_T("Guarded")), 0);
            EXPECT_TRUE(RecordElements().empty());
        }
    }
}

// A second Save of "Alpha" whose delete of the first record is refused, its
// withdrawal too, leaves two records of the name; the next Save that answers
// 0 leaves one, its own.
TEST_F(SimObjectTest, ASaveAfterARefusedWithdrawalLeavesOneRecordOfItsName)
{
    const CString alpha = _T("Alpha");
    SimPtr first(MakeSimulation(alpha, 2));
    first->SetType(1);
    ASSERT_EQ(first->Save(), 0);

    SimPtr second(MakeSimulation(alpha, 3));
    second->SetType(2);
    // Every undoable delete is refused. The second Save can neither remove the first record nor
    // withdraw its own, so two records of the name remain.
    mstnHost_fault(MstnHostCall::UndoableDelete).failFrom(1);
    EXPECT_NE(second->Save(), 0);
    mstnHost_fault(MstnHostCall::UndoableDelete).off();
    // A load takes the first Alpha record, which is still the earlier one.
    EXPECT_EQ(StoredSimContent(alpha), SimContent(*first)) << "the earlier record is the one read";

    SimPtr third(MakeSimulation(alpha, 4));
    third->SetType(3);
    // With deletes allowed again, this Save removes every earlier Alpha record and keeps its own.
    EXPECT_EQ(third->Save(), 0);
    EXPECT_EQ(StoredSimContent(alpha), SimContent(*third));
    EXPECT_EQ(ListedSimNames(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(HeaderCount(alpha), 1);
    // Every remaining record element belongs to the one Alpha record.
    EXPECT_EQ(RecordElements().size(), RecordIds(alpha).size()) << "no element of an earlier record stays";
}

// Records of the name written straight through the store: the Save's own
// record is the only one left.
TEST_F(SimObjectTest, ASaveLeavesOnlyItsOwnRecordOfItsName)
{
    const CString twin = _T("Twin");
    std::vector<std::uint8_t> noSections;
    // This second chunk holds only a zero, as it would for a simulation with no sections.
    PutI32(noSections, 0);
    WriteRecord(twin, {SimChunk(200, 5, 0, false), noSections});
    WriteRecord(twin, {SimChunk(200, 9, 0, false), noSections});
    ASSERT_EQ(HeaderCount(twin), 2);
    // Collects the ids of the elements written straight through the store, so the check below can
    // tell them apart from the Save's own.
    std::set<ElementId> written;
    for (const MstnHostElementInfo& info : RecordElements())
        written.insert(info.id);

    SimPtr sim(MakeSimulation(twin, 3));
    sim->SetType(7);
    EXPECT_EQ(sim->Save(), 0);
    EXPECT_EQ(HeaderCount(twin), 1);
    EXPECT_EQ(written.count(Header(twin).id), 0u) << "the header left is the Save's own";
    EXPECT_EQ(RecordElements().size(), RecordIds(twin).size()) << "no element of the written records stays";
    EXPECT_EQ(StoredSimContent(twin), SimContent(*sim));
    EXPECT_EQ(ListedSimNames(), std::vector<std::string>{"Twin"});
}
