// Writes the Editor's settings file with the data model's own writer, for the
// end-to-end tests: the defaults with the given stage remembered as the one that
// was open at the end of the last run.
// Usage: editconfig FILE STAGE_PATH   (exit code 0 when the file was written)
#include <cstdio>

#include "datamodel/EditConfig.h"
#include "library/core/SerializableRecord.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: editconfig FILE STAGE_PATH\n");
        return 2;
    }
    SetDataVersion(DATA_VERSION, 0);
    EditConfig config;
    config.SetDefaults();
    config.m_strLastStage = argv[2];
    return config.Save(argv[1]) ? 0 : 1;
}
