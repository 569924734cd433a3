/*
 * Registers each definitions-table row with the field-table walk. WalkCommandKind is meant to run
 * from static initialisers: it looks up the row, then pushes a walk table and a coverage entry.
 * Both use makers that build a fresh command per subject, readied for the row and then by the
 * optional prepare function. Rows registered so far, and names that matched no row, are kept in
 * function-local statics, so they exist even when called during static initialisation.
 */
#include "tests/editor/commands/CommandWalk.h"

#include <string>

#include "editor/commands/CommandDialog.h"

namespace cmdtest {

namespace {
// Built on first use, so registrations from other files' static initialisers find the set ready.
std::set<const CommandDefinition*>& Walked()
{
    static std::set<const CommandDefinition*> s_Rows;
    return s_Rows;
}

std::string CoverageName(int8_t cFamily, int32_t nKind)
{
    return "CommandRecord family " + std::to_string(cFamily) + " kind " + std::to_string(nKind);
}

// Captures the row pointer and prepare function by value; each call yields a new subject, and
// prepare runs after the row setup so it can override it.
kstest::WalkSubjectMaker SubjectMaker(const CommandDefinition* lpRow, CommandWalkPrepare pfnPrepare)
{
    return [lpRow, pfnPrepare]() -> std::unique_ptr<kstest::WalkSubject> {
        auto subject = std::make_unique<kstest::WalkSubjectOf<CommandRecord, CommandLocals>>();
        PrepareCommandForRow(subject->m_Record, *lpRow);
        if (pfnPrepare) pfnPrepare(subject->m_Record, subject->m_Locals);
        return subject;
    };
}
}  // namespace

// The kind is narrowed to int8_t; parameters are sized before the row's block is ensured.
void PrepareCommandForRow(CommandRecord& command, const CommandDefinition& row)
{
    command.m_family = row.cFamily;
    command.m_kind = static_cast<int8_t>(row.nKind);
    SizeCommandParams(command);
    EnsureCommandBlock(command, row.eBlock);
}

bool WalkCommandKind(int8_t cFamily, int32_t nKind, std::initializer_list<FieldRef> notEdited,
                     CommandWalkPrepare pfnPrepare)
{
    const CommandDefinition* lpRow = CommandDefinitionOf(cFamily, nKind);
    if (!lpRow) {
        // Registered before any test runs: a test reports it.
        RegistrationFailures().push_back("no definition row for family " + std::to_string(cFamily) + " kind " +
                                         std::to_string(nKind));
        return false;
    }
    const std::string strCoverage = CoverageName(lpRow->cFamily, lpRow->nKind);
    kstest::WalkTable table;
    table.strName = lpRow->dialogClass.szName;
    table.wTemplateId = lpRow->wTemplateId;
    table.strRecord = strCoverage;
    table.lpRows = lpRow->fields.lpRows;
    table.nRows = lpRow->fields.nCount;
    table.fnMake = SubjectMaker(lpRow, pfnPrepare);
    kstest::WalkTables().push_back(table);

    kstest::WalkCoverage coverage;
    coverage.strRecord = strCoverage;
    coverage.fnMake = SubjectMaker(lpRow, pfnPrepare);
    coverage.notEdited.assign(notEdited.begin(), notEdited.end());
    // Family and kind are always added to the not-edited list because the chooser, not the dialog,
    // writes them.
    coverage.notEdited.push_back(C::Member<&CommandRecord::m_family>());
    coverage.notEdited.push_back(C::Member<&CommandRecord::m_kind>());
    coverage.parts.push_back(kstest::WalkBlockPart<CommandRecord, &CommandRecord::m_move>("move block"));
    coverage.parts.push_back(kstest::WalkBlockPart<CommandRecord, &CommandRecord::m_shot>("shot block"));
    coverage.parts.push_back(kstest::WalkElementsPart<CommandRecord, &CommandRecord::m_params>("parameter"));
    kstest::WalkCoverages().push_back(coverage);
    // A repeated registration inserts the row only once but pushes its table and coverage twice.
    Walked().insert(lpRow);
    return true;
}

const std::set<const CommandDefinition*>& WalkedCommandRows()
{
    return Walked();
}

std::vector<std::string>& RegistrationFailures()
{
    static std::vector<std::string> s_Failures;
    return s_Failures;
}

}  // namespace cmdtest
