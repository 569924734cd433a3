#pragma once
// The input filter of the bound text edit: keeps a text within a number of lines and a
// number of characters (or bytes) per line. Typing past the end of a full line moves
// the overflow to the start of the next line; a change that leaves too many lines is
// refused. Texts are Shift-JIS; lines end in "\r\n" as edit controls give them;
// positions count bytes. A cut never falls inside a double-byte character.
#include <cstdint>
#include <string>

struct EditLimits {
    int32_t nCharsPerLine;  // 0 or less: no limit per line
    int32_t nMaxLines;      // 0 or less: no limit on the lines
    int32_t bCountChars;    // non-zero: a double-byte pair counts one, "\n" none; else bytes
};

struct EditState {
    std::string strText;
    int32_t nSelStart;
    int32_t nSelEnd;
};

// The text and selection that the edit keeps after a change from strLast (the last
// accepted text) to now. bSetup: the program is putting its own text in, so a text
// with too many lines is cut rather than refused. bBackspaceDown: the change came from
// Backspace (a joined line).
EditState FilterEditText(const EditState& now, const std::string& strLast, const EditLimits& limits,
                         bool bSetup, bool bBackspaceDown);

// Length of text[nBegin, nEnd) by the limits' measure.
int32_t EditTextLength(const std::string& strText, size_t nBegin, size_t nEnd, bool bCountChars);
// 0 for an empty text, else 1 + the number of line feeds.
int32_t EditLineCount(const std::string& strText);
