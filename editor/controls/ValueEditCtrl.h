#pragma once
// ValueEditCtrl: an EDIT of a dialog template bound to one number of a record (int8,
// uint8, int16, int32 or double), with a range, an optional up-down control that steps
// the value, a filter that lets only number characters in (full-width digits of the
// input method included), and display rules that keep a partly typed number on screen
// while the user types: a lone "-" or "-0" of an integer field, the typed text of a
// fractional field, an emptied field.
//
// The edit window is subclassed while attached; the window property
// "CTRL_EDITVAL_CLASS" holds the control object. The subclass is taken off when the
// window goes, so a dialog made again (a modeless dialog opened anew) is subclassed
// again when its controls are attached.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "editor/controls/SpinControl.h"
#include "editor/controls/ValueTypes.h"
#include "library/core/StringEx.h"
#include "library/window/EditControl.h"

extern const char* const VALUE_EDIT_PROPERTY;  // "CTRL_EDITVAL_CLASS"

// The declaration of one value edit; for the fractional type the step also sets the
// number of decimals shown and kept.
template <class T>
struct ValueEditDesc {
    WORD wId;
    T* lpData;
    T min;
    T max;
    WORD wSpinId;  // 0: no up-down control
    T step;

    void Set(WORD wEditId, T* lpValue, T nMin, T nMax, WORD wSpin, T nStep)
    {
        wId = wEditId;
        lpData = lpValue;
        min = nMin;
        max = nMax;
        wSpinId = wSpin;
        step = nStep;
    }
};

// The text of a window through a 1024-byte buffer ("" when there is none).
std::string ReadEditText(HWND hWnd);
// A fractional value rounded to the decimals as printf writes it ("%.Nlf").
double RoundToDecimals(double dValue, int32_t nDecimals);
std::string FormatDecimals(double dValue, int32_t nDecimals);

template <class T>
class ValueEditCtrl : public EditControl {
public:
    typedef ValueEditDesc<T> Desc;

    ValueEditCtrl() { m_nKind = CTRL_KIND_VALUE_EDIT; }
    ~ValueEditCtrl() override { Unsubclass(); }
    ValueEditCtrl(const ValueEditCtrl&) = default;
    ValueEditCtrl& operator=(const ValueEditCtrl&) = default;

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const ValueEditDesc<T>& desc);

    // Reads and cleans the text; updates the pending text and the empty flag. Integers
    // are held to the type's limits, never to the range.
    T ReadValue();
    // Clamps to the range and writes the text as the display rules say.
    void ShowValue(T value, BOOL bForce);
    void SetValue(T value)
    {
        m_bEmpty = 0;
        ShowValue(value, TRUE);
    }
    // The range; the up-down control takes it too. The text is not rewritten.
    void SetRange(T min, T max);

    void Enable(BOOL bEnable) override;
    void LoadToControl() override
    {
        if (m_lpData) SetValue(*m_lpData);
    }
    void StoreFromControl() override
    {
        if (m_lpData) *m_lpData = ReadValue();
    }
    // EN_UPDATE: the text is cleaned and rewritten at once, the caret kept.
    void OnChange() override;
    // EN_KILLFOCUS: the field shows its value (an emptied field its empty value).
    void OnEndEdit() override;
    // UDN_DELTAPOS of the own up-down control: the value in the field moves by
    // step x iDelta, summed wide and held to the type's limits and the range.
    int32_t OnNotify(WPARAM wParam, NMHDR* lpHeader) override;

    static LRESULT CALLBACK ValueEditWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    T* m_lpData = nullptr;
    SpinControl<T> m_Spin;
    T m_Min = 0;
    T m_Max = 0;
    T m_Step = 0;
    int32_t m_nTypeCode = VALUE_TYPE_OTHER;
    int32_t m_bFractional = 0;
    int32_t m_nDecimals = 0;
    int32_t m_bEmpty = 0;
    StringEx m_strPending;

private:
    // What an emptied field reads as: the minimum when it is above 0, else 0.
    T EmptyValue() const { return m_Min > 0 ? m_Min : static_cast<T>(0); }
    T ReadFractional(const std::string& strClean);
    T ReadInteger(const std::string& strClean);
    void WriteText(const char* szText);
    void Subclass();
    void Unsubclass();
    LRESULT OnImeComposition(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};

typedef ValueEditCtrl<int8_t> ValueEditCtrl8;
typedef ValueEditCtrl<uint8_t> ValueEditCtrlU8;
typedef ValueEditCtrl<int16_t> ValueEditCtrl16;
typedef ValueEditCtrl<int32_t> ValueEditCtrl32;
typedef ValueEditCtrl<double> ValueEditCtrlDouble;

extern template class ValueEditCtrl<int8_t>;
extern template class ValueEditCtrl<uint8_t>;
extern template class ValueEditCtrl<int16_t>;
extern template class ValueEditCtrl<int32_t>;
extern template class ValueEditCtrl<double>;
