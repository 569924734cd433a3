#pragma once
// EditorHost: what the Editor's data windows, database pages and command dialogs
// (editor/dataeditors/, editor/commands/) need of the stage editor that stands above
// them: which record a data window edits, the object kind the stage editor works
// on, the modified flags of the stage and the common palette, an undo level before
// a placed object changes, the palette windows and the stage view redrawn, the
// palette clipboard emptied, the Editor's preview music stopped, and the stage
// window's closing step when a data window or the database window goes.
//
// The shell implements it over its stage document and stage window and hands it in
// at start-up (SetEditorHost); tests hand in a recorder. The records themselves (the
// open stage, the common palette, the databases, the common variables) are the data
// model's globals, which the editors read and write directly.
#include <cstdint>

class cEdBlock;
class cEdChara;
class cEdItem;
class BlockDataWindow;
class CharaDataWindow;
class ItemDataWindow;

// What a data window edits, named by its opener.
enum EditTargetValue : int32_t {
    EDIT_TARGET_PLACED = 0,          // an object placed on the open stage
    EDIT_TARGET_STAGE_PALETTE = 1,   // an entry of the open stage's palette
    EDIT_TARGET_COMMON_PALETTE = 2,  // an entry of the common palette
    EDIT_TARGET_DEFAULT = 3,         // one of the project's default records
};

// The kinds of an undo level (PushUndo), one bit each.
const int32_t HOST_UNDO_BLOCKS = 1;
const int32_t HOST_UNDO_CHARAS = 2;
const int32_t HOST_UNDO_ITEMS = 4;

// The editing state the opener of a data window sets and the window reads: the
// target, the record of each kind (for palette targets an entry of the window's
// working palette once it has stepped), the palette index shown as "No.%d", and the
// window of each kind constructed last.
struct DataEditState {
    int32_t m_nEditTarget = EDIT_TARGET_PLACED;
    cEdBlock* m_lpEditedBlock = nullptr;
    cEdChara* m_lpEditedChara = nullptr;
    cEdItem* m_lpEditedItem = nullptr;
    int32_t m_nEditedPaletteIndex = 0;
    BlockDataWindow* m_lpBlockDataWindow = nullptr;
    CharaDataWindow* m_lpCharaDataWindow = nullptr;
    ItemDataWindow* m_lpItemDataWindow = nullptr;
};

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // ---- the document ----
    virtual DataEditState& DataEdit() = 0;
    // The object kind of the palettes and the stage view: 0 blocks, 1 characters, 2 items.
    virtual int32_t PaletteKind() const = 0;
    virtual void SetStageModified() = 0;
    virtual void SetCommonPaletteModified() = 0;
    // Empties the palette windows' clipboard (its entry may have moved or changed).
    virtual void ClearPaletteClipboard() = 0;

    // ---- the stage window ----
    // An undo level of the placed objects of the kinds (HOST_UNDO_*), taken before
    // they change; it is kept only when they did change, which RedrawStage, called
    // after the change, settles.
    virtual void PushUndo(int32_t nKinds) = 0;
    virtual void RedrawPalettes() = 0;
    virtual void RedrawStage() = 0;
    // Stops the music the Editor's previews play (the database window's BGM page).
    virtual void StopMusic() = 0;

    // ---- closing steps: called once by the window of that kind when it is destroyed ----
    virtual void OnBlockDataClosed() = 0;
    virtual void OnCharaDataClosed() = 0;
    virtual void OnItemDataClosed() = 0;
    virtual void OnDatabaseClosed() = 0;
};

// The host handed in last; until one is, an inert host that keeps an editing state
// of its own, answers kind 0 and does nothing.
EditorHost& CurrentEditorHost();
// Hands a host in (null: the inert one again); the host handed in before.
EditorHost* SetEditorHost(EditorHost* lpHost);
