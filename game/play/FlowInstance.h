#pragma once
// The run-time side of a character's flows: one FlowInstance per flow of the
// character's own definition copy, one CommandInstance per command of that flow,
// and the command animations a flow starts ahead of their commands (PreRollEntry).
//
// Instances never own the records they point at: every record pointer points into
// the character's definition copy (cEdChara::m_flows and below), and
// Character::RelinkFlows points them again after any change of either vector.
// Every duration here is counted in logic steps.
#include <cstdint>
#include <deque>

#include "datamodel/FlowRecord.h"
#include "library/core/CheckedContainers.h"

class Character;
class CommandRecord;
class KeyConditionRecord;

// A point a homing move remembers (dots).
struct FlowPoint {
    double m_dX = 0.0;
    double m_dY = 0.0;
};

struct CommandInstance {
    // Starts the command afresh: m_nRemaining = m_nDuration, the done flag, the
    // started flag, the step counter and both phases 0.
    void Reset();
    // One logic step through the command's handler; 1 when the command finished. A
    // duration N >= 1 runs on N steps, a duration <= 0 on one.
    int32_t Step();
    // Relates speed, distance and duration of a move given by two of them (setting
    // types 1 and 2); type 0 leaves both as they are.
    void ConvertSpeedTime(const CommandRecord* pCommand, int32_t nClone);

    // Common fields.
    CommandRecord* m_lpCommand = nullptr;  // a move start may rewrite the command's time
    int32_t m_bDone = 0;
    int32_t m_nDuration = 0;   // logic steps
    int32_t m_nRemaining = 0;  // logic steps left; 0: not started

    // Working state of the movement and object commands.
    int8_t m_cDirection = 0;       // the move's direction byte (the circle start may flip it)
    int32_t m_nTargetX = 0;        // dots
    int32_t m_nTargetY = 0;
    double m_dSpeed = 0.0;         // dots per logic step; circle: the phase step
    int32_t m_nAngle = 0;          // straight moves, degrees
    int32_t m_nInterval = 0;       // circle: radius in dots x logic steps; homing: re-aim interval
    int32_t m_nStartPhase = 0;     // circle, degrees x logic steps
    int32_t m_nEndPhase = 0;
    std::deque<FlowPoint> m_lsTargetPoints;  // homing: remembered target points, oldest first
    double m_dVx = 0.0;            // this step's velocity
    double m_dVy = 0.0;
    int32_t m_nFacingRequest = 0;  // 0 none, 1 face left, 2 face right
    int32_t m_nStepCount = 0;
    int32_t m_bStarted = 0;
    double m_dPhaseX = 0.0;        // circle
    double m_dPhaseY = 0.0;
    double m_dMaxSpeed = 0.0;      // inertia: the largest move-command speed
    int32_t m_nLastFacing = 0;     // the character's facing at the last step (0 left, 1 right)
};

// A command animation started at a given flow tick so that it reaches its
// run-command frame when the command starts.
struct PreRollEntry {
    int32_t m_nStartTick = 0;  // the flow's m_nTicks at which the animation starts
    int16_t m_sAnime = 0;      // index in the Anime database
    int16_t m_sSkip = 0;       // animation ticks skipped at the start
    int16_t m_sLead = 0;       // animation ticks still to play before the run-command frame
    int16_t m_sCmdTicks = 0;   // the command's time x 6
    int32_t m_bStretch = 0;    // hold the run-command frame over the command
};

struct FlowInstance {
    // Starts the flow for the play scene's current character (trigger 18: runs its
    // parallel commands of kinds 16 and up once, then stops).
    void Start();
    // Only while running: no longer running, every command not started, and the
    // group's end noted on the character.
    void Stop(Character* pChara);
    // One logic step; 1 when the flow finished (its last command finished).
    int32_t Step();
    void Pause() { m_bPaused = 1; }
    void Resume() { m_bPaused = 0; }
    // Stopped for good: the flow is skipped by the triggers and the flow run from
    // now on; its running flag stays as it was.
    void Halt(Character* pChara);

    // The flow's record fields the run time reads (0 without a record); kept in the
    // instance, as the triggers and the flow run read them for every flow on every
    // step and the record lies elsewhere in memory. Link sets them with m_lpFlow.
    int32_t Trigger() const { return m_nTrigger; }
    int32_t Group() const { return m_nGroup; }
    void Link(FlowRecord* pRecord)
    {
        m_lpFlow = pRecord;
        m_nTrigger = pRecord ? static_cast<uint8_t>(pRecord->m_trigger) : 0;
        m_nGroup = pRecord ? static_cast<uint8_t>(pRecord->m_group) : 0;
    }
    bool HasCommands() const { return !m_vCommands.empty(); }

    int32_t m_nIndex = 0;                 // position in the character's m_vFlows and of its record
    int32_t m_nSerial = 0;                // unique within the character; key of its animation runs
    FlowRecord* m_lpFlow = nullptr;
    uint8_t m_bCondLatched = 0;           // the conditions held once
    CheckedVector<const KeyConditionRecord*> m_vKeyConds;
    int32_t m_bKeyHeld = 0;               // the key conditions matched at the previous test
    CheckedVector<CommandInstance> m_vCommands;
    CheckedVector<PreRollEntry> m_vPreRoll;
    int32_t m_bRunning = 0;
    int32_t m_bPaused = 0;
    int32_t m_bHalted = 0;
    int32_t m_nTrigger = 0;               // the record's trigger and group (Link)
    int32_t m_nGroup = 0;
    int32_t m_bDeletePending = 0;
    int32_t m_nCurrent = 0;               // index of the current command
    int32_t m_nTicks = 0;                 // steps since the start that ended without finishing
    int32_t m_nInputDir = 0;              // the first held direction test when it started
    int32_t m_bStartedThisFrame = 0;
    int32_t m_bMessageOpen = 0;           // a message command left its window open
    int32_t m_bBreak = 0;                 // a command changed flows: the step ends
};
