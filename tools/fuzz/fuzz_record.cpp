// Fuzz driver of the record stream: records of every field width, arrays, more
// strings and more fixed bytes than the reader keeps without allocating, read from
// a file and from the same bytes in memory, which must agree.
#include <cstring>
#include <string>

#include "library/core/SerializableRecord.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "record";

namespace {

class WideRecord : public SerializableRecord {
public:
    int32_t m_nA = 1;
    int16_t m_sB[3] = {2, 3, 4};
    double m_dC = 0.5;
    int8_t m_cD = 6;
    int32_t m_nTable[80] = {};  // more fixed bytes than the reader's small buffer
    std::string m_str[6];       // more strings than the reader keeps on its stack
    int32_t m_nFields = 5;      // the version decides how many fields exist

    WideRecord()
    {
        m_str[0] = "表示";
        RegisterFields(DATA_VERSION);
    }
    void RegisterFields(int32_t nVersion) override
    {
        ClearFields();
        AddField4(&m_nA, 1);
        AddField2(m_sB, 3);
        AddField8(&m_dC, 1);
        AddField1(&m_cD, 1);
        if (nVersion >= 200) AddField4(m_nTable, 80);
        AddString(&m_str[0], 1);
        AddString(&m_str[1], 1);
        if (nVersion >= 300)
            for (int i = 2; i < 6; ++i) AddString(&m_str[i], 1);
    }
    bool SameAs(const WideRecord& o) const
    {
        if (m_nA != o.m_nA || std::memcmp(m_sB, o.m_sB, sizeof m_sB) || std::memcmp(&m_dC, &o.m_dC, sizeof m_dC) ||
            m_cD != o.m_cD || std::memcmp(m_nTable, o.m_nTable, sizeof m_nTable))
            return false;
        for (int i = 0; i < 6; ++i)
            if (m_str[i] != o.m_str[i]) return false;
        return true;
    }
};

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    SetDataVersion(DATA_VERSION, 0);
    WideRecord plain;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(plain), {100, 250});
    WideRecord rich;
    rich.m_nTable[79] = -1;
    rich.m_str[1] = "a\r\nb";
    rich.m_str[2] = std::string(RECORD_STRING_MAX - 1, 'x') + "表";  // the longest a string can be, ending in a pair
    rich.m_str[5] = "漢字かな";
    seeds.push_back(ksfuzz::Saved(rich));
}

bool FuzzLoad(const char* szPath)
{
    SetDataVersion(DATA_VERSION, 0);
    WideRecord fromFile;
    bool bFile = fromFile.Load(szPath) == 1;
    WideRecord fromMemory;
    bool bMemory = fromMemory.LoadFromBuffer(ksfuzz::ReadInput(szPath)) == 1;
    if (bFile != bMemory || !fromFile.SameAs(fromMemory)) FuzzFault("the file and its bytes in memory read apart");
    if (bFile) ksfuzz::CheckReadsBack(fromFile);
    return bFile;
}
