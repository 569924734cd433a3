#pragma once
// A recorder in place of the stage editor for the editors below the shell: it is the
// host while it lives (the one before comes back after), keeps an editing state and a
// palette kind of its own, and writes every other call down as a line ("PushUndo 2",
// "StageModified", "OnBlockDataClosed", ...).
#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/EditorHost.h"

namespace kstest {

class EditorHostRecorder : public EditorHost {
public:
    EditorHostRecorder();
    ~EditorHostRecorder() override;
    EditorHostRecorder(const EditorHostRecorder&) = delete;
    EditorHostRecorder& operator=(const EditorHostRecorder&) = delete;

    DataEditState& DataEdit() override { return m_State; }
    int32_t PaletteKind() const override { return m_nPaletteKind; }
    void SetStageModified() override { Record("StageModified"); }
    void SetCommonPaletteModified() override { Record("CommonPaletteModified"); }
    void ClearPaletteClipboard() override { Record("ClearPaletteClipboard"); }
    void PushUndo(int32_t nKinds) override { Record("PushUndo " + std::to_string(nKinds)); }
    void RedrawPalettes() override { Record("RedrawPalettes"); }
    void RedrawStage() override { Record("RedrawStage"); }
    void OnBlockDataClosed() override { Record("OnBlockDataClosed"); }
    void OnCharaDataClosed() override { Record("OnCharaDataClosed"); }
    void OnItemDataClosed() override { Record("OnItemDataClosed"); }
    void OnDatabaseClosed() override { Record("OnDatabaseClosed"); }

    void Record(const std::string& strCall) { m_Calls.push_back(strCall); }

    DataEditState m_State;
    int32_t m_nPaletteKind = 0;
    std::vector<std::string> m_Calls;

private:
    EditorHost* m_lpPrevious;
};

}  // namespace kstest
