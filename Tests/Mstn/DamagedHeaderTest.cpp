// A damaged header of one record that names an element of another record:
// the other record is listed and loads, and neither a Save nor a DeleteSim of
// the damaged name takes any of its elements; in the session, and in its
// design file read by a fresh host.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "MstnTestSupport.h"

using namespace MstnTest;

namespace
{
class DamagedHeaderTest : public Fixture
{
};

const CString kRoute = _T("Route");
const CString kYard = _T("Yard");

// The record of "Yard" as it was saved: its elements, header first, and what
// LoadSim gave right after the Save.
struct SavedRecord
{
    std::vector<ElementId> ids;
    std::string content;
};

// "Route": one section of 3 positions; "Yard": two sections.
SavedRecord SaveRouteAndYard()
{
    SimPtr route(MakeSimulation(kRoute, 3));
    route->SetType(4);
    EXPECT_EQ(route->Save(), 0);
    SimPtr yard(MakeSimulation(kYard, 5));
    AddSectionMoving(*yard, _T("Crane"), 4);
    yard->SetType(7);
    yard->SetId(AddDrawingElement());
    EXPECT_EQ(yard->Save(), 0);
    EXPECT_EQ(StoredSimContent(kYard), SimContent(*yard));
    return {RecordIds(kYard), SimContent(*yard)};
}

// Rewrites Route's header with its own data id and one more: its count
// follows the ids, so that the header still reads whole, and its total stays.
void DamageRouteNaming(ElementId other)
{
    const std::vector<ElementId> routeIds = RecordIds(kRoute);
    ASSERT_EQ(routeIds.size(), 2u) << "a header and one data element";
    const auto total = static_cast<std::int32_t>(RecordStream(kRoute).size());
    RewriteHeader(kRoute, {routeIds[1], other}, total);
    EXPECT_EQ(RecordIds(kRoute).size(), 3u) << "the rewritten header names both ids";
}

// Yard's elements are all live, its header still names them, and it is listed
// once and loads with what was saved, alone and in a list.
void ExpectYardWhole(const SavedRecord& yard)
{
    for (const ElementId id : yard.ids)
        EXPECT_TRUE(ElementLive(id)) << "element " << id << " of Yard";
    EXPECT_EQ(RecordIds(kYard), yard.ids);
    const std::vector<std::string> names = ListedSimNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Yard"), 1) << "listed by LoadSimNames";
    const std::unique_ptr<CPmSimList200> list(CPmDbxFactory200::LoadSimList(true, false));
    const CPmSim200* listed = list->Sim(kYard);
    EXPECT_NE(listed, nullptr) << "listed by LoadSimList";
    if (listed)
    {
        EXPECT_EQ(SimContent(*listed), yard.content);
    }
    EXPECT_EQ(StoredSimContent(kYard), yard.content);
}

// What is done to the damaged name; it checks what it must answer.
struct Operation
{
    const char* what;
    std::function<void(const SavedRecord& yard)> run;
};

// A new Route saved over the damaged one is its one record and loads; its
// later DeleteSim takes it alone.
void SaveRouteAnew(const SavedRecord& yard)
{
    SimPtr route(MakeSimulation(kRoute, 6));
    route->SetType(5);
    EXPECT_EQ(route->Save(), 0);
    EXPECT_EQ(HeaderCount(kRoute), 1);
    EXPECT_EQ(StoredSimContent(kRoute), SimContent(*route));
    ExpectYardWhole(yard);
    EXPECT_EQ(CPmDbxFactory200::DeleteSim(kRoute), 1);
    EXPECT_EQ(HeaderCount(kRoute), 0);
}

// When the damaged Route names Yard's header it does not load, so that
// DeleteSim finds nothing to delete.
const std::vector<Operation>& OperationsNamingTheHeader()
{
    static const std::vector<Operation> operations = {
        {"DeleteSim of Route", [](const SavedRecord&) { EXPECT_EQ(CPmDbxFactory200::DeleteSim(kRoute), 0); }},
        {"a Save of Route", SaveRouteAnew},
    };
    return operations;
}

void WriteSaved(const std::string& folder, const SavedRecord& yard)
{
    std::ofstream ids(folder + "/yard-ids.txt");
    for (const ElementId id : yard.ids)
        ids << id << "\n";
    std::ofstream(folder + "/yard.txt") << yard.content;
}

SavedRecord ReadSaved(const std::string& folder)
{
    SavedRecord yard;
    std::ifstream ids(folder + "/yard-ids.txt");
    for (ElementId id = 0; ids >> id;)
        yard.ids.push_back(id);
    std::stringstream content;
    content << std::ifstream(folder + "/yard.txt").rdbuf();
    yard.content = content.str();
    return yard;
}

// The damaged model of the design file, as it was saved: Route does not load
// and Yard is whole; then each operation on the model read anew.
void CheckEachOperationOnTheFile(const std::string& file, const SavedRecord& yard)
{
    for (const Operation& operation : OperationsNamingTheHeader())
    {
        SCOPED_TRACE(operation.what);
        ASSERT_EQ(mstnHost_loadDesignFile(file.c_str()), MSTN_SUCCESS);
        EXPECT_EQ(StoredSimContent(kRoute), "") << "the damaged Route does not load";
        EXPECT_EQ(ListedSimNames(), std::vector<std::string>{"Yard"});
        ExpectYardWhole(yard);
        operation.run(yard);
        ExpectYardWhole(yard);
    }
}
} // namespace

