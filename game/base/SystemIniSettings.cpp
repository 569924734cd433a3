#include "game/base/SystemIniSettings.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// The number settings in key-table order.
int32_t* NumberSetting(SystemIniSettings& settings, int32_t nIndex)
{
    switch (nIndex) {
    case INI_SETTING_DIRECT3D: return &settings.nDirect3D;
    case INI_SETTING_WINDOW_MODE: return &settings.nWindowMode;
    case INI_SETTING_BPP: return &settings.nBpp;
    case INI_SETTING_VSYNC: return &settings.nVSync;
    case INI_SETTING_SHOW_FPS: return &settings.nShowFps;
    default: return nullptr;
    }
}

// A key or a value being read: at most SYSTEM_INI_TEXT_MAX characters are kept.
class IniText {
public:
    void Clear() { m_nLength = 0; m_szText[0] = '\0'; }
    void Add(char c)
    {
        if (m_nLength >= SYSTEM_INI_TEXT_MAX) return;
        m_szText[m_nLength++] = c;
        m_szText[m_nLength] = '\0';
    }
    const char* Text() const { return m_szText; }
    int32_t Length() const { return m_nLength; }

private:
    char m_szText[SYSTEM_INI_TEXT_MAX + 1] = {};
    int32_t m_nLength = 0;
};

enum KeyEnd { KEY_EQUALS, KEY_LINE_END, KEY_FILE_READ, KEY_FILE_FAILED };

// Reads a key up to its "=" or the end of its line. Carriage returns, spaces and
// tabs are no part of a key. A NUL character ends the file as read; so does a line
// "Exit", also as the file's last line without a line feed.
KeyEnd ReadKey(FILE* fp, IniText& key)
{
    key.Clear();
    for (;;) {
        const int c = fgetc(fp);
        if (c == EOF) return strcmp(key.Text(), "Exit") == 0 ? KEY_FILE_READ : KEY_FILE_FAILED;
        if (c == '\r' || c == ' ' || c == '\t') continue;
        if (c == '\0') return KEY_FILE_READ;
        if (c == '=') return KEY_EQUALS;
        if (c == '\n') return strcmp(key.Text(), "Exit") == 0 ? KEY_FILE_READ : KEY_LINE_END;
        key.Add(static_cast<char>(c));
    }
}

// Reads a value up to a space, tab, "/", line feed, NUL or the end of the file; that
// character is consumed. What follows on the line is read as a line of its own
// (a comment after "/" is then a key without "=" and ignored). Carriage returns
// are dropped, so CRLF lines give the same values as LF lines.
void ReadValue(FILE* fp, IniText& value)
{
    value.Clear();
    for (;;) {
        const int c = fgetc(fp);
        if (c == EOF || c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') return;
        if (c == '\r') continue;
        value.Add(static_cast<char>(c));
    }
}

// The first key of the table that equals the key decides; its position names the
// setting (its kind is not consulted).
void ApplySetting(SystemIniSettings& settings, const CheckedVector<IniKeyEntry>& cgKeys, const IniText& key,
                  const IniText& value)
{
    for (int32_t i = 0; i < cgKeys.Count(); ++i) {
        if (lstrcmpA(key.Text(), cgKeys[i].m_strKey.c_str()) != 0) continue;
        if (int32_t* lpNumber = NumberSetting(settings, i)) {
            *lpNumber = SystemIniNumber(value.Text());
        } else if (i == INI_SETTING_FREE_STAGE && value.Length() >= 2 && value.Length() < MAX_PATH) {
            memcpy(settings.szFreeStage, value.Text(), static_cast<size_t>(value.Length()) + 1);
        }
        return;
    }
}

}  // namespace

int32_t SystemIniNumber(const char* szValue)
{
    const char* p = szValue;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = *p++ == '-';
    // Accumulated as a negative number, whose range reaches the int32 minimum.
    const int64_t nLimit = bNegative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                     : std::numeric_limits<int32_t>::max();
    int64_t nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        nValue = nValue * 10 + (*p - '0');
        if (nValue > nLimit) nValue = nLimit;
    }
    return static_cast<int32_t>(bNegative ? -nValue : nValue);
}

void SystemIniDefaults(SystemIniSettings& settings, const CheckedVector<IniKeyEntry>& cgKeys)
{
    for (int32_t i = INI_SETTING_DIRECT3D; i <= INI_SETTING_SHOW_FPS; ++i) {
        *NumberSetting(settings, i) = cgKeys[i].m_nDefault;
    }
    const std::string& strStage = cgKeys[INI_SETTING_FREE_STAGE].m_strDefault;
    settings.szFreeStage[0] = '\0';
    if (!strStage.empty() && strStage.size() < sizeof settings.szFreeStage) {
        memcpy(settings.szFreeStage, strStage.c_str(), strStage.size() + 1);
    }
}

int32_t SystemIniReader(const char* szFileName, SystemIniSettings& settings,
                        const CheckedVector<IniKeyEntry>& cgKeys)
{
    FILE* fp = fopen(szFileName, "rb");
    if (!fp) return 0;
    IniText key;
    IniText value;
    int32_t nResult = 1;
    for (int32_t nLine = 0; nLine < SYSTEM_INI_MAX_LINES; ++nLine) {
        const KeyEnd end = ReadKey(fp, key);
        if (end == KEY_FILE_READ) break;
        if (end == KEY_FILE_FAILED) {
            nResult = 0;
            break;
        }
        if (end == KEY_LINE_END) continue;
        ReadValue(fp, value);
        ApplySetting(settings, cgKeys, key, value);
    }
    fclose(fp);
    return nResult;
}
