#include "vox/OggStream.h"

#include <cstring>

#include "vox/VoxExtras.h"
#include "vox/VoxReport.h"

namespace {
// Holes (lost or damaged pages) the decoder steps over in a row before the stream
// counts as failed: each hole consumes data, so this only bounds the report noise of
// a file that is damaged throughout.
const int MAX_HOLES_IN_A_ROW = 64;

size_t ReadFromFile(void* lpBuffer, size_t nSize, size_t nCount, void* lpFile)
{
    return fread(lpBuffer, nSize, nCount, static_cast<FILE*>(lpFile));
}

// A plain stream: no seek or tell, so vorbisfile reads each byte once, in order.
const ov_callbacks STREAM_CALLBACKS = {ReadFromFile, nullptr, nullptr, nullptr};

const char* DecoderText(long nCode)
{
    switch (nCode) {
    case OV_EREAD: return "読み込みエラー";
    case OV_ENOTVORBIS: return "Vorbisのデータがありません";
    case OV_EVERSION: return "Vorbisの版が違います";
    case OV_EBADHEADER: return "ヘッダーが壊れています";
    case OV_EFAULT: return "デコーダー内部のエラー";
    case OV_HOLE: return "データが欠けています";
    case OV_EBADLINK: return "ストリームが壊れています";
    default: return "デコードできません";
    }
}
}  // namespace

OggStream::OggStream() : m_fp(nullptr), m_bOpen(false), m_bFailed(false), m_nRate(0), m_nChannels(0)
{
    m_szPath[0] = '\0';
    memset(&m_File, 0, sizeof m_File);
}

OggStream::~OggStream()
{
    Close();
}

bool OggStream::Open(const char* szPath)
{
    Close();
    m_szPath[0] = '\0';
    if (!szPath) return false;
    if (strlen(szPath) >= sizeof m_szPath) {
        VoxReport("Vox %s (%u)", "パスが長すぎます", static_cast<unsigned>(strlen(szPath)));
        return false;
    }
    strcpy(m_szPath, szPath);
    return OpenDecoder(false);
}

bool OggStream::Rewind()
{
    Close();
    return m_szPath[0] && OpenDecoder(true);
}

void OggStream::Close()
{
    if (m_bOpen) ov_clear(&m_File);
    m_bOpen = false;
    if (m_fp) fclose(m_fp);
    m_fp = nullptr;
    m_bFailed = false;
}

bool OggStream::OpenDecoder(bool bReportNotOgg)
{
    m_fp = fopen(m_szPath, "rb");
    if (!m_fp) {
        VoxReport("Vox %s %s", m_szPath, "ファイルを開けません");
        return false;
    }
    char szMagic[4];
    if (fread(szMagic, 1, sizeof szMagic, m_fp) != sizeof szMagic || memcmp(szMagic, "OggS", 4) != 0) {
        if (bReportNotOgg) VoxReport("Vox %s %s", m_szPath, "Oggファイルではありません");
        Close();
        return false;
    }
    long nResult = ov_open_callbacks(m_fp, &m_File, szMagic, sizeof szMagic, STREAM_CALLBACKS);
    if (nResult < 0) {
        VoxReport("Vox %s %s (%ld)", m_szPath, DecoderText(nResult), nResult);
        Close();
        return false;
    }
    m_bOpen = true;
    // The wave output takes 16-bit PCM of one or two channels; its byte rate is a
    // 32-bit value, so an absurd rate is refused here, before any device is opened.
    vorbis_info* lpInfo = ov_info(&m_File, -1);
    if (!lpInfo || lpInfo->rate < VOX_MIN_RATE || lpInfo->rate > VOX_MAX_RATE) {
        VoxReport("Vox %s サンプリング周波数 %ld Hz は扱えません", m_szPath, lpInfo ? lpInfo->rate : 0L);
        Close();
        return false;
    }
    if (lpInfo->channels < 1 || lpInfo->channels > VOX_MAX_CHANNELS) {
        VoxReport("Vox %s チャンネル数 %d は扱えません", m_szPath, lpInfo->channels);
        Close();
        return false;
    }
    m_nRate = static_cast<uint32_t>(lpInfo->rate);
    m_nChannels = static_cast<uint32_t>(lpInfo->channels);
    return true;
}

void OggStream::Fail(const char* szWhat, long nCode)
{
    VoxReport("Vox %s %s (%ld)", m_szPath, szWhat, nCode);
    m_bFailed = true;
}

uint32_t OggStream::Read(int16_t* lpOut, uint32_t nFrames)
{
    if (!m_bOpen || m_bFailed) return 0;
    const uint32_t nFrameBytes = m_nChannels * 2;
    uint32_t nGot = 0;
    int nHoles = 0;
    while (nGot < nFrames) {
        int nLink = 0;
        long n = ov_read(&m_File, reinterpret_cast<char*>(lpOut + nGot * m_nChannels),
                         static_cast<int>((nFrames - nGot) * nFrameBytes), 0, 2, 1, &nLink);
        if (n == 0) break;
        if (n == OV_HOLE && ++nHoles < MAX_HOLES_IN_A_ROW) continue;
        if (n < 0) {
            Fail(DecoderText(n), n);
            break;
        }
        // A chained file may change its format at a link; the output is open for the
        // first one, so the track ends there.
        vorbis_info* lpInfo = ov_info(&m_File, -1);
        if (!lpInfo || lpInfo->rate != static_cast<long>(m_nRate) ||
            lpInfo->channels != static_cast<int>(m_nChannels)) {
            Fail("途中で形式が変わります", lpInfo ? lpInfo->rate : 0L);
            break;
        }
        nGot += static_cast<uint32_t>(n) / nFrameBytes;
        nHoles = 0;
    }
    return nGot;
}
