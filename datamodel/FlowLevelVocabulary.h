#pragma once
// Vocabulary of flows and key conditions: the triggers, the flow ID and group
// letters, the key slots with their states and the judgement types of key
// conditions. Each string table ends with one empty string that is not a choice;
// stored values are row numbers.
#include <cstdint>

// Triggers (FlowRecord::m_trigger).
const int32_t FLOW_TRIGGER_COUNT = 20;
extern const char* const FlowTriggerNames[FLOW_TRIGGER_COUNT + 1];
const int8_t TRIGGER_ALWAYS = 0;         // the only trigger whose flows keep a group
const int8_t TRIGGER_DEATH = 3;
const int8_t TRIGGER_BEFORE_START = 18;
const int8_t TRIGGER_BY_COMMAND = 19;    // started only by "フローの操作"

// What the flow page notes under the triggers that run only some commands.
extern const char* const TriggerDeathNote;
extern const char* const TriggerBeforeStartNote;

// Flow IDs ("-", "A".."Z") and groups ("-", "a".."z"); 0 is none.
const int32_t FLOW_LETTER_COUNT = 27;
extern const char* const FlowIdLetters[FLOW_LETTER_COUNT + 1];
extern const char* const FlowGroupLetters[FLOW_LETTER_COUNT + 1];

// Key slots of a key condition: dialog labels and the short names of the flow list.
const int32_t KEY_SLOT_COUNT = 19;
extern const char* const KeyConditionKeyLabels[KEY_SLOT_COUNT + 1];
extern const char* const KeyConditionKeyNames[KEY_SLOT_COUNT + 1];

// The state each key must have: any, pressed, released.
const int32_t KEY_STATE_COUNT = 3;
extern const char* const KeyStateNames[KEY_STATE_COUNT + 1];
const int8_t KEY_ANY = 0;
const int8_t KEY_PRESSED = 1;
const int8_t KEY_RELEASED = 2;

// How the keys of one key condition combine: all, at least one, exactly one.
const int32_t KEY_JUDGE_COUNT = 3;
extern const char* const KeyJudgeNames[KEY_JUDGE_COUNT + 1];
