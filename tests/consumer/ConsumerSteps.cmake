# Shared by the cmake -P scripts of this folder.

# step(<command...>): runs the command; a failure ends the script and names the command.
function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

# build_consumer(<prefix> <work>): configures the consumer in CONSUMER_SOURCE_DIR against the installed
# tree in <prefix> (CMake packages and pkg-config files), builds it in <work> and runs its tests.
function(build_consumer prefix work)
  set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
  execute_process(COMMAND pkg-config --cflags parcelkeep patchwatch OUTPUT_VARIABLE cflags RESULT_VARIABLE result)
  if(result EQUAL 0 AND cflags MATCHES "-I/usr/include")
    message(FATAL_ERROR "pkg-config adds a system include folder: ${cflags}")
  endif()
  step(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${work} -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DPACKAGES=${PACKAGES}")
  step(${CMAKE_COMMAND} --build ${work})
  step(${CMAKE_CTEST_COMMAND} --test-dir ${work} --output-on-failure)
endfunction()

# run_program(<program> ARGS <args...> EXPECT <status> OUTPUT <variable>): runs an installed program
# without a display and with its settings in WORK_DIR/settings (none of the user's), and checks its exit
# status; its standard output and error go to <variable>.
function(run_program program)
  cmake_parse_arguments(ARG "" "EXPECT;OUTPUT" "ARGS" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${WORK_DIR}/settings ${program} ${ARG_ARGS}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result STREQUAL "${ARG_EXPECT}")
    message(FATAL_ERROR "${program} ${ARG_ARGS}: exit status ${result}, not ${ARG_EXPECT}:\n${out}")
  endif()
  if(ARG_OUTPUT)
    set(${ARG_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

# check_programs(<bin folder>): every program there answers --help and --version with 0, and its
# version line is the suite's.
function(check_programs bin)
  file(GLOB programs ${bin}/*)
  foreach(program IN LISTS programs)
    get_filename_component(name ${program} NAME)
    run_program(${program} ARGS --help EXPECT 0 OUTPUT help)
    if(NOT help MATCHES "usage: ${name}")
      message(FATAL_ERROR "${name} --help printed no usage:\n${help}")
    endif()
    run_program(${program} ARGS --version EXPECT 0 OUTPUT version)
    if(NOT version STREQUAL "${name} (Zentrilo suite) ${SUITE_VERSION}\n")
      message(FATAL_ERROR "${name} --version printed: ${version}")
    endif()
  endforeach()
endfunction()
