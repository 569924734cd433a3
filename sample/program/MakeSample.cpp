// MakeSample: writes the sample project into a folder (the current folder when
// none is given). The standard art is copied in by sample/make-sample.sh.
//   MakeSample.exe [FOLDER]
#include <cstdio>
#include <string>

#include "library/core/SerializableRecord.h"
#include "sample/SampleProject.h"

int main(int argc, char** argv)
{
    SetDataVersion(DATA_VERSION, 0);
    const char* szFolder = argc > 1 ? argv[1] : ".";
    std::string strFailed;
    if (!WriteSampleProject(szFolder, &strFailed)) {
        std::printf("MakeSample: cannot write %s\n", strFailed.c_str());
        return 1;
    }
    std::printf("MakeSample: the sample project is in %s\n", szFolder);
    return 0;
}
