#include "sample/SampleProject.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/GValInfo.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "datamodel/WorldMapData.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleShots.h"
#include "sample/SampleSign.h"
#include "sample/SamplePicture.h"
#include "sample/SampleSounds.h"
#include "sample/SampleStage.h"
#include "sample/SampleWorld.h"

const char* const SAMPLE_GAME_TITLE = "Kestrova4 サンプル";
const char* const SAMPLE_COIN_SOUND_NAME = "コイン";

namespace {
const char* const INI_FILE = "System.ini";
const char* const INI_END = "Exit";
const char* const DATA_PREFIX = "data\\";
const char* const DEFAULT_PREFIX = "default\\";
// The folders the written files live in, parents first.
const char* const PROJECT_FOLDERS[] = {
    "data", "data\\database", "data\\stg4", "default", "default\\database", "default\\stg4", "wave",
};

// Pads the current data version to three digits (7 gives "007", 501 gives "501"), so the caller
// must set the version before any stage path is built.
std::string VersionDigits()
{
    char szDigits[16];
    std::snprintf(szDigits, sizeof szDigits, "%03d", CurrentDataVersion);
    return szDigits;
}

// A stage file of data\stg4 with this version's extension.
std::string StagePath(const char* szName)
{
    // "Sample" becomes data\stg4\Sample, then a dot, the stage extension, an underscore and the
    // version digits.
    return std::string(DATA_PREFIX) + "stg4\\" + szName + "." + ExtensionTable[EXT_STAGE] + "_" + VersionDigits();
}

std::string Join(const std::string& strFolder, const std::string& strRelative)
{
    // An empty or "." folder means the current directory, so the relative path is used as it
    // stands.
    if (strFolder.empty() || strFolder == ".") return strRelative;
    char cLast = strFolder[strFolder.size() - 1];
    // Adds a backslash only when the folder lacks a trailing separator: "C:\proj" and "C:\proj\"
    // both give "C:\proj\System.ini".
    return (cLast == '\\' || cLast == '/') ? strFolder + strRelative : strFolder + "\\" + strRelative;
}

bool MakeFolder(const std::string& strPath)
{
    // CreateDirectoryA fails when the folder already exists, so a failure is accepted if the path
    // is an existing directory; a file of that name still fails.
    if (CreateDirectoryA(strPath.c_str(), nullptr)) return true;
    DWORD dwAttr = GetFileAttributesA(strPath.c_str());
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteBytes(const std::string& strPath, const void* pData, size_t nSize)
{
    // "wb" truncates a file already there, so the project's files are replaced.
    FILE* fp = std::fopen(strPath.c_str(), "wb");
    if (!fp) return false;
    bool bOk = std::fwrite(pData, 1, nSize, fp) == nSize;
    // fclose is checked too, because buffered bytes can fail to reach the disk only at close; both
    // it and fwrite must succeed.
    return std::fclose(fp) == 0 && bOk;
}

// The system tones in their order, then the coin's tone. Both the sound file list and the wave
// writing use this, so they cannot disagree.
std::vector<const SampleTone*> AllTones()
{
    std::vector<const SampleTone*> tones;
    for (int32_t i = 0; i < SAMPLE_SYSTEM_TONE_COUNT; ++i) tones.push_back(&SAMPLE_SYSTEM_TONES[i]);
    tones.push_back(&SAMPLE_COIN_TONE);
    return tones;
}

// Writes the records of data\ one by one; the first failure is kept.
class DataWriter {
public:
    // The folder is joined to each relative path. An empty folder writes relative to the current
    // directory.
    explicit DataWriter(const std::string& strFolder) : m_strFolder(strFolder) {}

    // write is any callable taking the full path and returning true on success. Once a failure is
    // recorded, later calls do nothing, so only the first failing path is kept.
    template <class F>
    void Write(const std::string& strRelative, F write)
    {
        if (!m_strFailed.empty()) return;
        std::string strPath = Join(m_strFolder, strRelative);
        if (!write(strPath.c_str())) m_strFailed = strPath;
    }
    void Record(const std::string& strRelative, SerializableRecord& record)
    {
        // A nonzero result from Save counts as success.
        Write(strRelative, [&](const char* szPath) { return record.Save(szPath) != 0; });
    }
    const std::string& Failed() const { return m_strFailed; }

private:
    std::string m_strFolder;
    std::string m_strFailed;
};

void WriteData(DataWriter& writer)
{
    // GVALINFO_COUNT default-constructed entries, so every common variable is written unnamed.
    CheckedVector<GValInfoEntry> names(static_cast<size_t>(GVALINFO_COUNT));
    writer.Write(PathTable[PATH_GVALINFO], [&](const char* szPath) { return SaveGValInfo(names, szPath) != 0; });
    SystemData system;
    BuildSampleSystemData(system);
    writer.Record(PathTable[PATH_SYSTEM], system);
    ProjectOptionData options;
    writer.Record(PathTable[PATH_PRJ_OPTION], options);
    WorldMapData worldMap;
    BuildSampleWorldMap(worldMap);
    writer.Record(PathTable[PATH_WORLD_MAP], worldMap);
    DatabaseSet databases;
    BuildSampleDatabases(databases);
    // Writes each database list to the path its index names; the third argument is not used.
    databases.ForEachList([&](auto& list, int32_t nDataPath, int32_t) {
        writer.Write(PathTable[nDataPath], [&](const char* szPath) { return SaveDatabaseFile(list, szPath) != 0; });
    });

    PaletteData palette;
    BuildSamplePalette(palette);
    // The hero's SP is set after BuildSamplePalette, so it overrides whatever that gives.
    palette.m_cgChara[SAMPLE_CHARA_HERO].m_nSP = SAMPLE_HERO_SP;
    // The sign and shot definitions must be in the palette before the scope is opened and the
    // stages are built, because placing them copies these entries.
    AddSampleSignDefinition(palette);
    AddSampleShotDefinitions(palette);
    // Keeps the palette bound as the common palette until the function returns, while the palette
    // and every stage are saved.
    SampleCommonPaletteScope scope(palette);
    writer.Record(PathTable[PATH_COMMON_PALETTE], palette);
    StageData stage;
    BuildSampleStage(stage, palette);
    PlaceSampleSign(stage, palette);
    PlaceSampleShots(stage, palette);
    writer.Record(SampleStagePath(), stage);
    // The same StageData is reused; StartStage resets it with SetDefaults, so nothing from the
    // sample stage carries over.
    BuildSampleDefaultStage(stage, palette);
    writer.Record(SampleDefaultStagePath(), stage);
    // Each game stage is rebuilt into the same object and written to its own path before the next
    // one.
    for (const SampleGameStage& which : SampleGameStages()) {
        BuildSampleGameStage(stage, palette, which);
        writer.Record(SampleGameStagePath(which), stage);
    }
}
}  // namespace

std::string SampleStagePath()
{
    return StagePath("Sample");
}

std::string SampleDefaultStagePath()
{
    return StagePath("Default");
}

std::vector<std::string> SampleSoundFiles()
{
    std::vector<std::string> files;
    for (const SampleTone* pTone : AllTones()) files.push_back(pTone->m_szFile);
    return files;
}

// A default-constructed DatabaseSet serves here only to enumerate the list paths, in the same
// order ForEachList gives WriteData.
std::vector<std::string> SampleDataFiles()
{
    std::vector<std::string> files = {PathTable[PATH_GVALINFO], PathTable[PATH_SYSTEM], PathTable[PATH_PRJ_OPTION],
                                      PathTable[PATH_WORLD_MAP]};
    DatabaseSet databases;
    databases.ForEachList([&](auto&, int32_t nDataPath, int32_t) { files.push_back(PathTable[nDataPath]); });
    files.push_back(PathTable[PATH_COMMON_PALETTE]);
    files.push_back(SampleStagePath());
    files.push_back(SampleDefaultStagePath());
    for (const SampleGameStage& which : SampleGameStages()) files.push_back(SampleGameStagePath(which));
    return files;
}

void BuildSampleSystemData(SystemData& system)
{
    // Defaults come first so that only the title, the sound files and the sample game's changes
    // differ from a new project.
    system.SetDefaults();
    system.m_strGameTitle = SAMPLE_GAME_TITLE;
    // Bounded by both counts: slots beyond the tone table keep their defaults, and tones beyond
    // the slots are skipped.
    for (int32_t i = 0; i < system.m_cgSoundFiles.Count() && i < SAMPLE_SYSTEM_TONE_COUNT; ++i)
        system.m_cgSoundFiles[i] = SAMPLE_SYSTEM_TONES[i].m_szFile;
    ApplySampleGameSystem(system);
}

void BuildSampleDatabases(DatabaseSet& databases)
{
    databases.SetDefaults();
    // The effect fix runs on the fresh defaults before the coin's sound record and the sample
    // game's changes are applied.
    databases.FixEffectNoneEntries();
    SoundRecord& coin = EntryAt(databases.m_cgSound, SAMPLE_SOUND_COIN);
    coin.m_strName = SAMPLE_COIN_SOUND_NAME;
    coin.m_strPath = SAMPLE_COIN_TONE.m_szFile;
    ApplySampleGameDatabases(databases);
    // The picture record is added last, after the sample game's database changes.
    AddSamplePicture(databases);
}

std::string SampleSystemIniText(const SystemData& system, int32_t nDirect3D)
{
    std::string strText;
    for (int32_t i = 0; i < system.m_cgIniKeys.Count(); ++i) {
        const IniKeyEntry& key = system.m_cgIniKeys[i];
        // Text keys take their default string and other keys their default number.
        std::string strValue = key.m_nKind == INI_KEY_TEXT ? key.m_strDefault : std::to_string(key.m_nDefault);
        // The first two keys are taken to be the drawing back end and the window mode, so this
        // relies on the key table's order. With nDirect3D 1 the first line ends in "=1".
        if (i == 0) strValue = std::to_string(nDirect3D);
        if (i == 1) strValue = std::to_string(SAMPLE_INI_WINDOW_MODE);
        strText += key.m_strKey + "=" + strValue + "\r\n";
    }
    return strText + INI_END + "\r\n";
}

int32_t WriteSampleProject(const char* szFolder, int32_t nDirect3D, std::string* pFailed)
{
    // A null folder is treated as empty, which means the current directory.
    std::string strFolder = szFolder ? szFolder : "";
    std::string strFailed;
    // CreateDirectoryA makes one level at a time, so the root comes first and PROJECT_FOLDERS
    // lists parents before children.
    if (!strFolder.empty() && strFolder != "." && !MakeFolder(strFolder)) strFailed = strFolder;
    for (const char* szSub : PROJECT_FOLDERS)
        if (strFailed.empty() && !MakeFolder(Join(strFolder, szSub))) strFailed = Join(strFolder, szSub);
    if (strFailed.empty()) {
        DataWriter writer(strFolder);
        WriteData(writer);
        strFailed = writer.Failed();
    }
    // default\ is the template the programs fall back on: the same files.
    for (const std::string& strFile : SampleDataFiles()) {
        if (!strFailed.empty()) break;
        std::string strCopy = DEFAULT_PREFIX + strFile.substr(strlen(DATA_PREFIX));
        // FALSE lets the copy overwrite a file already in default\.
        if (!CopyFileA(Join(strFolder, strFile).c_str(), Join(strFolder, strCopy).c_str(), FALSE))
            strFailed = Join(strFolder, strCopy);
    }
    for (const SampleTone* pTone : AllTones()) {
        if (!strFailed.empty()) break;
        std::vector<uint8_t> wave = SampleToneWave(*pTone);
        if (!WriteBytes(Join(strFolder, pTone->m_szFile), wave.data(), wave.size()))
            strFailed = Join(strFolder, pTone->m_szFile);
    }
    if (strFailed.empty()) {
        const std::vector<uint8_t> picture = SamplePictureBitmap();
        // The bmp folder is not among PROJECT_FOLDERS, so it is made here, just before the bitmap
        // is written.
        if (!MakeFolder(Join(strFolder, "bmp")) ||
            !WriteBytes(Join(strFolder, SAMPLE_PICTURE_FILE), picture.data(), picture.size()))
            strFailed = Join(strFolder, SAMPLE_PICTURE_FILE);
    }
    if (strFailed.empty()) {
        SystemData system;
        // The settings are built again only to read the key table for System.ini.
        BuildSampleSystemData(system);
        std::string strText = SampleSystemIniText(system, nDirect3D);
        if (!WriteBytes(Join(strFolder, INI_FILE), strText.data(), strText.size()))
            strFailed = Join(strFolder, INI_FILE);
    }
    // pFailed may be null; on success it receives an empty string.
    if (pFailed) *pFailed = strFailed;
    return strFailed.empty() ? 1 : 0;
}
