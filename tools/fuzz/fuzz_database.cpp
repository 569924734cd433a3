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

const char* const SEED_PATH = "seed.dat";
const char* const AGAIN_PATH = "again.dat";

std::vector<uint8_t> ReadAndRemove(const char* szPath)
{
    std::vector<uint8_t> bytes;
    FILE* fp = fopen(szPath, "rb");
    if (!fp) return bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(fp);
    remove(szPath);
    return bytes;
}

template <class T>
void AddListSeed(std::vector<std::vector<uint8_t>>& seeds, CheckedVector<T> list)
{
    if (SaveDatabaseFile(list, SEED_PATH)) ksfuzz::AddSeedWithVersions(seeds, ReadAndRemove(SEED_PATH), {110, 118, 160, 188});
}

template <class T>
bool LoadList(const char* szPath)
{
    CheckedVector<T> list;
    if (!LoadDatabaseFile(list, szPath)) return false;
    if (!SaveDatabaseFile(list, AGAIN_PATH)) FuzzFault("an accepted list does not save");
    CheckedVector<T> again;
    if (!LoadDatabaseFile(again, AGAIN_PATH)) FuzzFault("an accepted list does not read back");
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
    bool bAny = false;
    ProjectDatabases.ForEachList([&](auto& list, int32_t, int32_t) {
        typedef typename std::decay<decltype(list)>::type::value_type Record;
        if (LoadList<Record>(szPath)) bAny = true;
    });
    if (LoadList<FlowRecord>(szPath)) bAny = true;
    if (LoadList<CommandRecord>(szPath)) bAny = true;
    return bAny;
}
