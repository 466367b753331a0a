# A target shows its headers to what links it through a folder of links in the build that holds
# only its own folders, and nothing puts src/ itself on an include path: a file reaches the headers
# of the libraries its target links and no others, so an include that goes the wrong way does not
# compile.
set(VOXTRENCH_LAYER_LINKS ${CMAKE_BINARY_DIR}/layers)

# Makes the headers of `folders` (under src/) visible as "folder/Name.hpp" to `target` and to
# whatever links it.
function(voxtrench_show_headers target)
  set(links ${VOXTRENCH_LAYER_LINKS}/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${links}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${links}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${links})
endfunction()

# A static library of the sources in `folders` (under src/, their subfolders included) that shows
# their headers.
function(voxtrench_library name)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  voxtrench_show_headers(${name} ${ARGN})
  voxtrench_warnings(${name})
endfunction()
