// The Editor's settings file for the end-to-end tests, through the data model's own
// writer and reader: written as the defaults with the given stage remembered as the
// one that was open at the end of the last run, or read back and shown.
// Usage: editconfig FILE STAGE_PATH   (exit code 0 when the file was written)
//        editconfig --show FILE       prints the bitmap converter's options, one
//                                     "name=value" a line (exit code 0 when read)
#include <cstdio>
#include <cstring>

#include "datamodel/EditConfig.h"
#include "library/core/SerializableRecord.h"

namespace {
int Show(const char* szFile)
{
    EditConfig config;
    config.SetDefaults();
    if (!config.Load(szFile)) return 1;
    printf("use_transparent=%d\n", config.m_bConvUseTransparent);
    printf("transparent=%d\n", config.m_nConvTransparentIndex);
    printf("replace_line=%d\n", config.m_bConvReplaceLine);
    printf("line_from=%d\n", config.m_nConvLineFrom);
    printf("line_to=%d\n", config.m_nConvLineTo);
    printf("overwrite=%d\n", config.m_bConvOverwrite);
    printf("folder=%s\n", config.m_strConvOutputFolder.c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: editconfig FILE STAGE_PATH | editconfig --show FILE\n");
        return 2;
    }
    SetDataVersion(DATA_VERSION, 0);
    if (strcmp(argv[1], "--show") == 0) return Show(argv[2]);
    EditConfig config;
    config.SetDefaults();
    config.m_strLastStage = argv[2];
    return config.Save(argv[1]) ? 0 : 1;
}
