# The header-only libraries reach an emscripten compile through a folder of links in the build, so
# that no other header of the host (its libc, its GL) can leak into the page's code.
set(VOXTRENCH_HOST_INCLUDE /usr/include CACHE PATH "Where the host's header-only libraries are installed")
set(web_host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_host_headers})
foreach(entry glm nlohmann stb)
  if(NOT EXISTS ${VOXTRENCH_HOST_INCLUDE}/${entry})
    message(FATAL_ERROR "${VOXTRENCH_HOST_INCLUDE}/${entry} is missing: run scripts/deps.sh test")
  endif()
  file(CREATE_LINK ${VOXTRENCH_HOST_INCLUDE}/${entry} ${web_host_headers}/${entry} SYMBOLIC)
endforeach()

add_library(web_host_headers INTERFACE)
target_include_directories(web_host_headers SYSTEM INTERFACE ${web_host_headers})
add_library(glm::glm ALIAS web_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_host_headers)

# The frame routines hand control from one coroutine to the next by tail calls, which WebAssembly
# has only as a feature to be asked for (Chrome 112, Firefox 121, Safari 18.2 and later run it).
# A refused score is an exception the game catches, so exceptions must be catchable here too.
add_compile_options(-mtail-call -sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-mtail-call -sDISABLE_EXCEPTION_CATCHING=0)
