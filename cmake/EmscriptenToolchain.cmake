# The web preset's toolchain: emscripten's own CMake platform file, from wherever this machine keeps
# emscripten. $EMSCRIPTEN names its folder; else the emcc on PATH leads there, since both Debian's
# (a link to /usr/share/emscripten/wrapper) and emsdk's (upstream/emscripten/emcc) lie in it.
if(DEFINED ENV{EMSCRIPTEN})
  set(emscripten_root $ENV{EMSCRIPTEN})
else()
  find_program(emscripten_emcc emcc)
  if(NOT emscripten_emcc)
    message(FATAL_ERROR "The web build needs emscripten: no emcc on PATH, and EMSCRIPTEN names no folder")
  endif()
  file(REAL_PATH ${emscripten_emcc} emscripten_emcc_file)
  cmake_path(GET emscripten_emcc_file PARENT_PATH emscripten_root)
endif()
set(emscripten_platform ${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${emscripten_platform})
  message(FATAL_ERROR "No ${emscripten_platform}: is ${emscripten_root} emscripten's folder?")
endif()
include(${emscripten_platform})
