#pragma once
// The command dialogs' field tables in the table walk (tests/editor/support/
// FieldTableWalk.h), one line per row of the definitions table, in the test file of
// the row's family of dialogs:
//
//     const bool s_WaitWalk = cmdtest::WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_WAIT,
//         {C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_anime>(), ...});
//
// The row's table is walked on its template over a command of the row's family and
// kind, with its kind's parameters and the block the row needs, and the kind's
// coverage counts what that table binds: the command's own fields, its move and shot
// blocks and its parameters, each part that the table binds anything of whole. The
// list names what the kind's dialog leaves (the family and kind, which the chooser
// writes, are never listed). A prepare function readies the command and the dialog's
// values further (database entries for a name list, say).
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "datamodel/CommandRecord.h"
#include "editor/commands/CommandDefinition.h"
#include "editor/commands/CommandLocals.h"
#include "tests/editor/support/FieldTableWalk.h"

namespace cmdtest {

typedef void (*CommandWalkPrepare)(CommandRecord& command, CommandLocals& locals);

// The fields of the command to name in the lists.
typedef FieldsOf<CommandRecord, CommandLocals> C;

bool WalkCommandKind(int8_t cFamily, int32_t nKind, std::initializer_list<FieldRef> notEdited,
                     CommandWalkPrepare pfnPrepare = nullptr);

// The rows registered so far, and the registrations that named no row.
const std::set<const CommandDefinition*>& WalkedCommandRows();
std::vector<std::string>& RegistrationFailures();

// The command a row's dialog edits in the walk: its family, kind, parameters and block.
void PrepareCommandForRow(CommandRecord& command, const CommandDefinition& row);

}  // namespace cmdtest
