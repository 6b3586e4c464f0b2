# ASan+UBSan, TSan, or the fuzz build (libFuzzer coverage with ASan+UBSan, clang only), one at a time.
if((SUITE_ASAN AND SUITE_TSAN) OR (SUITE_FUZZ AND (SUITE_ASAN OR SUITE_TSAN)))
  message(FATAL_ERROR "SUITE_ASAN, SUITE_TSAN and SUITE_FUZZ cannot be combined")
endif()
if(SUITE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SUITE_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
endif()
if(SUITE_ASAN OR SUITE_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis sees the sanitizers' checks as paths that skip initialisation, and warns inside the
  # standard library (<regex>) where the default build is clean; the default build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
# Link option of shared libraries that must resolve every symbol. clang puts the sanitizer runtimes into
# programs only, so a sanitized library resolves their symbols when it is loaded: no check there.
set(SUITE_NO_UNDEFINED -Wl,--no-undefined)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (SUITE_ASAN OR SUITE_TSAN OR SUITE_FUZZ))
  set(SUITE_NO_UNDEFINED "")
endif()
if(SUITE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(SUITE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
