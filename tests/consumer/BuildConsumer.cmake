# cmake -P script: install, configure the consumer against the install, build it, run its tests.
include(${CMAKE_CURRENT_LIST_DIR}/ConsumerSteps.cmake)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
step(${CMAKE_COMMAND} --install ${SUITE_BINARY_DIR} --prefix ${prefix})
build_consumer(${prefix} ${WORK_DIR}/build)
