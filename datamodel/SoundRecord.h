#pragma once
// A sound effect (file Sound.dat): a WAV file.
#include "datamodel/NamedFileRecord.h"

class SoundRecord : public NamedFileRecord {
};
