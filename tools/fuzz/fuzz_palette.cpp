// Fuzz driver of the palette files: the common palette file (a record with the
// three palettes) and the stage palette file (the three palettes alone), the
// default palettes and palettes with rich entries (appearance conditions, flows
// with every part, item commands carrying flows), as their own writers store
// them; each also as read under older versions. Every input goes to both
// readers; accepted palettes must save and read back.
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "palette";

namespace {

const char* const SEED_PATH = "seed.plt4";

std::vector<uint8_t> ReadSeedFile()
{
    std::vector<uint8_t> bytes;
    FILE* fp = fopen(SEED_PATH, "rb");
    if (!fp) return bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(fp);
    remove(SEED_PATH);
    return bytes;
}

void AddRichEntries(CheckedVector<cEdBlock>& blocks, CheckedVector<cEdChara>& charas, CheckedVector<cEdItem>& items)
{
    blocks.push_back(ksfuzz::RichBlock());
    charas.push_back(ksfuzz::RichChara(1));
    charas.push_back(ksfuzz::RichChara(0));
    items.push_back(ksfuzz::RichItem());
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    PaletteData common;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(common), {120, 180});
    AddRichEntries(common.m_cgBlock, common.m_cgChara, common.m_cgItem);
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(common), {110, 160, 188});

    StageData stage;
    AddRichEntries(stage.m_cgBlockPalette, stage.m_cgCharaPalette, stage.m_cgItemPalette);
    if (stage.SavePaletteFile(SEED_PATH)) ksfuzz::AddSeedWithVersions(seeds, ReadSeedFile(), {110, 160, 188});
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    bool bCommon = ProjectCommonPalette.LoadFromBuffer(ksfuzz::ReadInput(szPath)) == 1;
    if (bCommon) ksfuzz::CheckReadsBack(ProjectCommonPalette);
    ksfuzz::ResetProject();
    bool bStage = OpenStage.LoadPaletteFile(szPath, 1) == 1;
    if (bStage) {
        if (!OpenStage.SavePaletteFile("again.plt4")) FuzzFault("an accepted stage palette does not save");
        StageData again;
        if (!again.LoadPaletteFile("again.plt4", 1)) FuzzFault("an accepted stage palette does not read back");
    }
    return bCommon || bStage;
}
