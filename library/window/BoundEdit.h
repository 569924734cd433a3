#pragma once
// BoundEdit: a text edit bound to a string, with a limit on the number of lines and on
// the characters (or bytes) per line. Every change of the text (EN_UPDATE) runs the
// input filter of EditFilter.h.
#include <cstdint>
#include <string>

#include "library/window/EditControl.h"
#include "library/window/EditFilter.h"

class StringEx;

const int32_t EDIT_DEFAULT_BUFFER_SIZE = 4096;
const int32_t EDIT_DEFAULT_CHARS_PER_LINE = 1024;
const int32_t EDIT_DEFAULT_MAX_LINES = 32;

// The declaration of one BoundEdit. Zero sizes and limits mean the defaults.
struct BoundEditDesc {
    int32_t nId;
    std::string* lpString;
    int32_t nBufferSize;
    int32_t nCharsPerLine;
    int32_t nMaxLines;
    int32_t bCountChars;
    int32_t nUser[4];

    // One line of at most nLimit characters (counted, double-byte pairs as one) or
    // bytes: buffer size nLimit + 1; characters per line nLimit when counting, else the
    // default.
    void Set(WORD wId, std::string* lpStr, int32_t nLimit, int32_t bCount);
    // Several lines with the default buffer size.
    void SetMultiLine(WORD wId, std::string* lpStr, int32_t bCount, int32_t nPerLine, int32_t nLines);
};

class BoundEdit : public EditControl {
public:
    typedef BoundEditDesc Desc;

    BoundEdit() { m_nKind = CTRL_KIND_EDIT; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const BoundEditDesc& desc) { Setup(lpDialog, desc); }
    // Attaches the edit, puts the bound string into it and runs the filter over it.
    void Setup(DialogBase* lpDialog, const BoundEditDesc& desc);

    void LoadToControl() override;
    void StoreFromControl() override;
    // The input filter, run on EN_UPDATE; does nothing while it runs already.
    void OnChange() override;

    // Puts a text into the control as the program's own (the filter cuts it to the
    // limits); the bound string keeps its value until the next store.
    void SetText(const char* szText);
    // Reads the control's text as a store does, without touching the bound string.
    void GetTextTo(std::string* lpText) const;
    void GetTextTo(StringEx* lpText) const;

    // The most bytes a read of the control takes: the buffer size, or twice it less
    // one when characters are counted (a character may take two bytes).
    int32_t ReadLimit() const;
    EditLimits Limits() const;

    int32_t m_nValueType = 0;
    std::string* m_lpString = nullptr;
    int32_t m_nBufferSize = EDIT_DEFAULT_BUFFER_SIZE;
    int32_t m_bCountChars = 0;
    int32_t m_nCharsPerLine = EDIT_DEFAULT_CHARS_PER_LINE;
    int32_t m_nMaxLines = EDIT_DEFAULT_MAX_LINES;
    int32_t m_bSetup = 0;
    std::string m_strLast;  // the last accepted text
    int32_t m_nSelStart = 0;
    int32_t m_nSelEnd = 0;
    int32_t m_nUser[4] = {};

private:
    void ReadControl(std::string& strText) const;
    void ReadSelection(const std::string& strText, int32_t& nStart, int32_t& nEnd) const;
    void WriteSelection(const std::string& strText, int32_t nStart, int32_t nEnd) const;
};

// Edit controls report and take positions in bytes (Windows keeps an ANSI edit's text
// in the code page) or in characters (Wine keeps every edit's text in UTF-16). These
// convert between the control's positions and byte offsets of a Shift-JIS text.
bool EditPositionsCountBytes();
int32_t EditPosToBytes(const std::string& strText, int32_t nPos);
int32_t BytesToEditPos(const std::string& strText, int32_t nBytes);
