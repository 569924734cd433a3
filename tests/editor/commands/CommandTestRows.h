#pragma once
// Rows of the tests' own for the definitions table, on the tests' template (テスト):
// searched before the table while a ScopedTestRows lives.
//   - character kind 9 (one parameter): combo 1127 of six rows on parameter 0, the time
//     block, and button 1179 that opens a second dialog of the row over the first on
//     NestedCommand() (its result in NestedResult());
//   - character kind 17 (item kind 2): the same combo;
//   - character kind 18: combo 1046 of the variables of VariableScopeUnderTest() from
//     variable 1, and rename button 1378 (saving as CommonSaveUnderTest() says).
#include <cstdint>

#include "datamodel/CommandRecord.h"
#include "editor/commands/CommandDefinition.h"
#include "editor/commands/VariableRename.h"

namespace cmdtest {

class ScopedTestRows {
public:
    ScopedTestRows();
    ~ScopedTestRows();
    ScopedTestRows(const ScopedTestRows&) = delete;
    ScopedTestRows& operator=(const ScopedTestRows&) = delete;

private:
    const CommandDefinitionGroup* m_lpPrevious;
};

const CommandDefinition& TestComboRow();
CommandRecord& NestedCommand();
INT_PTR& NestedResult();
VariableScope& VariableScopeUnderTest();
CommonNameSave& CommonSaveUnderTest();

extern const char* const SixRows[];

}  // namespace cmdtest
