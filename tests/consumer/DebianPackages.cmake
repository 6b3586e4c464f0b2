# cmake -P script: makes the Debian packages of the build tree with CPack, checks them with lintian (no
# error), unpacks them into a scratch root as dpkg would install them, runs every program's --help and
# --version from there and builds the consumer against the -dev packages.
include(${CMAKE_CURRENT_LIST_DIR}/ConsumerSteps.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
step(${CMAKE_CPACK_COMMAND} --config ${SUITE_BINARY_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
file(GLOB packages ${WORK_DIR}/packages/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 8)
  message(FATAL_ERROR "expected 8 packages, CPack made ${count}: ${packages}")
endif()
step(lintian --fail-on error ${packages})

set(root ${WORK_DIR}/root)
foreach(package IN LISTS packages)
  step(dpkg-deb -x ${package} ${root})
endforeach()
# Outside a real installation the dynamic linker is told where the packages put the libraries.
set(ENV{LD_LIBRARY_PATH} ${root}/usr/lib)
check_programs(${root}/usr/bin)
build_consumer(${root}/usr ${WORK_DIR}/consumer)
