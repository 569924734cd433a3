#pragma once
// A picture (file Picture.dat): a bitmap under bmp\picture, shown by the picture
// commands.
#include "datamodel/NamedFileRecord.h"

class PictureRecord : public NamedFileRecord {
};
