#pragma once
// Driving the data editors' modal dialogs from inside their modal loops, by messages
// to their real controls, and pictures of them for a person to look at.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dataeditortest {

typedef std::function<void(HWND)> Step;

// Runs the step once the live dialog of class T is up and initialised (a timer of the
// thread fires inside the dialog's modal loop); the step ends the dialog.
template <class T>
class StepWhenUp {
public:
    explicit StepWhenUp(Step fnStep)
    {
        s_fnStep = std::move(fnStep);
        m_nTimer = SetTimer(nullptr, 0, 30, Fire);
    }
    ~StepWhenUp()
    {
        KillTimer(nullptr, m_nTimer);
        s_fnStep = nullptr;
    }

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR nId, DWORD)
    {
        T* lpDialog = T::Live();
        if (!lpDialog || !lpDialog->m_hWnd || !lpDialog->m_bInitialised || !s_fnStep) return;
        KillTimer(nullptr, nId);
        Step fnStep = std::move(s_fnStep);
        s_fnStep = nullptr;
        fnStep(lpDialog->m_hWnd);
    }

    UINT_PTR m_nTimer = 0;
    static Step s_fnStep;
};

template <class T>
Step StepWhenUp<T>::s_fnStep;

// A button press as the dialog hears it.
void Click(HWND hDlg, int nId);
// The user's choice of a combo item (the selection, then CBN_SELCHANGE).
void PickItem(HWND hDlg, int nId, int nItem);
// The user's check box click (the box toggles, then BN_CLICKED).
void ToggleCheck(HWND hDlg, int nId);
// Text typed into an edit at once (EN_UPDATE reaches the dialog).
void TypeText(HWND hDlg, int nId, const char* szText);
std::string Text(HWND hWnd);
std::string ItemText(HWND hDlg, int nId);
// The rows of a record list's list box, its terminator row left out.
std::vector<std::string> RecordRows(HWND hDlg, int nListId);
int Selection(HWND hDlg, int nId);
bool Enabled(HWND hDlg, int nId);
// A PNG of the dialog's client area under <build>/screenshots.
void Shot(HWND hDlg, const char* szName);
// What a preview picture shows on the display inside its frame (the picture control
// draws its frame over the preview when it paints itself).
std::vector<uint32_t> PictureShown(HWND hPicture);

}  // namespace dataeditortest
