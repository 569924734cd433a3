#pragma once
// Background music (file Bgm.dat): a MIDI or Ogg file.
#include "datamodel/NamedFileRecord.h"

class BgmRecord : public NamedFileRecord {
};
