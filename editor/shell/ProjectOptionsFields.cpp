/*
 * Builds the field tables that bind ProjectOptionData to dialog controls: a short general table,
 * and an inheritance-defaults table. The inheritance table holds nine kind combos (three kinds
 * times three situations), followed by one check per byte of each situation's flag vector. A check
 * carries an encoded index, column × 64 + byte, which InheritFlagAt resolves against the record at
 * run time, while the table itself is built at compile time. InheritColumnStart and
 * InheritColumnLength locate a column inside InheritCheckIds, and InheritFlags maps a column to
 * its vector.
 */
#include "editor/shell/ProjectOptionsFields.h"

#include <array>

#include "datamodel/DefinitionPalettes.h"
#include "editor/shell/ProjectOptionsIds.h"

namespace {
using F = FieldsOf<ProjectOptionData>;

const char* const NoneOrCommonNames[] = {"継承しない", "コモンパレット", ""};
const char* const NoneOrStageNames[] = {"継承しない", "ステージパレット", ""};

// The longest flag vector is shorter than this: a check's field index is its column
// times this, plus its byte.
constexpr int32_t COLUMN_STRIDE = 64;
constexpr int32_t ColumnLengths[INHERIT_COLUMN_COUNT] = {
    BLOCK_INHERIT_GROUP_COUNT, BLOCK_INHERIT_GROUP_COUNT, BLOCK_INHERIT_GROUP_COUNT,
    CHARA_INHERIT_GROUP_COUNT, CHARA_INHERIT_GROUP_COUNT, CHARA_INHERIT_GROUP_COUNT,
    ITEM_INHERIT_GROUP_COUNT,  ITEM_INHERIT_GROUP_COUNT,  ITEM_INHERIT_GROUP_COUNT,
};
static_assert(CHARA_INHERIT_GROUP_COUNT < COLUMN_STRIDE, "a column's bytes fit its stride");

// Byte i of a column's flag vector; nowhere past the vector's end.
void* InheritFlagAt(const FieldBindTarget& target, int32_t nIndex)
{
    // For example, index 259 is column 4, byte 3. Returns null without a record or when the vector
    // is shorter than that byte.
    if (!target.lpRecord) return nullptr;
    CheckedVector<int8_t>& flags =
        InheritFlags(*static_cast<ProjectOptionData*>(target.lpRecord), nIndex / COLUMN_STRIDE);
    const int32_t i = nIndex % COLUMN_STRIDE;
    return i < flags.Count() ? flags.data() + i : nullptr;
}

constexpr FieldRef KindField(int32_t nKind, int32_t nSituation)
{
    // Any situation other than stage entry or common placement selects the stage-placement array.
    return nSituation == INHERIT_STAGE_ENTRY    ? F::Element<&ProjectOptionData::m_nStageEntryKind>(nKind)
           : nSituation == INHERIT_COMMON_PLACE ? F::Element<&ProjectOptionData::m_nCommonPlaceKind>(nKind)
                                                : F::Element<&ProjectOptionData::m_nStagePlaceKind>(nKind);
}

const FieldRow GeneralRows[] = {
    ComboRow(IDC_PRJ_OLD_VERSION, F::Member<&ProjectOptionData::m_nOldVersionHandling>(), OldVersionHandlingNames),
    CheckRow(IDC_PRJ_FIND_GAME, F::Member<&ProjectOptionData::m_bFindGameProgram>()),
    TextRow(IDC_PRJ_GAME_PATH, F::Member<&ProjectOptionData::m_strGameProgram>(), MAX_PATH, 0),
};
}  // namespace

// Column by column, from the left: block "ステージ", "コモン→配置", "ステージ→配置";
// then the character's; then the item's.
constexpr WORD InheritCheckIds[INHERIT_CHECK_COUNT] = {
    // block
    1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 11301, 1366,
    1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1328, 1367,
    1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 11300, 1365,
    // character
    1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283,
    1284, 1285, 1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1299,
    1301, 1303, 1369, 1371, 1375,
    1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1345,
    1346, 1347, 1348, 1349, 1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325, 1326, 1327,
    1329, 1370, 1373, 1374, 1376,
    1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212,
    1213, 1214, 1215, 1216, 1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228,
    1300, 1302, 1368, 1372, 1377,
    // item
    1229, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1363,
    1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357, 1358, 1359, 1360, 1361, 1364,
    1242, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1362,
};

