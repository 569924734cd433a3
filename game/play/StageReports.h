#pragma once
// Report lines about faulty stage data that would otherwise repeat every step:
// each kind of fault is written to the report log once per stage.
#include <cstdint>

enum StageReportKind : int32_t {
    STAGE_REPORT_SHOT_MOVE_KIND,
    STAGE_REPORT_SHOT_FORMATION,
    STAGE_REPORT_ITEM_COMMAND_KIND,
    STAGE_REPORT_SHOT_CAP,
    STAGE_REPORT_SUMMON_GROUP,
    STAGE_REPORT_ITEM_DEPTH,
    STAGE_REPORT_KIND_COUNT
};

// Writes the line unless this kind was reported since the stage was set up.
void ReportOncePerStage(StageReportKind nKind, const char* szFormat, ...);
// Forgets what was reported (the stage set-up calls it).
void ResetStageReports();
