// MakeSample: writes the sample project into a folder (the current folder when
// none is given). The standard art is copied in by sample/make-sample.sh.
//   MakeSample.exe [--direct3d N] [FOLDER]
// --direct3d sets System.ini's drawing choice (1 Direct3D, the sample's own; 0
// DirectDraw).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "library/core/SerializableRecord.h"
#include "sample/SampleProject.h"

int main(int argc, char** argv)
{
    SetDataVersion(DATA_VERSION, 0);
    int32_t nDirect3D = SAMPLE_INI_DIRECT3D;
    const char* szFolder = ".";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--direct3d") == 0 && i + 1 < argc) {
            char* pEnd = nullptr;
            long nValue = std::strtol(argv[++i], &pEnd, 10);
            if (*pEnd || nValue < 0 || nValue > 2) {
                std::printf("MakeSample: --direct3d takes 0, 1 or 2\n");
                return 2;
            }
            nDirect3D = static_cast<int32_t>(nValue);
        } else {
            szFolder = argv[i];
        }
    }
    std::string strFailed;
    if (!WriteSampleProject(szFolder, nDirect3D, &strFailed)) {
        std::printf("MakeSample: cannot write %s\n", strFailed.c_str());
        return 1;
    }
    std::printf("MakeSample: the sample project is in %s\n", szFolder);
    return 0;
}