constexpr WORD InheritKindComboIds[PALETTE_OBJECT_KIND_COUNT][INHERIT_SITUATION_COUNT] = {
    {IDC_INH_BLOCK_STAGE_KIND, IDC_INH_BLOCK_COMMON_PLACE_KIND, IDC_INH_BLOCK_STAGE_PLACE_KIND},
    {IDC_INH_CHARA_STAGE_KIND, IDC_INH_CHARA_COMMON_PLACE_KIND, IDC_INH_CHARA_STAGE_PLACE_KIND},
    {IDC_INH_ITEM_STAGE_KIND, IDC_INH_ITEM_COMMON_PLACE_KIND, IDC_INH_ITEM_STAGE_PLACE_KIND},
};

namespace {
constexpr int32_t INHERIT_ROW_COUNT = PALETTE_OBJECT_KIND_COUNT * INHERIT_SITUATION_COUNT + INHERIT_CHECK_COUNT;

// The nine combos, then the checks in one pass over the table of their ids.
constexpr std::array<FieldRow, INHERIT_ROW_COUNT> MakeInheritRows()
{
    std::array<FieldRow, INHERIT_ROW_COUNT> rows{};
    int32_t n = 0;
    for (int32_t k = 0; k < PALETTE_OBJECT_KIND_COUNT; ++k)
        for (int32_t s = 0; s < INHERIT_SITUATION_COUNT; ++s) {
            // Stage-placement combos list the stage palette and store through
            // StagePlaceKindValues. The others list the common palette with no value list.
            const FieldRow row = ComboRow(InheritKindComboIds[k][s], KindField(k, s),
                                          s == INHERIT_STAGE_PLACE ? NoneOrStageNames : NoneOrCommonNames);
            rows[n++] = s == INHERIT_STAGE_PLACE ? row.Values(StagePlaceKindValues) : row;
        }
    int32_t nCheck = 0;
    // InheritCheckIds is read in column order, so the column lengths must add up to
    // INHERIT_CHECK_COUNT to fill the fixed-size array exactly.
    for (int32_t c = 0; c < INHERIT_COLUMN_COUNT; ++c)
        for (int32_t i = 0; i < ColumnLengths[c]; ++i)
            rows[n++] = CheckRow(InheritCheckIds[nCheck++], FieldRef{&InheritFlagAt, c * COLUMN_STRIDE + i, FIELD_INT8});
    return rows;
}
constexpr std::array<FieldRow, INHERIT_ROW_COUNT> InheritRows = MakeInheritRows();
}  // namespace

const FieldTable<ProjectOptionData> ProjectGeneralFields = TableOf<ProjectOptionData>(GeneralRows);
const FieldTable<ProjectOptionData> InheritDefaultsFields = {InheritRows.data(), INHERIT_ROW_COUNT};

int32_t InheritColumnStart(int32_t nColumn)
{
    // Sums the lengths of the columns before nColumn: 0 for column 0 or a negative column, and the
    // total for any column past the last. For example, column 3, the first character column,
    // starts at 3 × BLOCK_INHERIT_GROUP_COUNT.
    int32_t nStart = 0;
    for (int32_t c = 0; c < nColumn && c < INHERIT_COLUMN_COUNT; ++c) nStart += ColumnLengths[c];
    return nStart;
}

int32_t InheritColumnLength(int32_t nColumn)
{
    return nColumn >= 0 && nColumn < INHERIT_COLUMN_COUNT ? ColumnLengths[nColumn] : 0;
}

CheckedVector<int8_t>& InheritFlags(ProjectOptionData& options, int32_t nColumn)
{
    // Column c is kind c / 3 and situation c % 3, so column 4 gives the second kind's vector for
    // situation 1; the % on the kind keeps it in range.
    const int32_t nKind = nColumn / INHERIT_SITUATION_COUNT % PALETTE_OBJECT_KIND_COUNT;
    switch (nColumn % INHERIT_SITUATION_COUNT) {
    case INHERIT_STAGE_ENTRY: return options.m_bbStageEntryInherit[nKind];
    case INHERIT_COMMON_PLACE: return options.m_bbCommonPlaceInherit[nKind];
    default: return options.m_bbStagePlaceInherit[nKind];
    }
}

CheckedVector<int32_t>& StagePlaceKindValues()
{
    static CheckedVector<int32_t> s_Values;
    // Filled on the first call with SOURCE_NONE then SOURCE_STAGE, in the order of
    // NoneOrStageNames' two names.
    if (s_Values.empty()) {
        s_Values.push_back(SOURCE_NONE);
        s_Values.push_back(SOURCE_STAGE);
    }
    return s_Values;
}