// Route's header is rewritten damaged: it names its own data element and
// Yard's header. Yard's header stays a header whatever names it.
TEST_F(DamagedHeaderTest, ARecordWhoseHeaderADamagedHeaderNamesStaysWhole)
{
    std::string folder;
    RunThenCheckInFreshHost(
        "PM_MSTN_TEST_DAMAGED_FOLDER",
        [&](std::string& answer) {
            folder = testing::TempDir() + "pm_mstn_damaged_XXXXXX";
            ASSERT_NE(mkdtemp(folder.data()), nullptr);
            answer = folder;
            const SavedRecord yard = SaveRouteAndYard();
            ASSERT_EQ(yard.ids.size(), 2u) << "a header and one data element";
            DamageRouteNaming(yard.ids[0]);
            EXPECT_EQ(StoredSimContent(kRoute), "") << "the damaged Route does not load";
            EXPECT_EQ(ListedSimNames(), std::vector<std::string>{"Yard"});
            ExpectYardWhole(yard);
            WriteSaved(folder, yard);
            ASSERT_EQ(mstnHost_saveDesignFile((folder + "/damaged.dgn").c_str()), MSTN_SUCCESS);
            CheckEachOperationOnTheFile(folder + "/damaged.dgn", yard);
        },
        [](const std::string& saved) {
            EXPECT_EQ(mstnHost_elementCount(), 0u) << "a host that has read nothing yet";
            CheckEachOperationOnTheFile(saved + "/damaged.dgn", ReadSaved(saved));
        });
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
}

// Route's header is rewritten damaged: it names its own data element and
// Yard's. Yard's header comes before the damaged one, or was itself rewritten
// (whole) after it.
TEST_F(DamagedHeaderTest, ARecordWhoseDataADamagedHeaderNamesStaysWhole)
{
    // What DeleteSim answers here depends on whether the damaged Route loads;
    // what it must leave is Yard whole.
    const std::vector<Operation> operations = {
        {"DeleteSim of Route", [](const SavedRecord&) { CPmDbxFactory200::DeleteSim(kRoute); }},
        {"a Save of Route", SaveRouteAnew},
    };
    for (const bool yardRewrittenLast : {false, true})
        for (const Operation& operation : operations)
        {
            SCOPED_TRACE(std::string(yardRewrittenLast ? "Yard's header rewritten last, " : "Yard's header first, ") +
                         operation.what);
            mstnHost_resetModel();
            SavedRecord yard = SaveRouteAndYard();
            ASSERT_EQ(yard.ids.size(), 2u) << "a header and one data element";
            DamageRouteNaming(yard.ids[1]);
            if (yardRewrittenLast)
            {
                const auto total = static_cast<std::int32_t>(RecordStream(kYard).size());
                yard.ids[0] = RewriteHeader(kYard, {yard.ids[1]}, total);
            }
            ExpectYardWhole(yard);
            operation.run(yard);
            ExpectYardWhole(yard);
        }
}

// An element crafted to read as the header of "Fake" names Yard's header as
// its one data element. With a total that is the payload of Yard's header its
// claims check out, and while it is there it may hide Yard; with a total one
// byte more they do not. Either way a Save or a Delete of "Fake" deletes the
// crafted header and leaves every element of Yard: Yard is listed and loads
// as saved, in the session and from the design file written then, and a
// saved "Fake" is the name's one record.
TEST_F(DamagedHeaderTest, ASaveOrDeleteOfACraftedNameLeavesTheHeaderItNames)
{
    const CString kFake = _T("Fake");
    struct Operation
    {
        const char* what;
        bool saves;
    };
    const Operation operations[] = {{"a Save of Fake", true}, {"a Delete of Fake", false}};
    std::string folder = testing::TempDir() + "pm_mstn_crafted_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    for (const bool checksOut : {true, false})
        for (const Operation& operation : operations)
        {
            SCOPED_TRACE(std::string(checksOut ? "claims that check out, " : "claims one byte off, ") + operation.what);
            mstnHost_resetModel();
            const SavedRecord yard = SaveRouteAndYard();
            MstnHostElementInfo header{};
            ASSERT_EQ(mstnHost_findElement(yard.ids[0], &header), MSTN_SUCCESS);
            const auto payload = static_cast<std::int32_t>(header.sizeWords * 2 - 34);
            AppendHeader(kFake, checksOut ? payload : payload + 1, 1, {yard.ids[0]});

            SimPtr fake(MakeSimulation(kFake, 3));
            fake->SetType(9);
            if (operation.saves)
            {
                EXPECT_EQ(fake->Save(), 0);
                EXPECT_EQ(HeaderCount(kFake), 1);
                EXPECT_EQ(StoredSimContent(kFake), SimContent(*fake));
            }
            else
            {
                fake->Delete();
                EXPECT_EQ(HeaderCount(kFake), 0);
            }
            ExpectYardWhole(yard);

            const std::string file = folder + "/crafted.dgn";
            ASSERT_EQ(mstnHost_saveDesignFile(file.c_str()), MSTN_SUCCESS);
            mstnHost_resetModel();
            ASSERT_EQ(mstnHost_loadDesignFile(file.c_str()), MSTN_SUCCESS);
            ExpectYardWhole(yard);
            if (operation.saves)
            {
                EXPECT_EQ(StoredSimContent(kFake), SimContent(*fake));
            }
        }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
