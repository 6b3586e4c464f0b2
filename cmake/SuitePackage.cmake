# Helpers shared by every folder of the suite.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# suite_library(<name> [SHARED|STATIC] [DEFAULT_VISIBILITY] SOURCES ... [PUBLIC ...] [PRIVATE ...])
# Declares library <name> with public headers in include/, sources in src/, and the alias Suite::<name>
# by which every other folder links it. Installed packages export their own namespace (Parcelkeep::).
function(suite_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC;DEFAULT_VISIBILITY" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  add_library(Suite::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  if(ARG_PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC})
  endif()
  if(ARG_PRIVATE)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE})
  endif()
  if(ARG_DEFAULT_VISIBILITY)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  endif()
  if(ARG_SHARED)
    set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
endfunction()

# suite_install_package(<target> PACKAGE <Pkg> COMPONENT <runtime> DEV_COMPONENT <dev>
#                       [DEPENDENCIES <Pkg>...] [PKGCONFIG_PUBLIC_REQUIRES ...] [DESCRIPTION text])
# Installs the shared library <target> into the install component <runtime>, and its include/ tree, the
# library's link name, a CMake package <Pkg> with target <Pkg>::<target> and a pkg-config file into <dev>.
# The pkg-config file names only the suite's own libraries it needs: a shared library's other dependencies
# are not its callers' (their flags would add system folders to every caller's).
function(suite_install_package target)
  cmake_parse_arguments(ARG "" "PACKAGE;DESCRIPTION;COMPONENT;DEV_COMPONENT" "DEPENDENCIES;PKGCONFIG_PUBLIC_REQUIRES"
    ${ARGN})
  set(pkg ${ARG_PACKAGE})
  install(TARGETS ${target} EXPORT ${pkg}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${ARG_COMPONENT} NAMELINK_COMPONENT ${ARG_DEV_COMPONENT}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT ${ARG_DEV_COMPONENT})
  install(EXPORT ${pkg}Targets NAMESPACE ${pkg}:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/${pkg}
    COMPONENT ${ARG_DEV_COMPONENT})

  set(SUITE_PACKAGE_DEPENDENCIES "")
  foreach(dep IN LISTS ARG_DEPENDENCIES)
    string(APPEND SUITE_PACKAGE_DEPENDENCIES "find_dependency(${dep})\n")
  endforeach()
  set(SUITE_PACKAGE_NAME ${pkg})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PackageConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/${pkg}Config.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/${pkg})
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${pkg}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pkg}Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/${pkg}ConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/${pkg} COMPONENT ${ARG_DEV_COMPONENT})

  string(REPLACE ";" " " SUITE_PC_PUBLIC_REQUIRES "${ARG_PKGCONFIG_PUBLIC_REQUIRES}")
  set(SUITE_PC_NAME ${target})
  set(SUITE_PC_DESCRIPTION "${ARG_DESCRIPTION}")
  # The prefix as seen from the file's own folder, so that an installed tree can be moved.
  file(RELATIVE_PATH SUITE_PC_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT ${ARG_DEV_COMPONENT})
endfunction()

# suite_install_program(<target> COMPONENT <component> [MANUAL <page.h2m>])
# Installs program <target> into bin/ of the install component <component>. With MANUAL, its manual page
# is made at build time by help2man from the program's own --help and --version and the sections of
# <page.h2m> beside its sources (a NAME line, a DESCRIPTION, EXAMPLES), and installed in share/man/man1.
function(suite_install_program target)
  cmake_parse_arguments(ARG "" "COMPONENT;MANUAL" "" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${ARG_COMPONENT})
  if(NOT ARG_MANUAL)
    return()
  endif()
  find_program(SUITE_HELP2MAN help2man REQUIRED)
  set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MANUAL})
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen SUITE_MANUAL_PROGRAM=$<TARGET_FILE:${target}>
      ${SUITE_HELP2MAN} --no-info --no-discard-stderr --include ${source} --output ${page}
      ${PROJECT_SOURCE_DIR}/cmake/manual-help
    COMMAND gzip -9nf ${page}
    DEPENDS ${target} ${source} ${PROJECT_SOURCE_DIR}/cmake/manual-help
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}_manual ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${ARG_COMPONENT})
endfunction()

# suite_test(<name> SOURCES ... LIBS ...): one GoogleTest program, registered with CTest, run on Qt's
# offscreen platform with settings of its own under <build>/test-config/, never the user's.
# SUITE_SOURCE_DIR and SUITE_BINARY_DIR are compiled in as the source and build roots.
function(suite_test name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Suite::test_support GTest::gtest GTest::gtest_main GTest::gmock
    Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE
    SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SUITE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
      ENVIRONMENT_MODIFICATION XDG_CONFIG_HOME=set:${PROJECT_BINARY_DIR}/test-config/${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
