# The reference Ogg Vorbis decoder (libogg, libvorbis and vorbisfile), cross-built as
# static libraries from Debian's source packages, once per build tree: the sources are
# fetched while configuring into third_party/src (scripts/debian-source.sh keeps them),
# and each package is built and installed by its own CMake build into
# third_party/install. Later builds find the stamps and build nothing again.
# Defines ks_vorbisfile, the libraries with their headers.
include(ExternalProject)

set(KS_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party)
set(_src ${KS_THIRD_PARTY}/src)
set(_prefix ${KS_THIRD_PARTY}/install)
execute_process(
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh ${_src} libogg libvorbis
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "The sources of libogg and libvorbis could not be fetched")
endif()

# The same compiler and floating-point flags as the project; optimised, no warnings.
set(_args
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS=-msse2 -mfpmath=sse -w"
  -DCMAKE_INSTALL_PREFIX=${_prefix}
  -DCMAKE_INSTALL_LIBDIR=lib
  -DBUILD_SHARED_LIBS=OFF
  -DBUILD_TESTING=OFF
  -DINSTALL_DOCS=OFF
  -DINSTALL_PKG_CONFIG_MODULE=OFF
  -DINSTALL_CMAKE_PACKAGE_MODULE=OFF)
set(_ogg_lib ${_prefix}/lib/libogg.a)
set(_vorbis_libs ${_prefix}/lib/libvorbisfile.a ${_prefix}/lib/libvorbis.a)

ExternalProject_Add(ks_libogg
  SOURCE_DIR ${_src}/libogg
  BINARY_DIR ${KS_THIRD_PARTY}/build/libogg
  PREFIX ${KS_THIRD_PARTY}/stamp/libogg
  INSTALL_DIR ${_prefix}
  CMAKE_ARGS ${_args}
  BUILD_BYPRODUCTS ${_ogg_lib})
ExternalProject_Add(ks_libvorbis
  SOURCE_DIR ${_src}/libvorbis
  BINARY_DIR ${KS_THIRD_PARTY}/build/libvorbis
  PREFIX ${KS_THIRD_PARTY}/stamp/libvorbis
  INSTALL_DIR ${_prefix}
  CMAKE_ARGS ${_args} -DOGG_INCLUDE_DIR=${_prefix}/include -DOGG_LIBRARY=${_ogg_lib}
  BUILD_BYPRODUCTS ${_vorbis_libs}
  DEPENDS ks_libogg)

file(MAKE_DIRECTORY ${_prefix}/include)
add_library(ks_vorbisfile INTERFACE)
target_include_directories(ks_vorbisfile SYSTEM INTERFACE ${_prefix}/include)
target_link_libraries(ks_vorbisfile INTERFACE ${_vorbis_libs} ${_ogg_lib})
add_dependencies(ks_vorbisfile ks_libvorbis)
