// Fuzz driver of the database files: the ten lists of the default databases as
// the database writer stores them, and lists of rich flows and item commands (the
// lists the flow and command editors keep), each also as read under older
// versions. Every input goes to every list reader, so a file of one list is also
// tried as each of the others; accepted lists must save and read back.
#include <type_traits>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "database";

namespace {

template <class T>
void AddListSeed(std::vector<std::vector<uint8_t>>& seeds, CheckedVector<T> list)
{
    ksfuzz::Bytes bytes;
    if (SaveDatabaseBuffer(list, bytes)) ksfuzz::AddSeedWithVersions(seeds, bytes, {110, 118, 160, 188});
}

template <class T>
bool LoadList(const ksfuzz::Bytes& input)
{
    CheckedVector<T> list;
    if (!LoadDatabaseBuffer(list, input)) return false;
    ksfuzz::Bytes saved;
    if (!SaveDatabaseBuffer(list, saved)) FuzzFault("an accepted list does not save");
    CheckedVector<T> again;
    if (!LoadDatabaseBuffer(again, saved)) FuzzFault("an accepted list does not read back");
    return true;
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    ProjectDatabases.ForEachList([&](auto& list, int32_t, int32_t) { AddListSeed(seeds, list); });
    CheckedVector<FlowRecord> flows;
    flows.push_back(ksfuzz::RichFlow(0));
    flows.push_back(ksfuzz::RichFlow(3));
    AddListSeed(seeds, flows);
    AddListSeed(seeds, ksfuzz::RichItem().m_cgCommand);
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    const ksfuzz::Bytes input = ksfuzz::ReadInput(szPath);
    bool bAny = false;
    ProjectDatabases.ForEachList([&](auto& list, int32_t, int32_t) {
        typedef typename std::decay<decltype(list)>::type::value_type Record;
        if (LoadList<Record>(input)) bAny = true;
    });
    if (LoadList<FlowRecord>(input)) bAny = true;
    if (LoadList<CommandRecord>(input)) bAny = true;
    return bAny;
}
