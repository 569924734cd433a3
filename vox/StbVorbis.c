/* The Ogg Vorbis decoder of the library, compiled once here. */
#include <stb_vorbis.h>
