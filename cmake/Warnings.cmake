# Every target of ours builds with the same strict warnings; third-party headers come in as SYSTEM.
function(voxtrench_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VOXTRENCH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Emscripten's libc++ offers coroutines only as the experimental ones, which its clang warns of
  # at every co_await.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
