# Run by ctest after the discovered tests of voxtrench_tests are read: each gets the label of its
# suite, as suite_labels.cmake lists them. A name is "Suite.Case", "Prefix/Suite.Case/N" for a
# parameterised test or "Suite/N.Case" for a typed one; a test of a suite the table lacks keeps
# none, which `ctest -LE` shows.
foreach(test IN LISTS voxtrench_tests_TESTS)
  string(REGEX REPLACE "\\..*" "" head "${test}")
  string(REPLACE "/" ";" parts "${head}")
  foreach(part IN LISTS parts)
    if(DEFINED voxtrench_suite_label_${part})
      set_tests_properties("${test}" PROPERTIES LABELS ${voxtrench_suite_label_${part}})
      break()
    endif()
  endforeach()
endforeach()
