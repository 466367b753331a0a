# Every target of ours builds with the same strict warnings; third-party headers come in as SYSTEM.
function(voxtrench_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
